/*
 * Implements the windowless `run` command. command_line_main parses the options into RunOptions,
 * sets up the paths and per-process job files, and hands off to RunCommand. RunCommand::prepare
 * loads the batch into GlobalState, makes the window's pre-run checks and builds the job list. The
 * batch then either prints each job's options file (dry run) or runs a StartMuxingWorker on its
 * own thread while a local event loop waits. The worker's signals drive the progress line, the
 * per-job result lines and the in-place question. SIGINT and SIGTERM become a byte on a socket
 * pair, so the stop itself is handled in the event loop rather than in the signal handler.
 */
#include "Cli/RunCommand.h"
#include "Engine/ExtraOptions.h"
#include "Engine/BatchFile.h"
#include "Engine/BatchState.h"
#include "Engine/DestinationCheck.h"
#include "Engine/JobBuilder.h"
#include "Startup/AppPaths.h"
#include "Startup/PreDefined.h"
#include "Startup/ProcessTree.h"
#include "Startup/SharedFunctions.h"
#include "Engine/GlobalState.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvmergeJob.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvpropeditJob.h"
#include "Tabs/MuxSetting/Widgets/OptionsFile.h"
#include "Tabs/MuxSetting/Widgets/OutputSafety.h"
#include "Tabs/MuxSetting/Widgets/ReadFromLogWorker.h"
#include "Tabs/MuxSetting/Widgets/StartMuxingWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {
using G = GlobalState;

const char general_help[] =
    "Usage: quendle              open the window\n"
    "       quendle run [OPTIONS] BATCH.json\n"
    "       quendle --help | quendle run --help\n"
    "\n"
    "Quendle remuxes a folder of videos into Matroska files with mkvmerge, adding the\n"
    "subtitles, audios, chapters and attachments a batch names. A batch is saved from the\n"
    "window (\"Save Batch...\") or written by hand; `quendle run` runs it with no display.\n";

// Printed for `run -h` or `run --help`, which then exits with run_all_done.
const char run_help[] =
    "Usage: quendle run [OPTIONS] BATCH.json\n"
    "\n"
    "Runs a batch file with no window: the same jobs, options files, muxing log and checks\n"
    "as the window's run. On a terminal it shows the progress of the current job and the\n"
    "batch; piped, it prints plain lines. One line per finished job: its name, done or\n"
    "failed and why, and the size before and after.\n"
    "\n"
    "Options:\n"
    "  --dry-run                 write nothing; print, per job, the mkvmerge (or mkvpropedit)\n"
    "                            options file it would use\n"
    "  --in-place never|ask|always\n"
    "                            edit MKV videos in place with mkvpropedit when only\n"
    "                            attachments, chapters and flags change: never, ask (on a\n"
    "                            terminal; without one it means never) or always; overrides\n"
    "                            the batch's \"in_place\"\n"
    "  --skip-existing           skip videos whose output already exists in the destination\n"
    "  --overwrite               replace outputs that already exist without asking\n"
    "  --jobs N                  mux N videos at the same time (1 to the number of processor\n"
    "                            cores); overrides the batch's \"jobs_at_once\"\n"
    "  -h, --help                show this text\n"
    "\n"
    "Exit status: 0 every job done, 1 some job failed, 2 the batch could not start (bad\n"
    "file, bad destination, tool missing), 130 stopped by Ctrl+C.\n";

