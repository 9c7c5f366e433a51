#pragma once
#include "Tabs/MuxSetting/Widgets/JobList.h"
#include "Tabs/MuxSetting/Widgets/OutputSafety.h"
#include "Tabs/MuxSetting/Widgets/SingleJobData.h"

#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>

class QThread;
class StartMuxingProcessWorker;
class ReadFromLogWorker;

// The sequencer of one run (a start or a resume): prepares each job, picks the
// tool, starts it and waits for the tool and its log reader to finish.
// Everything here is driven by events; nothing sleeps between jobs.
class StartMuxingWorker : public QObject
{
    Q_OBJECT
public:
    explicit StartMuxingWorker(std::shared_ptr<JobList> jobs, QObject *parent = nullptr);
    ~StartMuxingWorker() override;

    void run();
    // From the GUI thread, after use_mkvpropedit / use_mkvmerge / cancel are set.
    void answer_confirmation();

    std::shared_ptr<JobList> data;
    std::atomic<int> current_job{-1};
    int finished_read_log_and_muxing = 0;
    std::atomic<bool> waiting_for_mkvpropedit_confirm{false};
    std::atomic<bool> use_mkvpropedit{false};
    std::atomic<bool> use_mkvmerge{false};
    bool always_use_mkvpropedit = false;
    bool always_use_mkvmerge = false;
    std::atomic<bool> pause{false};
    std::atomic<bool> cancel{false};

    StartMuxingProcessWorker *start_muxing_process_worker;
    ReadFromLogWorker *read_log_mkvmerge_worker;
    ReadFromLogWorker *read_log_mkvpropedit_worker;

signals:
    void job_started_signal(int index);
    void progress_signal(const MuxingParams &params);
    void job_succeeded_signal(int index);
    void job_failed_signal(int index);
    void mkvpropedit_good_signal();
    void pause_from_error_occurred_signal();
    void finished_paused_signal();
    void finished_all_jobs_signal();
    void cancel_signal();

private:
    void next_job();
    void after_confirmation();
    void start_mkvmerge_muxing();
    void start_mkvpropedit_muxing();
    void start_tool(const QString &tool, const QString &program, const QString &options_file, ReadFromLogWorker *reader);
    void receive_muxing_progress_data(const MuxingParams &params);
    void finished_muxing_process(int exit_code, bool normal_exit, const QString &failure, const QString &error_output);
    QString unreported_failure() const;
    void finished_read_log();
    void job_ended();
    void fail_job_before_tool(const QString &reason, bool already_started = false);
    void stop_all_threads();
    void add_header_info_to_log_file(const QString &video_name);
    void add_footer_info_to_log_file(const QString &video_name);
    void schedule_next_job();

    ReadFromLogWorker *active_reader = nullptr;
    bool tool_failed = false;
    bool error_reported = false;
    int tool_exit_code = 0;
    QString tool_failure;
    QString tool_error_output;
    // The new file of the running mkvmerge job ("" for an in-place edit) and how it was before.
    QString output_path;
    OutputSnapshot output_before;
    bool stopped = false;
};

// Whether the run may edit the videos in place instead of writing new files.
bool check_if_mkvpropedit_good();
