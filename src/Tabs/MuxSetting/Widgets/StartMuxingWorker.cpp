#include "Tabs/MuxSetting/Widgets/StartMuxingWorker.h"
#include "Engine/BatchState.h"
#include "Startup/AppPaths.h"
#include "Startup/SharedFunctions.h"
#include "Engine/GlobalState.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvmergeJob.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvpropeditJob.h"
#include "Tabs/MuxSetting/Widgets/OutputSafety.h"
#include "Tabs/MuxSetting/Widgets/ReadFromLogWorker.h"
#include "Tabs/MuxSetting/Widgets/StartMuxingProcessWorker.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {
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

void append_to_log(const QString &text)
{
    QFile log(AppPaths::MuxingLogFilePath);
    if (log.open(QIODevice::Append))
        log.write(text.toUtf8());
}

QString local_time()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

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

StartMuxingWorker::StartMuxingWorker(std::shared_ptr<JobList> jobs, QObject *parent)
    : QObject(parent), data(std::move(jobs))
{
    qRegisterMetaType<MuxingParams>();
    start_muxing_process_worker = in_own_thread(new StartMuxingProcessWorker);
    read_log_mkvmerge_worker = in_own_thread<ReadFromLogWorker>(new ReadFromMkvmergeLogWorker);
    read_log_mkvpropedit_worker = in_own_thread<ReadFromLogWorker>(new ReadFromMkvpropeditLogWorker);
    connect(start_muxing_process_worker, &StartMuxingProcessWorker::finished_job_signal, this,
            &StartMuxingWorker::finished_muxing_process);
    for (ReadFromLogWorker *reader : {read_log_mkvmerge_worker, read_log_mkvpropedit_worker}) {
        connect(reader, &ReadFromLogWorker::finished_job_signal, this, &StartMuxingWorker::finished_read_log);
        connect(reader, &ReadFromLogWorker::send_muxing_progress_data_signal, this,
                &StartMuxingWorker::receive_muxing_progress_data);
    }
}

StartMuxingWorker::~StartMuxingWorker()
{
    stop_all_threads();
}

void StartMuxingWorker::run()
{
    next_job();
}

void StartMuxingWorker::schedule_next_job()
{
    // Through the event loop, so a long row of skipped or failed jobs never nests calls.
    QMetaObject::invokeMethod(this, &StartMuxingWorker::next_job, Qt::QueuedConnection);
}

void StartMuxingWorker::next_job()
{
    if (cancel) {
        stop_all_threads();
        emit cancel_signal();
        return;
    }
    ++current_job;
    if (current_job >= data->size()) {
        stop_all_threads();
        emit finished_all_jobs_signal();
        return;
    }
    if (pause) {
        stop_all_threads();
        emit finished_paused_signal();
        return;
    }
    const SingleJobData job = data->at(current_job);
    if (job.done) {
        schedule_next_job();
        return;
    }
    try {
        GetJsonForMkvmergeJob mkvmerge_job(job);
        if (GlobalState::VIDEO_SOURCE_MKV_ONLY)
            GetJsonForMkvpropeditJob mkvpropedit_job(job);
        else
            always_use_mkvmerge = true;
    } catch (const std::exception &e) {
        fail_job_before_tool(QStringLiteral("the options file could not be built: ") + QString::fromUtf8(e.what()));
        return;
    }
    if (always_use_mkvpropedit) {
        emit job_started_signal(current_job);
        start_mkvpropedit_muxing();
    } else if (always_use_mkvmerge) {
        emit job_started_signal(current_job);
        start_mkvmerge_muxing();
    } else if (check_if_mkvpropedit_good()) {
        waiting_for_mkvpropedit_confirm = true;
        emit mkvpropedit_good_signal();
    } else {
        always_use_mkvmerge = true;
        emit job_started_signal(current_job);
        start_mkvmerge_muxing();
    }
}

void StartMuxingWorker::answer_confirmation()
{
    waiting_for_mkvpropedit_confirm = false;
    QMetaObject::invokeMethod(this, &StartMuxingWorker::after_confirmation, Qt::QueuedConnection);
}

