/*
 * Starts an outside program with posix_spawn or posix_spawnp, with standard input from /dev/null
 * and standard output and error sent to /dev/null, a file, or non-blocking pipes, then watches for
 * its end. spawn does the shared setup and resets the results; start then adds Qt notifiers, or a
 * 20 ms timer where no pidfd exists, so the end arrives later through `finished`. run instead
 * polls the same descriptors in a loop on the calling thread. Both read pipes through
 * read_available into the output and error buffers, fill code and signalled through reap, and
 * release descriptors and notifiers in close_all. The buffers outlive the tool until
 * read_all_standard_output or read_all_standard_error takes them.
 */
#include "Startup/ToolProcess.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Passed unchanged to the spawn calls, so the tool inherits this process's whole environment.
extern char **environ;

namespace {
// Gives a descriptor that turns readable once the process ends, or -1 when the headers lack the
// syscall or the call fails; a -1 here sends watch_end and run to the 20 ms fallback.
int open_pid_fd(int pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    Q_UNUSED(pid);
    errno = ENOSYS;
    return -1;
#endif
}

// Resets to -1 so a second call does nothing; fail and close_all rely on that when they close
// descriptors that may already be closed.
void close_fd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Appends what the descriptor holds now; false once the writer has closed it.
bool read_available(int fd, QByteArray &into)
{
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<int>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // A read of 0 is end of file, and any error other than EAGAIN is treated the same way;
        // only an emptied non-blocking pipe returns true.
        return got < 0 && errno == EAGAIN;
    }
}

// Owns what posix_spawn needs and frees it whatever way the start ends.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        // Signals this process ignores or blocks would stay so in the tool.
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int signal_number : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD, SIGUSR1, SIGUSR2, SIGALRM})
            sigaddset(&defaults, signal_number);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        // Without these flags posix_spawn ignores both the empty mask and the default set built
        // above.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};
} // namespace

ToolProcess::ToolProcess(QObject *parent) : QObject(parent) {}

// SIGKILL and a blocking reap leave no zombie behind, even when the tool ignores gentler signals.
ToolProcess::~ToolProcess()
{
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        reap(true);
    }
    close_all();
}

bool ToolProcess::spawn(const QString &program, const QStringList &arguments)
{
    // Results are reset before anything else, so a failed start leaves no output, error or exit
    // code from an earlier run.
    start_error.clear();
    output.clear();
    error.clear();
    code = 0;
    signalled = false;
    if (pid > 0) {
        start_error = QStringLiteral("it is already running");
        return false;
    }
    const QByteArray program_bytes = QFile::encodeName(program);
    std::vector<QByteArray> argument_bytes;
    argument_bytes.reserve(static_cast<size_t>(arguments.size()) + 1);
    argument_bytes.push_back(program_bytes);
    for (const QString &argument : arguments)
        argument_bytes.push_back(argument.toLocal8Bit());
    // Pointers are taken only once argument_bytes is complete, so no later growth can move the
    // bytes they point to; argument_bytes must outlive the spawn call.
    std::vector<char *> argv;
    for (QByteArray &bytes : argument_bytes)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    int output_pipe[2] = {-1, -1};
    int error_pipe[2] = {-1, -1};
    // Turns an errno value into start_error, closes whichever pipe ends were opened, and returns
    // false; SpawnSetup's destructor frees the spawn objects on this path too.
    auto fail = [&](int number) {
        start_error = QString::fromLocal8Bit(std::strerror(number));
        for (int *fd : {&output_pipe[0], &output_pipe[1], &error_pipe[0], &error_pipe[1]})
            close_fd(*fd);
        return false;
    };
    // O_CLOEXEC keeps these ends out of any exec; the dup2 copies made for the tool lose that
    // flag, so only its standard output and error survive. If the error pipe fails, fail also
    // closes the output pipe.
    if ((output_piped && ::pipe2(output_pipe, O_CLOEXEC) != 0) || (error_piped && ::pipe2(error_pipe, O_CLOEXEC) != 0))
        return fail(errno);
    static const char null_device[] = "/dev/null";
    const QByteArray output_path = QFile::encodeName(output_file);
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, null_device, O_RDONLY, 0);
    // A pipe wins over a file, and a file over /dev/null; the file is opened for appending and
    // created with mode 0666, which the umask narrows.
    if (output_piped)
        posix_spawn_file_actions_adddup2(&setup.actions, output_pipe[1], STDOUT_FILENO);
    else if (!output_file.isEmpty())
        posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, output_path.constData(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0666);
    else
        posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, null_device, O_WRONLY, 0);
    if (error_piped)
        posix_spawn_file_actions_adddup2(&setup.actions, error_pipe[1], STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, null_device, O_WRONLY, 0);

    pid_t child = 0;
    // A bare name is looked for on PATH, as a shell would, but no shell is involved.
    const int result = program.contains(QLatin1Char('/'))
                           ? posix_spawn(&child, program_bytes.constData(), &setup.actions, &setup.attributes,
                                         argv.data(), environ)
                           : posix_spawnp(&child, program_bytes.constData(), &setup.actions, &setup.attributes,
                                          argv.data(), environ);
    // posix_spawn returns its error number rather than setting errno, so that number goes to fail.
    if (result != 0)
        return fail(result);
    pid = child;
    // reap sets pid back to 0, so last_pid is what keeps process_id() answering after the end.
    last_pid = child;
    // Once the parent's write ends are closed, the tool holds the only writers, so reads see end
    // of file when it exits instead of EAGAIN forever.
    close_fd(output_pipe[1]);
    close_fd(error_pipe[1]);
    output_fd = output_pipe[0];
    error_fd = error_pipe[0];
    // Non-blocking reads let read_available stop at EAGAIN instead of waiting for more output.
    for (int fd : {output_fd, error_fd})
        if (fd >= 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    pid_fd = use_pid_fds ? open_pid_fd(child) : -1;
    return true;
}

