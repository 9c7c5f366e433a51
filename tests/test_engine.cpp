/*
 * Tests the muxing engine and its parts: the line splitter and digit parsing for tool output, the
 * log readers that turn a growing log into progress reports, the in-place (mkvpropedit)
 * eligibility check, the worker that runs a job list, and the process wrapper that spawns tools.
 * Engine tests replace mkvmerge with a generated shell script and drive a StartMuxingWorker on its
 * own thread through EngineRun, which records events, per-job reports and how the run ended, all
 * on the GUI thread. Each test starts from init's reset settings, a fresh output folder and no
 * muxing log, and cleanup restores the real tool paths and clears MUXING_ON. The media copies made
 * once in initTestCase are shared by every test.
 */
#include "TestSupport.h"
#include "Startup/ProcessTree.h"
#include "Startup/ToolProcess.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/Widgets/JobList.h"
#include "Tabs/MuxSetting/Widgets/LogLineSplitter.h"
#include "Tabs/MuxSetting/Widgets/ReadFromLogWorker.h"
#include "Tabs/MuxSetting/Widgets/StartMuxingWorker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <functional>
#include <memory>

using G = GlobalSetting;

namespace {
// Returns an empty string when the file can't be opened, so a missing log reads as empty instead
// of failing the test.
QString read_text(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void append_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write(bytes);
}

// "progress:error" of every report, blank separated, e.g. "98:0 100:0".
QString report_text(const QList<MuxingParams> &reports)
{
    // An empty list gives an empty string, which is what rows expecting no report compare against.
    QStringList parts;
    for (const MuxingParams &report : reports)
        parts.append(QStringLiteral("%1:%2").arg(report.progress).arg(report.error ? 1 : 0));
    return parts.join(QLatin1Char(' '));
}

// A stand-in for mkvmerge: identification goes to the real tool, a muxing call
// (its one argument "@options file") runs the given shell text instead; a job
// whose options mention "bad" runs `bad_body`.
QString write_fake_tool(const QString &name, const QString &body, const QString &bad_body = QString())
{
    // Written to the temp folder under `name`, truncating any script left there by an earlier row.
    const QString path = QDir::tempPath() + QStringLiteral("/") + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("can't write %s", qPrintable(path));
    // It writes a small output where the options file says, as the real tool
    // would before anything else; a body may take it away again ("$out").
    QString text = QStringLiteral("#!/bin/sh\n"
                                  "case \"$1\" in @*) ;; *) exec mkvmerge \"$@\" ;; esac\n"
                                  "out=$(sed -n '/^ *\"--output\",$/{n;s/^ *\"//;s/\",$//;p;}' \"${1#@}\")\n"
                                  "[ -n \"$out\" ] && printf 'matroska' > \"$out\"\n");
    // Any call whose first argument does not begin with @ is handed to the real mkvmerge on PATH.
    // For a muxing call, the script takes the line after the one reading "--output", in the
    // options file, strips its quoting and writes a small file at that path. The bad branch comes
    // before the body, so a bad job runs bad_body first and then the usual body, unless bad_body
    // exits.
    if (!bad_body.isEmpty())
        text += QStringLiteral("if grep -q bad \"${1#@}\"; then\n%1\nfi\n").arg(bad_body);
    text += body + QStringLiteral("\n");
    file.write(text.toUtf8());
    file.close();
    // The owner execute bit lets the engine start the script directly by its path.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

// One start or resume of the engine, wired as the queue wires it, recording on the GUI thread.
class EngineRun : public QObject
{
public:
    // Neither the thread nor the worker is owned here. Each of the three end signals quits the
    // thread and schedules the worker's deletion, and the thread deletes itself once it has
    // finished, so the worker is reached only through a QPointer that becomes null when it is
    // gone. Connections that use `this` as their context run on the GUI thread, so events, reports
    // and end are written only there.
    explicit EngineRun(std::shared_ptr<JobList> jobs) : jobs(jobs)
    {
        auto *thread = new QThread;
        worker = new StartMuxingWorker(jobs);
        worker->moveToThread(thread);
        // run starts in the worker thread as soon as that thread's event loop begins.
        connect(thread, &QThread::started, worker, &StartMuxingWorker::run);
        for (auto end : {&StartMuxingWorker::finished_all_jobs_signal, &StartMuxingWorker::finished_paused_signal,
                         &StartMuxingWorker::cancel_signal}) {
            connect(worker, end, thread, &QThread::quit);
            connect(worker, end, worker, &QObject::deleteLater);
        }
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        // on_started runs after the event is recorded; tests use it to set the worker's pause flag
        // while a job is running.
        connect(worker, &StartMuxingWorker::job_started_signal, this, [this](int index) {
            events << QStringLiteral("started %1").arg(index);
            if (on_started)
                on_started(index);
        });
        // Reports are grouped by job index; an error report also copies its message into the job,
        // which is where tests read a failure's cause.
        connect(worker, &StartMuxingWorker::progress_signal, this, [this](const MuxingParams &report) {
            reports[report.index].append(report);
            if (report.error)
                this->jobs->update(report.index, [&report](SingleJobData &job) { job.muxing_message = report.message; });
        });
        connect(worker, &StartMuxingWorker::job_succeeded_signal, this, [this](int index) {
            events << QStringLiteral("ok %1").arg(index);
            this->jobs->update(index, [](SingleJobData &job) { job.done = true; });
        });
        // A failed job is marked both done and errored.
        connect(worker, &StartMuxingWorker::job_failed_signal, this, [this](int index) {
            events << QStringLiteral("failed %1").arg(index);
            this->jobs->update(index, [](SingleJobData &job) {
                job.done = true;
                job.error_occurred = true;
            });
        });
        connect(worker, &StartMuxingWorker::pause_from_error_occurred_signal, this,
                [this] { events << QStringLiteral("pause from error"); });
        // Answers the in-place question from `answer`: "mkvpropedit" or "mkvmerge" sets the
        // matching flag, and any other value sets cancel. answer_confirmation is called from the
        // GUI thread only after one flag has been set.
        connect(worker, &StartMuxingWorker::mkvpropedit_good_signal, this, [this] {
            events << QStringLiteral("question");
            if (answer == QLatin1String("mkvpropedit"))
                worker->use_mkvpropedit = true;
            else if (answer == QLatin1String("mkvmerge"))
                worker->use_mkvmerge = true;
            else
                worker->cancel = true;
            worker->answer_confirmation();
        });
        // end stays empty until one of the three end signals arrives, so tests wait for it to
        // become non-empty.
        connect(worker, &StartMuxingWorker::finished_all_jobs_signal, this, [this] { end = QStringLiteral("finished"); });
        connect(worker, &StartMuxingWorker::finished_paused_signal, this, [this] { end = QStringLiteral("paused"); });
        connect(worker, &StartMuxingWorker::cancel_signal, this, [this] { end = QStringLiteral("cancelled"); });
        // The thread starts only after every connection is made, so no early signal from the
        // worker is missed.
        thread->start();
    }

    std::shared_ptr<JobList> jobs;
    QPointer<StartMuxingWorker> worker;
    QStringList events;
    QMap<int, QList<MuxingParams>> reports;
    QString end;
    // Defaults to the usual muxing, so a run that asks the question carries on as normal.
    QString answer = QStringLiteral("mkvmerge");
    std::function<void(int)> on_started;
};

// Sets only the two name fields; every other field keeps SingleJobData's defaults.
SingleJobData job_for(const QString &video)
{
    SingleJobData job;
    job.video_name = QFileInfo(video).fileName();
    job.video_name_absolute = video;
    return job;
}
} // namespace

class TestEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepare_application_state();
        // The real tool paths are saved so that cleanup can restore them after a test points them
        // at scripts or missing files.
        real_mkvmerge = GlobalFiles::MKVMERGE_PATH;
        real_mkvpropedit = GlobalFiles::MKVPROPEDIT_PATH;
        const QString media = make_folder("media");
        // The middle file's name contains "bad", which makes its job the one selected by the fake
        // tool's bad branch.
        for (const QString name : {"Ep1.mkv", "Ep2 bad.mkv", "Ep3.mkv"})
            videos.append(copy_media("mkv", media + "/" + name));
    }
    void init()
    {
        reset_global_setting();
        G::DESTINATION_FOLDER_PATH = make_folder("out");
        // A fixed log path, removed before each test, so each test reads only what it wrote
        // itself.
        GlobalFiles::MuxingLogFilePath = QDir::tempPath() + "/muxing_log.txt";
        QFile::remove(GlobalFiles::MuxingLogFilePath);
    }
    void cleanup()
    {
        GlobalFiles::MKVMERGE_PATH = real_mkvmerge;
        GlobalFiles::MKVPROPEDIT_PATH = real_mkvpropedit;
        // Cleared here so that a test failing mid-run can't leave muxing marked on for the next
        // test.
        G::MUXING_ON = false;
    }

    void splitter_cuts_lines_data()
    {
        // feeds are byte chunks passed to feed in order, lines is everything those calls return
        // together, and flushed is what flush returns afterwards. CR, LF and CR LF each end
        // exactly one line, even when CR and LF arrive in separate feeds.
        QTest::addColumn<QList<QByteArray>>("feeds");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("flushed");
        using B = QList<QByteArray>;
        QTest::newRow("line feeds") << B{"a\nb\n"} << QStringList{"a", "b"} << QStringList{};
        QTest::newRow("carriage returns") << B{"Progress: 98%\rProgress: 100%\rThe cue\n"}
                                          << QStringList{"Progress: 98%", "Progress: 100%", "The cue"} << QStringList{};
        QTest::newRow("CR LF is one line end") << B{"a\r\nb\r\n"} << QStringList{"a", "b"} << QStringList{};
        // A CR at the end of a feed can't yet be told apart from the start of CR LF, so the
        // splitter must not produce an empty extra line when the LF arrives next.
        QTest::newRow("CR and LF in two feeds") << B{"a\r", "\nb\n"} << QStringList{"a", "b"} << QStringList{};
        QTest::newRow("CR then text in the next feed") << B{"a\r", "b\n"} << QStringList{"a", "b"} << QStringList{};
        QTest::newRow("a line over several feeds") << B{"Prog", "ress: 5", "0%\r", "x"} << QStringList{"Progress: 50%"}
                                                   << QStringList{"x"};
        // A line that ends in CR is held until flush, in case an LF follows.
        QTest::newRow("a trailing CR waits, flush gives the line") << B{"a\r"} << QStringList{} << QStringList{"a"};
        QTest::newRow("empty lines") << B{"\n\n"} << QStringList{"", ""} << QStringList{};
        // The first feed ends inside a two-byte UTF-8 character; the expected line shows that
        // bytes are joined before decoding.
        QTest::newRow("UTF-8 character cut in two") << B{"\xc3", "\xa9t\xc3\xa9\n"} << QStringList{"été"}
                                                    << QStringList{};
    }
    void splitter_cuts_lines()
    {
        QFETCH(QList<QByteArray>, feeds);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, flushed);
        LogLineSplitter splitter;
        QStringList got;
        for (const QByteArray &feed : feeds)
            got += splitter.feed(feed);
        QCOMPARE(got, lines);
        QCOMPARE(splitter.flush(), flushed);
        // A second flush returns nothing, so flush clears what it has returned.
        QCOMPARE(splitter.flush(), QStringList{});
    }

    void digits_of_a_line_data()
    {
        // digits_of joins every ASCII digit of the line, in order, into one number: "#2 Progress:
        // 50%" gives 2, 5, 0, which is 250. A line without digits gives 0, and Arabic-Indic digits
        // are not counted.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("number");
        QTest::newRow("98") << "Progress: 98%" << 98;
        QTest::newRow("100") << "Progress: 100%" << 100;
        QTest::newRow("0") << "Progress: 0%" << 0;
        QTest::newRow("every digit, in order") << "#2 Progress: 50%" << 250;
        QTest::newRow("no digit") << "Progress: %" << 0;
        QTest::newRow("only ASCII digits") << QString::fromUtf8("Progress: ٤٢%") << 0;
    }
    void digits_of_a_line()
    {
        QFETCH(QString, line);
        QFETCH(int, number);
        QCOMPARE(digits_of(line), number);
        // Whatever the digits, a job's progress stays within 0 to 100.
        QCOMPARE(progress_of(line), qBound(0, number, 100));
    }

    // A reader on a real file; `ends_by_itself` false means only the end of the tool finishes it.
    void reader_reports_data()
    {
        // before is text already in the log when reading starts at its end, and output is appended
        // afterwards. reports uses report_text's form, and message is the last report's message.
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<bool>("ends_by_itself");
        QTest::addColumn<QString>("reports");
        QTest::addColumn<QString>("message");
        const QString ok = QStringLiteral("Muxing Done Successfully");
        QTest::newRow("progress split by carriage returns")
            << "mkvmerge" << QByteArray()
            << QByteArray("Progress: 98%\rProgress: 100%\rThe cue entries (the index) are being written...\n"
                          "Multiplexing took 0 seconds.\n")
            << true << "98:0 100:0 100:0" << ok;
        // Once the structure error is seen, every later report, including 60 and 100, carries the
        // error flag; the error itself is first reported at the progress already reached, 10.
        QTest::newRow("structure error marks every later report")
            << "mkvmerge" << QByteArray()
            << QByteArray("Progress: 10%\rError in the Matroska file structure at position 12.\n"
                          "Progress: 60%\rProgress: 100%\r\nMultiplexing took 1 second.\n")
            << true << "10:0 10:1 60:1 100:1 100:1" << "Error in the Matroska file structure at position 12.\n";
        // The "Error:" line ends reading, so the 50% after it is never reported.
        QTest::newRow("an error line stops reading")
            << "mkvmerge" << QByteArray() << QByteArray("Progress: 30%\rError: The file is broken.\nProgress: 50%\r")
            << true << "30:0 30:1" << "Error: The file is broken.\n";
        // With no final line the reader waits; the warning line makes no report, and process_ended
        // finishes the job with the success message.
        QTest::newRow("no final line: ends with the tool")
            << "mkvmerge" << QByteArray() << QByteArray("Warning: odd\nProgress: 50%\rProgress: 70%") << false
            << "50:0 70:0" << ok;
        // Reading from the offset skips the previous job's error and its 99%, so only the final
        // line's 100 is reported.
        QTest::newRow("text before the job's start is not read")
            << "mkvmerge" << QByteArray("Error: of the last job\nProgress: 99%\r\n")
            << QByteArray("Multiplexing took 0 seconds.\n") << true << "100:0" << ok;
        QTest::newRow("mkvpropedit done") << "mkvpropedit" << QByteArray()
                                          << QByteArray("Progress: 50%\rThe changes are written to the file.\nDone.\n")
                                          << true << "100:0" << ok;
        QTest::newRow("mkvpropedit no changes") << "mkvpropedit" << QByteArray()
                                                << QByteArray("No changes were made.\n") << true << "100:0" << ok;
        // A mkvpropedit error is reported at progress 0 with the error flag set.
        QTest::newRow("mkvpropedit error") << "mkvpropedit" << QByteArray() << QByteArray("Error: Nothing to do.\n")
                                           << true << "0:1" << "Error: Nothing to do.\n";
        // A warning alone produces no report, and the job ends only with the tool.
        QTest::newRow("mkvpropedit warning only") << "mkvpropedit" << QByteArray()
                                                  << QByteArray("Warning: The attachment 2 was not found.") << false
                                                  << "" << ok;
    }
    void reader_reports()
    {
        QFETCH(QString, tool);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, output);
        QFETCH(bool, ends_by_itself);
        QFETCH(QString, reports);
        QFETCH(QString, message);
        const QString log = QDir::tempPath() + "/reader_log.txt";
        QFile::remove(log);
        append_bytes(log, before);
        std::unique_ptr<ReadFromLogWorker> reader;
        if (tool == QLatin1String("mkvmerge"))
            reader = std::make_unique<ReadFromMkvmergeLogWorker>();
        else
            reader = std::make_unique<ReadFromMkvpropeditLogWorker>();
        QSignalSpy sent(reader.get(), &ReadFromLogWorker::send_muxing_progress_data_signal);
        QSignalSpy finished(reader.get(), &ReadFromLogWorker::finished_job_signal);
        // Reading starts at before.size(), the log's current size, for job index 4, and every
        // report must carry that index. wait is false while reading and true once the job has
        // finished.
        reader->start_reading(log, before.size(), 4);
        QVERIFY(!reader->wait);
        append_bytes(log, output);
        // One more report than spaces: "98:0 100:0 100:0" has 2 spaces and so means 3 reports.
        const int expected = reports.isEmpty() ? 0 : reports.count(QLatin1Char(' ')) + 1;
        if (ends_by_itself) {
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        } else {
            // Everything but the unfinished last line is reported while the tool runs.
            QTRY_COMPARE_WITH_TIMEOUT(sent.count(), qMax(0, expected - 1), 20000);
            QCOMPARE(finished.count(), 0);
            // finished_job_signal must be emitted during this call, since the count is checked at
            // once without waiting.
            reader->process_ended();
            QCOMPARE(finished.count(), 1);
        }
        QList<MuxingParams> got;
        for (const QList<QVariant> &call : sent)
            got.append(call.at(0).value<MuxingParams>());
        QCOMPARE(report_text(got), reports);
        for (const MuxingParams &report : got)
            QCOMPARE(report.index, 4);
        if (!got.isEmpty())
            QCOMPARE(got.last().message, message);
        QVERIFY(reader->wait);
        // A late end of the tool after the reader finished changes nothing.
        reader->process_ended();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(sent.count(), got.size());
    }

    void reader_in_its_thread_follows_appended_text()
    {
        // The reader runs in its own thread and follows text appended after reading began.
        const QString log = QDir::tempPath() + "/reader_thread_log.txt";
        QFile::remove(log);
        append_bytes(log, "\n[header]\n\n");
        auto *thread = new QThread;
        auto *reader = new ReadFromMkvmergeLogWorker;
        reader->moveToThread(thread);
        connect(reader, &ReadFromLogWorker::all_finished, thread, &QThread::quit);
        connect(reader, &ReadFromLogWorker::all_finished, reader, &QObject::deleteLater);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        QPointer<QThread> watched_thread = thread;
        QList<int> progress;
        int finished = 0;
        connect(reader, &ReadFromLogWorker::send_muxing_progress_data_signal, this,
                [&progress](const MuxingParams &report) { progress.append(report.progress); });
        connect(reader, &ReadFromLogWorker::finished_job_signal, this, [&finished] { ++finished; });
        thread->start();
        // Reading starts after the header, so the header lines produce no report.
        const qint64 offset = QFileInfo(log).size();
        // start_reading is queued into the reader's thread, so it runs there once that thread's
        // event loop is up.
        QMetaObject::invokeMethod(reader, [reader, log, offset] { reader->start_reading(log, offset, 0); });
        // The unfinished "Progress: 4" is held until its line end arrives, so only 20 is reported
        // at first.
        append_bytes(log, "Progress: 20%\rProgress: 4");
        QTRY_COMPARE_WITH_TIMEOUT(progress, QList<int>{20}, 20000);
        // CR and LF arrive in separate appends; the expected list shows that this gives neither an
        // empty nor a repeated report, and the cue line reports nothing.
        append_bytes(log, "0%\r");
        append_bytes(log, "\nThe cue entries (the index) are being written...\n");
        QTRY_COMPARE_WITH_TIMEOUT(progress, (QList<int>{20, 40}), 20000);
        QCOMPARE(finished, 0);
        // The final line gives the 100 report and finishes the job.
        append_bytes(log, "Multiplexing took 0 seconds.\n");
        QTRY_COMPARE_WITH_TIMEOUT(finished, 1, 20000);
        QCOMPARE(progress, (QList<int>{20, 40, 100}));
        // stop_worker runs in the reader's thread; all_finished then quits the thread and deletes
        // both, which the QPointer to the thread observes.
        QMetaObject::invokeMethod(reader, [reader] { reader->stop_worker(); });
        QTRY_VERIFY_WITH_TIMEOUT(watched_thread.isNull(), 20000);
    }

    void in_place_test_data()
    {
        // Each row changes one setting from init's reset state with VIDEO_SOURCE_MKV_ONLY on; good
        // is whether check_if_mkvpropedit_good must allow editing in place.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("good");
        QTest::newRow("MKV only, nothing else") << "" << true;
        QTest::newRow("a subtitle tab with files") << "subtitle files" << false;
        // An empty list in a subtitle tab does not count as having files.
        QTest::newRow("a subtitle tab without files") << "empty subtitle tab" << true;
        QTest::newRow("an audio tab with files") << "audio files" << false;
        QTest::newRow("keep only subtitles") << "keep subtitles" << false;
        QTest::newRow("keep only audios") << "keep audios" << false;
        QTest::newRow("not MKV only") << "not mkv" << false;
        QTest::newRow("frame rate Default") << "fps Default" << true;
        QTest::newRow("a frame rate") << "fps 25p" << false;
        // Chapters, attachments that discard the old ones, and default-track choices together must
        // still allow mkvpropedit.
        QTest::newRow("chapters, attachments, make default") << "mkvpropedit can do" << true;
    }
    void in_place_test()
    {
        QFETCH(QString, change);
        QFETCH(bool, good);
        G::VIDEO_SOURCE_MKV_ONLY = true;
        if (change == QLatin1String("subtitle files"))
            G::SUBTITLE_FILES_LIST[1] = QStringList{"a.ass"};
        else if (change == QLatin1String("empty subtitle tab"))
            G::SUBTITLE_FILES_LIST[0] = QStringList{};
        else if (change == QLatin1String("audio files"))
            G::AUDIO_FILES_LIST[0] = QStringList{"a.aac"};
        else if (change == QLatin1String("keep subtitles"))
            G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED = true;
        else if (change == QLatin1String("keep audios"))
            G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED = true;
        else if (change == QLatin1String("not mkv"))
            G::VIDEO_SOURCE_MKV_ONLY = false;
        else if (change == QLatin1String("fps Default"))
            G::VIDEO_DEFAULT_DURATION_FPS = QStringLiteral("Default");
        else if (change == QLatin1String("fps 25p"))
            G::VIDEO_DEFAULT_DURATION_FPS = QStringLiteral("25p");
        else if (change == QLatin1String("mkvpropedit can do")) {
            G::CHAPTER_FILES_LIST = QStringList{"c.xml"};
            G::ATTACHMENT_FILES_LIST = QStringList{"f.ttf"};
            G::ATTACHMENT_DISCARD_OLD = true;
            G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK = QStringLiteral("Track 01");
            G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_FULL_ENABLED = true;
        }
        QCOMPARE(check_if_mkvpropedit_good(), good);
    }

    // Two jobs run by a stand-in tool; each row is one way a tool can end.
    void job_outcome_data()
    {
        // body is the fake tool's shell text, run for both jobs; printf needs %% for a literal %.
        // outcome is "ok" or "failed" for each job, and message is compared as a prefix of the
        // job's message.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("reports");
        QTest::addColumn<QString>("message");
        QTest::newRow("progress and the last line")
            << "printf 'Progress: 98%%\\rProgress: 100%%\\rThe cue entries (the index) are being written...\\n"
               "Multiplexing took 0 seconds.\\n'"
            << "ok" << "98:0 100:0 100:0" << "";
        // Exit code 1 with only a warning still counts as success.
        QTest::newRow("exit 1 and only a warning") << "printf 'Warning: odd\\n'; exit 1" << "ok" << "" << "";
        QTest::newRow("exit 2 with an error line")
            << "printf 'Progress: 40%%\\rError: The file could not be opened.\\n'; exit 2" << "failed"
            << "40:0 40:1" << "Error: The file could not be opened.\n";
        // With no output line, the failure message is built from the exit code.
        QTest::newRow("exit 2 without a line")
            << "exit 2" << "failed" << "0:1" << "Error: mkvmerge ended with exit code 2\n";
        // Text on standard error is added after the exit code, following a colon.
        QTest::newRow("exit 2, the reason on standard error")
            << "printf 'no room\\n' >&2; exit 2" << "failed" << "0:1"
            << "Error: mkvmerge ended with exit code 2: no room\n";
        QTest::newRow("structure error, then progress")
            << "printf 'Progress: 10%%\\rError in the Matroska file structure at position 12.\\n"
               "Progress: 60%%\\rProgress: 100%%\\r\\nMultiplexing took 0 seconds.\\n'"
            << "failed" << "10:0 10:1 60:1 100:1 100:1" << "Error in the Matroska file structure at position 12.\n";
        // kill -9 $$ kills the script itself: the 5% is reported, then an error report at that
        // same progress.
        QTest::newRow("killed") << "printf 'Progress: 5%%\\n'; kill -9 $$" << "failed" << "5:0 5:1"
                                << "Error: mkvmerge was killed (signal 9)\n";
        // The final line came before the crash, so 100 is reported first and the crash adds an
        // error report at 0.
        QTest::newRow("crashed after its last line")
            << "printf 'Multiplexing took 0 seconds.\\n'; kill -SEGV $$" << "failed" << "100:0 0:1"
            << "Error: mkvmerge crashed (signal 11)\n";
        // rm removes the file the script wrote at the start, so a clean exit with no output file
        // fails; the message is checked only up to its path.
        QTest::newRow("exit 0 without output")
            << "rm -f \"$out\"; printf 'Multiplexing took 0 seconds.\\n'" << "failed" << "100:0 0:1"
            << "Error: mkvmerge ended without writing ";
        // ": >" empties the output file, and exit 1 with an empty output fails.
        QTest::newRow("exit 1 with an empty output")
            << ": > \"$out\"; exit 1" << "failed" << "0:1" << "Error: mkvmerge left ";
        // The markers appear inside quoted paths and must not be read as progress or errors; only
        // the final line's 100 is reported.
        QTest::newRow("paths echoed with the markers in them")
            << "printf \"'/v/Error: x/Progress: 57%%/a.mkv': Using the demultiplexer.\\n"
               "Warning: '/v/Error: x/a.mkv': odd\\nMultiplexing took 0 seconds.\\n\""
            << "ok" << "100:0" << "";
        QTest::newRow("last line without a line break") << "printf 'Progress: 100%%'" << "ok" << "100:0" << "";
        // Progress split across writes with pauses between them still gives one 50 report.
        QTest::newRow("output in pieces")
            << "printf 'Progress: 5'; sleep 0.2; printf '0%%\\r'; sleep 0.2; printf '\\nMultiplexing took 0 seconds.\\n'"
            << "ok" << "50:0 100:0" << "";
        // About 30 MB on each channel, more than a pipe buffer holds, so both channels must be
        // drained while the tool runs; the many identical 7% lines are expected to give a single
        // report.
        QTest::newRow("a flood of output on both channels")
            << "yes 'Progress: 7%' | head -c 30000000; yes 'noise' | head -c 30000000 >&2; "
               "printf '\\nMultiplexing took 0 seconds.\\n'"
            << "ok" << "7:0 100:0" << "";
    }
    void job_outcome()
    {
        QFETCH(QString, body);
        QFETCH(QString, outcome);
        QFETCH(QString, reports);
        QFETCH(QString, message);
        // One fake tool serves both jobs in this row.
        GlobalFiles::MKVMERGE_PATH = write_fake_tool("fake_mkvmerge", body);
        auto jobs = std::make_shared<JobList>();
        jobs->append(job_for(videos.at(0)));
        jobs->append(job_for(videos.at(2)));
        EngineRun run(jobs);
        QTRY_VERIFY_WITH_TIMEOUT(!run.end.isEmpty(), 30000);
        QCOMPARE(run.end, QString("finished"));
        // Each job starts and ends before the next starts.
        QCOMPARE(run.events, (QStringList{"started 0", outcome + " 0", "started 1", outcome + " 1"}));
        for (int index : {0, 1}) {
            QCOMPARE(report_text(run.reports.value(index)), reports);
            // Failures name their cause; a cause with a path is checked up to the path.
            const QString got = jobs->at(index).muxing_message;
            QVERIFY2(message.isEmpty() ? got.isEmpty() : got.startsWith(message), qPrintable(got));
            // A failed job leaves no output behind; a good one keeps it.
            const QString output = G::DESTINATION_FOLDER_PATH + "/" + jobs->at(index).video_name;
            QCOMPARE(QFileInfo(output).size() > 0, outcome == QLatin1String("ok"));
            // A failure's message must also have been written to the muxing log.
            if (outcome != QLatin1String("ok"))
                QVERIFY2(read_text(GlobalFiles::MuxingLogFilePath).contains(got), qPrintable(got));
        }
        QVERIFY(!G::MUXING_ON);
        // The worker deletes itself after the run, and descendant_process_ids must be empty, so no
        // tool process is left running or unreaped.
        QTRY_VERIFY_WITH_TIMEOUT(run.worker.isNull(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(descendant_process_ids().isEmpty(), 20000);
    }

    void abort_on_errors_data()
    {
        // With abort on, the failed middle job pauses the run: the pause signal comes before the
        // failure event and job 2 never starts. With abort off, job 2 runs and the run finishes.
        QTest::addColumn<bool>("abort");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("end");
        QTest::newRow("abort: paused after the failed job")
            << true << QStringList{"started 0", "ok 0", "started 1", "pause from error", "failed 1"} << "paused";
        QTest::newRow("no abort: the next job starts")
            << false << QStringList{"started 0", "ok 0", "started 1", "failed 1", "started 2", "ok 2"} << "finished";
    }
    void abort_on_errors()
    {
        QFETCH(bool, abort);
        QFETCH(QStringList, events);
        QFETCH(QString, end);
        G::MUX_SETTING_ABORT_ON_ERRORS = abort;
        // Good jobs print the final line; the bad job prints an error and exits 2 before it
        // reaches the body.
        GlobalFiles::MKVMERGE_PATH = write_fake_tool("fake_mkvmerge", "printf 'Multiplexing took 0 seconds.\\n'",
                                                     "printf 'Error: broken\\n'; exit 2");
        auto jobs = std::make_shared<JobList>();
        for (const QString &video : videos)
            jobs->append(job_for(video));
        EngineRun run(jobs);
        QTRY_VERIFY_WITH_TIMEOUT(!run.end.isEmpty(), 30000);
        QCOMPARE(run.end, end);
        QCOMPARE(run.events, events);
        QCOMPARE(jobs->at(1).muxing_message, QString("Error: broken\n"));
    }

    void pause_and_resume_skip_done_jobs()
    {
        // No fake tool here: cleanup has restored the real mkvmerge, so "Ep2 bad.mkv" succeeds
        // like the others.
        auto jobs = std::make_shared<JobList>();
        for (const QString &video : videos)
            jobs->append(job_for(video));
        {
            EngineRun run(jobs);
            // Runs on every job start, but the pause ends the run after job 0 succeeds, so only
            // job 0 starts. The flag is written from the GUI thread while the worker runs.
            run.on_started = [&run](int) { run.worker->pause = true; };
            QTRY_VERIFY_WITH_TIMEOUT(!run.end.isEmpty(), 30000);
            QCOMPARE(run.end, QString("paused"));
            QCOMPARE(run.events, (QStringList{"started 0", "ok 0"}));
            // Waiting for the worker's deletion before leaving the block keeps this run from
            // overlapping the resumed one.
            QTRY_VERIFY_WITH_TIMEOUT(run.worker.isNull(), 20000);
        }
        // The resumed run skips the finished job; a pause during the last job ends the run as finished.
        EngineRun resumed(jobs);
        resumed.on_started = [&resumed](int index) {
            if (index == 2)
                resumed.worker->pause = true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!resumed.end.isEmpty(), 30000);
        QCOMPARE(resumed.end, QString("finished"));
        QCOMPARE(resumed.events, (QStringList{"started 1", "ok 1", "started 2", "ok 2"}));
        for (const QString &name : {"Ep1.mkv", "Ep2 bad.mkv", "Ep3.mkv"})
            QVERIFY2(QFileInfo(G::DESTINATION_FOLDER_PATH + "/" + name).size() > 0, qPrintable(name));
        const QString log = read_text(GlobalFiles::MuxingLogFilePath);
        // Each job is logged exactly once across both runs, so the resumed run did not log job 0
        // again.
        QCOMPARE(log.count("Start Muxing: "), 3);
        QCOMPARE(log.count("Finish Muxing: "), 3);
    }

    void in_place_question_data()
    {
        // MKV-only sources plus a chapter list make the worker ask its question. "Asked once"
        // means one question for both jobs; cancelling ends the run before any job starts and
        // leaves no output files.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("end");
        QTest::newRow("usual muxing, asked once")
            << "mkvmerge" << QStringList{"question", "started 0", "ok 0", "started 1", "ok 1"} << "finished";
        QTest::newRow("cancel at the first job") << "cancel" << QStringList{"question"} << "cancelled";
    }
    void in_place_question()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, events);
        QFETCH(QString, end);
        G::VIDEO_SOURCE_MKV_ONLY = true;
        G::CHAPTER_FILES_LIST = QStringList{"unused.xml"};
        auto jobs = std::make_shared<JobList>();
        jobs->append(job_for(videos.at(0)));
        jobs->append(job_for(videos.at(2)));
        EngineRun run(jobs);
        run.answer = answer;
        QTRY_VERIFY_WITH_TIMEOUT(!run.end.isEmpty(), 30000);
        QCOMPARE(run.end, end);
        QCOMPARE(run.events, events);
        QCOMPARE(QDir(G::DESTINATION_FOLDER_PATH).entryList(QDir::Files).size(), end == "finished" ? 2 : 0);
    }

    // How a spawned tool ends and what it wrote, whether waited for in place or
    // followed through the event loop.
    void tool_process_ends_data()
    {
        // to_file appends standard output to a file that already holds "before"; ignore_term
        // ignores SIGTERM in the test process itself; code is the exit code, or the signal number
        // when crashed is true.
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("to_file");
        QTest::addColumn<bool>("ignore_term");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("crashed");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("exit code and both outputs")
            << "echo out; echo err >&2; exit 3" << false << false << 3 << false << QByteArray("out\n")
            << QByteArray("err\n");
        // 1 MB on standard output and 300 KB on standard error, more than a pipe buffer holds, so
        // the wrapper has to keep reading while it waits.
        QTest::newRow("more than a pipe holds")
            << "head -c 1000000 /dev/zero | tr '\\0' x; head -c 300000 /dev/zero >&2" << false << false << 0 << false
            << QByteArray(1000000, 'x') << QByteArray(300000, '\0');
        // cat reads standard input, so it must see the end of input at once instead of blocking.
        QTest::newRow("nothing on standard input") << "cat; echo done" << false << false << 0 << false
                                                   << QByteArray("done\n") << QByteArray();
        QTest::newRow("output appended to a file")
            << "echo after" << true << false << 0 << false << QByteArray("before\nafter\n") << QByteArray();
        // A crash reports the signal number as its code.
        QTest::newRow("crash") << "kill -SEGV $$" << false << false << int(SIGSEGV) << true << QByteArray()
                               << QByteArray();
        // Ignored here, the signal must still stop the tool, or a cancel could not.
        QTest::newRow("ignored signal not passed on")
            << "kill -TERM $$; echo survived" << false << true << int(SIGTERM) << true << QByteArray() << QByteArray();
    }
    void tool_process_ends()
    {
        QFETCH(QString, script);
        QFETCH(bool, to_file);
        QFETCH(bool, ignore_term);
        QFETCH(int, code);
        QFETCH(bool, crashed);
        QFETCH(QByteArray, output);
        QFETCH(QByteArray, error);
        const QString file = QDir::tempPath() + "/tool_output.txt";
        // Puts SIGTERM back to its default when the test leaves, whatever the outcome.
        auto restore = qScopeGuard([] { std::signal(SIGTERM, SIG_DFL); });
        if (ignore_term)
            std::signal(SIGTERM, SIG_IGN);
        // Puts pidfd watching back on after the loop, whatever the outcome.
        auto restore_watch = qScopeGuard([] { ToolProcess::use_pid_fds = true; });
        // Every row runs in four modes: run waits in place, start is followed through the event
        // loop, each with pidfd watching and with polling.
        for (const auto &[waited, pid_fds] : {std::pair{true, true}, {false, true}, {true, false}, {false, false}}) {
            ToolProcess::use_pid_fds = pid_fds;
            const QString mode = QString(waited ? "waited for" : "followed") + (pid_fds ? ", pidfd" : ", polled");
            QFile::remove(file);
            // "before" is written first in every mode, so appended output must follow it, and
            // piped output must leave the file untouched.
            append_bytes(file, "before\n");
            ToolProcess tool;
            if (to_file)
                tool.set_standard_output_file(file);
            else
                tool.set_standard_output_piped();
            tool.set_standard_error_piped();
            QByteArray error_seen;
            QSignalSpy ended(&tool, &ToolProcess::finished);
            if (waited) {
                QVERIFY2(tool.run("/bin/sh", {"-c", script}), qPrintable(tool.error_string()));
            } else {
                // In followed mode standard error is read as it arrives, and anything left is read
                // after the end.
                connect(&tool, &ToolProcess::ready_read_standard_error, this,
                        [&] { error_seen += tool.read_all_standard_error(); });
                QVERIFY2(tool.start("/bin/sh", {"-c", script}), qPrintable(tool.error_string()));
                QVERIFY(tool.is_running());
                QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 20000);
                // finished carries the exit code and whether the tool crashed.
                QVERIFY2(ended.first().at(0).toInt() == code && ended.first().at(1).toBool() == crashed,
                         qPrintable(mode));
            }
            QVERIFY(!tool.is_running());
            QVERIFY2(tool.exit_code() == code && tool.crashed() == crashed,
                     qPrintable(mode + QString(": %1 %2").arg(tool.exit_code()).arg(tool.crashed())));
            error_seen += tool.read_all_standard_error();
            QVERIFY2(error_seen == error, qPrintable(mode));
            if (to_file) {
                QCOMPARE(read_text(file).toUtf8(), output);
            } else {
                QVERIFY2(tool.read_all_standard_output() == output, qPrintable(mode));
                QCOMPARE(read_text(file), QString("before\n"));
            }
            QVERIFY(descendant_process_ids().isEmpty());
        }
    }

    // A tool that can't start says why; one found by its bare name runs; one still
    // running when its owner goes is killed and reaped, leaving no process behind.
    void tool_process_start_and_end_of_life()
    {
        // A plain file without an execute bit.
        const QString not_executable = write_file(QDir::tempPath() + "/not_executable");
        const QList<QPair<QString, QString>> refused{{QDir::tempPath() + "/no-such-tool", "No such file or directory"},
                                                     {not_executable, "Permission denied"}};
        for (const auto &[program, reason] : refused) {
            ToolProcess waited;
            QVERIFY(!waited.run(program, {}));
            QCOMPARE(waited.error_string(), reason);
            ToolProcess followed;
            QSignalSpy ended(&followed, &ToolProcess::finished);
            QVERIFY(!followed.start(program, {}));
            QCOMPARE(followed.error_string(), reason);
            QVERIFY(!followed.is_running());
            // A short wait, so that a late finished signal would still be counted.
            QTest::qWait(50);
            QCOMPARE(ended.size(), 0);
        }

        ToolProcess by_name;
        by_name.set_standard_output_piped();
        // A bare program name is looked up on PATH.
        QVERIFY(by_name.run("sh", {"-c", "echo found"}));
        QCOMPARE(by_name.read_all_standard_output(), QByteArray("found\n"));

        auto *sleeper = new ToolProcess;
        QVERIFY(sleeper->start("sleep", {"30"}));
        // The process id is taken before deletion so it can be found among the descendants.
        const qint64 pid = sleeper->process_id();
        QTRY_VERIFY(descendant_process_ids().contains(pid));
        QElapsedTimer clock;
        clock.start();
        // Deleting a running tool must kill and reap it quickly: well under the 30 s sleep, with
        // no zombie child left behind.
        delete sleeper;
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(descendant_process_ids().isEmpty()); // not even a zombie
    }

    // Each names its real cause, not a broken identification answer.
    void failures_before_the_tool_runs_data()
    {
        // Each row breaks one thing a job needs before the tool runs; line is the expected start
        // of job 0's message.
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("line");
        const QString tmp = QDir::tempPath();
        const QString prefix = QStringLiteral("Error: the options file could not be built: ");
        QTest::newRow("video gone") << "missing video"
                                    << prefix + "the video " + tmp + "/nowhere/Missing.mkv no longer exists\n";
        QTest::newRow("mkvmerge missing")
            << "missing mkvmerge" << prefix + "mkvmerge could not be started (looked for it at " + tmp + "/no-such-mkvmerge): ";
        QTest::newRow("mkvmerge not executable")
            << "mkvmerge not executable"
            << prefix + "mkvmerge could not be started (looked for it at " + tmp + "/plain-mkvmerge): ";
        QTest::newRow("working folder full")
            << "full disk" << prefix + "can't write " + GlobalFiles::mkvmergeJsonInfoFilePath + ": No space left on device\n";
        // The mkvpropedit path is missing while the in-place conditions hold, and run.answer picks
        // mkvpropedit.
        QTest::newRow("tool can't start")
            << "missing mkvpropedit" << "Error: mkvpropedit could not be started (looked for it at " + tmp + "/no-such-tool): ";
    }
    void failures_before_the_tool_runs()
    {
        QFETCH(QString, broken);
        QFETCH(QString, line);
        auto jobs = std::make_shared<JobList>();
        const QString info_file = GlobalFiles::mkvmergeJsonInfoFilePath;
        // Removes the identification file when the test ends, including the link the full-disk row
        // makes.
        auto restore_info_file = qScopeGuard([info_file] { QFile::remove(info_file); });
        if (broken == QLatin1String("missing video")) {
            jobs->append(job_for(QDir::tempPath() + "/nowhere/Missing.mkv"));
            jobs->append(job_for(videos.at(0)));
        } else if (broken == QLatin1String("missing mkvpropedit")) {
            G::VIDEO_SOURCE_MKV_ONLY = true;
            G::CHAPTER_FILES_LIST = QStringList{"unused.xml"};
            GlobalFiles::MKVPROPEDIT_PATH = QDir::tempPath() + "/no-such-tool";
            jobs->append(job_for(videos.at(0)));
            jobs->append(job_for(videos.at(2)));
        } else {
            if (broken == QLatin1String("missing mkvmerge"))
                GlobalFiles::MKVMERGE_PATH = QDir::tempPath() + "/no-such-mkvmerge";
            else if (broken == QLatin1String("mkvmerge not executable"))
                GlobalFiles::MKVMERGE_PATH = write_file(QDir::tempPath() + "/plain-mkvmerge");
            else {
                // Every write into the identification file fails as on a full disk.
                QFile::remove(info_file);
                // /dev/full accepts opening but fails every write with "No space left on device";
                // the link points the identification file at it.
                QVERIFY(QFile::link("/dev/full", info_file));
            }
            jobs->append(job_for(videos.at(0)));
            jobs->append(job_for(videos.at(2)));
        }
        EngineRun run(jobs);
        // Picks mkvpropedit so that the missing-mkvpropedit row reaches that tool; the other rows
        // set no in-place conditions.
        run.answer = QStringLiteral("mkvpropedit");
        QTRY_VERIFY_WITH_TIMEOUT(!run.end.isEmpty(), 30000);
        // The run still finishes, and job 1 starts after job 0 fails.
        QCOMPARE(run.end, QString("finished"));
        QVERIFY2(run.events.contains("started 0") && run.events.contains("failed 0"), qPrintable(run.events.join(",")));
        QVERIFY2(run.events.contains("started 1"), qPrintable(run.events.join(",")));
        QVERIFY2(jobs->at(0).muxing_message.startsWith(line),
                 qPrintable(run.events.join(",") + "|" + report_text(run.reports.value(0)) + "|" +
                            read_text(GlobalFiles::MuxingLogFilePath)));
        // The stored message ends with a line break, as the reader's error lines do.
        QVERIFY(jobs->at(0).muxing_message.endsWith("\n"));
        QVERIFY(!G::MUXING_ON);
        // The line is in the muxing log, between the job's header and footer.
        const QString log = read_text(GlobalFiles::MuxingLogFilePath);
        const int header = log.indexOf("Start Muxing: ********* " + jobs->at(0).video_name + " *********");
        const int error = log.indexOf(jobs->at(0).muxing_message);
        const int footer = log.indexOf("Finish Muxing: ********* " + jobs->at(0).video_name + " *********");
        // The error line must lie after the job's header and before its footer.
        QVERIFY2(header >= 0 && header < error && error < footer, qPrintable(log));
        QTRY_VERIFY_WITH_TIMEOUT(run.worker.isNull(), 20000);
    }

private:
    QString real_mkvmerge;
    QString real_mkvpropedit;
    // Copies of the three media files, in the order Ep1, "Ep2 bad", Ep3.
    QStringList videos;
};

QTEST_MAIN(TestEngine)
#include "test_engine.moc"
