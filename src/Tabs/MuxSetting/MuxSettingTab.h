#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "Tabs/MuxSetting/Widgets/RunSummary.h"
#include "Widgets/DisabledHint.h"

#include <QComboBox>

class ControlQueueButton;
class JobQueueLayout;
class OnlyKeepThoseAudiosCheckBox;
class OnlyKeepThoseSubtitlesCheckBox;
class AudioTracksCheckableComboBox;
class SubtitleTracksCheckableComboBox;
class MakeThisAudioDefaultCheckBox;
class MakeThisSubtitleDefaultCheckBox;
class MakeThisTrackDefaultComboBox;
class RunSummaryBar;

// Where a run is set up and driven: destination, track rules, run options, the queue.
class MuxSettingTab : public QWidget
{
    Q_OBJECT
public:
    explicit MuxSettingTab(QWidget *parent = nullptr);
    void set_default_directory();

    QGroupBox *mux_setting_groupBox;
    QGroupBox *job_queue_groupBox;
    QLabel *destination_path_label;
    QLineEdit *destination_path_lineEdit;
    QPushButton *destination_path_button;
    OnlyKeepThoseAudiosCheckBox *only_keep_those_audios_checkBox;
    OnlyKeepThoseSubtitlesCheckBox *only_keep_those_subtitles_checkBox;
    AudioTracksCheckableComboBox *only_keep_those_audios_multi_choose_comboBox;
    SubtitleTracksCheckableComboBox *only_keep_those_subtitles_multi_choose_comboBox;
    MakeThisAudioDefaultCheckBox *make_this_audio_default_checkBox;
    MakeThisSubtitleDefaultCheckBox *make_this_subtitle_default_checkBox;
    MakeThisTrackDefaultComboBox *make_this_audio_default_comboBox;
    MakeThisTrackDefaultComboBox *make_this_subtitle_default_comboBox;
    QCheckBox *abort_on_errors_checkBox;
    QCheckBox *keep_log_file_checkBox;
    QLabel *jobs_at_once_label;
    QSpinBox *jobs_at_once_spinBox;
    ControlQueueButton *control_queue_button;
    QPushButton *clear_job_queue_button;
    JobQueueLayout *job_queue_layout;
    RunSummaryBar *run_summary_bar;

    // Off as they start: keep the videos' titles, no extra options, no names given.
    DisabledHint<QComboBox> *file_title_comboBox; // Keep, Clear, Video File Name, Custom Text
    DisabledHint<QLineEdit> *file_title_lineEdit;
    DisabledHint<QLineEdit> *extra_options_lineEdit;
    DisabledHint<QComboBox> *name_own_audios_language_comboBox; // "" first: no rule
    DisabledHint<QLineEdit> *name_own_audios_lineEdit;
    DisabledHint<QComboBox> *name_own_subtitles_language_comboBox;
    DisabledHint<QLineEdit> *name_own_subtitles_lineEdit;

    // Splits and checks the text (mkvmerge itself is asked); on success the options are
    // used from now on, else the last accepted ones stay. Returns the refusal, or "".
    QString take_extra_options(const QString &text);
    // The file title's modes in the drop-down's order.
    static const QStringList &file_title_modes();

signals:
    void tab_clicked_signal();
    void start_muxing_signal();
    void update_task_bar_progress_signal(int progress);
    void update_task_bar_paused_signal();
    void update_task_bar_clear_signal();
    // A run stopped: finished, paused, paused on an error or cancelled.
    void run_ended_signal(const RunSummary &summary);
    // JOB_QUEUE_EMPTY may have changed: after Add To Queue, the last job, Clear All.
    void queue_state_changed_signal();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setup_layouts();
    void connect_signals();
    void tab_clicked();
    void setup_enable_options_for_mkv_only_options();
    void disable_editable_widgets();
    void enable_editable_widgets();
    void disable_muxing_setting();
    void enable_muxing_setting();
    void add_to_queue_button_clicked();
    void start_multiplexing_button_clicked();
    void pause_multiplexing_button_clicked();
    void clear_job_queue_button_clicked();
    void paused_done();
    void cancel_done();
    void finished_all_jobs();
    void open_select_destination_folder_dialog();
    bool check_destination_path();
    bool check_output_name_clashes();
    bool check_outputs_against_inputs();
    bool confirm_overwriting_existing_outputs();
    bool is_there_any_setting();
    void change_global_LogFilePath();
    void setup_log_file();
    void check_if_want_to_keep_log_file();
    void align_tool_rows();
    void setup_tool_tip_hint();
    void setup_more_options();
    void extra_options_edited();
    void set_more_options_enabled(bool enabled);

    void report_run_end(RunSummary::Ending ending);
    void remember_queued_sizes();

    QHBoxLayout *first_tool_row;
    QList<qint64> queued_sizes;
    bool pausing_on_error = false;
    QHBoxLayout *second_tool_row;
};