void StartMuxingWorker::after_confirmation()
{
    if (use_mkvpropedit) {
        always_use_mkvpropedit = true;
        emit job_started_signal(current_job);
        start_mkvpropedit_muxing();
    } else if (use_mkvmerge) {
        always_use_mkvmerge = true;
        emit job_started_signal(current_job);
        start_mkvmerge_muxing();
    } else {
        stop_all_threads();
        emit cancel_signal();
    }
}

void StartMuxingWorker::start_mkvmerge_muxing()
{
    const SingleJobData job = data->at(current_job);
    output_path = job_output_file(job, GlobalState::DESTINATION_FOLDER_PATH);
    const QString overwritten = input_overwritten_by_output(job, GlobalState::DESTINATION_FOLDER_PATH);
    if (!overwritten.isEmpty()) {
        output_path.clear();
        fail_job_before_tool(QStringLiteral("the output %1 would overwrite the input %2")
                                 .arg(job_output_file(job, GlobalState::DESTINATION_FOLDER_PATH), overwritten),
                             true);
        return;
    }
    output_before = snapshot_output(output_path);
    start_tool(QStringLiteral("mkvmerge"), AppPaths::MKVMERGE_PATH, AppPaths::mkvmergeJsonJobFilePath,
               read_log_mkvmerge_worker);
}

void StartMuxingWorker::start_mkvpropedit_muxing()
{
    output_path.clear();
    data->update(current_job, [](SingleJobData &job) { job.used_mkvpropedit = true; });
    start_tool(QStringLiteral("mkvpropedit"), AppPaths::MKVPROPEDIT_PATH, AppPaths::mkvpropeditJsonJobFilePath,
               read_log_mkvpropedit_worker);
}

void StartMuxingWorker::start_tool(const QString &tool, const QString &program, const QString &options_file,
                                   ReadFromLogWorker *reader)
{
    const QString log_path = AppPaths::MuxingLogFilePath;
    add_header_info_to_log_file(data->at(current_job).video_name);
    const qint64 offset = QFileInfo(log_path).size();
    tool_failed = false;
    error_reported = false;
    tool_exit_code = 0;
    tool_failure.clear();
    tool_error_output.clear();
    finished_read_log_and_muxing = 0;
    active_reader = reader;
    GlobalState::MUXING_ON = true;
    const QStringList arguments{QStringLiteral("@") + options_file};
    QMetaObject::invokeMethod(start_muxing_process_worker,
                              [worker = start_muxing_process_worker, tool, program, arguments, log_path] {
                                  worker->run_command(tool, program, arguments, log_path);
                              });
    const int index = current_job;
    QMetaObject::invokeMethod(reader, [reader, log_path, offset, index] { reader->start_reading(log_path, offset, index); });
}

void StartMuxingWorker::receive_muxing_progress_data(const MuxingParams &params)
{
    if (params.error) {
        error_reported = true;
        if (GlobalState::MUX_SETTING_ABORT_ON_ERRORS) {
            pause = true;
            emit pause_from_error_occurred_signal();
        }
    }
    emit progress_signal(params);
}

void StartMuxingWorker::finished_muxing_process(int exit_code, bool normal_exit, const QString &failure,
                                                const QString &error_output)
{
    tool_failed = !normal_exit || exit_code == 2;
    tool_exit_code = exit_code;
    tool_failure = failure;
    tool_error_output = error_output;
    if (ReadFromLogWorker *reader = active_reader)
        QMetaObject::invokeMethod(reader, [reader] { reader->process_ended(); });
    if (++finished_read_log_and_muxing == 2)
        job_ended();
}

void StartMuxingWorker::finished_read_log()
{
    if (++finished_read_log_and_muxing == 2)
        job_ended();
}

