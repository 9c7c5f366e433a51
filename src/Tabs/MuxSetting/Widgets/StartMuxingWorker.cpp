/*
 * Runs the muxing queue across a fixed set of slots, each with a tool runner and two log readers
 * that live in their own threads. run() starts identifying upcoming videos and fills the slots.
 * take_job builds the options files and either starts a tool or holds the slot while the GUI
 * answers the in-place question. A job ends only after both its tool and its log reader report
 * back; job_ended then logs and reports the result, frees the slot and calls start_more_jobs
 * again. Identifications made ahead queue in `aheads` in job order and are consumed by files_for.
 * The run's ending is settled in start_more_jobs and announced by end_when_idle once no slot is
 * busy.
 */
#include "Tabs/MuxSetting/Widgets/StartMuxingWorker.h"
#include "Engine/BatchState.h"
#include "Startup/AppPaths.h"
#include "Startup/SharedFunctions.h"
#include "Startup/ToolProcess.h"
#include "Engine/GlobalState.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvmergeJob.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvpropeditJob.h"
#include "Tabs/MuxSetting/Widgets/ExternalTools.h"
#include "Tabs/MuxSetting/Widgets/OutputSafety.h"
#include "Tabs/MuxSetting/Widgets/ReadFromLogWorker.h"
#include "Tabs/MuxSetting/Widgets/StartMuxingProcessWorker.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <memory>

