#pragma once
#include "Tabs/MuxSetting/Widgets/JobList.h"
#include "Widgets/TableWidget.h"

#include <QMap>
#include <QPointer>
#include <memory>

class QLabel;
class QThread;
class StartMuxingWorker;
class StatusWidget;
struct JobTracks;

// One row per queued video: its inputs, status, progress and sizes.
class JobQueueTable : public TableWidget
{
    Q_OBJECT
public:
    explicit JobQueueTable(QWidget *parent = nullptr);

    void setup_queue();
    void clear_queue();
    void show_necessary_columns();
    void update_widget();
    void cell_double_clicked(int row_index, int column_index);

    void start_muxing();
    void pause_muxing();
    // Closing while jobs run: no new job starts, the running tools are stopped
    // and their jobs end (partial outputs removed) before this returns.
    void stop_run();

    std::shared_ptr<JobList> data = std::make_shared<JobList>();
    int total_progress = 0;
    int number_of_jobs = 0;
    int number_of_done_jobs = 0;
    bool need_column_width_set = true;
    const QMap<QString, int> column_ids{{"Name", 0}, {"Status", 1}, {"Audio", 2}, {"Subtitle", 3},
                                        {"Chapter", 4}, {"Size Before", 5}, {"Progress", 6}, {"Size After", 7}};
    QPointer<StartMuxingWorker> start_muxing_worker;
    QPointer<QThread> start_muxing_thread;

signals:
    void update_total_progress_signal(int progress);
    void increase_number_of_done_jobs_signal();
    void set_number_of_jobs_signal(int number);
    void paused_done_signal();
    void cancel_done_signal();
    void pause_from_error_occurred_signal();
    void finished_all_jobs_signal();

private:
    void add_row(int row, const SingleJobData &job);
    void edit_job_tracks(int row, int column, const JobTracks &tracks);
    void show_chapter_info(int row);
    void show_job_outcome(int row);
    void fit_name_column();
    void elide_names(int width);
    int measured_name_width(const SingleJobData &job) const;

    void show_confirm_using_mkvpropedit();
    void update_progress(const struct MuxingParams &params);
    void update_muxing_progress(int row, int new_progress);
    void new_job_started(int row);
    void job_done_successfully(int row);
    void job_error_occurred(int row);
    void set_job_status_ok(int row);
    void set_job_status_bad(int row);
    void set_row_value_size_after_muxing(int row);
    void delete_video_output_with_zero_size(const QString &path);
    QString job_output_path(const SingleJobData &job) const;
    void set_sequencer_pause();

    bool resizing_name_column = false;
};

// A delay as the shortest decimal that reads back the same, with a digit after the point.
QString delay_text(double seconds);
// The cell tool tip of a job's subtitles or audios.
QString track_cell_tool_tip(const QString &kind_word, const QStringList &names, const QList<double> &delays,
                            const QStringList &languages, const QStringList &track_names,
                            const QList<bool> &defaults, const QList<bool> &forced);