// Why the job failed when no line of the tool said so, or "" when it did not fail.
QString StartMuxingWorker::unreported_failure() const
{
    const QString tool = output_path.isEmpty() ? QStringLiteral("mkvpropedit") : QStringLiteral("mkvmerge");
    if (!tool_failure.isEmpty())
        return tool_failure;
    if (tool_failed) {
        QString text = QStringLiteral("%1 ended with exit code %2").arg(tool).arg(tool_exit_code);
        const QString last_words = tool_error_output.trimmed().section(QLatin1Char('\n'), -1).trimmed();
        if (!last_words.isEmpty())
            text += QStringLiteral(": ") + last_words;
        return text;
    }
    if (!output_path.isEmpty()) {
        // An exit code of 0 or 1 is no proof: the file must be there and hold something.
        const QFileInfo output(output_path);
        if (!output.exists())
            return QStringLiteral("mkvmerge ended without writing %1").arg(output_path);
        if (output.size() == 0)
            return QStringLiteral("mkvmerge left %1 empty").arg(output_path);
    }
    return QString();
}

void StartMuxingWorker::job_ended()
{
    bool failed = tool_failed || error_reported;
    if (!error_reported) {
        const QString failure = unreported_failure();
        if (!failure.isEmpty()) {
            failed = true;
            if (tool_failure.isEmpty()) { // a failure to start or a crash is already in both logs
                append_to_log(QStringLiteral("Error: ") + failure + QLatin1Char('\n'));
                write_to_log_file(QStringLiteral("%1: %2").arg(data->at(current_job).video_name, failure));
            }
            MuxingParams report;
            report.index = current_job;
            report.error = true;
            report.message = QStringLiteral("Error: ") + failure + QLatin1Char('\n');
            receive_muxing_progress_data(report);
        }
    }
    if (failed && !output_path.isEmpty())
        remove_partial_output(output_path, output_before, job_inputs(data->at(current_job)));
    if (failed) {
        emit job_failed_signal(current_job);
        if (GlobalState::MUX_SETTING_ABORT_ON_ERRORS)
            pause = true;
    } else {
        emit job_succeeded_signal(current_job);
    }
    add_footer_info_to_log_file(data->at(current_job).video_name);
    GlobalState::MUXING_ON = false;
    finished_read_log_and_muxing = 0;
    active_reader = nullptr;
    output_path.clear();
    next_job();
}

void StartMuxingWorker::fail_job_before_tool(const QString &reason, bool already_started)
{
    write_to_log_file(QStringLiteral("Job %1 could not be prepared: %2\n").arg(current_job).arg(reason));
    const QString video_name = data->at(current_job).video_name;
    add_header_info_to_log_file(video_name);
    const QString line = QStringLiteral("Error: ") + reason;
    append_to_log(line + QLatin1Char('\n'));
    add_footer_info_to_log_file(video_name);
    MuxingParams report;
    report.index = current_job;
    report.error = true;
    report.message = line + QLatin1Char('\n');
    if (!already_started)
        emit job_started_signal(current_job);
    receive_muxing_progress_data(report);
    emit job_failed_signal(current_job);
    if (GlobalState::MUX_SETTING_ABORT_ON_ERRORS)
        pause = true;
    GlobalState::MUXING_ON = false;
    schedule_next_job();
}

void StartMuxingWorker::stop_all_threads()
{
    if (stopped)
        return;
    stopped = true;
    auto *runner = start_muxing_process_worker;
    QMetaObject::invokeMethod(runner, [runner] { runner->stop_worker(); });
    for (ReadFromLogWorker *reader : {read_log_mkvmerge_worker, read_log_mkvpropedit_worker})
        QMetaObject::invokeMethod(reader, [reader] { reader->stop_worker(); });
}

void StartMuxingWorker::add_header_info_to_log_file(const QString &video_name)
{
    append_to_log(QStringLiteral("\n[%1] Start Muxing: ********* %2 *********\n\n").arg(local_time(), video_name));
}

void StartMuxingWorker::add_footer_info_to_log_file(const QString &video_name)
{
    append_to_log(QStringLiteral("\n[%1] Finish Muxing: ********* %2 *********\n").arg(local_time(), video_name));
}