// Flushes every time so that a progress line drawn with a carriage return and no newline shows at
// once.
void print_out(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// Adds the "quendle: " prefix and the newline, so callers pass bare text.
void print_error(const QString &text)
{
    std::fputs((QStringLiteral("quendle: ") + text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// The signal handler writes to end 1 and the notifier reads end 0; both stay -1 until
// watch_interrupts makes the socket pair.
int interrupt_pipe[2] = {-1, -1};

// Does nothing but one write(), which may be called from a signal handler; its result is
// deliberately dropped.
void on_interrupt(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(interrupt_pipe[1], &byte, 1);
}

// An output that does not exist is reported with size zero rather than failing the result line.
QString output_size(const SingleJobData &job)
{
    const QFileInfo info(job_result_file(job, G::DESTINATION_FOLDER_PATH));
    return get_readable_filesize(static_cast<double>(info.exists() ? info.size() : 0));
}
} // namespace

RunCommand::RunCommand(const RunOptions &run_options, QObject *parent) : QObject(parent), options(run_options)
{
    // Decided once: when stdout is piped, draw_progress and clear_progress_line print nothing,
    // leaving only the plain lines.
    terminal = ::isatty(STDOUT_FILENO) == 1;
}

RunCommand::~RunCommand()
{
    // interrupt_notifier is set only once watch_interrupts has installed handlers, and SIGINT then
    // goes back to its default action.
    if (interrupt_notifier)
        std::signal(SIGINT, SIG_DFL);
}

int RunCommand::execute()
{
    const int prepared = prepare();
    // run_all_done from prepare means ready to run; any other value is already the final exit
    // status.
    if (prepared != run_all_done)
        return prepared;
    return options.dry_run ? dry_run() : run_jobs();
}

// The batch into the global state, then the checks the window makes before a run.
int RunCommand::prepare()
{
    BatchDescription batch;
    // Only BatchFileError from reading or applying the batch is turned into status 2 here.
    try {
        batch = read_batch_file(options.batch_file);
        apply_batch(batch);
    } catch (const BatchFileError &error) {
        print_error(QStringLiteral("%1: %2").arg(options.batch_file, error.message));
        return run_not_started;
    }
    // An empty option means --in-place was not given, so the batch's own value stands.
    in_place = options.in_place.isEmpty() ? batch.mux.in_place : options.in_place;
    // Zero means --jobs was not given; command_line_main only stores values from 1 to
    // most_jobs_at_once().
    if (options.jobs_at_once > 0)
        G::MUX_SETTING_JOBS_AT_ONCE = options.jobs_at_once;
    // Without a terminal on stdin, ask() could not get an answer, so "ask" becomes "never".
    if (in_place == QLatin1String("ask") && ::isatty(STDIN_FILENO) != 1)
        in_place = QStringLiteral("never");
    if (G::VIDEO_FILES_LIST.isEmpty()) {
        print_error(QStringLiteral("no video to work on in %1").arg(batch.videos.folder));
        return run_not_started;
    }
    if (!any_setting_to_apply()) {
        print_error(QStringLiteral("No Setting Selected: the batch adds, removes or changes nothing"));
        return run_not_started;
    }
    // Both tools must be executable, even if the batch would only use one of them.
    for (const QString &tool : {AppPaths::MKVMERGE_PATH, AppPaths::MKVPROPEDIT_PATH})
        if (!QFileInfo(tool).isExecutable()) {
            print_error(QStringLiteral("%1 not found (looked for it at %2); install mkvtoolnix")
                            .arg(QFileInfo(tool).fileName(), tool));
            return run_not_started;
        }
    if (!G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS.isEmpty()) {
        // An empty string means mkvmerge accepted the options; otherwise it holds the reason for
        // refusing them.
        const QString refused = probe_extra_options(G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS);
        if (!refused.isEmpty()) {
            print_error(QStringLiteral("%1: mux.extra_mkvmerge_options: %2").arg(options.batch_file, refused));
            return run_not_started;
        }
    }
    // Built from the global state that apply_batch just filled, so this must follow it.
    for (const SingleJobData &job : build_jobs())
        jobs->append(job);
    if (options.dry_run) {
        // Nothing is created: the destination is taken as written.
        G::DESTINATION_FOLDER_PATH = typed_folder_path(batch.mux.destination);
        return run_all_done;
    }
    const DestinationVerdict verdict = verify_destination(batch.mux.destination);
    if (!verdict.passed()) {
        if (!verdict.log_text.isEmpty())
            write_to_log_file(verdict.log_text);
        print_error(QStringLiteral("%1: %2").arg(verdict.title, QString(verdict.message).replace('\n', ' ')));
        return run_not_started;
    }
    // From here on the verified folder, not the text the batch typed, is the destination used by
    // every later check.
    G::DESTINATION_FOLDER_PATH = verdict.folder;
    // This check needs the final destination folder, which is why it comes after the verdict.
    const QStringList clashes = inputs_overwritten_by_outputs(jobs->all(), G::DESTINATION_FOLDER_PATH);
    if (!clashes.isEmpty()) {
        write_to_log_file(QStringLiteral("Outputs would overwrite inputs: ") + clashes.join(QStringLiteral("; ")));
        print_error(QStringLiteral("an output would overwrite its own source: ") + clashes.join(QStringLiteral(", ")));
        return run_not_started;
    }
    const QList<QStringList> same_names = output_name_clashes(G::VIDEO_FILES_LIST);
    if (!same_names.isEmpty()) {
        // Only the first group of colliding names is printed, even when there are several.
        print_error(QStringLiteral("these videos would be written to the same file: ") +
                    same_names.first().join(QStringLiteral(", ")));
        return run_not_started;
    }
    // Last check, because on a terminal it may stop to ask the user.
    if (!settle_existing_outputs())
        return run_not_started;
    return run_all_done;
}

// Outputs already in the destination: skipped, replaced, or the run does not start.
bool RunCommand::settle_existing_outputs()
{
    if (options.skip_existing) {
        for (int i = 0; i < jobs->size(); ++i) {
            const SingleJobData job = jobs->at(i);
            // Only a non-empty file counts: a zero-byte leftover is redone. A skipped job is
            // marked done, so its progress starts at 100 in run_jobs.
            if (QFileInfo(job_output_file(job, G::DESTINATION_FOLDER_PATH)).size() > 0) {
                jobs->update(i, [](SingleJobData &record) { record.done = true; });
                print_out(QStringLiteral("%1: skipped, its output exists\n").arg(job.video_name));
            }
        }
    }
    const QStringList existing = existing_output_names(jobs->all(), G::DESTINATION_FOLDER_PATH);
    // Nothing in the way, or --overwrite was given: the run goes ahead.
    if (existing.isEmpty() || options.overwrite)
        return true;
    const QString question = QStringLiteral("%1 %2 already in %3 and will be replaced:\n%4\n")
                                 .arg(existing.size())
                                 .arg(existing.size() == 1 ? QStringLiteral("file is") : QStringLiteral("files are"))
                                 .arg(G::DESTINATION_FOLDER_PATH, first_few(existing));
    // Only an interactive stdin gets the question; piped input refuses and names at most five of
    // the files.
    if (::isatty(STDIN_FILENO) == 1) {
        print_out(question);
        if (ask(QStringLiteral("Overwrite them? [y/N] ")))
            return true;
        print_error(QStringLiteral("cancelled; nothing was written"));
        return false;
    }
    print_error(QStringLiteral("%1 output %2 already in %3: %4. Run again with --overwrite or --skip-existing.")
                    .arg(existing.size())
                    .arg(existing.size() == 1 ? QStringLiteral("file is") : QStringLiteral("files are"))
                    .arg(G::DESTINATION_FOLDER_PATH, existing.mid(0, 5).join(QStringLiteral(", "))));
    return false;
}

bool RunCommand::ask(const QString &question)
{
    print_out(question);
    std::string answer;
    // End of input or a read error counts as no.
    if (!std::getline(std::cin, answer))
        return false;
    // Only the exact answers y, Y and yes accept, so "YES" or " y" decline.
    return answer == "y" || answer == "Y" || answer == "yes";
}

int RunCommand::dry_run()
{
    int status = run_all_done;
    for (int i = 0; i < jobs->size(); ++i) {
        const SingleJobData job = jobs->at(i);
        try {
            // Slot 0's job files serve every job, since nothing runs at the same time.
            JobFiles files = JobFiles::for_slot(0);
            GetJsonForMkvmergeJob mkvmerge(job, files);
            QString tool = QStringLiteral("mkvmerge");
            QByteArray text = options_file_text(mkvmerge.elements());
            // Picks mkvpropedit only for MKV-only sources with in_place set to "always" and the
            // mkvpropedit check passing; a dry run with "ask" prints the mkvmerge file.
            if (G::VIDEO_SOURCE_MKV_ONLY && in_place == QLatin1String("always") && check_if_mkvpropedit_good()) {
                files.identified = true; // the same video, identified just above
                GetJsonForMkvpropeditJob mkvpropedit(job, files);
                tool = QStringLiteral("mkvpropedit");
                text = options_file_text(mkvpropedit.elements());
            }
            print_out(QStringLiteral("== %1: %2\n").arg(job.video_name, tool));
            // Written as raw bytes, without the local 8-bit conversion that print_out applies.
            std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
            print_out(QStringLiteral("\n"));
        } catch (const std::exception &e) {
            print_error(QStringLiteral("%1: the options file could not be built: %2")
                            .arg(job.video_name, QString::fromUtf8(e.what())));
            // A job that can't be built does not stop the rest; the status becomes 1.
            status = run_some_failed;
        }
    }
    return status;
}

int RunCommand::run_jobs()
{
    // A fresh log name for each run; the file is created empty here so that an unwritable log
    // stops the run before any job starts.
    AppPaths::MuxingLogFilePath =
        get_file_name_absolute_path(new_muxing_log_name(), AppPaths::MergeLogsFolderPath);
    QFile log(AppPaths::MuxingLogFilePath);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        print_error(QStringLiteral("can't write the muxing log %1: %2").arg(log.fileName(), log.errorString()));
        return run_not_started;
    }
    log.close();
    // One entry per job, in the same order as jobs; jobs skipped as existing count as 100 in the
    // batch percentage.
    for (int i = 0; i < jobs->size(); ++i)
        progress << (jobs->at(i).done ? 100 : 0);
    // Signal handlers are installed only for a real run, not during prepare or a dry run.
    watch_interrupts();

    QEventLoop loop;
    thread = new QThread;
    worker = new StartMuxingWorker(jobs);
    worker->moveToThread(thread);
    // Captured by value so the finished handler deletes exactly the object it started.
    StartMuxingWorker *sequencer = worker;
    connect(thread, &QThread::started, sequencer, &StartMuxingWorker::run);
    // Any of the three ending signals stops the thread, and the thread's finished signal then ends
    // the local loop.
    for (auto end : {&StartMuxingWorker::finished_all_jobs_signal, &StartMuxingWorker::finished_paused_signal,
                     &StartMuxingWorker::cancel_signal})
        connect(sequencer, end, thread, &QThread::quit);
    // Deleted here, after its thread, as the window does.
    connect(thread, &QThread::finished, this, [sequencer, &loop] {
        // Runs in this thread after the worker's thread has stopped, so no slot of the worker can
        // still be running when it is deleted.
        delete sequencer;
        loop.quit();
    });
    // The worker stops at this signal until answer_in_place_question sets a tool flag and calls
    // answer_confirmation.
    connect(sequencer, &StartMuxingWorker::mkvpropedit_good_signal, this, &RunCommand::answer_in_place_question);
    connect(sequencer, &StartMuxingWorker::job_started_signal, this, &RunCommand::job_started);
    connect(sequencer, &StartMuxingWorker::progress_signal, this, [this](const MuxingParams &report) {
        job_progress(report.index, report.progress, report.error, report.message);
    });
    connect(sequencer, &StartMuxingWorker::job_succeeded_signal, this, [this](int index) { job_ended(index, true); });
    connect(sequencer, &StartMuxingWorker::job_failed_signal, this, [this](int index) { job_ended(index, false); });
    thread->start();
    // Blocks here; every worker signal and every interrupt is handled inside this nested loop.
    loop.exec();
    thread->deleteLater();
    clear_progress_line();
    // Replaces any earlier copy with the same name in the destination; a failed copy only warns
    // and leaves the exit status as it is.
    if (G::MUX_SETTING_KEEP_LOG_FILE) {
        const QString copy = get_file_name_absolute_path(QFileInfo(AppPaths::MuxingLogFilePath).fileName(),
                                                         G::DESTINATION_FOLDER_PATH);
        QFile::remove(copy);
        if (!QFile::copy(AppPaths::MuxingLogFilePath, copy))
            print_error(QStringLiteral("can't save the log file in %1").arg(G::DESTINATION_FOLDER_PATH));
    }
    print_out(QStringLiteral("%1 done, %2 failed; muxing log: %3\n")
                  .arg(done)
                  .arg(failed)
                  .arg(AppPaths::MuxingLogFilePath));
    // Interruption wins over failures: 130 even if some jobs failed.
    if (was_interrupted)
        return run_interrupted;
    return failed > 0 ? run_some_failed : run_all_done;
}

void RunCommand::answer_in_place_question()
{
    StartMuxingWorker *sequencer = worker;
    // No worker to answer, for example when none has been created yet.
    if (!sequencer)
        return;
    QString answer = in_place;
    if (answer == QLatin1String("ask")) {
        clear_progress_line();
        print_out(QStringLiteral("Only attachments, chapters and flags change: the videos can be edited in place "
                                 "(this overwrites them and can't be undone).\n"));
        answer = ask(QStringLiteral("Edit the videos in place? [y/N] ")) ? QStringLiteral("always")
                                                                        : QStringLiteral("never");
    }
    // Any answer other than "always", including "never", selects mkvmerge.
    if (answer == QLatin1String("always"))
        sequencer->use_mkvpropedit = true;
    else
        sequencer->use_mkvmerge = true;
    // Called only after a tool flag is set, since this lets the worker go on.
    sequencer->answer_confirmation();
}

void RunCommand::job_started(int index)
{
    // The bar follows the job started most recently; running keeps every job still in progress.
    current = index;
    running << index;
    draw_progress();
}

void RunCommand::job_progress(int index, int value, bool error, const QString &message)
{
    if (index < 0 || index >= progress.size())
        return;
    // An error resets the job's bar to 0 and keeps the message for job_ended's "failed" line.
    progress[index] = error ? 0 : value;
    if (error)
        jobs->update(index, [&message](SingleJobData &job) { job.muxing_message = message; });
    // Redraws at most every 100 ms; the first report draws at once because since_drawn is not yet
    // valid.
    if (!terminal || (since_drawn.isValid() && since_drawn.elapsed() < 100))
        return;
    draw_progress();
}

void RunCommand::job_ended(int index, bool ok)
{
    jobs->update(index, [ok](SingleJobData &job) {
        job.done = true;
        job.error_occurred = !ok;
    });
    // Read after the update, so the copy carries the done flag and any error message.
    const SingleJobData job = jobs->at(index);
    running.removeAll(index);
    // The bar moves to the oldest job still running; when none is left, current keeps the ended
    // index.
    if (!running.isEmpty())
        current = running.first();
    if (ok) {
        ++done;
        progress[index] = 100;
    } else {
        ++failed;
        progress[index] = 0;
    }
    clear_progress_line();
    // For example "1.2 GB -> 1.1 GB": the recorded size before muxing, then the output's size now.
    const QString size = QStringLiteral("%1 -> %2").arg(job.size_before_muxing.trimmed(), output_size(job));
    if (ok)
        print_out(QStringLiteral("%1: done, %2\n").arg(job.video_name, size));
    else
        print_out(QStringLiteral("%1: failed: %2 (%3)\n")
                      .arg(job.video_name, job.muxing_message.trimmed().isEmpty() ? QStringLiteral("see the muxing log")
                                                                                   : job.muxing_message.trimmed(),
                           size));
    // With abort on errors set, the first failure sets the worker's pause flag.
    if (!ok && G::MUX_SETTING_ABORT_ON_ERRORS && worker)
        worker->pause = true;
}

void RunCommand::draw_progress()
{
    if (!terminal || current < 0 || current >= progress.size())
        return;
    since_drawn.start();
    int total = 0;
    for (int value : progress)
        total += value;
    // The batch figure is the mean over all jobs, with integer division: 100, 50, 0 and 0 give 150
    // / 4 = 37. qMax avoids dividing by zero when there are no jobs.
    total /= qMax(1, progress.size());
    const int width = 24;
    // Scales the current job to 24 characters: 50% gives 12 '#' and 12 '.'.
    const int filled = progress.at(current) * width / 100;
    const QString bar = QString(filled, QLatin1Char('#')) + QString(width - filled, QLatin1Char('.'));
    const QString others = running.size() > 1 ? QStringLiteral(" +%1 running").arg(running.size() - 1) : QString();
    // Carriage return plus erase-line redraws in place, e.g. "[############............]  50% Ep1
    // (job 1/4 +1 running, batch 37%)".
    print_out(QStringLiteral("\r\033[K[%1] %2% %3 (job %4/%5%6, batch %7%)")
                  .arg(bar)
                  .arg(progress.at(current), 3)
                  .arg(jobs->at(current).video_name)
                  .arg(current + 1)
                  .arg(progress.size())
                  .arg(others)
                  .arg(total));
}

void RunCommand::clear_progress_line()
{
    if (terminal)
        print_out(QStringLiteral("\r\033[K"));
}

// Ctrl+C: no new job, the running tool stopped (its partial output goes with its job).
void RunCommand::watch_interrupts()
{
    // If the socket pair can't be made, no handler is installed and Ctrl+C keeps its default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, interrupt_pipe) != 0)
        return;
    interrupt_notifier = new QSocketNotifier(interrupt_pipe[0], QSocketNotifier::Read, this);
    connect(interrupt_notifier, &QSocketNotifier::activated, this, &RunCommand::interrupted);
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes a read that is waiting, such as the getline in ask, resume instead of
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void RunCommand::interrupted()
{
    char byte = 0;
    // Drains the byte so the notifier does not fire again for the same signal.
    [[maybe_unused]] const ssize_t got = ::read(interrupt_pipe[0], &byte, 1);
    clear_progress_line();
    // The message is printed once; each later Ctrl+C still sets the flags and kills the children
    // again.
    if (!was_interrupted)
        print_error(QStringLiteral("stopping: the running tool is stopped and no new job starts"));
    was_interrupted = true;
    if (worker) {
        worker->pause = true;
        worker->cancel = true;
    }
    kill_all_children();
}

// Only the first argument decides: "run", "--help" or "-h" means the command line, anything else
// the window.
bool is_command_line(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return false;
    const QString first = arguments.first();
    return first == QLatin1String("run") || first == QLatin1String("--help") || first == QLatin1String("-h");
}

int command_line_main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // Expects at least one argument, as is_command_line requires; a first argument of --help or -h
    // prints the general help and exits 0.
    if (arguments.first() != QLatin1String("run")) {
        print_out(QString::fromLatin1(general_help));
        return run_all_done;
    }
    arguments.removeFirst();
    RunOptions options;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            print_out(QString::fromLatin1(run_help));
            return run_all_done;
        } else if (argument == QLatin1String("--dry-run")) {
            options.dry_run = true;
        } else if (argument == QLatin1String("--skip-existing")) {
            options.skip_existing = true;
        } else if (argument == QLatin1String("--overwrite")) {
            options.overwrite = true;
        } else if (argument == QLatin1String("--jobs") || argument.startsWith(QLatin1String("--jobs="))) {
            // Accepts "--jobs 4" and "--jobs=4"; a missing value is empty, toInt fails and the run
            // does not start.
            const QString value = argument.contains(QLatin1Char('=')) ? argument.section(QLatin1Char('='), 1)
                                                                     : (arguments.isEmpty() ? QString() : arguments.takeFirst());
            bool number = false;
            options.jobs_at_once = value.toInt(&number);
            if (!number || options.jobs_at_once < 1 || options.jobs_at_once > most_jobs_at_once()) {
                print_error(QStringLiteral("--jobs takes a number from 1 to %1 (the processor cores here)")
                                .arg(most_jobs_at_once()));
                return run_not_started;
            }
        } else if (argument == QLatin1String("--in-place") ||
                   argument.startsWith(QLatin1String("--in-place="))) {
            // Same two forms as --jobs; a missing value is empty and fails the check below.
            options.in_place = argument.contains(QLatin1Char('=')) ? argument.section(QLatin1Char('='), 1)
                                                                  : (arguments.isEmpty() ? QString() : arguments.takeFirst());
            if (!QStringList{"never", "ask", "always"}.contains(options.in_place)) {
                print_error(QStringLiteral("--in-place takes never, ask or always"));
                return run_not_started;
            }
        } else if (argument.startsWith(QLatin1Char('-')) || !options.batch_file.isEmpty()) {
            print_error(QStringLiteral("unexpected argument \"%1\"; see quendle run --help").arg(argument));
            return run_not_started;
        } else {
            options.batch_file = argument;
        }
    }
    if (options.batch_file.isEmpty()) {
        print_error(QStringLiteral("no batch file given; see quendle run --help"));
        return run_not_started;
    }

    // Paths and the language list must be ready before RunCommand, whose prepare checks the tool
    // paths set here.
    AppPaths::set_resources_folder(QCoreApplication::applicationDirPath());
    try {
        AppPaths::create_working_folders();
        AppPaths::set_working_file_paths();
        // The names it returns are not used; prepare's executable check reports a missing tool.
        AppPaths::resolve_tool_paths(); // a missing tool is named before the batch starts
        PreDefined::load(AppPaths::LanguagesFilePath);
    } catch (const std::exception &e) {
        print_error(QString::fromLocal8Bit(e.what()));
        return run_not_started;
    }
    // Job files of their own, so a window running beside this never shares them.
    const QString own = QDir(AppPaths::TempFolderPath)
                            .filePath(QStringLiteral("run-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(own);
    AppPaths::mkvmergeJsonJobFilePath = QDir(own).filePath(QStringLiteral("MkvmergeJob.json"));
    AppPaths::mkvpropeditJsonJobFilePath = QDir(own).filePath(QStringLiteral("mkvpropeditJob.json"));
    AppPaths::mkvmergeJsonInfoFilePath = QDir(own).filePath(QStringLiteral("MkvmergeInfo.json"));
    int status = run_not_started;
    {
        RunCommand command(options);
        status = command.execute();
    }
    // Removed whatever the status, including after a failed or interrupted run.
    QDir(own).removeRecursively();
    return status;
}
