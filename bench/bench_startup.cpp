// Start-up to the main window shown, offscreen, against a bare Qt window started
// the same way. Each round starts both as fresh processes, side by side.
#include "Application.h"
#include "BenchCommon.h"
#include "MainWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {
int run_child(const char *mode, int argc, char **argv)
{
    if (std::strcmp(mode, "quendle") == 0) {
        // Closing from the event loop ends it the way a user's close would.
        return quendle_main(argc, argv, [](MainWindow *window) {
            QTimer::singleShot(0, window, &QWidget::close);
        });
    }
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1100, 635);
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

// Processor time of this process so far (user + system), in ms.
double cpu_ms()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

struct Run {
    double wall_ms;
    double cpu_ms;
};

Run time_child(const QString &self, const QString &mode, const QString &tmpdir)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), tmpdir);
    child.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    child.start(self, {QStringLiteral("--child"), mode});
    child.waitForFinished(60000);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (child.exitCode() != 0)
        qFatal("child %s failed: %s", qPrintable(mode), child.readAllStandardError().constData());
    // The child's last line is its own processor time.
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    return {ms, lines.last().trimmed().toDouble()};
}

QString spread(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return QStringLiteral("median %1 (min %2, max %3)")
        .arg(median(values), 0, 'f', 2)
        .arg(values.first(), 0, 'f', 2)
        .arg(values.last(), 0, 'f', 2);
}
} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        const char *mode = argv[2];
        int child_argc = 1;
        const int code = run_child(mode, child_argc, argv);
        std::printf("\n%.3f\n", cpu_ms());
        return code;
    }
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 15;
    QTemporaryDir tmp;
    const QString self = QCoreApplication::applicationFilePath();
    time_child(self, QStringLiteral("quendle"), tmp.path()); // first start writes setting.json
    QList<double> quendle, bare, quendle_cpu, bare_cpu, ratios, cpu_ratios;
    for (int i = 0; i < rounds; ++i) {
        // Both sides in every round, their order alternating; the ratio is taken per round.
        Run q{}, b{};
        if (i % 2 == 0) {
            q = time_child(self, QStringLiteral("quendle"), tmp.path());
            b = time_child(self, QStringLiteral("bare"), tmp.path());
        } else {
            b = time_child(self, QStringLiteral("bare"), tmp.path());
            q = time_child(self, QStringLiteral("quendle"), tmp.path());
        }
        quendle.append(q.wall_ms);
        bare.append(b.wall_ms);
        quendle_cpu.append(q.cpu_ms);
        bare_cpu.append(b.cpu_ms);
        ratios.append(q.wall_ms / b.wall_ms);
        cpu_ratios.append(q.cpu_ms / b.cpu_ms);
    }
    QTextStream out(stdout);
    out << "rounds: " << rounds << "\n";
    out << "quendle start-up to window shown (whole process), median ms: " << median(quendle) << "\n";
    out << "bare Qt window (whole process), median ms: " << median(bare) << "\n";
    out << "ratio quendle / bare, per round: " << spread(ratios) << "\n";
    out << "processor time (user + system), median ms: quendle " << median(quendle_cpu) << ", bare "
        << median(bare_cpu) << "\n";
    out << "processor time ratio quendle / bare, per round: " << spread(cpu_ratios) << "\n";
    return 0;
}