bool ToolProcess::start(const QString &program, const QStringList &arguments)
{
    if (!spawn(program, arguments))
        return false;
    watch_end();
    return true;
}

// Each read lambda disables its notifier once the pipe reports closed, since a pipe at end of file
// stays readable and would otherwise fire again and again. The error signal fires only when new
// bytes arrived.
void ToolProcess::watch_end()
{
    if (output_fd >= 0) {
        output_notifier = new QSocketNotifier(output_fd, QSocketNotifier::Read, this);
        connect(output_notifier, &QSocketNotifier::activated, this, [this] {
            if (!read_available(output_fd, output))
                output_notifier->setEnabled(false);
        });
    }
    if (error_fd >= 0) {
        error_notifier = new QSocketNotifier(error_fd, QSocketNotifier::Read, this);
        connect(error_notifier, &QSocketNotifier::activated, this, [this] {
            const int before = error.size();
            if (!read_available(error_fd, error))
                error_notifier->setEnabled(false);
            if (error.size() != before)
                emit ready_read_standard_error();
        });
    }
    // On a timer tick the tool may still be running, so a non-blocking reap that finds nothing
    // just returns. Once it has ended, pipes are drained before close_all closes them, so late
    // output is kept.
    auto on_end = [this] {
        if (!reap(false))
            return;
        for (QSocketNotifier *notifier : {output_notifier, error_notifier})
            if (notifier)
                notifier->setEnabled(false);
        drain_pipes();
        close_all();
        if (!error.isEmpty())
            emit ready_read_standard_error();
        emit finished(code, signalled);
    };
    if (pid_fd >= 0) {
        end_notifier = new QSocketNotifier(pid_fd, QSocketNotifier::Read, this);
        connect(end_notifier, &QSocketNotifier::activated, this, on_end);
    } else {
        end_poll = new QTimer(this);
        end_poll->setInterval(20);
        connect(end_poll, &QTimer::timeout, this, on_end);
        end_poll->start();
    }
}

// Blocks until the tool has ended; true only means it started, whatever its exit code.
bool ToolProcess::run(const QString &program, const QStringList &arguments)
{
    if (!spawn(program, arguments))
        return false;
    for (;;) {
        std::vector<pollfd> watched;
        for (int fd : {output_fd, error_fd})
            if (fd >= 0)
                watched.push_back({fd, POLLIN, 0});
        if (pid_fd >= 0)
            watched.push_back({pid_fd, POLLIN, 0});
        // Without a pidfd the end is looked for every 20 ms.
        const int timeout = pid_fd >= 0 ? -1 : 20;
        // EINTR just goes round again; any other poll failure leaves the loop for the blocking
        // reap below.
        if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR)
            break;
        // Without a pidfd and with both pipes closed, or never opened, nothing else can wake poll.
        // For example, a tool with no pipes waits out one 20 ms poll, and then reap(true) waits
        // for its end.
        if (!drain_pipes() && pid_fd < 0 && reap(true))
            break;
        // Data written just before the exit may still sit in the pipes, hence one more drain.
        if (reap(false)) {
            drain_pipes();
            break;
        }
    }
    if (pid > 0) // poll itself failed
        reap(true);
    close_all();
    return true;
}

// A pipe that reports closed is closed here too, so later calls skip it.
bool ToolProcess::drain_pipes()
{
    bool open = false;
    if (output_fd >= 0) {
        if (read_available(output_fd, output))
            open = true;
        else
            close_fd(output_fd);
    }
    if (error_fd >= 0) {
        if (read_available(error_fd, error))
            open = true;
        else
            close_fd(error_fd);
    }
    return open;
}

// Returns true when nothing is running. EINTR is retried, and 0 from waitpid means the tool is
// still running. For example, exit(3) gives code 3 and not signalled, and SIGKILL gives code 9 and
// signalled.
bool ToolProcess::reap(bool block)
{
    if (pid <= 0)
        return true;
    int status = 0;
    pid_t got;
    do
        got = ::waitpid(pid, &status, block ? 0 : WNOHANG);
    while (got < 0 && errno == EINTR);
    if (got == 0)
        return false;
    if (got < 0) {
        // Reaped elsewhere; its end is all that can be known.
        code = -1;
        signalled = true;
    } else if (WIFSIGNALED(status)) {
        code = WTERMSIG(status);
        signalled = true;
    } else {
        code = WEXITSTATUS(status);
        signalled = false;
    }
    // pid 0 marks the tool as gone and makes further reaps return at once.
    pid = 0;
    return true;
}

void ToolProcess::close_all()
{
    // deleteLater is used because close_all runs from on_end while that same notifier or timer is
    // still delivering its signal.
    for (QSocketNotifier **notifier : {&end_notifier, &output_notifier, &error_notifier}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            (*notifier)->deleteLater();
            *notifier = nullptr;
        }
    }
    if (end_poll) {
        end_poll->stop();
        end_poll->deleteLater();
        end_poll = nullptr;
    }
    close_fd(pid_fd);
    close_fd(output_fd);
    close_fd(error_fd);
}

namespace {
// What a pipe gave so far and holds now, taken out of its buffer.
QByteArray take_all(int fd, QByteArray &buffer)
{
    if (fd >= 0)
        read_available(fd, buffer);
    QByteArray taken;
    taken.swap(buffer);
    return taken;
}
} // namespace

QByteArray ToolProcess::read_all_standard_output()
{
    return take_all(output_fd, output);
}

QByteArray ToolProcess::read_all_standard_error()
{
    return take_all(error_fd, error);
}
