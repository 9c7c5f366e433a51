/*
 * Helpers shared by the GUI and command-line tests. prepare_application_state must run first. It
 * creates the process-wide private temporary folder, points TMPDIR at it, and make_folder and the
 * media cache live under that folder. Sample media are generated once with ffmpeg and mkvmerge and
 * then copied on request. Modal dialogs are answered by 20 ms polling timers that click a button
 * found by its text. CommandLine runs a private copy of the executable against a chosen mkvmerge,
 * with no display.
 */
#include "TestSupport.h"
#include "Engine/BatchState.h"
#include "Startup/DefaultOptions.h"
#include "Startup/GlobalFiles.h"
#include "Startup/InitializeScreenResolution.h"
#include "Startup/PreDefined.h"
#include "Startup/SettingFile.h"
#include "Tabs/GlobalSetting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <memory>

namespace {
// Removed when the process ends, so test runs leave no folders behind.
std::unique_ptr<QTemporaryDir> private_tmp;

// Valid only after prepare_application_state has created private_tmp.
QString media_cache_folder()
{
    return QDir(private_tmp->path()).filePath(QStringLiteral("media-cache"));
}

// Output channels are merged so the fatal message carries everything the tool printed. A
// two-minute timeout or a nonzero exit aborts the whole test process.
void run_or_fail(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAll().constData());
}

// Each kind is built at most once per process, because an existing cache file is returned as is.
// Any kind other than mp4 or mkv2audio takes the mkv branch, which adds chapters and an attachment
// only for mkvchapters.
QString make_media(const QString &kind)
{
    QDir().mkpath(media_cache_folder());
    const QString out = QDir(media_cache_folder()).filePath(kind + (kind == QLatin1String("mp4") ? ".mp4" : ".mkv"));
    if (QFile::exists(out))
        return out;
    // Two seconds of synthetic video and tones from ffmpeg's lavfi sources; -shortest ends the
    // output at the shortest input.
    const QStringList video{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2"};
    const QStringList tone{"-f", "lavfi", "-i", "sine=frequency=440:duration=2"};
    const QStringList tone2{"-f", "lavfi", "-i", "sine=frequency=880:duration=2"};
    const QStringList codecs{"-c:v", "mpeg4", "-c:a", "aac", "-shortest"};
    const QString raw = out + ".raw.mkv";
    if (kind == QLatin1String("mp4")) {
        run_or_fail("ffmpeg", QStringList{"-y", "-v", "error"} + video + tone + codecs + QStringList{out});
    } else if (kind == QLatin1String("mkv2audio")) {
        // Maps all three inputs, giving one video track and two audio tracks.
        run_or_fail("ffmpeg", QStringList{"-y", "-v", "error"} + video + tone + tone2 +
                                  QStringList{"-map", "0", "-map", "1", "-map", "2"} + codecs + QStringList{raw});
        // Only the first audio track gets a language and a name; the second gets only und.
        run_or_fail("mkvmerge", {"-o", out, "--language", "1:jpn", "--track-name", "1:Main",
                                 "--language", "2:und", raw});
    } else {
        run_or_fail("ffmpeg", QStringList{"-y", "-v", "error"} + video + tone + codecs + QStringList{raw});
        QStringList args{"-o", out, "--language", "1:jpn"};
        if (kind == QLatin1String("mkvchapters")) {
            const QString chapters = out + ".chapters.txt";
            QFile file(chapters);
            file.open(QIODevice::WriteOnly);
            // Two chapters, at 0 s and 1 s, in mkvmerge's simple chapter format.
            file.write("CHAPTER01=00:00:00.000\nCHAPTER01NAME=Start\nCHAPTER02=00:00:01.000\nCHAPTER02NAME=End\n");
            file.close();
            // A 32-byte text file becomes the attachment.
            const QString attachment = write_file(out + ".cover.txt", 32);
            args += QStringList{"--chapters", chapters, "--attachment-mime-type", "text/plain",
                                "--attach-file", attachment};
        }
        run_or_fail("mkvmerge", args + QStringList{raw});
    }
    // Removes the ffmpeg intermediate; the mp4 branch never creates one.
    QFile::remove(raw);
    return out;
}
} // namespace

QString prepare_application_state()
{
    // Only the first call creates the folder and sets TMPDIR, so later calls reuse the same
    // folder.
    if (!private_tmp) {
        private_tmp = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quendle-test-XXXXXX"));
        // Exported so that code under test and child processes started afterwards put their
        // temporary files inside the private folder.
        qputenv("TMPDIR", private_tmp->path().toUtf8());
    }
    // Paths are set first because later steps read them, for example PreDefined::load reading
    // LanguagesFilePath.
    GlobalFiles::set_resources_folder(QCoreApplication::applicationDirPath());
    GlobalFiles::create_working_folders();
    GlobalFiles::set_icon_paths();
    GlobalFiles::load_icons();
    GlobalFiles::set_working_file_paths();
    read_setting_file();
    InitializeScreenResolution::compute();
    PreDefined::load(GlobalFiles::LanguagesFilePath);
    // The application's own font, as start-up sets it, so widths measure as in the window.
    const int font = QFontDatabase::addApplicationFont(GlobalFiles::MyFontPath);
    const QStringList families = QFontDatabase::applicationFontFamilies(font);
    // If the font cannot be registered, the default application font stays.
    if (!families.isEmpty())
        QApplication::setFont(QFont(families.first(), 10));
    return private_tmp->path();
}

