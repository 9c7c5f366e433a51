/*
 * Tests the program's command-line batch mode by writing JSON batch files and running them through
 * CommandLine, with either the real mkvmerge or a tool made by write_copying_tool that the tests
 * expect to leave numbered copies of the options files it receives. The checks cover exit statuses
 * and messages, a dry run that prints exactly what a real run passes on, a batch set up in the
 * main window that must match the same batch given as a file, jobs run in parallel, and Ctrl+C.
 * initTestCase builds one shared media folder that most tests read. cleanup restores the mkvmerge
 * path after each test, because the window test replaces it.
 */
#include "TestSupport.h"
#include "Engine/BatchState.h"
#include "MainWindow.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/MuxSetting/Widgets/ControlQueueButton.h"
#include "Tabs/SubtitleTab/SubtitleTabManager.h"
#include "Tabs/TabsManager.h"
#include "Tabs/TrackSource/TrackOptionWidgets.h"
#include "Tabs/TrackSource/TrackSelectionSetting.h"
#include "Tabs/TrackSource/TrackSourceFiles.h"
#include "Tabs/VideoTab/VideoSelectionSetting.h"
#include "Tabs/VideoTab/Widgets/VideoSourceWidgets.h"
#include "Widgets/SourceLineEdit.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <csignal>

using G = GlobalSetting;

namespace {
// Returns the track list that identify reports for a file, with uid and number removed from each
// track and its properties, so two outputs of the same job compare equal.
QJsonArray tracks_of(const QString &path)
{
    QJsonArray tracks;
    for (const QJsonValue track : QJsonDocument::fromJson(identify(path)).object().value("tracks").toArray()) {
        QJsonObject t = track.toObject();
        t.remove("uid"); // differs between two muxes of the same file
        // The properties object is a copy, so it has to be inserted back after its keys are
        // removed.
        QJsonObject p = t.value("properties").toObject();
        p.remove("uid");
        p.remove("number");
        t.insert("properties", p);
        tracks.append(t);
    }
    return tracks;
}

// The options files a dry run prints, by video name.
QMap<QString, QByteArray> printed_options(const QString &out)
{
    // Each job's block starts with a line beginning "== "; MultilineOption makes ^ match at every
    // line start, so each split part is one job.
    QMap<QString, QByteArray> files;
    const QStringList parts = out.split(QRegularExpression("^== ", QRegularExpression::MultilineOption),
                                        Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const int line_end = part.indexOf('\n');
        // The name is the header line up to its first colon, so "== Ep1.mkv: options" gives
        // "Ep1.mkv".
        const QString name = part.left(line_end).section(':', 0, 0);
        // The body runs from the line after the header and drops its last character, the newline
        // that ends the block, leaving the options bytes alone.
        files.insert(name, part.mid(line_end + 1).chopped(1).toUtf8());
    }
    return files;
}
} // namespace