namespace {
// Moves the worker into a new thread. When the worker emits all_finished, the thread quits and the
// worker is deleted later, and the finished thread deletes itself. Callers keep the returned
// pointer and reach the worker only through queued invocations.
template <typename Worker>
Worker *in_own_thread(Worker *worker)
{
    auto *thread = new QThread;
    worker->moveToThread(thread);
    QObject::connect(worker, &Worker::all_finished, thread, &QThread::quit);
    QObject::connect(worker, &Worker::all_finished, worker, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return worker;
}

QString local_time()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Opens the file in append mode on every call; if opening fails, the text is dropped without
// notice.
void append_to(const QString &path, const QString &text)
{
    QFile log(path);
    if (log.open(QIODevice::Append))
        log.write(text.toUtf8());
}

void append_to_log(const QString &text)
{
    append_to(AppPaths::MuxingLogFilePath, text);
}

// Takes the time as a parameter so the per-slot log mode can stamp the time the tool started, even
// though the section is written after the job ends; the footer always uses the current time.
QString header_text(const QString &time, const QString &video_name)
{
    return QStringLiteral("\n[%1] Start Muxing: ********* %2 *********\n\n").arg(time, video_name);
}

QString footer_text(const QString &video_name)
{
    return QStringLiteral("\n[%1] Finish Muxing: ********* %2 *********\n").arg(local_time(), video_name);
}

} // namespace

// Every condition must hold: no external subtitle or audio files in any tab, no keep-only filters,
// MKV-only sources, an fps that is empty or "Default", and no chapter delay. Extra mkvmerge
// options are accepted only when any_setting_besides_extra_options() also holds.
bool check_if_mkvpropedit_good()
{
    using G = GlobalState;
    const QString fps = G::VIDEO_DEFAULT_DURATION_FPS;
    // mkvpropedit cannot move chapters in time; and the extra options alone give it nothing to do.
    const bool chapters_delayed = G::CHAPTER_ENABLED && !G::CHAPTER_FILES_LIST.isEmpty() &&
                                  milliseconds_text(G::CHAPTER_DELAY) != QLatin1String("0");
    return !any_tab_holds_files(G::SUBTITLE_FILES_LIST) && !any_tab_holds_files(G::AUDIO_FILES_LIST) &&
           !G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED && !G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED &&
           G::VIDEO_SOURCE_MKV_ONLY && (fps.isEmpty() || fps == QLatin1String("Default")) && !chapters_delayed &&
           (G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS.isEmpty() || any_setting_besides_extra_options());
}


// jobs_at_once is clamped to 1..64, so a setting of 0 gives 1 slot and 100 gives 64. With more
// than one slot, slot k logs to JobLog-(k+1).txt beside its mkvmerge options file; slot 0, for
// example, uses JobLog-1.txt.
StartMuxingWorker::StartMuxingWorker(std::shared_ptr<JobList> jobs, QObject *parent)
    : QObject(parent), data(std::move(jobs)),
      jobs_at_once(std::clamp(GlobalState::MUX_SETTING_JOBS_AT_ONCE, 1, 64))
{
    // MuxingParams crosses threads in queued signals from the readers, so the type must be
    // registered.
    qRegisterMetaType<MuxingParams>();
    tool_slots.resize(static_cast<size_t>(jobs_at_once));
    for (int k = 0; k < jobs_at_once; ++k) {
        ToolSlot &slot = tool_slots[static_cast<size_t>(k)];
        slot.number = k;
        slot.files = JobFiles::for_slot(k);
        slot.log_path = own_logs() ? QFileInfo(slot.files.mkvmerge_options)
                                         .dir()
                                         .filePath(QStringLiteral("JobLog-%1.txt").arg(k + 1))
                                   : AppPaths::MuxingLogFilePath;
        slot.runner = in_own_thread(new StartMuxingProcessWorker);
        slot.mkvmerge_reader = in_own_thread<ReadFromLogWorker>(new ReadFromMkvmergeLogWorker);
        slot.mkvpropedit_reader = in_own_thread<ReadFromLogWorker>(new ReadFromMkvpropeditLogWorker);
        // The lambda captures the slot number k rather than a reference, so the handler finds the
        // slot by index in tool_slots.
        connect(slot.runner, &StartMuxingProcessWorker::finished_job_signal, this,
                [this, k](int exit_code, bool normal_exit, const QString &failure, const QString &error_output) {
                    finished_muxing_process(k, exit_code, normal_exit, failure, error_output);
                });
        // Both readers feed the same handlers; only the one start_tool makes active is started for
        // a given job.
        for (ReadFromLogWorker *reader : {slot.mkvmerge_reader, slot.mkvpropedit_reader}) {
            connect(reader, &ReadFromLogWorker::finished_job_signal, this, [this, k] { finished_read_log(k); });
            connect(reader, &ReadFromLogWorker::send_muxing_progress_data_signal, this,
                    &StartMuxingWorker::receive_muxing_progress_data);
        }
    }
}

// Stops the workers before removing the per-slot logs, which exist only when several jobs run at
// once.
StartMuxingWorker::~StartMuxingWorker()
{
    stop_all_threads();
    if (own_logs())
        for (const ToolSlot &slot : tool_slots)
            QFile::remove(slot.log_path);
}

// Identification starts first, so start_more_jobs may find the first job's identification still
// pending and return; identification_ended calls it again when that identification finishes.
void StartMuxingWorker::run()
{
    identify_ahead();
    start_more_jobs();
}

// Returns the lowest-numbered free slot.
ToolSlot *StartMuxingWorker::free_slot_or_null()
{
    for (ToolSlot &slot : tool_slots)
        if (slot.job < 0)
            return &slot;
    return nullptr;
}

// A slot has an active reader only between start_tool and free_slot. A slot held for the in-place
// question has a job but no reader, so it counts as busy but not as running.
bool StartMuxingWorker::any_tool_running() const
{
    return std::any_of(tool_slots.begin(), tool_slots.end(), [](const ToolSlot &slot) { return slot.active_reader != nullptr; });
}

bool StartMuxingWorker::any_slot_busy() const
{
    return std::any_of(tool_slots.begin(), tool_slots.end(), [](const ToolSlot &slot) { return slot.job >= 0; });
}

// Fills every free slot with the next jobs in queue order, or settles how the
// run ends once no job is left to start.
void StartMuxingWorker::start_more_jobs()
{
    // The checks run in order cancel, end of queue, then pause. A pause requested when no job is
    // left therefore ends the run as AllDone.
    while (asking_slot < 0 && ending == Ending::None) {
        ToolSlot *slot = free_slot_or_null();
        if (!slot)
            return;
        if (cancel) {
            ending = Ending::Cancelled;
            break;
        }
        // For example, with 5 jobs and current_job 3, next is 4; once current_job is 4, next is 5
        // and the run ends as AllDone.
        const int next = current_job + 1;
        if (next >= data->size()) {
            ending = Ending::AllDone;
            break;
        }
        if (pause) {
            ending = Ending::Paused;
            break;
        }
        // The slot waits for the video's identification: its end calls here again.
        if (identification_pending(next))
            return;
        current_job = next;
        // A job already done only advances current_job; the slot stays free for the next job.
        if (data->at(next).done)
            continue;
        // take_job may set asking_slot, which stops this loop until the answer arrives.
        take_job(*slot);
    }
    // Reached only after an ending is settled. The returns above skip it, and each later job_ended
    // comes back here through start_more_jobs.
    end_when_idle();
}

// Does nothing until every slot is free. The cancel flag is checked as well as the ending, so a
// cancel set after a pause or AllDone was settled is still reported as a cancel.
void StartMuxingWorker::end_when_idle()
{
    if (ending == Ending::None || any_slot_busy())
        return;
    stop_all_threads();
    if (cancel || ending == Ending::Cancelled)
        emit cancel_signal();
    else if (ending == Ending::AllDone)
        emit finished_all_jobs_signal();
    else
        emit finished_paused_signal();
}

// Entries for earlier jobs, which were skipped or already run, are dropped and their tools killed.
// For example, with aheads for jobs 4 and 5 and a slot taking job 5, entry 4 is dropped and entry
// 5 is used. A used entry is popped even when it failed, which frees its file name for reuse.
JobFiles StartMuxingWorker::files_for(const ToolSlot &slot)
{
    JobFiles files = slot.files;
    while (!aheads.empty() && aheads.front().job < slot.job) {
        drop_identification(aheads.front());
        aheads.pop_front();
    }
    if (!aheads.empty() && aheads.front().job == slot.job) {
        // A failed answer is not used: the job identifies its video again and says what went wrong.
        if (aheads.front().ok) {
            files.identification = aheads.front().file;
            files.identified = true;
        }
        aheads.pop_front();
    } else {
        // Identified here, into a file an identification ahead could also write.
        for (IdentificationAhead &entry : aheads)
            drop_identification(entry);
        aheads.clear();
    }
    return files;
}

// The job data is copied out of the list. Building the two job objects produces the slot's options
// files. Any exception from either becomes a job failure before a tool runs.
void StartMuxingWorker::take_job(ToolSlot &slot)
{
    slot.job = current_job;
    const SingleJobData job = data->at(slot.job);
    try {
        JobFiles files = files_for(slot);
        GetJsonForMkvmergeJob mkvmerge_job(job, files);
        // With sources that are not MKV only, only mkvmerge can be used, so the choice is fixed
        // for the rest of the run.
        if (GlobalState::VIDEO_SOURCE_MKV_ONLY) {
            files.identified = true; // the same video, identified just above
            GetJsonForMkvpropeditJob mkvpropedit_job(job, files);
        } else {
            always_use_mkvmerge = true;
        }
    } catch (const std::exception &e) {
        fail_job_before_tool(slot, QStringLiteral("the options file could not be built: ") +
                                       QString::fromUtf8(e.what()));
        return;
    }
    // Once either always-flag is set, later jobs start directly, so the question is asked at most
    // once per run.
    if (always_use_mkvpropedit || always_use_mkvmerge) {
        start_job(slot);
    } else if (check_if_mkvpropedit_good()) {
        // asking_slot stops start_more_jobs from taking more jobs until after_confirmation clears
        // it.
        asking_slot = slot.number;
        waiting_for_mkvpropedit_confirm = true;
        emit mkvpropedit_good_signal();
    } else {
        always_use_mkvmerge = true;
        start_job(slot);
    }
}

// job_started_signal goes out before the tool is chosen. If start_mkvmerge_muxing then fails, it
// passes already_started so the signal is not sent twice.
void StartMuxingWorker::start_job(ToolSlot &slot)
{
    emit job_started_signal(slot.job);
    if (always_use_mkvpropedit)
        start_mkvpropedit_muxing(slot);
    else
        start_mkvmerge_muxing(slot);
}

// Called from the GUI thread. The queued call runs after_confirmation in the thread this object
// lives in, so slot state is changed only there.
void StartMuxingWorker::answer_confirmation()
{
    waiting_for_mkvpropedit_confirm = false;
    QMetaObject::invokeMethod(this, &StartMuxingWorker::after_confirmation, Qt::QueuedConnection);
}

// Returns at once when no slot is held, which makes a stray or repeated call harmless. When
// neither tool is chosen, the slot is freed without running and the run ends as Cancelled;
// end_when_idle reports it once the other slots finish.
void StartMuxingWorker::after_confirmation()
{
    if (asking_slot < 0)
        return;
    ToolSlot &slot = tool_slots[static_cast<size_t>(asking_slot)];
    asking_slot = -1;
    if (use_mkvpropedit) {
        always_use_mkvpropedit = true;
        start_job(slot);
    } else if (use_mkvmerge) {
        always_use_mkvmerge = true;
        start_job(slot);
    } else {
        slot.job = -1;
        ending = Ending::Cancelled;
    }
    start_more_jobs();
}

// The snapshot is taken before mkvmerge runs so remove_partial_output can tell what the tool
// changed. If the output would overwrite an input, the job fails with already_started set, because
// start_job has already announced it.
void StartMuxingWorker::start_mkvmerge_muxing(ToolSlot &slot)
{
    const SingleJobData job = data->at(slot.job);
    slot.output_path = job_output_file(job, GlobalState::DESTINATION_FOLDER_PATH);
    const QString overwritten = input_overwritten_by_output(job, GlobalState::DESTINATION_FOLDER_PATH);
    if (!overwritten.isEmpty()) {
        slot.output_path.clear();
        fail_job_before_tool(slot,
                             QStringLiteral("the output %1 would overwrite the input %2")
                                 .arg(job_output_file(job, GlobalState::DESTINATION_FOLDER_PATH), overwritten),
                             true);
        return;
    }
    slot.output_before = snapshot_output(slot.output_path);
    start_tool(slot, QStringLiteral("mkvmerge"), AppPaths::MKVMERGE_PATH, slot.files.mkvmerge_options,
               slot.mkvmerge_reader);
}

// An empty output_path marks an in-place edit. unreported_failure reads it to name the tool and to
// skip the output checks, and job_ended reads it to skip removing output.
void StartMuxingWorker::start_mkvpropedit_muxing(ToolSlot &slot)
{
    slot.output_path.clear();
    data->update(slot.job, [](SingleJobData &job) { job.used_mkvpropedit = true; });
    start_tool(slot, QStringLiteral("mkvpropedit"), AppPaths::MKVPROPEDIT_PATH, slot.files.mkvpropedit_options,
               slot.mkvpropedit_reader);
}

// With per-slot logs, the slot's log is emptied. Otherwise the header goes into the muxing log and
// the reader starts at the log's size after the header, so it reads only this job's lines; a
// 10,000-byte log, for example, gives offset 10000. The per-job fields are reset here because
// free_slot does not reset them.
void StartMuxingWorker::start_tool(ToolSlot &slot, const QString &tool, const QString &program,
                                   const QString &options_file, ReadFromLogWorker *reader)
{
    slot.started_at = local_time();
    qint64 offset = 0;
    if (own_logs()) {
        QFile own(slot.log_path);
        if (own.open(QIODevice::WriteOnly | QIODevice::Truncate))
            own.close();
    } else {
        slot.log_path = AppPaths::MuxingLogFilePath;
        append_to_log(header_text(slot.started_at, data->at(slot.job).video_name));
        offset = QFileInfo(slot.log_path).size();
    }
    slot.tool_failed = false;
    slot.error_reported = false;
    slot.exit_code = 0;
    slot.failure.clear();
    slot.error_output.clear();
    slot.ended_parts = 0;
    slot.active_reader = reader;
    GlobalState::MUXING_ON = true;
    // The tools read their options from the file named after "@".
    const QStringList arguments{QStringLiteral("@") + options_file};
    const QString log_path = slot.log_path;
    // The values are captured by copy because the runner and reader live in other threads and the
    // slot changes when the next job takes it.
    QMetaObject::invokeMethod(slot.runner, [worker = slot.runner, tool, program, arguments, log_path] {
        worker->run_command(tool, program, arguments, log_path);
    });
    const int index = slot.job;
    QMetaObject::invokeMethod(reader, [reader, log_path, offset, index] { reader->start_reading(log_path, offset, index); });
    // current_job has moved on, so there is room to identify one more upcoming video.
    identify_ahead();
}

// The coming jobs' videos are identified while tools run, as many as jobs run at
// once, so identifying is off the path from one tool to the next and a free slot
// seldom waits on it. With one job at a time it goes into the usual identification file.
void StartMuxingWorker::identify_ahead()
{
    // Continues from the last queued entry, or from current_job, skipping done jobs. For example,
    // with current_job 2, no aheads and job 3 done, next is 4.
    while (static_cast<int>(aheads.size()) < jobs_at_once && !pause && !cancel && !stopped) {
        int next = (aheads.empty() ? int(current_job) : aheads.back().job) + 1;
        while (next < data->size() && data->at(next).done)
            ++next;
        if (next >= data->size())
            return;
        const QString video = data->at(next).video_name_absolute;
        // Not while a job before it may still write that very file.
        auto written_before = [&](int job) {
            return same_file(video, job_output_file(data->at(job), GlobalState::DESTINATION_FOLDER_PATH));
        };
        // Returning stops all further identification, not just this job's, which keeps `aheads` in
        // strict queue order for files_for.
        for (const ToolSlot &slot : tool_slots)
            if (slot.job >= 0 && written_before(slot.job))
                return;
        for (int earlier = current_job + 1; earlier < next; ++earlier)
            if (!data->at(earlier).done && written_before(earlier))
                return;
        IdentificationAhead entry;
        entry.job = next;
        // With several slots, the first MkvmergeInfo-ahead-N.json name not held by a queued entry
        // is taken. If entries hold 1 and 3, for example, this entry gets 2.
        if (jobs_at_once == 1) {
            entry.file = tool_slots.front().files.identification;
        } else {
            // One file each; a file is free again once its job has been built.
            for (int number = 1; entry.file.isEmpty(); ++number) {
                const QString file = QFileInfo(tool_slots.front().files.identification)
                                         .dir()
                                         .filePath(QStringLiteral("MkvmergeInfo-ahead-%1.json").arg(number));
                if (std::none_of(aheads.begin(), aheads.end(),
                                 [&file](const IdentificationAhead &other) { return other.file == file; }))
                    entry.file = file;
            }
        }
        // The process is parented to this object and its finished signal is handled in this
        // object's thread.
        auto *tool = new ToolProcess(this);
        tool->set_standard_output_piped();
        connect(tool, &ToolProcess::finished, this, [this, tool] { identification_ended(tool); });
        // "mkvmerge -J" writes the video's identification as JSON to standard output, which is
        // piped here.
        if (!tool->start(AppPaths::MKVMERGE_PATH, {QStringLiteral("-J"), video})) {
            delete tool; // the job identifies its video itself and says why it can't
            return;
        }
        entry.tool = tool;
        aheads.push_back(entry);
    }
}

// An exit code of 2 is mkvmerge's error status. ok becomes true only when the whole answer was
// written and flushed. start_more_jobs runs afterwards because a free slot may be waiting on this
// job.
void StartMuxingWorker::identification_ended(ToolProcess *tool)
{
    for (IdentificationAhead &entry : aheads) {
        if (entry.tool != tool)
            continue;
        const QByteArray answer = tool->read_all_standard_output();
        // Anything doubtful is left to the job's own identification, which reports it.
        if (!tool->crashed() && tool->exit_code() != 2) {
            QFile file(entry.file);
            entry.ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(answer) == answer.size() &&
                       file.flush();
        }
        entry.tool = nullptr;
        break;
    }
    tool->deleteLater();
    start_more_jobs();
}

// A job counts as pending only while its identification tool is still attached to the entry.
bool StartMuxingWorker::identification_pending(int job) const
{
    return std::any_of(aheads.begin(), aheads.end(),
                       [job](const IdentificationAhead &entry) { return entry.job == job && entry.tool; });
}

void StartMuxingWorker::drop_identification(IdentificationAhead &entry)
{
    delete entry.tool; // a tool still running is killed
    entry.tool = nullptr;
}

// Marking the job's slot as error_reported keeps job_ended from adding a message of its own. With
// abort-on-errors, pause stops new jobs from being taken while running jobs finish. job_ended and
// fail_job_before_tool send their own errors through here too.
void StartMuxingWorker::receive_muxing_progress_data(const MuxingParams &params)
{
    if (params.error) {
        for (ToolSlot &slot : tool_slots)
            if (slot.job == params.index)
                slot.error_reported = true;
        if (GlobalState::MUX_SETTING_ABORT_ON_ERRORS) {
            pause = true;
            emit pause_from_error_occurred_signal();
        }
    }
    emit progress_signal(params);
}

// An abnormal exit or exit code 2 counts as a tool failure. The active reader is told the process
// ended so it can finish reading. The job ends when ended_parts reaches 2, whichever of the tool
// and the reader reports last.
void StartMuxingWorker::finished_muxing_process(int slot_number, int exit_code, bool normal_exit,
                                                const QString &failure, const QString &error_output)
{
    ToolSlot &slot = tool_slots[static_cast<size_t>(slot_number)];
    slot.tool_failed = !normal_exit || exit_code == 2;
    slot.exit_code = exit_code;
    slot.failure = failure;
    slot.error_output = error_output;
    if (ReadFromLogWorker *reader = slot.active_reader)
        QMetaObject::invokeMethod(reader, [reader] { reader->process_ended(); });
    if (++slot.ended_parts == 2)
        job_ended(slot);
}

void StartMuxingWorker::finished_read_log(int slot_number)
{
    ToolSlot &slot = tool_slots[static_cast<size_t>(slot_number)];
    if (++slot.ended_parts == 2)
        job_ended(slot);
}

// Why the job failed when no line of the tool said so, or "" when it did not fail.
QString StartMuxingWorker::unreported_failure(const ToolSlot &slot) const
{
    const QString tool = slot.output_path.isEmpty() ? QStringLiteral("mkvpropedit") : QStringLiteral("mkvmerge");
    if (!slot.failure.isEmpty())
        return slot.failure;
    if (slot.tool_failed) {
        QString text = QStringLiteral("%1 ended with exit code %2").arg(tool).arg(slot.exit_code);
        const QString last_words = slot.error_output.trimmed().section(QLatin1Char('\n'), -1).trimmed();
        if (!last_words.isEmpty())
            text += QStringLiteral(": ") + last_words;
        return text;
    }
    if (!slot.output_path.isEmpty()) {
        // An exit code of 0 or 1 is no proof: the file must be there and hold something.
        const QFileInfo output(slot.output_path);
        if (!output.exists())
            return QStringLiteral("mkvmerge ended without writing %1").arg(slot.output_path);
        if (output.size() == 0)
            return QStringLiteral("mkvmerge left %1 empty").arg(slot.output_path);
    }
    return QString();
}

// The job fails if the tool failed or the reader reported an error. An unreported failure is
// looked for only when nothing was reported. Partial output is removed using the snapshot and the
// job's inputs. The slot is freed and MUXING_ON recomputed before start_more_jobs, so the freed
// slot can take the next job.
void StartMuxingWorker::job_ended(ToolSlot &slot)
{
    const SingleJobData job = data->at(slot.job);
    bool failed = slot.tool_failed || slot.error_reported;
    if (!slot.error_reported) {
        const QString failure = unreported_failure(slot);
        if (!failure.isEmpty()) {
            failed = true;
            if (slot.failure.isEmpty()) { // a failure to start or a crash is already in both logs
                append_to(slot.log_path, QStringLiteral("Error: ") + failure + QLatin1Char('\n'));
                write_to_log_file(QStringLiteral("%1: %2").arg(job.video_name, failure));
            }
            MuxingParams report;
            report.index = slot.job;
            report.error = true;
            report.message = QStringLiteral("Error: ") + failure + QLatin1Char('\n');
            // Sent through the same path as a reader's error, so error_reported and
            // abort-on-errors apply in the same way.
            receive_muxing_progress_data(report);
        }
    }
    if (failed && !slot.output_path.isEmpty())
        remove_partial_output(slot.output_path, slot.output_before, job_inputs(job));
    if (own_logs())
        write_log_section(slot);
    else
        append_to_log(footer_text(job.video_name));
    if (failed) {
        emit job_failed_signal(slot.job);
        if (GlobalState::MUX_SETTING_ABORT_ON_ERRORS)
            pause = true;
    } else {
        emit job_succeeded_signal(slot.job);
    }
    free_slot(slot);
    GlobalState::MUXING_ON = any_tool_running();
    start_more_jobs();
}

// A job's header, everything its tool wrote and its footer, in one piece.
void StartMuxingWorker::write_log_section(ToolSlot &slot)
{
    const QString video_name = data->at(slot.job).video_name;
    QFile log(AppPaths::MuxingLogFilePath);
    if (!log.open(QIODevice::Append))
        return;
    log.write(header_text(slot.started_at, video_name).toUtf8());
    QFile own(slot.log_path);
    if (own.open(QIODevice::ReadOnly)) {
        for (;;) {
            const QByteArray piece = own.read(64 * 1024);
            if (piece.isEmpty())
                break;
            log.write(piece);
        }
    }
    log.write(footer_text(video_name).toUtf8());
}

// Clears only what marks the slot busy; start_tool resets the rest for the next job.
void StartMuxingWorker::free_slot(ToolSlot &slot)
{
    slot.job = -1;
    slot.active_reader = nullptr;
    slot.ended_parts = 0;
    slot.output_path.clear();
}

// Writes a header, error and footer block straight into the muxing log, not into the slot's log.
// It does not call start_more_jobs: its callers are reached from that loop or from
// after_confirmation, which calls it next.
void StartMuxingWorker::fail_job_before_tool(ToolSlot &slot, const QString &reason, bool already_started)
{
    const int index = slot.job;
    write_to_log_file(QStringLiteral("Job %1 could not be prepared: %2\n").arg(index).arg(reason));
    const QString video_name = data->at(index).video_name;
    const QString line = QStringLiteral("Error: ") + reason;
    append_to_log(header_text(local_time(), video_name) + line + QLatin1Char('\n') + footer_text(video_name));
    MuxingParams report;
    report.index = index;
    report.error = true;
    report.message = line + QLatin1Char('\n');
    if (!already_started)
        emit job_started_signal(index);
    receive_muxing_progress_data(report);
    emit job_failed_signal(index);
    if (GlobalState::MUX_SETTING_ABORT_ON_ERRORS)
        pause = true;
    free_slot(slot);
    GlobalState::MUXING_ON = any_tool_running();
}

// Identifications ahead are dropped on every call, but the workers are told to stop only once. The
// stopped flag also stops identify_ahead from starting new identifications.
void StartMuxingWorker::stop_all_threads()
{
    for (IdentificationAhead &entry : aheads)
        drop_identification(entry);
    aheads.clear();
    if (stopped)
        return;
    stopped = true;
    for (ToolSlot &slot : tool_slots) {
        auto *runner = slot.runner;
        QMetaObject::invokeMethod(runner, [runner] { runner->stop_worker(); });
        for (ReadFromLogWorker *reader : {slot.mkvmerge_reader, slot.mkvpropedit_reader})
            QMetaObject::invokeMethod(reader, [reader] { reader->stop_worker(); });
    }
}
