/*
 * Drives the main window through whole muxing runs against real media files and checks what the
 * run leaves behind: output tracks and attachments, untouched sources, the muxing log, the queue
 * table's cells and counters, and the state of the control button. A test opens a fresh MainWindow
 * on a video folder with open_videos, picks settings on the other tabs, fills the queue with
 * prepare_queue and starts it with queue_and_start. It then polls with wait_until_finished until
 * the button reads START and is disabled. The tests share the GlobalSetting statics (G::) and the
 * tool paths in GlobalFiles. Several tests point MKVMERGE_PATH at a shell script from
 * write_fake_mkvmerge, and cleanup puts the real paths back and waits for MUXING_ON to clear
 * before deleting the window.
 */
#include "TestSupport.h"
#include "MainWindow.h"
#include "Startup/DefaultOptions.h"
#include "Startup/GlobalFiles.h"
#include "Startup/ProcessTree.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/AttachmentTab/AttachmentSelectionSetting.h"
#include "Tabs/AttachmentTab/Widgets/AttachmentSourceWidgets.h"
#include "Tabs/AttachmentTab/Widgets/DiscardOldAttachmentsCheckBox.h"
#include "Tabs/ChapterTab/ChapterSelectionSetting.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Engine/BatchState.h"
#include "Tabs/MuxSetting/Widgets/ControlQueueButton.h"
#include "Tabs/MuxSetting/Widgets/JobQueueLayout.h"
#include "Tabs/MuxSetting/Widgets/JobQueueTable.h"
#include "Tabs/MuxSetting/Widgets/MakeThisTrackDefaultCheckBox.h"
#include "Tabs/MuxSetting/Widgets/MakeThisTrackDefaultComboBox.h"
#include "Tabs/MuxSetting/Widgets/OnlyKeepThoseTracksCheckBox.h"
#include "Tabs/MuxSetting/Widgets/QueueWidgets.h"
#include "Tabs/MuxSetting/Widgets/StartMuxingWorker.h"
#include "Tabs/MuxSetting/Widgets/TracksCheckableComboBox.h"
#include "Tabs/TabsManager.h"
#include "Tabs/TrackSource/TrackSourceFiles.h"
#include "Tabs/VideoTab/VideoSelectionSetting.h"
#include "Tabs/VideoTab/Widgets/VideoDefaultDurationFPSComboBox.h"
#include "Tabs/VideoTab/Widgets/VideoSourceWidgets.h"
#include "Widgets/FolderChooser.h"
#include "Widgets/SourceLineEdit.h"
#include "Widgets/StatusCell.h"

#include <QAbstractItemView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <unistd.h>
#include <QtTest>

using G = GlobalSetting;

namespace {
QJsonObject identify_json(const QString &path)
{
    // fromJson yields a null document on unparsable bytes, and object() of that is empty, so later
    // value() lookups give empty values instead of failing here.
    return QJsonDocument::fromJson(identify(path)).object();
}

QByteArray bytes_of(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so the "source unchanged" comparisons
    // would also differ if the source vanished.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "language default forced" of every audio track, e.g. "jpn 1 0".
QStringList audio_tracks(const QString &path)
{
    // One entry per audio track, in the order identify lists the tracks; an undetermined-language
    // track that is default and forced becomes "und 1 1".
    QStringList tracks;
    for (const QJsonValue value : identify_json(path).value("tracks").toArray()) {
        const QJsonObject track = value.toObject();
        // Video and subtitle tracks are skipped, so the list only reflects what the audio settings
        // touched.
        if (track.value("type").toString() != QLatin1String("audio"))
            continue;
        const QJsonObject p = track.value("properties").toObject();
        // The two flags are printed as 1 or 0, which lets a whole expected track list be written
        // as one QStringList literal.
        tracks << QStringLiteral("%1 %2 %3")
                      .arg(p.value("language").toString())
                      .arg(p.value("default_track").toBool() ? 1 : 0)
                      .arg(p.value("forced_track").toBool() ? 1 : 0);
    }
    return tracks;
}

// File names of all attachments in identify's order; empty when the file has none or identify gave
// nothing parsable.
QStringList attachment_names(const QString &path)
{
    QStringList names;
    for (const QJsonValue a : identify_json(path).value("attachments").toArray())
        names << a.toObject().value("file_name").toString();
    return names;
}

// A well-formed chapter file with a single chapter at zero; tests pair it with a truncated XML
// file to make exactly one job fail.
const char valid_chapters[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Chapters><EditionEntry><ChapterAtom>"
    "<ChapterTimeStart>00:00:00.000</ChapterTimeStart><ChapterDisplay><ChapterString>One</ChapterString>"
    "<ChapterLanguage>eng</ChapterLanguage></ChapterDisplay></ChapterAtom></EditionEntry></Chapters>\n";

// QVERIFY inside this void helper only returns from the helper on failure; the failure is recorded
// but the calling test keeps running.
void write_text(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A stand-in for mkvmerge: identification goes to the real tool, a muxing call runs `body`.
QString write_fake_mkvmerge(const QString &body)
{
    // The path is fixed, so each call overwrites the script of the previous one and the latest
    // body is what MKVMERGE_PATH runs.
    const QString path = QDir::tempPath() + QStringLiteral("/fake_mkvmerge");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("can't write %s", qPrintable(path));
    // A first argument beginning with "@" is an options-file call, which falls through to `body`;
    // any other call is handed to the mkvmerge found on PATH via exec. `body` still sees the
    // original "$@", so it can read the options file through "${1#@}".
    file.write(QStringLiteral("#!/bin/sh\ncase \"$1\" in @*) ;; *) exec mkvmerge \"$@\" ;; esac\n%1\n")
                   .arg(body)
                   .toUtf8());
    file.close();
    // Without an execute bit the process could not be started and every job would fail with a
    // start error instead of running `body`.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

// Clicks an entry of the open drop-down as a user would.
void click_entry(QComboBox *combo, const QString &text)
{
    // findText returns -1 for a missing entry, which gives an invalid index; QVERIFY2 then fails
    // with the entry text as message.
    const QModelIndex index = combo->model()->index(combo->findText(text, Qt::MatchExactly), 0);
    QVERIFY2(index.isValid(), qPrintable(text));
    // The item must be inside the viewport, or its visualRect would lie outside and the click
    // would hit nothing.
    combo->view()->scrollTo(index);
    // Clicking the view's viewport goes through the drop-down's own mouse handling, unlike
    // setCurrentIndex, so whatever reacts to a user's pick runs.
    QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, combo->view()->visualRect(index).center());
}

// Titles of the top-level windows that show while it lives (drop-down lists aside).
const QString question_title = QStringLiteral("We can make it faster");
} // namespace

// Test fixture: `window` is a QPointer, so it turns null when a close deletes the MainWindow, and
// the saved real tool paths let each test repoint the tools freely.
class TestMuxRun : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests; the real tool paths are captured here, before any test replaces
    // them.
    void initTestCase()
    {
        prepare_application_state();
        // Keeps a closed or deleted MainWindow, as in the close test, from making the application
        // quit in the middle of the suite.
        QApplication::setQuitOnLastWindowClosed(false);
        real_mkvmerge = GlobalFiles::MKVMERGE_PATH;
        real_mkvpropedit = GlobalFiles::MKVPROPEDIT_PATH;
    }
    // Runs before each test function and before each data row of a data-driven one.
    void init() { reset_global_setting(); }
    void cleanup()
    {
        // Tests point the tool paths at scripts or at missing files, so they are put back even
        // when a test failed midway.
        GlobalFiles::MKVMERGE_PATH = real_mkvmerge;
        GlobalFiles::MKVPROPEDIT_PATH = real_mkvpropedit;
        // Null when the test closed the window itself, as
        // closing_during_a_job_asks_and_stops_the_tool does.
        if (window) {
            // A failed test may leave a run going: let it end before the window goes.
            QTRY_VERIFY_WITH_TIMEOUT(!G::MUXING_ON, 60000);
            // Deleting the window here means the next test's open_videos starts from a fresh
            // MainWindow.
            delete window;
        }
    }

    void attachments_run_writes_new_files_and_leaves_sources_alone()
    {
        const QString videos = make_folder("run1/videos");
        const QString attachments = make_folder("run1/attachments");
        const QString destination = make_folder("run1/out");
        // Ep1 comes from media that carries chapters and an attachment, Ep2 from plain media, so
        // the run is checked on two different inputs.
        copy_media("mkvchapters", videos + "/Ep1.mkv");
        copy_media("mkv", videos + "/Ep2.mkv");
        write_file(attachments + "/notes.txt", 100);
        // Captured before the run to prove afterwards that muxing into a new file left the source
        // byte for byte as it was.
        const QByteArray ep1_bytes = bytes_of(videos + "/Ep1.mkv");

        RUN(open_videos(videos, 2));
        RUN(choose_attachments(attachments, false));
        // "Usual Muxing" answers the question that picks between writing new files and editing in
        // place.
        auto answer = queue_and_start(destination, "Usual Muxing");
        QTRY_VERIFY_WITH_TIMEOUT(answer->answered, 30000);
        QCOMPARE(answer->title, question_title);
        RUN(wait_until_finished());
        // After a finished run the queue is reported empty.
        QVERIFY(G::JOB_QUEUE_EMPTY);
        for (const QString name : {"Ep1.mkv", "Ep2.mkv"}) {
            // The new attachment is looked for in each output, not the sources, since this run
            // writes new files.
            const QStringList names = attachment_names(destination + "/" + name);
            QVERIFY2(names.contains("notes.txt"), qPrintable(names.join(",")));
        }
        QCOMPARE(bytes_of(videos + "/Ep1.mkv"), ep1_bytes);
        const QString text = QString::fromUtf8(bytes_of(GlobalFiles::MuxingLogFilePath));
        // Two headers, one per video; the header text ends in the row of stars, so the count stays
        // at two even if a file name elsewhere contains the words.
        QVERIFY2(text.count("Start Muxing: ********* ") == 2, qPrintable(text));
    }

    // Entries of the drop-down: "Track 02" keeps the second audio (und, not default), "Japanese"
    // keeps the jpn track, which stays default.
    void keep_only_audio_tracks_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("audios");
        QTest::newRow("by track") << "Track 02" << QStringList{"und 0 0"};
        QTest::newRow("by language") << "Japanese" << QStringList{"jpn 1 0"};
    }
    void keep_only_audio_tracks()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, audios);
        const QString videos = make_folder("keep/videos");
        const QString destination = make_folder("keep/out");
        copy_media("mkv2audio", videos + "/Ep1.mkv");
        const QByteArray source = bytes_of(videos + "/Ep1.mkv");
        // Precondition on the media: two audios, jpn marked default and und not, so each row can
        // keep a different one.
        QCOMPARE(audio_tracks(videos + "/Ep1.mkv"), (QStringList{"jpn 1 0", "und 0 0"}));