// Every test reads the media folder and the real mkvmerge path, which initTestCase fills in once.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepare_application_state();
        // Stops the application from quitting when the window built in
        // window_and_command_line_write_the_same is destroyed at the end of its scope.
        QApplication::setQuitOnLastWindowClosed(false);
        // Saved before any test changes GlobalFiles::MKVMERGE_PATH, so cleanup can put it back.
        real_mkvmerge = GlobalFiles::MKVMERGE_PATH;
        media = make_folder("media");
        QDir().mkpath(media + "/videos");
        QDir().mkpath(media + "/subs");
        QDir().mkpath(media + "/fonts");
        // Both videos are copies of the same sample, so the two jobs get identical input.
        for (const QString name : {"Ep1.mkv", "Ep2.mkv"})
            copy_media("mkv", media + "/videos/" + name);
        // Two minimal ASS subtitles, each with one style and one dialogue line, one for each
        // video.
        for (const QString name : {"a.ass", "b.ass"})
            write_bytes(media + "/subs/" + name,
                        "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize\n"
                        "Style: Default,Arial,20\n\n[Events]\nFormat: Layer, Start, End, Style, Text\n"
                        "Dialogue: 0,0:00:00.00,0:00:01.00,Default,Hello\n");
        // The fonts folder holds only a 300-byte text file; the dry-run test still expects it to
        // be attached.
        write_bytes(media + "/fonts/notes.txt", QByteArray(300, 'x'));
    }
    // Qt calls cleanup after every test function and every data row.
    void cleanup() { GlobalFiles::MKVMERGE_PATH = real_mkvmerge; }

    // Exit 0, 1 and 2 from real runs; every message says what went wrong.
    void exit_statuses_data()
    {
        // change picks the fault to inject, status is the expected exit code, and says is text
        // expected on stdout for 0 and 1 or on stderr for 2.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        QTest::newRow("a good batch") << "" << 0 << "Ep2.mkv: done, ";
        QTest::newRow("a broken input") << "broken" << 1 << "Ep2.mkv: failed: ";
        QTest::newRow("an unknown key") << "key" << 2 << "subtitles[0].colour: unknown key";
        QTest::newRow("a missing folder") << "folder" << 2 << "videos.folder: no such folder";
        QTest::newRow("the video folder as destination")
            << "destination" << 2 << "Some Source and destination videos are in the same folder";
    }
    void exit_statuses()
    {
        QFETCH(QString, change);
        QFETCH(int, status);
        QFETCH(QString, says);
        // Each row gets its own folder; the good row's empty change makes the folder "status/".
        const QString top = make_folder("status/" + change);
        const QString videos = top + "/videos";
        QDir().mkpath(videos);
        copy_media("mkv", videos + "/Ep1.mkv");
        // Only Ep2 is replaced with write_file's output instead of the sample, so Ep1 still muxes
        // while Ep2 fails, giving status 1.
        if (change == QLatin1String("broken"))
            write_file(videos + "/Ep2.mkv", 5000);
        else
            copy_media("mkv", videos + "/Ep2.mkv");
        // Kept so the test can check afterwards that no row changes its input video.
        const QByteArray source = read_bytes(videos + "/Ep1.mkv");
        QJsonObject subtitle{{"folder", media + "/subs"}, {"extensions", QJsonArray{"ASS"}}, {"language", "English"}};
        if (change == QLatin1String("key"))
            subtitle.insert("colour", "red");
        // The "folder" row points videos at a folder that does not exist, and the "destination"
        // row writes into the videos folder itself.
        QJsonObject batch{{"quendle_batch", 1},
                          {"videos", QJsonObject{{"folder", change == "folder" ? top + "/nowhere" : videos},
                                                 {"extensions", QJsonArray{"MKV"}}}},
                          {"subtitles", QJsonArray{subtitle}},
                          {"mux", QJsonObject{{"destination", change == "destination" ? videos : top + "/out"}}}};
        write_bytes(top + "/batch.json", QJsonDocument(batch).toJson());
        // The batch name is given relative to top, the folder passed to CommandLine.
        CommandLine command(top, real_mkvmerge);
        const Finished finished = command.run({"batch.json"});
        QCOMPARE(finished.status, status);
        // The failure message shows both streams, so a wrong message can be read in the test log.
        QVERIFY2((status == 2 ? finished.err : finished.out).contains(says), qPrintable(finished.out + finished.err));
        // Piped, the output is plain lines.
        QVERIFY(!finished.out.contains('\r') && !finished.out.contains('\033'));
        QCOMPARE(read_bytes(videos + "/Ep1.mkv"), source);
        if (status == 0) {
            const QJsonArray tracks = tracks_of(top + "/out/Ep1.mkv");
            // The sample's two tracks plus the added subtitle, which comes last at index 2 and is
            // tagged "eng" from the batch's "English".
            QCOMPARE(tracks.size(), 3);
            QCOMPARE(tracks.at(2).toObject().value("properties").toObject().value("language").toString(), QString("eng"));
        }
        // A status of 2 means the batch was rejected before any job ran, so not even the
        // destination folder may exist.
        if (status == 2)
            QVERIFY(!QFileInfo::exists(top + "/out"));
    }

    // The dry run writes nothing and prints, per job, the very bytes the run gives the tool.
    void dry_run_prints_what_the_run_writes()
    {
        const QString top = make_folder("dry");
        const QJsonObject batch{
            {"quendle_batch", 1},
            {"videos", QJsonObject{{"folder", media + "/videos"}, {"extensions", QJsonArray{"MKV"}}}},
            {"subtitles", QJsonArray{QJsonObject{{"folder", media + "/subs"}, {"extensions", QJsonArray{"ASS"}},
                                                 {"language", "German"}, {"track_name", "Deutsch"}, {"delay", 1.5},
                                                 {"set_default", true}}}},
            {"attachments", QJsonObject{{"folder", media + "/fonts"}}},
            {"mux", QJsonObject{{"destination", top + "/out"}}}};
        write_bytes(top + "/batch.json", QJsonDocument(batch).toJson());
        // The copying tool stands in for mkvmerge here, so the options each job passes can be read
        // back from the copies folder.
        CommandLine command(top, write_copying_tool(top + "/tool", top + "/copies"));
        const Finished dry = command.run({"--dry-run", "batch.json"});
        QCOMPARE(dry.status, 0);
        QVERIFY(!QFileInfo::exists(top + "/out"));
        // An empty copies folder shows that the dry run never called the tool.
        QVERIFY(QDir(top + "/copies").isEmpty());
        const QMap<QString, QByteArray> printed = printed_options(dry.out);
        // QMap keys are sorted, so this checks that both jobs were printed, in name order.
        QCOMPARE(printed.keys(), (QStringList{"Ep1.mkv", "Ep2.mkv"}));

        const Finished run = command.run({"batch.json"});
        QCOMPARE(run.status, 0);
        // The test expects the tool's copies to be numbered in job order, with Ep1 first.
        QCOMPARE(read_bytes(top + "/copies/1.json"), printed.value("Ep1.mkv"));
        QCOMPARE(read_bytes(top + "/copies/2.json"), printed.value("Ep2.mkv"));
        QVERIFY(printed.value("Ep1.mkv").contains("\"--attach-file\""));
    }

    // One batch, set up in the window and written as a file: the same options files, the same outputs.
    void window_and_command_line_write_the_same()
    {
        const QString top = make_folder("same");
        const QString destination = top + "/out";
        const QString window_copies = top + "/window-copies";
        // The window reads the tool path from GlobalFiles::MKVMERGE_PATH; cleanup restores the
        // real one afterwards.
        GlobalFiles::MKVMERGE_PATH = write_copying_tool(top + "/window-tool", window_copies);
        {
            // The window lives only inside this block, so it is destroyed before the command-line
            // run starts.
            MainWindow window;
            paste_path(window.tabs->video_tab->video_source_lineEdit, media + "/videos");
            // The video scan runs asynchronously; the test waits up to 30 s until both videos are
            // listed.
            QTRY_COMPARE_WITH_TIMEOUT(G::VIDEO_FILES_LIST.size(), 2, 30000);
            window.tabs->setCurrentIndex(1);
            TrackSelectionSetting *subtitles = window.tabs->subtitle_tab->current_tab;
            paste_path(subtitles->files->source_lineEdit, media + "/subs");
            // value(0) is the file list of the first subtitle tab, the one being edited here.
            QTRY_COMPARE_WITH_TIMEOUT(G::SUBTITLE_FILES_LIST.value(0).size(), 2, 20000);
            subtitles->language_comboBox->setCurrentIndex(subtitles->language_comboBox->findText("French"));
            subtitles->track_name_lineEdit->setFocus();
            // Typed keystrokes, not setText, so the name goes through the same key handling a user
            // triggers.
            QTest::keyClicks(subtitles->track_name_lineEdit, "Forced parts");
            subtitles->delay_spinBox->setValue(-0.25);
            // Return commits the spin box value, just as a user would.
            QTest::keyClick(subtitles->delay_spinBox, Qt::Key_Return);
            window.tabs->setCurrentIndex(5);
            MuxSettingTab *mux = window.tabs->mux_setting_tab;
            mux->destination_path_lineEdit->setText(destination);
            // The first click must leave the button showing START; the second click starts the
            // muxing.
            mux->control_queue_button->click();
            QCOMPARE(mux->control_queue_button->state, QString("START"));
            mux->control_queue_button->click();
            // The test takes START together with a disabled button as the sign that the whole
            // queue has finished.
            QTRY_VERIFY_WITH_TIMEOUT(mux->control_queue_button->state == QLatin1String("START") &&
                                         !mux->control_queue_button->isEnabled(),
                                     120000);
        }
        // The window's outputs are moved aside so the command line can write to the same
        // destination, which keeps the output paths in both options files identical.
        QVERIFY(QDir().rename(destination, top + "/window-out"));
        const QJsonObject batch{
            {"quendle_batch", 1},
            {"videos", QJsonObject{{"folder", media + "/videos"}, {"extensions", QJsonArray{"MKV"}}}},
            {"subtitles", QJsonArray{QJsonObject{{"folder", media + "/subs"}, {"extensions", QJsonArray{"ASS"}},
                                                 {"language", "French"}, {"track_name", "Forced parts"},
                                                 {"delay", -0.25}}}},
            {"mux", QJsonObject{{"destination", destination}}}};
        write_bytes(top + "/batch.json", QJsonDocument(batch).toJson());
        CommandLine command(top, write_copying_tool(top + "/cli-tool", top + "/cli-copies"));
        const Finished run = command.run({"batch.json"});
        QCOMPARE(run.status, 0);
        // Each options file from the window must be non-empty and match the command line's copy
        // byte for byte.
        for (const QString name : {"1.json", "2.json"}) {
            const QByteArray from_window = read_bytes(window_copies + "/" + name);
            QVERIFY(!from_window.isEmpty());
            QCOMPARE(read_bytes(top + "/cli-copies/" + name), from_window);
        }
        // The outputs are compared through tracks_of, which ignores the uid and number values that
        // change between runs.
        for (const QString name : {"Ep1.mkv", "Ep2.mkv"})
            QCOMPARE(tracks_of(destination + "/" + name), tracks_of(top + "/window-out/" + name));
    }

    // "--jobs N" and the batch's "jobs_at_once": two jobs at once give the same
    // outputs; a count out of range does not start.
    void jobs_at_once_data()
    {
        QTest::addColumn<QStringList>("options");
        // A value of 0 leaves jobs_at_once out of the batch.
        QTest::addColumn<int>("in_batch");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        QTest::newRow("--jobs 2") << QStringList{"--jobs", "2"} << 0 << 0 << "Ep2.mkv: done, ";
        QTest::newRow("from the batch") << QStringList{} << 2 << 0 << "Ep2.mkv: done, ";
        // Tests the "--jobs=N" form, and that it takes priority over the batch's value of 2.
        QTest::newRow("--jobs overrides the batch") << QStringList{"--jobs=1"} << 2 << 0 << "Ep1.mkv: done, ";
        QTest::newRow("--jobs 0") << QStringList{"--jobs", "0"} << 0 << 2 << "--jobs takes a number from 1 to ";
        QTest::newRow("--jobs without a number") << QStringList{"--jobs", "two"} << 0 << 2
                                                 << "--jobs takes a number from 1 to ";
        // One more than most_jobs_at_once() goes past the top of the allowed range.
        QTest::newRow("more jobs than cores") << QStringList{"--jobs", QString::number(most_jobs_at_once() + 1)} << 0
                                              << 2 << "--jobs takes a number from 1 to ";
    }
    void jobs_at_once()
    {
        QFETCH(QStringList, options);
        QFETCH(int, in_batch);
        QFETCH(int, status);
        QFETCH(QString, says);
        // Skipped when only one core is present, because the passing rows ask for two jobs.
        if (most_jobs_at_once() < 2)
            QSKIP("one processor core here");
        const QString top = make_folder("jobs");
        QJsonObject mux{{"destination", top + "/out"}};
        // A value of 0 means the key is left out of the batch.
        if (in_batch)
            mux.insert("jobs_at_once", in_batch);
        const QJsonObject batch{
            {"quendle_batch", 1},
            {"videos", QJsonObject{{"folder", media + "/videos"}, {"extensions", QJsonArray{"MKV"}}}},
            {"subtitles", QJsonArray{QJsonObject{{"folder", media + "/subs"}, {"extensions", QJsonArray{"ASS"}},
                                                 {"language", "English"}}}},
            {"mux", mux}};
        write_bytes(top + "/batch.json", QJsonDocument(batch).toJson());
        CommandLine command(top, real_mkvmerge);
        // The options come before the batch file name on the command line.
        const Finished finished = command.run(options + QStringList{"batch.json"});
        QCOMPARE(finished.status, status);
        QVERIFY2((status == 2 ? finished.err : finished.out).contains(says), qPrintable(finished.out + finished.err));
        if (status == 0) {
            for (const QString name : {"Ep1.mkv", "Ep2.mkv"}) {
                const QJsonArray tracks = tracks_of(top + "/out/" + name);
                QCOMPARE(tracks.size(), 3);
                QCOMPARE(tracks.at(2).toObject().value("properties").toObject().value("language").toString(),
                         QString("eng"));
            }
        }
    }

    // Ctrl+C stops the running tools, leaves no process and no partial output, and says so.
    void interrupt_stops_everything_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("one job at a time") << QStringList{};
        QTest::newRow("two jobs at once") << QStringList{"--jobs", "2"};
    }
    void interrupt_stops_everything()
    {
        QFETCH(QStringList, options);
        // Only the two-job row needs at least two cores.
        if (!options.isEmpty() && most_jobs_at_once() < 2)
            QSKIP("one processor core here");
        const QString top = make_folder("interrupt");
        const QJsonObject batch{
            {"quendle_batch", 1},
            {"videos", QJsonObject{{"folder", media + "/videos"}, {"extensions", QJsonArray{"MKV"}},
                                   {"default_duration_fps", "25p"}}},
            {"mux", QJsonObject{{"destination", top + "/out"}}}};
        write_bytes(top + "/batch.json", QJsonDocument(batch).toJson());
        // The tool strips the leading @ from its first argument to get the options file, takes the
        // line after "--output" as the output path, writes "partial" there, then sleeps 60 s, so
        // it is still running when interrupted.
        const QString tool = write_copying_tool(top + "/slow-tool", top + "/copies",
                                                QStringLiteral("printf partial > \"$(sed -n '/^ *\"--output\",$/{n;s/^ *\"//;"
                                                               "s/\",$//;p;}' \"${1#@}\")\"; sleep 60"));
        CommandLine command(top, tool);
        QProcess *process = command.start(options + QStringList{"batch.json"});
        // The partial output showing up proves the tool is running; with two jobs the test waits
        // for both.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(top + "/out/Ep1.mkv"), 30000);
        if (!options.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(top + "/out/Ep2.mkv"), 30000);
        ::kill(static_cast<pid_t>(process->processId()), SIGINT);
        QVERIFY(process->waitForFinished(30000));
        QCOMPARE(process->exitCode(), 130);
        const QString err = QString::fromUtf8(process->readAllStandardError());
        QVERIFY2(err.contains("stopping"), qPrintable(err));
        // The partial files the tool wrote must be gone after the interrupt.
        QVERIFY(!QFileInfo::exists(top + "/out/Ep1.mkv"));
        QVERIFY(!QFileInfo::exists(top + "/out/Ep2.mkv"));
        // No tool or shell of this run is left.
        QDir proc("/proc");
        // Any process whose command line contains this test's folder, other than the test process
        // itself, counts as left over and fails the test.
        for (const QString &pid : proc.entryList(QDir::Dirs)) {
            const QByteArray command_line = read_bytes("/proc/" + pid + "/cmdline");
            QVERIFY2(!command_line.contains(top.toUtf8()) || pid.toLongLong() == QCoreApplication::applicationPid(),
                     command_line.constData());
        }
    }

private:
    // The mkvmerge path in use when the tests started, restored by cleanup.
    QString real_mkvmerge;
    // The shared folder holding the videos, subs and fonts folders built by initTestCase.
    QString media;
};

QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