void reset_global_setting()
{
    // After the general clear, these fields get their fresh-start values, for example MKV as the
    // only default video extension.
    clear_global_state();
    GlobalSetting::MUXING_ON = false;
    GlobalSetting::MUX_SETTING_IN_PLACE = QStringLiteral("ask");
    DefaultOptions::Default_Video_Directory.clear();
    DefaultOptions::Default_Video_Extensions = QStringList{"MKV"};
    DefaultOptions::Default_Attachment_Directory.clear();
}

QByteArray read_bytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array instead of failing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_bytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Both an open error and a short write count as failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("can't write %s", qPrintable(path));
}

QString bin_folder()
{
    // A non-empty QUENDLE_BIN_DIR overrides the test executable's own folder.
    const QString from_env = qEnvironmentVariable("QUENDLE_BIN_DIR");
    return from_env.isEmpty() ? QCoreApplication::applicationDirPath() : from_env;
}

QString make_folder(const QString &name)
{
    // Any earlier folder of that name is deleted first, so every call returns an empty folder.
    const QString path = QDir(private_tmp->path()).filePath(name);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

QString write_file(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("can't write %s", qPrintable(path));
    // Filled with 'x' so the file is exactly size bytes; 0 gives an empty file.
    file.write(QByteArray(size, 'x'));
    return path;
}

QString copy_media(const QString &kind, const QString &destination)
{
    // QFile::copy does not overwrite, so any old destination is removed first.
    QFile::remove(destination);
    if (!QFile::copy(make_media(kind), destination))
        qFatal("can't copy media to %s", qPrintable(destination));
    return destination;
}

QSharedPointer<DialogAnswer> answer_next_dialog(const QString &button_text, int timeout_ms)
{
    // The answer is shared with the timer's lambda, so the caller can still read it after the
    // dialog is gone.
    auto answer = QSharedPointer<DialogAnswer>::create();
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    // Each tick looks for a button whose text, with mnemonic ampersands removed, equals
    // button_text; for example "&Yes" matches "Yes".
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal) {
            for (QAbstractButton *button : modal->findChildren<QAbstractButton *>()) {
                if (button->text().remove(QLatin1Char('&')) != button_text)
                    continue;
                // The title and the non-empty label texts are captured before the click, since the
                // click may close the dialog.
                answer->title = modal->windowTitle();
                QStringList texts;
                for (QLabel *label : modal->findChildren<QLabel *>())
                    if (!label->text().isEmpty())
                        texts.append(label->text());
                answer->text = texts.join(QLatin1Char('\n'));
                answer->answered = true;
                // Stopping before the click keeps the timer from firing again while the click's
                // handlers run.
                timer->stop();
                timer->deleteLater();
                delete clock;
                button->click();
                return;
            }
        }
        // Reached only when no matching button was found on this tick. After timeout_ms it gives
        // up, leaving answered false.
        if (clock->elapsed() > timeout_ms) {
            // Close whatever is modal so the test reports instead of hanging.
            if (modal)
                modal->close();
            timer->stop();
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start();
    return answer;
}

QWidget *wait_for_window(const QString &title, int timeout_ms)
{
    // QTest::qWait keeps events flowing between checks so the window can appear; the function
    // returns null once the deadline passes.
    QDeadlineTimer deadline(timeout_ms);
    while (!deadline.hasExpired()) {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->windowTitle() == title)
                return widget;
        QTest::qWait(20);
    }
    return nullptr;
}

QByteArray identify(const QString &path)
{
    QProcess process;
    // -J prints identification as JSON. Only stdout is returned, so a failing or timed-out run
    // yields whatever stdout holds, possibly nothing.
    process.start(QStringLiteral("mkvmerge"), {QStringLiteral("-J"), path});
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

WindowRecorder::WindowRecorder()
{
    // Installed on the application, the filter sees the Show events of every object until the
    // recorder is destroyed.
    qApp->installEventFilter(this);
}

WindowRecorder::~WindowRecorder()
{
    qApp->removeEventFilter(this);
}

bool WindowRecorder::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Only windows count, and popups such as drop-down lists are skipped. Returning false lets
    // every event reach its target unchanged.
    if (event->type() == QEvent::Show && widget && widget->isWindow() && widget->windowType() != Qt::Popup)
        shown.append(widget->windowTitle());
    return false;
}

QStringList table_names(QTableWidget *table)
{
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names.append(table->item(row, 0) ? table->item(row, 0)->text() : QStringLiteral("<none>"));
    return names;
}