        RUN(open_videos(videos, 1));
        // Index 5 is where the mux setting widgets used below live.
        window->tabs->setCurrentIndex(5);
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        mux->only_keep_those_audios_checkBox->click();
        TracksCheckableComboBox *list = mux->only_keep_those_audios_multi_choose_comboBox;
        // The popup is opened so that click_entry has a shown list view to click into.
        list->showPopup();
        click_entry(list, entry);
        list->hidePopup();
        QVERIFY(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED);
        WindowRecorder recorder;
        // An empty answer registers no dialog handler; the test then expects that no question was
        // asked at all.
        queue_and_start(destination, QString());
        RUN(wait_until_finished());
        // Keeping tracks needs no choice between new file and in place, so the question never
        // shows.
        QCOMPARE(recorder.count(question_title), 0);
        QCOMPARE(audio_tracks(destination + "/Ep1.mkv"), audios);
        QCOMPARE(bytes_of(videos + "/Ep1.mkv"), source);
    }

    // One click leaves the tri-state box partially checked and the chosen track only made default;
    // two clicks check it fully and the track is also made forced, as the "und 1 0" versus "und 1
    // 1" rows show.
    void make_audio_default_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("audios");
        // A new file keeps the other tracks' default flags; an edit in place clears them.
        QTest::newRow("default only, new file") << 1 << "Usual Muxing" << QStringList{"jpn 1 0", "und 1 0"};
        QTest::newRow("default and forced, new file") << 2 << "Usual Muxing" << QStringList{"jpn 1 0", "und 1 1"};
        // In place the other audio loses its default flag: "jpn 1 0" becomes "jpn 0 0" while "und"
        // becomes "und 1 1".
        QTest::newRow("default and forced, in place") << 2 << "Fast Muxing" << QStringList{"jpn 0 0", "und 1 1"};
    }
    void make_audio_default()
    {
        QFETCH(int, clicks);
        QFETCH(QString, answer);
        QFETCH(QStringList, audios);
        const QString videos = make_folder("default/videos");
        const QString destination = make_folder("default/out");
        copy_media("mkv2audio", videos + "/Ep1.mkv");
        const QByteArray source = bytes_of(videos + "/Ep1.mkv");

        RUN(open_videos(videos, 1));
        window->tabs->setCurrentIndex(5);
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        for (int i = 0; i < clicks; ++i)
            mux->make_this_audio_default_checkBox->click();
        // Confirms the click count reached the intended tri-state before the run, so a wrong row
        // is not blamed on the run.
        QCOMPARE(mux->make_this_audio_default_checkBox->checkState(),
                 clicks == 1 ? Qt::PartiallyChecked : Qt::Checked);
        MakeThisTrackDefaultComboBox *list = mux->make_this_audio_default_comboBox;
        QVERIFY(list->isEnabled());
        // Chosen by setCurrentIndex rather than a click; the next line checks that the global
        // setting still followed.
        list->setCurrentIndex(list->findText("Track 02"));
        QCOMPARE(G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK, QString("Track 02"));
        WindowRecorder recorder;
        auto asked = queue_and_start(destination, answer);
        RUN(wait_until_finished());
        QVERIFY(asked->answered);
        // Making a track default offers the fast in-place path, so exactly one question is asked.
        QCOMPARE(recorder.count(question_title), 1);
        JobQueueTable *table = mux->job_queue_layout->table;
        // Column 1 holds the job's status widget; an OkCell there marks a job that ended well.
        QVERIFY(qobject_cast<OkCell *>(table->cellWidget(0, 1)));
        if (answer == QLatin1String("Fast Muxing")) {
            QCOMPARE(audio_tracks(videos + "/Ep1.mkv"), audios);
            // Fast Muxing edits the source with mkvpropedit and records that on the job's data.
            QVERIFY(table->data->at(0).used_mkvpropedit);
            // In place nothing is written to the destination, not even an empty file.
            QCOMPARE(QDir(destination).entryList(QDir::Files), QStringList{});
            const auto *size = qobject_cast<QLabel *>(table->cellWidget(0, 7));
            QVERIFY(size);
            // Column 7 shows a leading blank and the readable size of the edited source, since no
            // new file exists.
            QCOMPARE(size->text(), " " + get_readable_filesize(static_cast<double>(QFileInfo(videos + "/Ep1.mkv").size())));
        } else {
            QCOMPARE(audio_tracks(destination + "/Ep1.mkv"), audios);
            QCOMPARE(bytes_of(videos + "/Ep1.mkv"), source);
        }
    }

    void frame_rate_is_written()
    {
        const QString videos = make_folder("fps/videos");
        const QString destination = make_folder("fps/out");
        copy_media("mkv", videos + "/Ep1.mkv");
        const QByteArray source = bytes_of(videos + "/Ep1.mkv");
        RUN(open_videos(videos, 1));
        // The frame-rate choice is a setting by itself, which is enough to give the run something
        // to do.
        RUN(set_frame_rate("24000/1001p"));
        WindowRecorder recorder;
        queue_and_start(destination, QString());
        RUN(wait_until_finished());
        // A frame rate alone needs no question.
        QCOMPARE(recorder.count(question_title), 0);
        qint64 duration = 0;
        // The last video track's default_duration wins; the media has a single video track.
        for (const QJsonValue value : identify_json(destination + "/Ep1.mkv").value("tracks").toArray())
            if (value.toObject().value("type").toString() == QLatin1String("video"))
                duration = value.toObject().value("properties").toObject().value("default_duration").toVariant().toLongLong();
        // 24000/1001 frames per second gives 1001/24000 s per frame, about 41708333.3 ns, stored
        // as the whole number 41708333.
        QCOMPARE(duration, Q_INT64_C(41708333));
        QCOMPARE(bytes_of(videos + "/Ep1.mkv"), source);
    }

    void attachments_replace_old_ones_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("new files") << "Usual Muxing";
        QTest::newRow("in place") << "Fast Muxing";
    }
    void attachments_replace_old_ones()
    {
        QFETCH(QString, answer);
        const QString videos = make_folder("discard/videos");
        const QString attachments = make_folder("discard/attachments");
        const QString destination = make_folder("discard/out");
        QStringList sources;
        // Both videos come from the same media, so each starts with the same single attachment.
        for (const QString name : {"Ep1.mkv", "Ep2.mkv"})
            sources << copy_media("mkvchapters", videos + "/" + name);
        // Precondition: the old attachment to be discarded is there before the run.
        QCOMPARE(attachment_names(sources.at(0)), QStringList{"mkvchapters.mkv.cover.txt"});
        const QByteArray first_source = bytes_of(sources.at(0));
        write_file(attachments + "/notes.txt", 100);

        RUN(open_videos(videos, 2));
        // The second argument ticks the discard-old-attachments box, which the next line sees in
        // the global setting.
        RUN(choose_attachments(attachments, true));
        QVERIFY(G::ATTACHMENT_DISCARD_OLD);
        WindowRecorder recorder;
        queue_and_start(destination, answer);
        RUN(wait_until_finished());
        QCOMPARE(recorder.count(question_title), 1); // asked once for the whole run
        // Both jobs count as completed in either mode.
        QCOMPARE(window->tabs->mux_setting_tab->job_queue_layout->completed_jobs_counter->text(),
                 QString("Completed : 2/2"));
        for (const QString &source : sources) {
            const QString name = QFileInfo(source).fileName();
            // In place the sources themselves end with only the new attachment and the destination
            // stays empty of outputs.
            if (answer == QLatin1String("Fast Muxing")) {
                QCOMPARE(attachment_names(source), QStringList{"notes.txt"});
                QVERIFY(!QFile::exists(destination + "/" + name));
            } else {
                // New files carry only the new attachment, so the old one was dropped on the way
                // out.
                QCOMPARE(attachment_names(destination + "/" + name), QStringList{"notes.txt"});
            }
        }
        // Only a run that writes new files promises an unchanged source; in place the source is
        // edited on purpose.
        if (answer != QLatin1String("Fast Muxing"))
            QCOMPARE(bytes_of(sources.at(0)), first_source);
    }

    void pause_and_resume()
    {
        const QString videos = make_folder("pause/videos");
        const QString attachments = make_folder("pause/attachments");
        const QString destination = make_folder("pause/out");
        for (const QString name : {"Ep1.mkv", "Ep2.mkv", "Ep3.mkv"})
            copy_media("mkv", videos + "/" + name);
        write_file(attachments + "/notes.txt", 100);
        // Ep2's job never runs before the pause, so its source must be untouched whatever happens
        // in between.
        const QByteArray source = bytes_of(videos + "/Ep2.mkv");
        RUN(open_videos(videos, 3));
        RUN(choose_attachments(attachments, false));
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        JobQueueTable *table = mux->job_queue_layout->table;
        WindowRecorder recorder;
        // Each job takes a second, so the pause comes while the first one runs.
        GlobalFiles::MKVMERGE_PATH = write_fake_mkvmerge(QStringLiteral("sleep 1\nexec mkvmerge \"$@\""));
        auto first = queue_and_start(destination, "Usual Muxing");
        // State PAUSE right after the click means the run started and the button now offers a
        // pause.
        QCOMPARE(mux->control_queue_button->state, QString("PAUSE"));
        // The pause button writes into the sequencer from the GUI thread, so the
        // sequencer must go on that thread too, after its own thread has ended.
        QThread *deleted_on = nullptr;
        bool its_thread_ended = false;
        // Read before the pause, because the table's pointer to the thread is cleared once the run
        // winds down.
        QThread *sequencer_thread = table->start_muxing_thread;
        // DirectConnection runs the lambda on the thread that destroys the worker, so
        // currentThread() inside it tells where the deletion happened.
        connect(table->start_muxing_worker.data(), &QObject::destroyed, this,
                [&deleted_on, &its_thread_ended, sequencer_thread] {
                    deleted_on = QThread::currentThread();
                    its_thread_ended = sequencer_thread->isFinished();
                }, Qt::DirectConnection);
        // Waits until the question was answered and row 0 shows a running StatusWidget, so the
        // pause lands while the first job runs.
        QTRY_VERIFY_WITH_TIMEOUT(first->answered && qobject_cast<StatusWidget *>(table->cellWidget(0, 1)), 30000);
        // Pausing does not stop the running tool: the button shows PAUSING and its waiting text
        // and turns disabled, and the clear button goes disabled too.
        mux->control_queue_button->click();
        QCOMPARE(mux->control_queue_button->state, QString("PAUSING"));
        QCOMPARE(mux->control_queue_button->text(), QString(" Waiting Current Job"));
        QVERIFY(!mux->control_queue_button->isEnabled());
        QVERIFY(!mux->clear_job_queue_button->isEnabled());

        // Up to 60 s for the running job to finish and the state to become RESUME.
        QTRY_VERIFY_WITH_TIMEOUT(mux->control_queue_button->state == QLatin1String("RESUME"), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(deleted_on, 20000);
        // The worker must go on the GUI thread, and only after its own thread has finished.
        QCOMPARE(deleted_on, QThread::currentThread());
        QVERIFY(its_thread_ended);
        QVERIFY(mux->control_queue_button->isEnabled());
        QVERIFY(mux->clear_job_queue_button->isEnabled());
        // The destination stays locked while a paused queue still holds jobs.
        QVERIFY(!mux->destination_path_lineEdit->isEnabled());
        QVERIFY(!G::JOB_QUEUE_EMPTY);
        // Only the first job ran; rows 1 and 2 have no status widget at all.
        QVERIFY(qobject_cast<OkCell *>(table->cellWidget(0, 1)));
        QVERIFY(!table->cellWidget(1, 1));
        QVERIFY(!table->cellWidget(2, 1));
        QVERIFY(!QFile::exists(destination + "/Ep2.mkv"));
        QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 1/3"));
        // One of three jobs done: 100 / 3 truncates to 33.
        QCOMPARE(mux->job_queue_layout->total_progress_bar->value(), 33);

        // Resumed, the question comes again; cancelling it now leaves the run paused.
        GlobalFiles::MKVMERGE_PATH = real_mkvmerge;
        // Registered before the click, because the question appears during the click handling.
        auto cancel = answer_next_dialog("Cancel", 30000);
        mux->control_queue_button->click();
        // The button switches to PAUSE at once, before the question is even answered.
        QCOMPARE(mux->control_queue_button->state, QString("PAUSE"));
        QTRY_VERIFY_WITH_TIMEOUT(cancel->answered, 30000);
        QCOMPARE(cancel->title, question_title);
        // Cancelling the question returns the run to a paused, usable state instead of ending the
        // queue.
        QTRY_VERIFY_WITH_TIMEOUT(mux->control_queue_button->state == QLatin1String("RESUME") &&
                                     mux->control_queue_button->isEnabled(),
                                 20000);
        QVERIFY(mux->clear_job_queue_button->isEnabled());
        QVERIFY(!table->cellWidget(1, 1));
        // The thread pointer clears once the cancelled attempt's thread is gone, so the next
        // resume starts from a clean state.
        QTRY_VERIFY_WITH_TIMEOUT(!table->start_muxing_thread, 20000);

        auto second = answer_next_dialog("Usual Muxing", 30000);
        mux->control_queue_button->click();
        QCOMPARE(mux->control_queue_button->state, QString("PAUSE"));
        RUN(wait_until_finished());
        QVERIFY(second->answered);
        // Three questions: the first start, the cancelled resume and this resume.
        QCOMPARE(recorder.count(question_title), 3); // once per start or resume
        QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 3/3"));
        QCOMPARE(mux->job_queue_layout->total_progress_bar->value(), 100);
        for (const QString name : {"Ep1.mkv", "Ep2.mkv", "Ep3.mkv"})
            QCOMPARE(attachment_names(destination + "/" + name), QStringList{"notes.txt"});
        const QString log = QString::fromUtf8(bytes_of(GlobalFiles::MuxingLogFilePath));
        QCOMPARE(log.count("Start Muxing: ********* Ep1.mkv"), 1); // continued, the done job not run again
        // Three headers in all: the cancelled resume wrote none, and each of the three jobs wrote
        // one.
        QCOMPARE(log.count("Start Muxing: "), 3);
        QCOMPARE(bytes_of(videos + "/Ep2.mkv"), source);
    }

    // Three jobs, the second broken: the run pauses after it; resumed, it ends and the log is kept.
    void abort_on_errors_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("message");
        // A message prefix per row; each row breaks the second job in a different way, the video
        // itself or its chapter file.
        QTest::newRow("not a video") << "video" << "Error: the options file could not be built: ";
        QTest::newRow("broken chapter file") << "chapter" << "Error: The XML chapter file ";
    }
    void abort_on_errors()
    {
        QFETCH(QString, broken);
        QFETCH(QString, message);
        const QString videos = make_folder("abort/videos");
        const QString chapters = make_folder("abort/chapters");
        const QString destination = make_folder("abort/out");
        for (const QString name : {"Ep1.mkv", "Ep2.mkv", "Ep3.mkv"})
            copy_media("mkv", videos + "/" + name);
        for (const QString name : {"c1.xml", "c2.xml", "c3.xml"})
            write_text(chapters + "/" + name, valid_chapters);
        // Ep2.mkv is overwritten by write_file, so it is no longer the copied media.
        if (broken == QLatin1String("video"))
            write_file(videos + "/Ep2.mkv", 3000);
        else
            write_text(chapters + "/c2.xml", "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry>\n");
        // Ep3's job is the one that must not run before the resume; its source is checked at the
        // end.
        const QByteArray source = bytes_of(videos + "/Ep3.mkv");

        RUN(open_videos(videos, 3));
        RUN(choose_chapters(chapters, 3));
        window->tabs->setCurrentIndex(5);
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        JobQueueTable *table = mux->job_queue_layout->table;
        // Both boxes are clicked from their unchecked state; the next line confirms
        // abort-on-errors took effect.
        mux->abort_on_errors_checkBox->click();
        mux->keep_log_file_checkBox->click();
        QVERIFY(G::MUX_SETTING_ABORT_ON_ERRORS);
        WindowRecorder recorder;
        auto first = queue_and_start(destination, "Usual Muxing");
        // With abort on errors the run pauses to RESUME after the failed job instead of going on.
        QTRY_VERIFY_WITH_TIMEOUT(mux->control_queue_button->state == QLatin1String("RESUME"), 60000);
        QVERIFY(first->answered);
        QCOMPARE(recorder.count(question_title), 1);
        QVERIFY(mux->control_queue_button->isEnabled());
        QVERIFY(qobject_cast<OkCell *>(table->cellWidget(0, 1)));
        QVERIFY(qobject_cast<ErrorCell *>(table->cellWidget(1, 1)));
        QVERIFY(!table->cellWidget(2, 1)); // the next job was not started
        QVERIFY(!QFile::exists(destination + "/Ep3.mkv"));
        QVERIFY(!QFile::exists(destination + "/Ep2.mkv"));
        const auto *size_after = qobject_cast<QLabel *>(table->cellWidget(1, 7));
        QVERIFY(size_after);
        // A failed job shows a size of zero.
        QCOMPARE(size_after->text(), QString(" 0.0 B"));
        const SingleJobData failed = table->data->at(1);
        QVERIFY(failed.done && failed.error_occurred);
        QVERIFY2(failed.muxing_message.startsWith(message), qPrintable(failed.muxing_message));
        // The failed job's progress stays at 0, not at whatever the tool reported.
        QCOMPARE(failed.progress, 0);
        QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 1/3"));
        const QString log_name = QFileInfo(GlobalFiles::MuxingLogFilePath).fileName();
        QVERIFY(!QFile::exists(destination + "/" + log_name)); // kept only when the run ends

        auto again = answer_next_dialog("Usual Muxing", 30000);
        mux->control_queue_button->click();
        // The resume only runs the job after the failed one; the failed job is not tried again.
        RUN(wait_until_finished());
        QVERIFY(again->answered);
        QVERIFY(qobject_cast<OkCell *>(table->cellWidget(2, 1)));
        QVERIFY(qobject_cast<ErrorCell *>(table->cellWidget(1, 1)));
        // Two of three: the failed job is never counted as completed.
        QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 2/3"));
        // 2 × 100 / 3 truncates to 66.
        QCOMPARE(mux->job_queue_layout->total_progress_bar->value(), 66);
        const QByteArray log = bytes_of(GlobalFiles::MuxingLogFilePath);
        // Ep2's header appears once, so the resume did not retry it.
        QCOMPARE(QString::fromUtf8(log).count("Start Muxing: ********* Ep2.mkv"), 1);
        // With Keep Log File set, the copy in the destination is byte-identical to the log, now
        // that the run has ended.
        QCOMPARE(bytes_of(destination + "/" + log_name), log);
        QCOMPARE(bytes_of(videos + "/Ep3.mkv"), source);
    }

    void muxing_log_holds_each_job_in_order()
    {
        const QString videos = make_folder("log/videos");
        const QString destination = make_folder("log/out");
        for (const QString name : {"Ep1.mkv", "Ep2.mkv"})
            copy_media("mkv", videos + "/" + name);
        RUN(open_videos(videos, 2));
        RUN(set_frame_rate("25p"));
        window->tabs->setCurrentIndex(5);
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        mux->keep_log_file_checkBox->click();
        queue_and_start(destination, QString());
        RUN(wait_until_finished());

        const QString log_path = GlobalFiles::MuxingLogFilePath;
        // The log's file name is muxing_log_file_, four digits, five groups of an underscore and
        // two digits, then .txt.
        QVERIFY2(QRegularExpression("^muxing_log_file_\\d{4}(_\\d\\d){5}\\.txt$")
                     .match(QFileInfo(log_path).fileName())
                     .hasMatch(),
                 qPrintable(log_path));
        // The log lives in the merge-logs folder, not in the destination.
        QCOMPARE(QFileInfo(log_path).absolutePath(), QFileInfo(GlobalFiles::MergeLogsFolderPath).absoluteFilePath());
        const QString log = QString::fromUtf8(bytes_of(log_path));
        // Bracketed time stamp pattern; the regex fixes the shape, not the values.
        const QString time = QStringLiteral("\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\]");
        // Header, tool output, footer of each job, nothing else, in the order of the jobs.
        const QString job = QStringLiteral("\\n%1 Start Muxing: \\*{9} %2 \\*{9}\\n\\n(.*?)\\n%1 Finish Muxing: "
                                           "\\*{9} %2 \\*{9}\\n");
        // Anchored at both ends, so the log must be exactly the Ep1 section followed by the Ep2
        // section; any stray line or reversed order fails the match.
        const QRegularExpression whole("^" + job.arg(time, "Ep1\\.mkv") + job.arg(time, "Ep2\\.mkv") + "$",
                                       QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = whole.match(log);
        QVERIFY2(match.hasMatch(), qPrintable(log));
        // Capture n is the output of Ep n; 3 - n names the other video, so for n = 1 the check is
        // that Ep1's output never mentions Ep2.mkv.
        for (int n : {1, 2}) {
            const QString output = match.captured(n);
            QVERIFY2(output.contains("Multiplexing took"), qPrintable(output));
            QVERIFY2(output.contains(QStringLiteral("Ep%1.mkv").arg(n)), qPrintable(output));
            QVERIFY2(!output.contains(QStringLiteral("Ep%1.mkv").arg(3 - n)), qPrintable(output));
        }
        // "Keep Log File": the same file in the destination, under its own name.
        QCOMPARE(bytes_of(destination + "/" + QFileInfo(log_path).fileName()), log.toUtf8());
    }

    // An empty output is no success: the row fails, says why, and the file goes.
    void empty_output_is_deleted()
    {
        const QString videos = make_folder("empty/videos");
        const QString destination = make_folder("empty/out");
        copy_media("mkv", videos + "/Ep1.mkv");
        RUN(open_videos(videos, 1));
        RUN(set_frame_rate("25p"));
        // The script empties the output file and prints the line a successful run ends with, so
        // only a size check can tell that nothing was written.
        GlobalFiles::MKVMERGE_PATH =
            write_fake_mkvmerge(QStringLiteral(": > '%1/Ep1.mkv'\nprintf 'Multiplexing took 0 seconds.\\n'").arg(destination));
        queue_and_start(destination, QString());
        RUN(wait_until_finished());
        JobQueueTable *table = window->tabs->mux_setting_tab->job_queue_layout->table;
        QVERIFY(qobject_cast<ErrorCell *>(table->cellWidget(0, 1)));
        // The message names the full output path and ends in a newline.
        QCOMPARE(table->data->at(0).muxing_message,
                 QStringLiteral("Error: mkvmerge left %1/Ep1.mkv empty\n").arg(destination));
        QCOMPARE(window->tabs->mux_setting_tab->job_queue_layout->completed_jobs_counter->text(),
                 QString("Completed : 0/1"));
        // The empty output is deleted rather than left behind.
        QVERIFY(!QFile::exists(destination + "/Ep1.mkv"));
        const auto *size = qobject_cast<QLabel *>(table->cellWidget(0, 7));
        QVERIFY(size);
        // The size cell shows zero for the failed row.
        QCOMPARE(size->text(), QString(" 0.0 B"));
    }

    // A tool made to misbehave, run through the window: the run ends, the row tells
    // what happened, the sources are untouched and no tool process is left.
    void misbehaving_tool_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        // The script prints a progress line and then kills its own shell with SIGSEGV; $$ is the
        // shell running the script.
        QTest::newRow("crash") << "crash" << "printf 'Progress: 5%%\\n'; kill -SEGV $$" << false
                               << "Error: mkvmerge crashed (signal 11)\n";
        // SIGKILL cannot be caught, so the run must notice a kill it gets no word from.
        QTest::newRow("killed") << "killed" << "kill -KILL $$" << false << "Error: mkvmerge was killed (signal 9)\n";
        // Exit status 0 and the success line, yet no output file: the run must not take that for
        // success.
        QTest::newRow("exit 0 without output")
            << "nooutput" << "printf 'Multiplexing took 0 seconds.\\n'" << false << "Error: mkvmerge ended without writing ";
        // The folder name contains the text of the tool's error and progress lines, and its slash
        // makes nested folders; the real tool runs, so paths echoed in its output must not be read
        // as markers.
        QTest::newRow("folders named like the tool's markers")
            << "Error: x/Progress: 57%" << "exec mkvmerge \"$@\"" << true << "";
        // About 40 MB of progress lines on stdout and 40 MB of noise on stderr before the real
        // run; the job must still end well with progress 100.
        QTest::newRow("a flood of output")
            << "flood" << "yes 'Progress: 3%' | head -c 40000000; yes 'noise' | head -c 40000000 >&2\nexec mkvmerge \"$@\""
            << true << "";
    }
    void misbehaving_tool()
    {
        QFETCH(QString, folder);
        QFETCH(QString, body);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        const QString videos = make_folder("misbehave/" + folder + "/videos");
        const QString destination = make_folder("misbehave/" + folder + "/out");
        copy_media("mkv", videos + "/Ep1.mkv");
        const QByteArray source = bytes_of(videos + "/Ep1.mkv");
        RUN(open_videos(videos, 1));
        RUN(set_frame_rate("25p"));
        GlobalFiles::MKVMERGE_PATH = write_fake_mkvmerge(body);
        queue_and_start(destination, QString());
        RUN(wait_until_finished());
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        JobQueueTable *table = mux->job_queue_layout->table;
        const SingleJobData job = table->data->at(0);
        if (ok) {
            QVERIFY2(qobject_cast<OkCell *>(table->cellWidget(0, 1)), qPrintable(job.muxing_message));
            QCOMPARE(job.progress, 100);
            QVERIFY(QFileInfo(destination + "/Ep1.mkv").size() > 0);
            // The output is checked as real media: two tracks, as in the source.
            QCOMPARE(identify_json(destination + "/Ep1.mkv").value("tracks").toArray().size(), 2);
        } else {
            QVERIFY(qobject_cast<ErrorCell *>(table->cellWidget(0, 1)));
            QVERIFY2(job.muxing_message.startsWith(message), qPrintable(job.muxing_message));
            // The muxing log holds the exact message shown on the row.
            QVERIFY(QString::fromUtf8(bytes_of(GlobalFiles::MuxingLogFilePath)).contains(job.muxing_message));
            // The app log holds the message without its first seven characters, "Error: ", and
            // without surrounding blanks.
            QVERIFY(QString::fromUtf8(bytes_of(GlobalFiles::AppLogFilePath)).contains(job.muxing_message.mid(7).trimmed()));
            QVERIFY(!QFile::exists(destination + "/Ep1.mkv"));
        }
        // A progress figure from a flood or a crash must never push the total bar past 100.
        QVERIFY(mux->job_queue_layout->total_progress_bar->value() <= 100);
        QCOMPARE(bytes_of(videos + "/Ep1.mkv"), source);
        // Polls until no child process of the test is left, so a killed or crashed run leaves no
        // tool behind.
        QTRY_VERIFY_WITH_TIMEOUT(descendant_process_ids().isEmpty(), 20000);
    }

    // Start refuses a destination that is a video folder under another spelling, and
    // any output that would land on one of its job's own inputs.
    void outputs_never_overwrite_inputs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // Both folder spellings must be caught by the same-folder check that a plain video folder
        // gets.
        const QString same_folder = QStringLiteral("Some Source and destination videos are in the same folder");
        QTest::newRow("a link to the video folder") << "link" << same_folder;
        QTest::newRow("the video folder spelled x/..") << "dotdot" << same_folder;
        QTest::newRow("an attachment of the output's name") << "attachment" << "The output would overwrite its own source:";
        QTest::newRow("a hard link of an attachment") << "hard link" << "The output would overwrite its own source:";
    }
    void outputs_never_overwrite_inputs()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // The row kind names the folder; a blank becomes "_", so "hard link" gives
        // "guard/hard_link".
        const QString top = make_folder("guard/" + QString(kind).replace(' ', '_'));
        const QString videos = top + "/videos";
        QString attachments = top + "/attachments";
        QString destination = top + "/out";
        QDir().mkpath(videos);
        QDir().mkpath(attachments);
        copy_media("mkv", videos + "/Ep1.mkv");
        if (kind == QLatin1String("link")) {
            // A symbolic link to the video folder used as destination.
            QVERIFY(QFile::link(videos, destination));
        } else if (kind == QLatin1String("dotdot")) {
            QDir().mkpath(videos + "/x");
            // "videos/x/.." names the video folder under another spelling.
            destination = videos + "/x/..";
        } else if (kind == QLatin1String("attachment")) {
            // The attachments come from the destination, where one is named like the output.
            attachments = destination;
            QDir().mkpath(destination);
            // An attachment named Ep1.mkv in the destination would be the output's own path.
            write_file(destination + "/Ep1.mkv", 100);
        } else {
            QDir().mkpath(destination);
            write_file(attachments + "/font.ttf", 100);
            // A hard link makes destination/Ep1.mkv the same file as the attachment font.ttf,
            // while the two paths differ.
            QCOMPARE(::link(QFile::encodeName(attachments + "/font.ttf").constData(),
                            QFile::encodeName(destination + "/Ep1.mkv").constData()),
                     0);
        }
        write_file(attachments + "/font.ttf", 100);
        const QByteArray source = bytes_of(videos + "/Ep1.mkv");
        const QByteArray font = bytes_of(attachments + "/font.ttf");
        RUN(open_videos(videos, 1));
        RUN(choose_attachments(attachments, false));
        MuxSettingTab *mux = prepare_queue(destination);
        QCOMPARE(mux->control_queue_button->state, QString("START"));
        // No timeout argument; the refusal appears synchronously within the click below.
        auto refused = answer_next_dialog("OK");
        mux->control_queue_button->click();
        QTRY_VERIFY_WITH_TIMEOUT(refused->answered, 15000);
        // The refusal comes under the "Invalid Path" title in every row.
        QCOMPARE(refused->title, QString("Invalid Path"));
        QVERIFY2(refused->text.contains(message), qPrintable(refused->text));
        QCOMPARE(mux->control_queue_button->state, QString("START"));
        // No worker was created, so no job ran; the next lines confirm the video and the font are
        // unchanged.
        QVERIFY(!mux->job_queue_layout->table->start_muxing_worker);
        QCOMPARE(bytes_of(videos + "/Ep1.mkv"), source);
        QCOMPARE(bytes_of(attachments + "/font.ttf"), font);
    }

    // Ep1.mkv and Ep1.mp4 would both become Ep1.mkv: refused at "Add To Queue".
    void two_videos_with_one_output_name()
    {
        const QStringList extensions = DefaultOptions::Default_Video_Extensions;
        // The guard restores the extension list on any exit, including an early return from a
        // failed QVERIFY.
        auto restore = qScopeGuard([extensions] { DefaultOptions::Default_Video_Extensions = extensions; });
        // With MP4 also counted as video, Ep1.mkv and Ep1.mp4 both yield the output name Ep1.mkv.
        DefaultOptions::Default_Video_Extensions = QStringList{"MKV", "MP4"};
        const QString videos = make_folder("clash/videos");
        copy_media("mkv", videos + "/Ep1.mkv");
        copy_media("mp4", videos + "/Ep1.mp4");
        copy_media("mkv", videos + "/Ep2.mkv");
        RUN(open_videos(videos, 3));
        RUN(set_frame_rate("25p"));
        window->tabs->setCurrentIndex(5);
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        mux->destination_path_lineEdit->setText(make_folder("clash/out"));
        auto refused = answer_next_dialog("OK");
        mux->control_queue_button->click();
        QTRY_VERIFY_WITH_TIMEOUT(refused->answered, 15000);
        QCOMPARE(refused->title, QString("Same Output Name"));
        // The clash is listed as both sources, a right arrow (U+2192), then the shared output
        // name.
        QVERIFY2(refused->text.contains(QString::fromUtf8("Ep1.mkv, Ep1.mp4 \u2192 Ep1.mkv")), qPrintable(refused->text));
        // Ep2 has no clash, so it is not named.
        QVERIFY(!refused->text.contains("Ep2"));
        // Refused at Add: the button stays on ADD and the table gets no rows.
        QCOMPARE(mux->control_queue_button->state, QString("ADD"));
        QCOMPARE(mux->job_queue_layout->table->rowCount(), 0);
        QVERIFY(G::JOB_QUEUE_EMPTY);
    }

    // Outputs already in the destination are replaced only after one question, asked
    // before the first job and again at a resume; "Cancel" changes nothing.
    void existing_outputs_are_replaced_only_when_asked()
    {
        const QString videos = make_folder("exist/videos");
        const QString destination = make_folder("exist/out");
        for (const QString name : {"Ep1.mkv", "Ep2.mkv", "Ep3.mkv"})
            copy_media("mkv", videos + "/" + name);
        // Two outputs already exist with text of their own, so the question lists exactly two
        // files.
        write_text(destination + "/Ep1.mkv", "mine");
        write_text(destination + "/Ep2.mkv", "mine too");
        RUN(open_videos(videos, 3));
        RUN(set_frame_rate("25p"));
        MuxSettingTab *mux = prepare_queue(destination);
        JobQueueTable *table = mux->job_queue_layout->table;
        WindowRecorder recorder;

        auto cancelled = answer_next_dialog("Cancel");
        mux->control_queue_button->click();
        QTRY_VERIFY_WITH_TIMEOUT(cancelled->answered, 15000);
        QCOMPARE(cancelled->title, QString("Files Already Exist"));
        // Count, sentence and names in queue order, one per line.
        QVERIFY2(cancelled->text.contains("2 files are already in the destination folder and will be replaced:\nEp1.mkv\nEp2.mkv"),
                 qPrintable(cancelled->text));
        QCOMPARE(mux->control_queue_button->state, QString("START"));
        QVERIFY(!table->start_muxing_worker);
        // After Cancel the existing file is untouched.
        QCOMPARE(bytes_of(destination + "/Ep1.mkv"), QByteArray("mine"));

        // Each job takes a second, so the pause comes while the first one runs.
        GlobalFiles::MKVMERGE_PATH = write_fake_mkvmerge(QStringLiteral("sleep 1\nexec mkvmerge \"$@\""));
        auto overwrite = answer_next_dialog("Overwrite");
        mux->control_queue_button->click();
        // Waits for the Overwrite answer and for row 0 to be running before the pause.
        QTRY_VERIFY_WITH_TIMEOUT(overwrite->answered && qobject_cast<StatusWidget *>(table->cellWidget(0, 1)), 15000);
        QCOMPARE(mux->control_queue_button->state, QString("PAUSE"));
        mux->control_queue_button->click();
        QTRY_VERIFY_WITH_TIMEOUT(mux->control_queue_button->state == QLatin1String("RESUME"), 60000);
        // Asked twice: once before the cancel and once before the overwrite.
        QCOMPARE(recorder.count("Files Already Exist"), 2);
        // Ep1 has been replaced by real media that identify can read.
        QVERIFY(identify_json(destination + "/Ep1.mkv").value("tracks").isArray());

        // A file that appeared meanwhile is asked about at the resume, and only it.
        write_text(destination + "/Ep3.mkv", "new");
        auto at_resume = answer_next_dialog("Overwrite");
        mux->control_queue_button->click();
        QTRY_VERIFY_WITH_TIMEOUT(at_resume->answered, 15000);
        // At the resume Ep2 and Ep3 are in the destination; Ep1 is done and not asked about again,
        // so the message says "2 files" without Ep1.
        QVERIFY2(at_resume->text.contains("2 files are already") && !at_resume->text.contains("Ep1.mkv"),
                 qPrintable(at_resume->text));
        RUN(wait_until_finished());
        // One more question at the resume, three in all.
        QCOMPARE(recorder.count("Files Already Exist"), 3);
        for (const QString name : {"Ep1.mkv", "Ep2.mkv", "Ep3.mkv"})
            QCOMPARE(identify_json(destination + "/" + name).value("tracks").toArray().size(), 2);
    }

    // A failed job takes away the output it began, never a file it did not touch.
    void failed_job_leaves_no_partial_output_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("kept");
        // The script reads its options file, takes the line after a line that is only "--output",
        // strips the quotes and trailing comma to get the output path, writes a few bytes there,
        // then reports an error and exits 2.
        QTest::newRow("partly written, then an error")
            << "out=$(sed -n '/^ *\"--output\",$/{n;s/^ *\"//;s/\",$//;p;}' \"${1#@}\")\n"
               "printf 'partial matroska' > \"$out\"\n"
               "printf 'Progress: 40%%\\rError: out of luck\\n'; exit 2"
            << false;
        // Fails before writing, so the user's file at the output path must still be there.
        QTest::newRow("an error before writing anything") << "printf 'Error: no luck\\n'; exit 2" << true;
    }
    void failed_job_leaves_no_partial_output()
    {
        QFETCH(QString, body);
        QFETCH(bool, kept);
        const QString videos = make_folder("partial/videos");
        const QString destination = make_folder("partial/out");
        copy_media("mkv", videos + "/Ep1.mkv");
        const QByteArray source = bytes_of(videos + "/Ep1.mkv");
        // A file of the user's own sits where the output will go.
        write_text(destination + "/Ep1.mkv", "the user's own file");
        RUN(open_videos(videos, 1));
        RUN(set_frame_rate("25p"));
        GlobalFiles::MKVMERGE_PATH = write_fake_mkvmerge(body);
        // "Overwrite" answers the question about files already in the destination.
        queue_and_start(destination, "Overwrite");
        RUN(wait_until_finished());
        JobQueueTable *table = window->tabs->mux_setting_tab->job_queue_layout->table;
        QVERIFY(qobject_cast<ErrorCell *>(table->cellWidget(0, 1)));
        // A job that wrote to the output takes it away; one that never wrote leaves the user's
        // file alone.
        if (kept)
            QCOMPARE(bytes_of(destination + "/Ep1.mkv"), QByteArray("the user's own file"));
        else
            QVERIFY(!QFile::exists(destination + "/Ep1.mkv"));
        QCOMPARE(bytes_of(videos + "/Ep1.mkv"), source);
    }

    void no_setting_selected()
    {
        const QString videos = make_folder("nosetting/videos");
        const QString destination = make_folder("nosetting/out");
        copy_media("mkv", videos + "/Ep1.mkv");
        RUN(open_videos(videos, 1));
        MuxSettingTab *mux = prepare_queue(destination);
        QFile::remove(GlobalFiles::MuxingLogFilePath); // an earlier queue of the same second
        auto info = answer_next_dialog("OK");
        mux->control_queue_button->click();
        // No QTRY: the information box shows and is answered during the click.
        QVERIFY(info->answered);
        QCOMPARE(info->title, QString("No Setting Selected"));
        QCOMPARE(info->text, QString("You haven't select any setting to apply"));
        QCOMPARE(mux->control_queue_button->state, QString("START"));
        QVERIFY(mux->control_queue_button->isEnabled());
        // No log file is created when nothing is selected.
        QVERIFY(!QFile::exists(GlobalFiles::MuxingLogFilePath));
        QVERIFY(!mux->job_queue_layout->table->start_muxing_worker);
        // And the destination stays empty.
        QCOMPARE(QDir(destination).entryList(QDir::Files), QStringList{});
    }

    void destination_check_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // Blank text counts as no destination.
        QTest::newRow("empty") << "empty" << "Invalid Path" << "Enter a valid destination path";
        QTest::newRow("the videos' folder") << "source" << "Invalid Path"
                                            << "Some Source and destination videos are in the same folder";
        QTest::newRow("the videos' folder with a trailing slash")
            << "source/" << "Invalid Path" << "Some Source and destination videos are in the same folder";
        QTest::newRow("under a file") << "under a file" << "Invalid Path" << "isn't a valid path!";
        QTest::newRow("not writable") << "not writable" << "Permission Denied"
                                      << "Quendle lacks write permissions on Destination folder";
        // An empty title means the destination is accepted and the run must succeed.
        QTest::newRow("not there yet") << "new" << "" << "";
        QTest::newRow("a folder whose name ends in a blank") << "ends in a blank" << "" << "";
        QTest::newRow("blanks typed around a folder") << "blanks around" << "" << "";
        QTest::newRow("chosen folder whose name ends in a blank") << "chosen" << "" << "";
    }
    void destination_check()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, message);
        const QString videos = make_folder("dest/videos");
        const QString base = make_folder("dest/base");
        copy_media("mkv", videos + "/Ep1.mkv");
        QString destination;
        // Only blanks, which trimmed give an empty path.
        if (kind == QLatin1String("empty"))
            destination = QStringLiteral("   ");
        else if (kind.startsWith(QLatin1String("source")))
            destination = videos + kind.mid(6);
        else if (kind == QLatin1String("under a file"))
            destination = write_file(base + "/a_file") + "/sub";
        else if (kind == QLatin1String("new"))
            destination = base + "/new/deeper";
        else if (kind == QLatin1String("ends in a blank") || kind == QLatin1String("chosen"))
            destination = make_folder("dest/base/out ");
        else if (kind == QLatin1String("blanks around"))
            destination = make_folder("dest/base/out");
        else {
            destination = base + "/locked";
            QDir().mkpath(destination);
            // Read and enter permissions for everyone, no write.
            QFile::setPermissions(destination, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther);
            QFile probe(destination + "/probe");
            // Write permission checks do not stop root, so the probe succeeding means root; then
            // /proc is used instead.
            if (probe.open(QIODevice::WriteOnly)) {
                // Running as root: a folder of the kernel's takes no files, even from root.
                probe.remove();
                destination = QStringLiteral("/proc");
                QFile proc_probe(destination + "/quendle_probe");
                // If even /proc takes a file, no folder here can show the refusal, and the row is
                // skipped.
                if (proc_probe.open(QIODevice::WriteOnly))
                    QSKIP("no folder here refuses a write");
            }
        }
        RUN(open_videos(videos, 1));
        RUN(set_frame_rate("25p"));
        if (kind == QLatin1String("chosen")) {
            window->tabs->setCurrentIndex(5);
            // The chooser returns the folder with a trailing slash; the button must show it
            // without the slash but keep the blank at the end of the name.
            FolderChooser::set_handler([&](QWidget *, const QString &, const QString &) { return destination + "/"; });
            window->tabs->mux_setting_tab->destination_path_button->click();
            // The handler is cleared so later tests get the real chooser.
            FolderChooser::set_handler({});
            QCOMPARE(window->tabs->mux_setting_tab->destination_path_lineEdit->text(), destination);
            QCOMPARE(G::DESTINATION_FOLDER_PATH, destination);
        }
        if (title.isEmpty()) {
            const QString typed = kind == QLatin1String("blanks around") ? "  " + destination + " " : destination;
            queue_and_start(typed, QString());
            RUN(wait_until_finished());
            // Success is judged by a non-empty output in the folder as given.
            QVERIFY(QFileInfo(destination + "/Ep1.mkv").size() > 0);
            QCOMPARE(G::DESTINATION_FOLDER_PATH, destination);
            return;
        }
        MuxSettingTab *mux = prepare_queue(destination);
        QFile::remove(GlobalFiles::MuxingLogFilePath); // an earlier queue of the same second
        auto refused = answer_next_dialog("OK");
        mux->control_queue_button->click();
        QVERIFY(refused->answered);
        QCOMPARE(refused->title, title);
        QVERIFY2(refused->text.endsWith(message), qPrintable(refused->text));
        // Under a file the whole text is the path, a newline and the message.
        if (kind == QLatin1String("under a file"))
            QCOMPARE(refused->text, destination + "\n" + message);
        // Nothing started, and the line edit shows the last destination that passed (none).
        QCOMPARE(mux->control_queue_button->state, QString("START"));
        QVERIFY(mux->control_queue_button->isEnabled());
        // The line edit holds the last destination that passed, none here.
        QCOMPARE(mux->destination_path_lineEdit->text(), QString());
        QVERIFY(G::DESTINATION_FOLDER_PATH.isEmpty());
        QVERIFY(!QFile::exists(GlobalFiles::MuxingLogFilePath));
        QVERIFY(!mux->job_queue_layout->table->start_muxing_worker);
    }

    void tool_that_cannot_run_fails_its_job_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("line");
        // A missing mkvmerge shows up while building the options file, and the message gives the
        // path that was looked for.
        QTest::newRow("mkvmerge missing")
            << "mkvmerge"
            << "Error: the options file could not be built: mkvmerge could not be started (looked for it at "
               + QDir::tempPath() + "/no-such-mkvmerge): ";
        // A missing mkvpropedit shows up only on the in-place path.
        QTest::newRow("mkvpropedit missing")
            << "mkvpropedit"
            << "Error: mkvpropedit could not be started (looked for it at " + QDir::tempPath() + "/no-such-mkvpropedit): ";
    }
    void tool_that_cannot_run_fails_its_job()
    {
        QFETCH(QString, missing);
        QFETCH(QString, line);
        const QString videos = make_folder("notool/videos");
        const QString chapters = make_folder("notool/chapters");
        const QString destination = make_folder("notool/out");
        for (const QString name : {"Ep1.mkv", "Ep2.mkv"})
            copy_media("mkv", videos + "/" + name);
        const QByteArray source = bytes_of(videos + "/Ep1.mkv");
        RUN(open_videos(videos, 2));
        QSharedPointer<DialogAnswer> asked;
        if (missing == QLatin1String("mkvmerge")) {
            RUN(set_frame_rate("25p"));
            prepare_queue(destination);
            // Set after the queue is filled, so only the run meets the missing path.
            GlobalFiles::MKVMERGE_PATH = QDir::tempPath() + "/no-such-mkvmerge";
        } else {
            write_text(chapters + "/c1.xml", valid_chapters);
            // Chapters alone lead to the question, and "Fast Muxing" sends the jobs to
            // mkvpropedit.
            RUN(choose_chapters(chapters, 1));
            prepare_queue(destination);
            GlobalFiles::MKVPROPEDIT_PATH = QDir::tempPath() + "/no-such-mkvpropedit";
            asked = answer_next_dialog("Fast Muxing", 30000);
        }
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        mux->control_queue_button->click();
        RUN(wait_until_finished());
        if (asked)
            QVERIFY(asked->answered);
        JobQueueTable *table = mux->job_queue_layout->table;
        // Both jobs failed, so none counts as completed.
        QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 0/2"));
        for (int row : {0, 1}) {
            QVERIFY(qobject_cast<ErrorCell *>(table->cellWidget(row, 1)));
            QVERIFY2(table->data->at(row).muxing_message.startsWith(line), qPrintable(table->data->at(row).muxing_message));
        }
        QCOMPARE(bytes_of(videos + "/Ep1.mkv"), source);
        // The row's message also reaches the muxing log.
        QVERIFY(QString::fromUtf8(bytes_of(GlobalFiles::MuxingLogFilePath)).contains(table->data->at(0).muxing_message));

        // The error cell tells the line on a double click.
        QWidget *cell = table->cellWidget(0, 1);
        auto shown = answer_next_dialog("OK");
        // A single click first selects the cell; the double click then asks for the message box.
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        QTest::mouseDClick(cell, Qt::LeftButton, {}, cell->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(shown->answered, 15000);
        QCOMPARE(shown->title, QString("Muxing Error"));
        // The box text has the row's message directly followed by the hint about the log file.
        QVERIFY2(shown->text.contains(table->data->at(0).muxing_message + "you can review log file for more details"),
                 qPrintable(shown->text));
    }

    void cancel_at_the_question()
    {
        const QString videos = make_folder("cancel/videos");
        const QString attachments = make_folder("cancel/attachments");
        const QString destination = make_folder("cancel/out");
        for (const QString name : {"Ep1.mkv", "Ep2.mkv"})
            copy_media("mkv", videos + "/" + name);
        write_file(attachments + "/notes.txt", 100);
        const QByteArray source = bytes_of(videos + "/Ep1.mkv");
        RUN(open_videos(videos, 2));
        RUN(choose_attachments(attachments, false));
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        JobQueueTable *table = mux->job_queue_layout->table;
        // Cancel at the first question of the run.
        auto cancelled = queue_and_start(destination, "Cancel");
        QTRY_VERIFY_WITH_TIMEOUT(cancelled->answered, 30000);
        // Back to START and enabled: the queue still holds its jobs, unlike the disabled START of
        // a finished run.
        QTRY_VERIFY_WITH_TIMEOUT(mux->control_queue_button->state == QLatin1String("START") &&
                                     mux->control_queue_button->isEnabled(),
                                 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!table->start_muxing_thread, 20000);
        QVERIFY(mux->clear_job_queue_button->isEnabled());
        // The destination is editable again, since nothing ran.
        QVERIFY(mux->destination_path_lineEdit->isEnabled());
        // Audio keeping stays disabled, as no audio setting applies to these videos.
        QVERIFY(!mux->only_keep_those_audios_checkBox->isEnabled());
        QVERIFY(!G::JOB_QUEUE_EMPTY);
        // Each row is as before the start: no status or size cell, progress 0, not done.
        for (int row : {0, 1}) {
            QVERIFY(!table->cellWidget(row, 1));
            QVERIFY(!table->cellWidget(row, 7));
            QCOMPARE(qobject_cast<QProgressBar *>(table->cellWidget(row, 6))->value(), 0);
            QVERIFY(!table->data->at(row).done);
        }
        QCOMPARE(QDir(destination).entryList(QDir::Files), QStringList{});
        QCOMPARE(bytes_of(videos + "/Ep1.mkv"), source);

        // Ready to start again: the question comes again.
        auto usual = answer_next_dialog("Usual Muxing", 30000);
        mux->control_queue_button->click();
        RUN(wait_until_finished());
        QVERIFY(usual->answered);
        QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 2/2"));
    }

    // Two jobs at once against one at a time, for the same four videos: the same
    // options files and outputs, never more than two tools running, each job's
    // section of the muxing log whole, and the counters right.
    void two_jobs_at_once_match_one_at_a_time()
    {
        // QSKIP when most_jobs_at_once reports fewer than two.
        if (most_jobs_at_once() < 2)
            QSKIP("one processor core here");
        const QString videos = make_folder("two/videos");
        const QString top = QFileInfo(videos).absolutePath();
        const QString attachments = make_folder("two/attachments");
        const QStringList names{"Ep1.mkv", "Ep2.mkv", "Ep3.mkv", "Ep4.mkv"};
        for (const QString &name : names)
            copy_media("mkv", videos + "/" + name);
        write_file(attachments + "/notes.txt", 100);
        // For each jobs-at-once value, maps a video to the text of the options file its job used.
        QMap<int, QMap<QString, QByteArray>> options_of; // jobs at once -> video -> its options file
        for (int jobs : {1, 2}) {
            const QString destination = make_folder(QStringLiteral("two/out%1").arg(jobs));
            const QString seen = make_folder(QStringLiteral("two/seen%1").arg(jobs));
            // Keeps each options file it is given and counts the tools running beside it.
            GlobalFiles::MKVMERGE_PATH = write_fake_mkvmerge(
                QStringLiteral("o=\"${1#@}\"; cp \"$o\" \"%1/$(basename \"$o\").$$\"; touch \"%1/running.$$\"\n"
                               "sleep 1; ls \"%1\" | grep -c '^running' >> \"%1/../overlap%2\"; rm \"%1/running.$$\"\n"
                               "exec mkvmerge \"$@\"")
                    .arg(seen)
                    .arg(jobs));
            // Deletes the window of the first pass; in the first pass `window` is null and delete
            // does nothing.
            delete window;
            RUN(open_videos(videos, 4));
            RUN(choose_attachments(attachments, false));
            MuxSettingTab *mux = prepare_queue(destination);
            mux->jobs_at_once_spinBox->setValue(jobs);
            // The spin box writes through to the global setting.
            QCOMPARE(G::MUX_SETTING_JOBS_AT_ONCE, jobs);
            auto usual = answer_next_dialog("Usual Muxing", 30000);
            WindowRecorder recorder;
            mux->control_queue_button->click();
            RUN(wait_until_finished());
            QVERIFY(usual->answered);
            // Even with two jobs at once the question comes once for the run.
            QCOMPARE(recorder.count(question_title), 1); // asked once, before the first job
            JobQueueTable *table = mux->job_queue_layout->table;
            QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 4/4"));
            QCOMPARE(mux->job_queue_layout->total_progress_bar->value(), 100);
            for (int row = 0; row < 4; ++row) {
                QVERIFY(qobject_cast<OkCell *>(table->cellWidget(row, 1)));
                // The progress column is found by name through column_ids, not a fixed number.
                auto *bar = qobject_cast<QProgressBar *>(table->cellWidget(row, table->column_ids["Progress"]));
                QVERIFY(bar && bar->value() == 100);
            }
            RUN(check_log_sections(GlobalFiles::MuxingLogFilePath, names));
            // One number per job: how many tools were running when it counted.
            QStringList overlaps = QString::fromUtf8(bytes_of(top + QStringLiteral("/overlap%1").arg(jobs)))
                                       .split('\n', Qt::SkipEmptyParts);
            std::sort(overlaps.begin(), overlaps.end());
            QCOMPARE(overlaps.size(), 4);
            // Sorted, the largest count must be exactly the jobs-at-once value: for 2, both slots
            // were used and never a third.
            QCOMPARE(overlaps.last(), QString::number(jobs)); // as many tools as asked for, never more
            // One options file per running job: the first slot keeps the usual name.
            QSet<QString> files_used;
            // Copies are named after the options file plus ".<pid>"; completeBaseName drops only
            // that last suffix, giving for example "MkvmergeJob.json".
            for (const QFileInfo &copy : QDir(seen).entryInfoList({"*.json.*"}, QDir::Files)) {
                files_used << copy.completeBaseName();
                QString text = QString::fromUtf8(bytes_of(copy.filePath()));
                // The destination differs between passes, so it is replaced to make the two passes
                // comparable.
                text.replace(destination, "DESTINATION");
                QString video;
                for (const QString &name : names)
                    if (text.contains(videos + "/" + name))
                        video = name;
                // Each video appears in exactly one options file.
                QVERIFY2(!video.isEmpty() && !options_of[jobs].contains(video), qPrintable(text));
                QVERIFY2(text.contains("DESTINATION/" + video), qPrintable(text));
                options_of[jobs][video] = text.toUtf8();
            }
            QCOMPARE(options_of[jobs].size(), 4);
            // One job at a time uses MkvmergeJob.json only; a second slot adds MkvmergeJob-2.json.
            QSet<QString> expected{"MkvmergeJob.json"};
            if (jobs == 2)
                expected << "MkvmergeJob-2.json";
            QCOMPARE(files_used, expected);
        }
        // The options files are the same text whether jobs ran one or two at once.
        QCOMPARE(options_of[2], options_of[1]);
        for (const QString &name : names) {
            const QString one = top + "/out1/" + name;
            const QString two = top + "/out2/" + name;
            QCOMPARE(audio_tracks(two), audio_tracks(one));
            QCOMPARE(attachment_names(two), QStringList{"notes.txt"});
            QCOMPARE(identify_json(two).value("tracks").toArray().size(), identify_json(one).value("tracks").toArray().size());
        }
    }

    // Pause with two tools running: both finish, nothing new starts, and the run resumes.
    void pause_with_two_jobs_running()
    {
        if (most_jobs_at_once() < 2)
            QSKIP("one processor core here");
        const QString videos = make_folder("pause2/videos");
        const QString destination = make_folder("pause2/out");
        const QStringList names{"Ep1.mkv", "Ep2.mkv", "Ep3.mkv", "Ep4.mkv"};
        for (const QString &name : names)
            copy_media("mkv", videos + "/" + name);
        RUN(open_videos(videos, 4));
        RUN(set_frame_rate("25p"));
        MuxSettingTab *mux = prepare_queue(destination);
        JobQueueTable *table = mux->job_queue_layout->table;
        mux->jobs_at_once_spinBox->setValue(2);
        // Two seconds per job leaves time to pause while both run.
        GlobalFiles::MKVMERGE_PATH = write_fake_mkvmerge(QStringLiteral("sleep 2\nexec mkvmerge \"$@\""));
        mux->control_queue_button->click();
        // Both slots are busy before the pause is clicked.
        QTRY_COMPARE_WITH_TIMEOUT(running_rows(table), 2, 30000);
        mux->control_queue_button->click();
        QCOMPARE(mux->control_queue_button->state, QString("PAUSING"));
        QCOMPARE(mux->control_queue_button->text(), QString(" Waiting Current Job"));
        QTRY_VERIFY_WITH_TIMEOUT(mux->control_queue_button->state == QLatin1String("RESUME"), 60000);
        // At RESUME both tools have ended and none is running.
        QVERIFY(descendant_process_ids().isEmpty());
        QVERIFY(!G::MUXING_ON);
        QVERIFY(qobject_cast<OkCell *>(table->cellWidget(0, 1)));
        QVERIFY(qobject_cast<OkCell *>(table->cellWidget(1, 1)));
        // Rows 2 and 3 never started.
        QVERIFY(!table->cellWidget(2, 1));
        QVERIFY(!table->cellWidget(3, 1));
        QVERIFY(!QFile::exists(destination + "/Ep3.mkv"));
        QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 2/4"));
        // Two of four jobs: 50.
        QCOMPARE(mux->job_queue_layout->total_progress_bar->value(), 50);

        GlobalFiles::MKVMERGE_PATH = real_mkvmerge;
        mux->control_queue_button->click();
        RUN(wait_until_finished());
        QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 4/4"));
        RUN(check_log_sections(GlobalFiles::MuxingLogFilePath, names));
        for (const QString &name : names)
            QVERIFY(identify_json(destination + "/" + name).value("container").toObject().value("recognized").toBool());
    }

    // The second of two running jobs fails while the first still runs.
    void one_of_two_running_jobs_fails_data()
    {
        QTest::addColumn<bool>("abort_on_errors");
        QTest::newRow("going on") << false;
        QTest::newRow("abort on errors") << true;
    }
    void one_of_two_running_jobs_fails()
    {
        QFETCH(bool, abort_on_errors);
        if (most_jobs_at_once() < 2)
            QSKIP("one processor core here");
        const QString videos = make_folder("fail2/videos");
        const QString chapters = make_folder("fail2/chapters");
        const QString destination = make_folder("fail2/out");
        const QStringList names{"Ep1.mkv", "Ep2.mkv", "Ep3.mkv", "Ep4.mkv"};
        for (const QString &name : names)
            copy_media("mkv", videos + "/" + name);
        for (const QString name : {"c1.xml", "c3.xml", "c4.xml"})
            write_text(chapters + "/" + name, valid_chapters);
        // Only the second chapter file is broken.
        write_text(chapters + "/c2.xml", "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry>\n");
        RUN(open_videos(videos, 4));
        RUN(choose_chapters(chapters, 4));
        MuxSettingTab *mux = prepare_queue(destination);
        JobQueueTable *table = mux->job_queue_layout->table;
        mux->jobs_at_once_spinBox->setValue(2);
        if (abort_on_errors)
            mux->abort_on_errors_checkBox->click();
        // Every job but the broken one takes a while, so it fails beside a running one.
        GlobalFiles::MKVMERGE_PATH = write_fake_mkvmerge(
            QStringLiteral("grep -q c2.xml \"${1#@}\" || sleep 2\nexec mkvmerge \"$@\""));
        auto usual = answer_next_dialog("Usual Muxing", 30000);
        mux->control_queue_button->click();
        // With abort on errors the run ends paused with RESUME enabled; without it, it runs on to
        // a disabled START. Comparing isEnabled() with the flag covers both.
        QTRY_VERIFY_WITH_TIMEOUT(mux->control_queue_button->state == QLatin1String(abort_on_errors ? "RESUME" : "START") &&
                                     mux->control_queue_button->isEnabled() == abort_on_errors,
                                 60000);
        QVERIFY(usual->answered);
        QVERIFY(descendant_process_ids().isEmpty());
        // The job running beside the failed one was allowed to finish.
        QVERIFY(qobject_cast<OkCell *>(table->cellWidget(0, 1))); // the one running beside it finished
        QVERIFY(qobject_cast<ErrorCell *>(table->cellWidget(1, 1)));
        QVERIFY(table->data->at(1).muxing_message.startsWith("Error: The XML chapter file "));
        QVERIFY(!QFile::exists(destination + "/Ep2.mkv"));
        if (abort_on_errors) {
            QVERIFY(!table->cellWidget(2, 1)); // nothing new started after the failure
            QVERIFY(!table->cellWidget(3, 1));
            QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 1/4"));
            // The log holds whole sections for Ep1 and Ep2 only.
            RUN(check_log_sections(GlobalFiles::MuxingLogFilePath, names.mid(0, 2)));
        } else {
            QVERIFY(qobject_cast<OkCell *>(table->cellWidget(2, 1)));
            QVERIFY(qobject_cast<OkCell *>(table->cellWidget(3, 1)));
            // Three of four: all but the broken one.
            QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 3/4"));
            RUN(check_log_sections(GlobalFiles::MuxingLogFilePath, names));
        }
    }

    // The coming videos are identified while the tools run, as many ahead as jobs
    // run at once, and each video once only.
    void coming_videos_are_identified_while_jobs_run_data()
    {
        QTest::addColumn<int>("jobs_at_once");
        QTest::newRow("one job at a time") << 1;
        QTest::newRow("two jobs at once") << 2;
    }
    void coming_videos_are_identified_while_jobs_run()
    {
        QFETCH(int, jobs_at_once);
        if (jobs_at_once > most_jobs_at_once())
            QSKIP("fewer processor cores here");
        const QString videos = make_folder("ahead/videos");
        const QString destination = make_folder("ahead/out");
        // The events file sits beside the destination folder and is removed first, since the
        // script only appends.
        const QString events = QFileInfo(destination).absolutePath() + "/events";
        QFile::remove(events);
        const QStringList names{"Ep1", "Ep2", "Ep3", "Ep4"};
        for (const QString &name : names)
            copy_media("mkv", videos + "/" + name + ".mkv");
        RUN(open_videos(videos, names.size()));
        RUN(set_frame_rate("25p"));
        const QString fake = QDir::tempPath() + QStringLiteral("/ahead_mkvmerge");
        // Muxing calls log "start", sleep a second, run the real tool, log "end" and keep its exit
        // status. Other calls are taken as identifications of the file in $2 and log "identify"
        // and "identified" around a 0.3-second sleep.
        write_text(fake, QStringLiteral("#!/bin/sh\n"
                                        "case \"$1\" in\n"
                                        "@*) v=$(grep -o 'Ep[0-9]' \"${1#@}\" | head -n 1); echo \"start $v\" >> '%1'\n"
                                        "    sleep 1; mkvmerge \"$@\"; s=$?; echo \"end $v\" >> '%1'; exit $s ;;\n"
                                        "esac\n"
                                        "v=$(basename \"$2\" .mkv); echo \"identify $v\" >> '%1'\n"
                                        "sleep 0.3; mkvmerge \"$@\"; s=$?; echo \"identified $v\" >> '%1'; exit $s\n")
                             .arg(events)
                             .toUtf8());
        // Execute permission so the script can be started as the tool.
        QFile(fake).setPermissions(QFile(fake).permissions() | QFileDevice::ExeOwner);
        MuxSettingTab *mux = prepare_queue(destination);
        mux->jobs_at_once_spinBox->setValue(jobs_at_once);
        // Set only after the queue is filled, so just the identifications made during the run are
        // recorded.
        GlobalFiles::MKVMERGE_PATH = fake;
        mux->control_queue_button->click();
        RUN(wait_until_finished());
        QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 4/4"));
        const QStringList seen = QString::fromUtf8(bytes_of(events)).split('\n', Qt::SkipEmptyParts);
        QStringList starts;
        for (const QString &event : seen)
            if (event.startsWith("start"))
                starts << event;
        // Two tools started a moment apart may write their lines in either order.
        std::sort(starts.begin(), starts.end());
        QCOMPARE(starts, QStringList({"start Ep1", "start Ep2", "start Ep3", "start Ep4"}));
        // The run identifies before it starts any tool.
        QVERIFY(seen.first().startsWith("identify "));
        for (const QString &name : names) {
            // Each video is identified exactly once during the run, and before its own tool
            // starts.
            QCOMPARE(seen.count("identify " + name), 1);
            QVERIFY2(seen.indexOf("identified " + name) < seen.indexOf("start " + name), qPrintable(seen.join(", ")));
        }
        // Ahead: a video is identified before the tool of the job as many places back has ended.
        for (int k = jobs_at_once; k < names.size(); ++k)
            QVERIFY2(seen.indexOf("identify " + names.at(k)) < seen.indexOf("end " + names.at(k - jobs_at_once)),
                     qPrintable(seen.join(", ")));
        // The first videos are identified together.
        for (int k = 1; k < jobs_at_once; ++k)
            QVERIFY2(seen.indexOf("identify " + names.at(k)) < seen.indexOf("identified " + names.first()),
                     qPrintable(seen.join(", ")));
        // One at a time the tools run strictly in turn, each ending before the next starts.
        if (jobs_at_once == 1) {
            QStringList tools;
            for (const QString &event : seen)
                if (!event.startsWith("identif"))
                    tools << event;
            QCOMPARE(tools, QStringList({"start Ep1", "end Ep1", "start Ep2", "end Ep2", "start Ep3", "end Ep3",
                                         "start Ep4", "end Ep4"}));
        }
        for (const QString &name : names)
            QCOMPARE(identify_json(destination + "/" + name + ".mkv").value("tracks").toArray().size(), 2);
    }

    void closing_during_a_job_asks_and_stops_the_tool_data()
    {
        QTest::addColumn<int>("jobs_at_once");
        QTest::newRow("one job at a time") << 1;
        QTest::newRow("two jobs at once") << 2;
    }
    void closing_during_a_job_asks_and_stops_the_tool()
    {
        QFETCH(int, jobs_at_once);
        if (jobs_at_once > most_jobs_at_once())
            QSKIP("fewer processor cores here");
        const QString videos = make_folder("close/videos");
        const QString destination = make_folder("close/out");
        for (const QString name : {"Ep1.mkv", "Ep2.mkv", "Ep3.mkv"})
            copy_media("mkv", videos + "/" + name);
        RUN(open_videos(videos, 3));
        RUN(set_frame_rate("25p"));
        MuxSettingTab *mux = prepare_queue(destination);
        mux->jobs_at_once_spinBox->setValue(jobs_at_once);
        // A 60-second sleep keeps the jobs running while the window is closed.
        GlobalFiles::MKVMERGE_PATH = write_fake_mkvmerge(QStringLiteral("sleep 60\nexit 0"));
        mux->control_queue_button->click();
        // Each stand-in tool is a shell and its sleep.
        QTRY_VERIFY_WITH_TIMEOUT(G::MUXING_ON && descendant_process_ids().size() >= 2 * jobs_at_once, 30000);
        // As many rows running as job slots.
        QTRY_COMPARE_WITH_TIMEOUT(running_rows(mux->job_queue_layout->table), jobs_at_once, 30000);

        // Cancel at the exit question keeps the window open and the run going.
        auto stay = answer_next_dialog("Cancel");
        window->close();
        QVERIFY(stay->answered);
        QCOMPARE(stay->title, QString("Confirm Exit"));
        QVERIFY(window && window->isVisible());
        QVERIFY(G::MUXING_ON);

        // "Stop Muxing" closes the window and stops the run.
        auto stop = answer_next_dialog("Stop Muxing");
        window->close();
        QVERIFY(stop->answered);
        QCOMPARE(stop->title, QString("Confirm Exit"));
        // The QPointer turns null once the window is deleted after the close.
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 20000);
        // Stopped by the close itself: no tool left, and no further job started.
        QVERIFY(descendant_process_ids().isEmpty());
        QVERIFY(!G::MUXING_ON);
        // After 300 ms there is still no process, so no queued job was started after the stop.
        QTest::qWait(300);
        QVERIFY(descendant_process_ids().isEmpty());
    }

