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
#include <cstring>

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

double time_child(const QString &self, const QString &mode, const QString &tmpdir)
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
    return ms;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        const char *mode = argv[2];
        int child_argc = 1;
        return run_child(mode, child_argc, argv);
    }
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 15;
    QTemporaryDir tmp;
    const QString self = QCoreApplication::applicationFilePath();
    time_child(self, QStringLiteral("quendle"), tmp.path()); // first start writes setting.json
    QList<double> quendle, bare;
    for (int i = 0; i < rounds; ++i) {
        quendle.append(time_child(self, QStringLiteral("quendle"), tmp.path()));
        bare.append(time_child(self, QStringLiteral("bare"), tmp.path()));
    }
    QTextStream out(stdout);
    out << "rounds: " << rounds << "\n";
    out << "quendle start-up to window shown (whole process), median ms: " << median(quendle) << "\n";
    out << "bare Qt window (whole process), median ms: " << median(bare) << "\n";
    out << "ratio quendle / bare: " << median(quendle) / median(bare) << "\n";
    return 0;
}
