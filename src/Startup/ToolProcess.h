#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;
class QTimer;

// One outside tool, started from a program path and an argument list, never
// through a shell. It is spawned (vfork and exec) rather than forked: a fork of
// this large, many-threaded process copies its page tables and leaves
// copy-on-write faults in every thread, which perf showed cost more of a
// batch of small jobs than anything else this process does.
// Standard input is /dev/null; standard output and error each go nowhere, into
// a pipe this object reads, or (output only) to the end of a file.
class ToolProcess : public QObject
{
    Q_OBJECT
public:
    explicit ToolProcess(QObject *parent = nullptr);
    // A tool still running is killed and reaped: nothing is left behind.
    ~ToolProcess() override;

    void set_standard_output_file(const QString &path) { output_file = path; output_piped = false; }
    void set_standard_output_piped() { output_piped = true; output_file.clear(); }
    void set_standard_error_piped() { error_piped = true; }

    // Starts the tool and returns at once; `finished` follows through this
    // object's thread's event loop. False when it could not start: see error_string().
    bool start(const QString &program, const QStringList &arguments);
    // Runs the tool to its end here, reading its pipes meanwhile; no event loop
    // is needed. False when it could not start.
    bool run(const QString &program, const QStringList &arguments);

    // Ends are seen through pidfds where the system has them, else by looking every
    // 20 ms; tests clear it to run that other way here.
    static inline bool use_pid_fds = true;

    QString error_string() const { return start_error; }
    bool is_running() const { return pid > 0; }
    qint64 process_id() const { return last_pid; }
    // After the end: the exit code, or the signal's number when it did not exit normally.
    int exit_code() const { return code; }
    bool crashed() const { return signalled; }
    QByteArray read_all_standard_output();
    QByteArray read_all_standard_error();

signals:
    void ready_read_standard_error();
    void finished(int exit_code, bool crashed);

private:
    bool spawn(const QString &program, const QStringList &arguments);
    // Reads what the pipes hold now; true while either may still give more.
    bool drain_pipes();
    // Reaps the tool once it has ended; true when it had.
    bool reap(bool block);
    void close_all();
    void watch_end();

    QString output_file;
    bool output_piped = false;
    bool error_piped = false;
    QString start_error;
    int pid = 0;
    qint64 last_pid = 0;
    int pid_fd = -1;
    int output_fd = -1;
    int error_fd = -1;
    int code = 0;
    bool signalled = false;
    QByteArray output;
    QByteArray error;
    QSocketNotifier *end_notifier = nullptr;
    QSocketNotifier *output_notifier = nullptr;
    QSocketNotifier *error_notifier = nullptr;
    QTimer *end_poll = nullptr; // only where the system has no pidfd
};