QList<bool> table_ticks(QTableWidget *table)
{
    QList<bool> ticks;
    for (int row = 0; row < table->rowCount(); ++row)
        ticks.append(table->item(row, 0)->checkState() == Qt::Checked);
    return ticks;
}

QString row_colour(QTableWidget *table, int row)
{
    const QString name = table->item(row, 0)->foreground().color().name();
    // Gives the shared colour name, for example #787878 when both cells are grey, or "mixed" when
    // cells 0 and 1 differ.
    return name == table->item(row, 1)->foreground().color().name() ? name : QStringLiteral("mixed");
}

void act_on_closed_list(QComboBox *combo, const QString &action)
{
    // Focus first so the key clicks reach the combo box.
    combo->setFocus();
    if (action == QLatin1String("Enter")) {
        QTest::keyClick(combo, Qt::Key_Return);
    } else if (action == QLatin1String("Down")) {
        QTest::keyClick(combo, Qt::Key_Down);
    } else if (action == QLatin1String("PageDown")) {
        QTest::keyClick(combo, Qt::Key_PageDown);
    } else if (action == QLatin1String("wheel down")) {
        const QPointF centre = combo->rect().center();
        // An angleDelta y of -120 is one standard wheel step downwards.
        QWheelEvent wheel(centre, combo->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    } else if (action == QLatin1String("wider")) {
        combo->setFixedWidth(combo->width() + 10);
    } else {
        // QFAIL returns from this helper only; wrapping the call in RUN also ends the calling
        // test.
        QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
    }
    // Pending events are processed so the combo's reaction has happened before the caller checks
    // it.
    QCoreApplication::processEvents();
}

ToolRun run_tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // After two minutes the process is killed and reaped; since it did not exit normally,
    // exit_code stays -1.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
    }
    ToolRun run;
    run.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

QString write_copying_tool(const QString &path, const QString &copies, const QString &before)
{
    QDir().mkpath(copies);
    // For an argument starting with @ (an options file), the script counts the entries already in
    // copies and saves the file as the next number (1.json, 2.json, and so on). It then runs
    // before. In every case it finally execs the real mkvmerge with the same arguments.
    write_bytes(path, QStringLiteral("#!/bin/sh\n"
                                     "case \"$1\" in @*)\n"
                                     "  n=$(ls '%1' | wc -l)\n"
                                     "  cp \"${1#@}\" '%1'/$((n + 1)).json\n"
                                     "  %2\n"
                                     ";; esac\n"
                                     "exec mkvmerge \"$@\"\n")
                          .arg(copies, before)
                          .toUtf8());
    // The owner execute bit lets the script run as a program.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

CommandLine::CommandLine(const QString &folder, const QString &tool) : top(folder)
{
    // Builds top/bin as a private install: a copy of the executable, links to the real Icons,
    // Languages, Fonts and mkvpropedit, and mkvmerge linked to tool.
    const QString bin = top + "/bin";
    QDir().mkpath(bin + "/Resources/Tools");
    QFile::remove(bin + "/quendle");
    if (!QFile::copy(bin_folder() + "/quendle", bin + "/quendle"))
        qFatal("can't copy the executable");
    for (const QString name : {"Icons", "Languages", "Fonts"})
        QFile::link(bin_folder() + "/Resources/" + name, bin + "/Resources/" + name);
    // Links to the target of the real mkvpropedit link, not to the link itself.
    QFile::link(QFileInfo(bin_folder() + "/Resources/Tools/mkvpropedit").symLinkTarget(),
                bin + "/Resources/Tools/mkvpropedit");
    // QFile::link fails when the name exists, so any earlier mkvmerge link is removed first.
    QFile::remove(bin + "/Resources/Tools/mkvmerge");
    QFile::link(tool, bin + "/Resources/Tools/mkvmerge");
    QDir().mkpath(top + "/tmp");
}

QProcess *CommandLine::start(const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Display variables are removed so the run proves the command line needs no display; TMPDIR
    // points into top/tmp.
    for (const QString name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    env.insert("TMPDIR", top + "/tmp");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(top);
    // The leading "run" makes the executable take its command-line path.
    process.start(top + "/bin/quendle", QStringList{"run"} + arguments);
    return &process;
}

Finished CommandLine::run(const QStringList &arguments)
{
    start(arguments);
    Finished finished;
    // A timeout or an abnormal exit returns the defaults: status -1 and empty outputs.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return finished;
    finished.status = process.exitCode();
    finished.out = QString::fromUtf8(process.readAllStandardOutput());
    finished.err = QString::fromUtf8(process.readAllStandardError());
    return finished;
}

void paste_path(QLineEdit *edit, const QString &path)
{
    edit->setFocus();
    edit->setText(path);
    QTest::keyClick(edit, Qt::Key_Return);
}

QStringList combo_texts(const QComboBox *combo)
{
    QStringList texts;
    for (int row = 0; row < combo->count(); ++row)
        texts.append(combo->itemText(row));
    return texts;
}