private:
    // Rows whose job is running.
    static int running_rows(JobQueueTable *table)
    {
        // A StatusWidget in column 1 marks a running job; finished rows hold an OkCell or
        // ErrorCell, not counted here.
        int running = 0;
        for (int row = 0; row < table->rowCount(); ++row)
            running += qobject_cast<StatusWidget *>(table->cellWidget(row, 1)) ? 1 : 0;
        return running;
    }

    // The muxing log is one whole section per job (header, the tool's output,
    // footer), never two interleaved; each section names its own video only.
    static void check_log_sections(const QString &log_path, const QStringList &names)
    {
        const QString log = QString::fromUtf8(bytes_of(log_path));
        // \G anchors each match at `at`, so sections must follow one another with nothing between;
        // \1 requires the footer to name the same video as the header.
        const QRegularExpression section(
            "\\G\\n\\[[-0-9: ]+\\] Start Muxing: \\*{9} (\\S+) \\*{9}\\n\\n(.*?)\\n\\[[-0-9: ]+\\] Finish Muxing: "
            "\\*{9} \\1 \\*{9}\\n",
            QRegularExpression::DotMatchesEverythingOption);
        QStringList seen;
        int at = 0;
        // Walks the log section by section; a failed QVERIFY2 returns from this helper with the
        // unmatched rest printed.
        while (at < log.size()) {
            const QRegularExpressionMatch match = section.match(log, at);
            QVERIFY2(match.hasMatch(), qPrintable(log.mid(at)));
            const QString body = match.captured(2);
            // A header or footer inside a body would mean two jobs' output interleaved.
            QVERIFY2(!body.contains("Start Muxing") && !body.contains("Finish Muxing"), qPrintable(body));
            for (const QString &name : names)
                if (name != match.captured(1))
                    QVERIFY2(!body.contains("/" + name), qPrintable(body));
            seen << match.captured(1);
            at = match.capturedEnd();
        }
        // Sorted so completion order does not matter; `names` must be given in sorted order for
        // the comparison.
        std::sort(seen.begin(), seen.end());
        QCOMPARE(seen, names);
    }

    void open_videos(const QString &folder, int count)
    {
        // A new window each call; a caller opening twice deletes the old one first, as
        // two_jobs_at_once_match_one_at_a_time does.
        window = new MainWindow;
        paste_path(window->tabs->video_tab->video_source_lineEdit, folder);
        // Waits until the video list holds exactly `count` files.
        QTRY_COMPARE_WITH_TIMEOUT(G::VIDEO_FILES_LIST.size(), count, 30000);
    }

    void choose_attachments(const QString &folder, bool discard_old)
    {
        AttachmentSelectionSetting *tab = window->tabs->attachment_tab;
        // Tab 4 holds the attachment settings; its group is enabled before the folder is pasted.
        window->tabs->setCurrentIndex(4);
        tab->attachment_options->setChecked(true);
        paste_path(tab->attachment_source_lineEdit, folder);
        // Waits until at least one attachment has been found.
        QTRY_VERIFY_WITH_TIMEOUT(!G::ATTACHMENT_FILES_LIST.isEmpty(), 20000);
        if (discard_old)
            tab->discard_old_attachments_checkBox->click();
    }

    void choose_chapters(const QString &folder, int count)
    {
        ChapterSelectionSetting *tab = window->tabs->chapter_tab;
        // Tab 3 holds the chapter settings.
        window->tabs->setCurrentIndex(3);
        tab->chapter_main_groupBox->setChecked(true);
        paste_path(tab->files->source_lineEdit, folder);
        // Waits until the chapter list holds exactly `count` files.
        QTRY_COMPARE_WITH_TIMEOUT(G::CHAPTER_FILES_LIST.size(), count, 20000);
    }

    void set_frame_rate(const QString &rate)
    {
        VideoDefaultDurationFPSComboBox *combo = window->tabs->video_tab->video_default_duration_fps_comboBox;
        // findText gives -1 for an unknown rate, which clears the selection; the next line would
        // then fail.
        combo->setCurrentIndex(combo->findText(rate));
        QCOMPARE(G::VIDEO_DEFAULT_DURATION_FPS, rate);
    }

    // On the Mux Setting tab: types the destination and adds the ticked videos to the queue.
    MuxSettingTab *prepare_queue(const QString &destination)
    {
        // The mux setting tab is index 5.
        window->tabs->setCurrentIndex(5);
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        mux->destination_path_lineEdit->setText(destination);
        // The first click adds the videos to the queue; a filled queue leaves the button on START.
        mux->control_queue_button->click();
        if (mux->control_queue_button->state != QLatin1String("START"))
            qWarning("the queue did not fill");
        return mux;
    }

    // Queues, answers the in-place question with `answer` (if given) and starts the run.
    QSharedPointer<DialogAnswer> queue_and_start(const QString &destination, const QString &answer)
    {
        MuxSettingTab *mux = prepare_queue(destination);
        QSharedPointer<DialogAnswer> answered;
        // The answer is registered before the click, because the question comes during the click
        // handling.
        if (!answer.isEmpty())
            answered = answer_next_dialog(answer, 30000);
        else
            answered = QSharedPointer<DialogAnswer>::create();
        mux->control_queue_button->click();
        return answered;
    }

    void wait_until_finished()
    {
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        // A finished run shows START disabled, since no job is left; START enabled means jobs
        // remain, as after a cancel.
        QTRY_VERIFY_WITH_TIMEOUT(mux->control_queue_button->state == QLatin1String("START") &&
                                     !mux->control_queue_button->isEnabled(),
                                 60000);
    }

    // QPointer so a close that deletes the window leaves null here instead of a dangling pointer.
    QPointer<MainWindow> window;
    // Real tool paths saved by initTestCase and restored in cleanup.
    QString real_mkvmerge;
    QString real_mkvpropedit;
};

// Creates the application and runs the slots of TestMuxRun in order.
QTEST_MAIN(TestMuxRun)
#include "test_mux_run.moc"
