#pragma once
#include "Tabs/MuxSetting/Widgets/JobList.h"
#include "Tabs/MuxSetting/Widgets/OptionsFile.h"
#include "Tabs/MuxSetting/Widgets/OutputSafety.h"
#include "Tabs/MuxSetting/Widgets/SingleJobData.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <deque>
#include <memory>
#include <vector>

class QThread;
class StartMuxingProcessWorker;
class ReadFromLogWorker;
class ToolProcess;

// One place a job runs in: its tool runner, its log readers and its own files.
struct ToolSlot {
    int number = 0;
    int job = -1; // -1 while free
    StartMuxingProcessWorker *runner = nullptr;
    ReadFromLogWorker *mkvmerge_reader = nullptr;
    ReadFromLogWorker *mkvpropedit_reader = nullptr;
    ReadFromLogWorker *active_reader = nullptr;
    JobFiles files;
    // Where the tool writes: the muxing log itself when jobs run one at a time,
    // else a log of the slot's own, copied whole into the muxing log at the end.
    QString log_path;
    QString started_at;
    int ended_parts = 0;
    bool tool_failed = false;
    bool error_reported = false;
    int exit_code = 0;
    QString failure;
    QString error_output;
    // The new file of the running mkvmerge job ("" for an in-place edit) and how it was before.
    QString output_path;
    OutputSnapshot output_before;
};

// A coming job's video, identified while tools run.
struct IdentificationAhead {
    int job = -1;
    QString file;
    ToolProcess *tool = nullptr; // while it runs
    bool ok = false;             // its answer is in `file`
};

// The sequencer of one run (a start or a resume): prepares each job, picks the
// tool, starts it and waits for the tool and its log reader to finish. Up to
// `jobs_at_once` jobs run at a time, started in queue order.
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
    // The last job taken up.
    std::atomic<int> current_job{-1};
    std::atomic<bool> waiting_for_mkvpropedit_confirm{false};
    std::atomic<bool> use_mkvpropedit{false};
    std::atomic<bool> use_mkvmerge{false};
    bool always_use_mkvpropedit = false;
    bool always_use_mkvmerge = false;
    std::atomic<bool> pause{false};
    std::atomic<bool> cancel{false};
    const int jobs_at_once;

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
    enum class Ending { None, AllDone, Paused, Cancelled };

    void start_more_jobs();
    void take_job(ToolSlot &slot);
    void start_job(ToolSlot &slot);
    void after_confirmation();
    void start_mkvmerge_muxing(ToolSlot &slot);
    void start_mkvpropedit_muxing(ToolSlot &slot);
    void start_tool(ToolSlot &slot, const QString &tool, const QString &program, const QString &options_file,
                    ReadFromLogWorker *reader);
    void receive_muxing_progress_data(const MuxingParams &params);
    void finished_muxing_process(int slot_number, int exit_code, bool normal_exit, const QString &failure,
                                 const QString &error_output);
    void finished_read_log(int slot_number);
    QString unreported_failure(const ToolSlot &slot) const;
    void job_ended(ToolSlot &slot);
    void fail_job_before_tool(ToolSlot &slot, const QString &reason, bool already_started = false);
    void free_slot(ToolSlot &slot);
    void end_when_idle();
    void stop_all_threads();
    void write_log_section(ToolSlot &slot);
    void identify_ahead();
    void identification_ended(ToolProcess *tool);
    bool identification_pending(int job) const;
    void drop_identification(IdentificationAhead &entry);
    JobFiles files_for(const ToolSlot &slot);
    ToolSlot *free_slot_or_null();
    bool any_slot_busy() const;
    bool any_tool_running() const;
    bool own_logs() const { return jobs_at_once > 1; }

    std::vector<ToolSlot> tool_slots; // made once: references to them stay valid
    // In queue order; as many as jobs run at once.
    std::deque<IdentificationAhead> aheads;
    // The job held back until the in-place question is answered.
    int asking_slot = -1;
    Ending ending = Ending::None;
    bool stopped = false;
};

// Whether the run may edit the videos in place instead of writing new files.
bool check_if_mkvpropedit_good();
