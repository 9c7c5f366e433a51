/*
 * Each test builds its own MainWindow. init resets the global settings, and cleanup deletes the
 * window and clears the file chooser handler, so no state carries from one test to the next.
 * engine_fields flattens the global settings and the jobs from build_jobs into lines, so two
 * states can be compared line by line and their differences printed. round_trip compares a window
 * set up by hand, a fresh window and a busy window after opening the file, and then the
 * command-line apply_batch. The other tests cover refused files, refused saves, partly applicable
 * rules, the batch buttons while a queue is prepared, and in-place muxing choices.
 */
#include "TestSupport.h"
#include "TrackSourceTestTools.h"
#include "MainWindow.h"
#include "Engine/BatchFile.h"
#include "Engine/BatchState.h"
#include "Engine/JobBuilder.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/AttachmentTab/AttachmentSelectionSetting.h"
#include "Tabs/AttachmentTab/Widgets/AttachmentSourceWidgets.h"
#include "Tabs/AttachmentTab/Widgets/AttachmentTable.h"
#include "Tabs/AttachmentTab/Widgets/DiscardOldAttachmentsCheckBox.h"
#include "Tabs/BatchButtons.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/MuxSetting/Widgets/ControlQueueButton.h"
#include "Tabs/MuxSetting/Widgets/JobQueueLayout.h"
#include "Tabs/MuxSetting/Widgets/QueueWidgets.h"
#include "Tabs/MuxSetting/Widgets/MakeThisTrackDefaultCheckBox.h"
#include "Tabs/MuxSetting/Widgets/MakeThisTrackDefaultComboBox.h"
#include "Tabs/MuxSetting/Widgets/OnlyKeepThoseTracksCheckBox.h"
#include "Tabs/MuxSetting/Widgets/TracksCheckableComboBox.h"
#include "Tabs/TabsManager.h"
#include "Tabs/TrackSource/TrackOptionWidgets.h"
#include "Tabs/TrackSource/TrackSelectionSetting.h"
#include "Tabs/VideoTab/VideoSelectionSetting.h"
#include "Tabs/VideoTab/Widgets/VideoDefaultDurationFPSComboBox.h"
#include "Tabs/VideoTab/Widgets/VideoSourceWidgets.h"
#include "Tabs/VideoTab/Widgets/VideoTable.h"
#include "Tabs/WindowBatch.h"
#include "Widgets/FileChooser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// Save Batch and Open Batch through the real window: every tab saved, a new window
// opened from the file, and both the batch and what the engine reads compared.

using G = GlobalSetting;
using namespace track_source_tools;

namespace {

// ffmpeg's lavfi sine source gives one second of AAC at the given pitch, and -y overwrites an
// older file. A failed QVERIFY here returns only from this helper, so make_media goes on.
void make_audio(const QString &path, int frequency)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-y", "-v", "error", "-f", "lavfi", "-i",
                            QStringLiteral("sine=frequency=%1:duration=1").arg(frequency), "-c:a", "aac", path});
    QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
}

// A chapter file with a single chapter at time zero.
const char chapters_xml[] = "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry><ChapterAtom>"
                            "<ChapterTimeStart>00:00:00.000</ChapterTimeStart><ChapterDisplay>"
                            "<ChapterString>One</ChapterString></ChapterDisplay></ChapterAtom></EditionEntry></Chapters>\n";

// Each cue starts at n times 100 milliseconds, zero-padded to three digits. For n = 1 that is
// "00:00:00,100", and for n = 3 it is "00:00:00,300". "line n" keeps the files' contents distinct.
QString subtitle_text(int n)
{
    return QStringLiteral("1\n00:00:00,%1 --> 00:00:01,000\nline %2\n\n").arg(100 * n, 3, 10, QLatin1Char('0')).arg(n);
}

// QVariant's text form turns bools into "true" or "false" and numbers into their usual text.
template <typename T>
QString joined(const QList<T> &values)
{
    QStringList parts;
    for (const T &value : values)
        parts << QVariant(value).toString();
    return parts.join(QStringLiteral(" | "));
}

// Values are listed in the order keys() returns and the keys themselves are dropped. Two maps
// holding the same values under different tab numbers therefore give the same line.
template <typename T>
void add_map(QStringList &lines, const QString &name, const TabMap<T> &map)
{
    QList<T> values;
    for (int key : map.keys())
        values << map.value(key);
    lines << name + QStringLiteral("=") + joined(values);
}

// Every global field a queue or its options files are built from, one line each; per-tab
// maps by their order, since only that order reaches the jobs. Without a window: only
// what the command line sets too, the tabs' fields through the jobs built from them.
QStringList engine_fields(MainWindow *window)
{
    // With a null window, every tab-specific field and the destination line edit are skipped. Only
    // the global lists and the jobs remain.
    const bool with_tabs = window;
    QStringList lines;
    lines << "VIDEO_FILES_LIST=" + G::VIDEO_FILES_LIST.join(" | ")
          << "VIDEO_FILES_SIZE_LIST=" + G::VIDEO_FILES_SIZE_LIST.join(" | ")
          << "VIDEO_FILES_ABSOLUTE_PATH_LIST=" + G::VIDEO_FILES_ABSOLUTE_PATH_LIST.join(" | ")
          << "VIDEO_SOURCE_PATHS=" + G::VIDEO_SOURCE_PATHS.join(" | ")
          << QStringLiteral("VIDEO_SOURCE_MKV_ONLY=%1").arg(G::VIDEO_SOURCE_MKV_ONLY)
          << "VIDEO_DEFAULT_DURATION_FPS=" + G::VIDEO_DEFAULT_DURATION_FPS;
    // Each kind points at the global settings of one track type, and its upper-cased word prefixes
    // the lines.
    for (const TrackSourceKind *kind : {&TrackSourceKind::subtitle(), &TrackSourceKind::audio()}) {
        // Break on the first pass skips both kinds at once.
        if (!with_tabs)
            break;
        const QString word = kind->word.toUpper();
        lines << QStringLiteral("%1_ENABLED=%2").arg(word).arg(*kind->enabled);
        add_map(lines, word + "_TAB_ENABLED", *kind->tab_enabled);
        add_map(lines, word + "_FILES_LIST", *kind->files_map);
        add_map(lines, word + "_FILES_ABSOLUTE_PATH_LIST", *kind->paths_map);
        add_map(lines, word + "_LANGUAGE", *kind->language);
        add_map(lines, word + "_TRACK_NAME", *kind->track_name);
        add_map(lines, word + "_DELAY", *kind->delay);
        add_map(lines, word + "_SET_DEFAULT", *kind->set_default);
        add_map(lines, word + "_SET_FORCED", *kind->set_forced);
        add_map(lines, word + "_SET_AT_TOP", *kind->set_at_top);
        // Only kinds that have a character set map add that line.
        if (kind->character_set)
            add_map(lines, word + "_CHARACTER_SET", *kind->character_set);
        lines << QStringLiteral("%1_SET_DEFAULT_DISABLED=%2").arg(word).arg(*kind->default_disabled)
              << QStringLiteral("%1_SET_FORCED_DISABLED=%2").arg(word).arg(*kind->forced_disabled);
    }
    lines << QStringLiteral("CHAPTER_ENABLED=%1").arg(G::CHAPTER_ENABLED)
          << "CHAPTER_FILES_LIST=" + G::CHAPTER_FILES_LIST.join(" | ")
          << "CHAPTER_FILES_ABSOLUTE_PATH_LIST=" + G::CHAPTER_FILES_ABSOLUTE_PATH_LIST.join(" | ");
    lines << QStringLiteral("ATTACHMENT_ENABLED=%1").arg(G::ATTACHMENT_ENABLED)
          << "ATTACHMENT_FILES_LIST=" + G::ATTACHMENT_FILES_LIST.join(" | ")
          << "ATTACHMENT_FILES_ABSOLUTE_PATH_LIST=" + G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST.join(" | ")
          << "ATTACHMENT_FILES_CHECKING_LIST=" + joined(G::ATTACHMENT_FILES_CHECKING_LIST)
          << QStringLiteral("ATTACHMENT_DISCARD_OLD=%1").arg(G::ATTACHMENT_DISCARD_OLD);
    // The two-string form of arg fills %2 and %3 in one call.
    lines << QStringLiteral("ONLY_KEEP_AUDIOS=%1 %2 %3")
                 .arg(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED)
                 .arg(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS.join(","),
                      G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES.join(","))
          << QStringLiteral("ONLY_KEEP_SUBTITLES=%1 %2 %3")
                 .arg(G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED)
                 .arg(G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_TRACKS.join(","),
                      G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES.join(","))
          << QStringLiteral("MAKE_AUDIO_DEFAULT=%1 %2 %3")
                 .arg(G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_SEMI_ENABLED)
                 .arg(G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_FULL_ENABLED)
                 .arg(G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK)
          << QStringLiteral("MAKE_SUBTITLE_DEFAULT=%1 %2 %3")
                 .arg(G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_SEMI_ENABLED)
                 .arg(G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_FULL_ENABLED)
                 .arg(G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK)
          << QStringLiteral("ABORT_ON_ERRORS=%1").arg(G::MUX_SETTING_ABORT_ON_ERRORS)
          << QStringLiteral("JOBS_AT_ONCE=%1").arg(G::MUX_SETTING_JOBS_AT_ONCE)
          << QStringLiteral("KEEP_LOG_FILE=%1").arg(G::MUX_SETTING_KEEP_LOG_FILE)
          << "IN_PLACE=" + G::MUX_SETTING_IN_PLACE;
    if (with_tabs)
        lines << "destination=" + window->tabs->mux_setting_tab->destination_path_lineEdit->text();
    // One line per built job, with fields joined by " ; ". The subtitle delays come first, then
    // the audio ones. The default, forced and at-top flags are concatenated in that order for each
    // track type.
    for (const SingleJobData &job : build_jobs()) {
        QStringList delays;
        for (double delay : job.subtitle_delay + job.audio_delay)
            delays << QString::number(delay);
        lines << "job " + QStringList{job.video_name_absolute,
                                      QString::number(job.subtitle_found),
                                      job.subtitle_name_absolute.join(","),
                                      job.subtitle_language.join(","),
                                      job.subtitle_track_name.join(","),
                                      joined(job.subtitle_set_default + job.subtitle_set_forced + job.subtitle_set_at_top),
                                      QString::number(job.audio_found),
                                      job.audio_name_absolute.join(","),
                                      job.audio_language.join(","),
                                      job.audio_track_name.join(","),
                                      joined(job.audio_set_default + job.audio_set_forced + job.audio_set_at_top),
                                      delays.join(","),
                                      job.chapter_name_absolute}
                              .join(" ; ");
    }
    return lines;
}

// Lines that differ, for a readable failure.
QString differences(const QStringList &got, const QStringList &expected)
{
    // value(i) gives an empty string past the end, so a list that is longer shows its extra lines
    // against blanks.
    QStringList out;
    for (int i = 0; i < qMax(got.size(), expected.size()); ++i)
        if (got.value(i) != expected.value(i))
            out << "got      " + got.value(i) << "expected " + expected.value(i);
    return out.join('\n');
}

// Clicks an entry of the open drop-down as a user would.
void click_entry(QComboBox *combo, const QString &text)
{
    // findText returns -1 for a missing entry, which yields an invalid index that QVERIFY2 reports
    // with the text. The drop-down must already be open, since the click goes to its popup view.
    const QModelIndex index = combo->model()->index(combo->findText(text, Qt::MatchExactly), 0);
    QVERIFY2(index.isValid(), qPrintable(text));
    // The entry is scrolled into view first, so its visual rectangle lies inside the viewport
    // being clicked.
    combo->view()->scrollTo(index);
    QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, combo->view()->visualRect(index).center());
}
} // namespace

// Media and the busy batch are made once in initTestCase; each test then opens its own window.
class TestBatchWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepare_application_state();
        // Deleting a window between tests must not end the application's event loop.
        QApplication::setQuitOnLastWindowClosed(false);
        make_media();
    }
    void init() { reset_global_setting(); }
    // A handler left behind by a failed test would otherwise answer later choosers, and the
    // QPointer is null if the window is already gone.
    void cleanup()
    {
        FileChooser::set_handler({});
        delete window.data();
    }

    // Each row sets the window up by hand, saves, opens the file in a new window and in
    // one already holding another batch, and compares.
    void round_trip_data()
    {
        // Each row's string picks a branch of set_up.
        QTest::addColumn<QString>("setup");
        QTest::newRow("videos only") << "videos";
        QTest::newRow("two subtitle sources, reordered") << "subtitles";
        QTest::newRow("audio and chapters partly matched") << "audio and chapters";
        QTest::newRow("attachments, some unticked, discard old") << "attachments";
        QTest::newRow("old attachments discarded, none added") << "discard only";
        QTest::newRow("keep-only and make-default rules") << "rules";
        QTest::newRow("subtitles dropped in their own order") << "dropped";
    }
    void round_trip()
    {
        QFETCH(QString, setup);
        // The settings file's bytes are kept to prove that saving and opening batches never
        // rewrite it.
        const QByteArray settings = read_bytes(GlobalFiles::SettingJsonInfoFilePath);
        RUN(new_window());
        RUN(set_up(setup));
        // The engine state from the hand setup is the reference for every later comparison.
        const QStringList by_hand = engine_fields(window);
        const QString path = top + "/" + setup + ".json";
        // Removing the file first means the exists check proves that this save wrote it.
        QFile::remove(path);
        // Records every dialog shown from here to the end of the test, for the title counts below.
        WindowRecorder recorder;
        RUN(save(path));
        QVERIFY(QFile::exists(path));
        // The file is read back through the engine's reader, independent of the window.
        const BatchDescription saved = read_batch_file(path);
        RUN(compare_with_file(path));

        // A fresh window.
        delete window.data();
        // Deleting the window and resetting the globals makes the new window start with no batch
        // at all.
        reset_global_setting();
        RUN(new_window());
        RUN(open(path));
        RUN(compare_with_file(path));
        // The window's description, rebuilt from its widgets, must equal the file's.
        QVERIFY(batch_from_window(*window->tabs) == saved);
        QVERIFY2(engine_fields(window) == by_hand, qPrintable(differences(engine_fields(window), by_hand)));

        // A window that holds another batch: its extra sources go, its choices are replaced.
        RUN(open(busy_batch));
        QVERIFY(G::CHAPTER_ENABLED && G::ATTACHMENT_ENABLED && G::MUX_SETTING_KEEP_LOG_FILE);
        QCOMPARE(window->tabs->subtitle_tab->tabs.size(), 3);
        RUN(open(path));
        QVERIFY2(engine_fields(window) == by_hand, qPrintable(differences(engine_fields(window), by_hand)));
        RUN(compare_with_file(path));
        // Opening over it drops the busy window's extra sources, down to the saved count but never
        // below one tab.
        QCOMPARE(window->tabs->subtitle_tab->tabs.size(), qMax(1, saved.subtitles.size()));
        QCOMPARE(window->tabs->audio_tab->tabs.size(), qMax(1, saved.audios.size()));

        // No refusal or warning dialog may appear anywhere in the round trip.
        for (const QString title : {"Can't Save Batch", "Can't Open Batch", "Batch Partly Opened", "Invalid Path"})
            QCOMPARE(recorder.count(title), 0);
        QCOMPARE(read_bytes(GlobalFiles::SettingJsonInfoFilePath), settings);

        // The command line takes the file alike.
        const QStringList opened = engine_fields(nullptr);
        clear_global_state();
        apply_batch(saved);
        QVERIFY2(engine_fields(nullptr) == opened, qPrintable(differences(engine_fields(nullptr), opened)));
    }

    // A refused file changes nothing, and says once what is wrong and where.
    void bad_batch_changes_nothing_data()
    {
        // Each row edits one key of the busy batch. A dotted key of three parts names an array
        // element's key, and one of two parts names an object's key.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown key") << "subtitles.0.colour" << QJsonValue("red") << "subtitles[0].colour: unknown key";
        // empty.srt is a zero-byte file. It has the SRT extension, yet the folder listing leaves
        // it out, so naming it is refused.
        QTest::newRow("a file the listing leaves out")
            << "subtitles.0.files" << QJsonValue(QJsonArray{"Ep1.srt", "empty.srt"})
            << "subtitles[0].files[1]: \"empty.srt\" is not listed from its folder (empty, or not one of the "
               "extensions SRT)";
        // The busy batch has two audio sources, so index 1 exists.
        QTest::newRow("no extension") << "audios.1.extensions" << QJsonValue(QJsonArray{})
                                      << "audios[1].extensions: empty, and a tab lists by at least one extension";
        QTest::newRow("a file named twice") << "videos.files" << QJsonValue(QJsonArray{"Ep1.mkv", "Ep1.mkv"})
                                            << "videos.files[1]: \"Ep1.mkv\" is named twice";
    }
    void bad_batch_changes_nothing()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, message);
        // The window first gets its own videos, so there is state that a refused open must leave
        // untouched.
        RUN(new_window());
        type_path(window->tabs->video_tab->video_source_lineEdit, mkv_videos);
        QTRY_COMPARE_WITH_TIMEOUT(G::VIDEO_FILES_LIST.size(), 2, 30000);
        const QStringList before = engine_fields(window);

        QJsonObject root = QJsonDocument::fromJson(read_bytes(busy_batch)).object();
        QStringList path = key.split('.');
        // Two levels deep at the most here: an array element's key, or an object's.
        if (path.size() == 3) {
            QJsonArray array = root.value(path.at(0)).toArray();
            QJsonObject element = array.at(path.at(1).toInt()).toObject();
            // The value is always assigned, never removed, in both branches.
            element[path.at(2)] = value;
            array[path.at(1).toInt()] = element;
            root[path.at(0)] = array;
        } else {
            QJsonObject object = root.value(path.at(0)).toObject();
            object[path.at(1)] = value;
            root[path.at(0)] = object;
        }
        const QString bad = top + "/bad.json";
        write_bytes(bad, QJsonDocument(root).toJson());

        WindowRecorder recorder;
        // Readies an answer for the next dialog. The returned record shows whether it came and
        // what its title and text were.
        auto refused = answer_next_dialog("OK");
        // must_open is false because a refused file does not become the last opened batch.
        RUN(open(bad, false));
        QVERIFY(refused->answered);
        QCOMPARE(refused->title, QString("Can't Open Batch"));
        QVERIFY2(refused->text.contains(message), qPrintable(refused->text));
        // The refusal is the only dialog, and no second dialog follows it.
        QCOMPARE(recorder.shown.size(), 1);
        QVERIFY2(engine_fields(window) == before, qPrintable(differences(engine_fields(window), before)));
        QCOMPARE(window->tabs->video_tab->video_source_lineEdit->text(), mkv_videos);
        // The busy batch's three subtitle sources were not added.
        QCOMPARE(window->tabs->subtitle_tab->tabs.size(), 1);
    }

    void save_refusals_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        // The "unwritable" message is checked only up to the colon, since contains leaves the
        // reason after it unchecked.
        QTest::newRow("no destination") << "no destination" << "Mux Setting: enter the destination folder first";
        QTest::newRow("no videos") << "no videos" << "Videos: choose the video folder first";
        QTest::newRow("videos dropped from two folders")
            << "two folders" << "Videos: the files were dropped from several folders, and a batch file holds one "
                                "folder per source";
        QTest::newRow("unwritable file") << "unwritable" << "can't write " + QDir::tempPath() + "/missing/b.json: ";
    }
    // Each fault leaves exactly one choice out or wrong. "no videos" leaves the video source
    // empty, and "two folders" drops files from two folders through the video table's drop signal.
    void save_refusals()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        RUN(new_window());
        if (fault == QLatin1String("two folders")) {
            emit window->tabs->video_tab->table->drop_folder_and_files_signal(
                {mkv_videos + "/Ep1.mkv", mixed_videos + "/Ep3.mkv"});
            QTRY_COMPARE_WITH_TIMEOUT(G::VIDEO_FILES_LIST.size(), 2, 30000);
        } else if (fault != QLatin1String("no videos")) {
            type_path(window->tabs->video_tab->video_source_lineEdit, mkv_videos);
            QTRY_COMPARE_WITH_TIMEOUT(G::VIDEO_FILES_LIST.size(), 2, 30000);
        }
        if (fault != QLatin1String("no destination"))
            window->tabs->mux_setting_tab->destination_path_lineEdit->setText(top + "/out");
        // The chooser is only reached when the window's choices pass, so only "unwritable" asks
        // it. It then answers with a path inside a folder that does not exist.
        int asked = 0;
        FileChooser::set_handler([&asked](QWidget *, FileChooser::Purpose, const QString &, const QString &) {
            ++asked;
            return QDir::tempPath() + "/missing/b.json";
        });
        auto refused = answer_next_dialog("OK");
        window->tabs->batch_buttons->save_batch_button->click();
        QVERIFY(refused->answered);
        QCOMPARE(refused->title, QString("Can't Save Batch"));
        QVERIFY2(refused->text.contains(message), qPrintable(refused->text));
        QCOMPARE(asked, fault == QLatin1String("unwritable") ? 1 : 0);
        // A failed save must not create the missing folder.
        QVERIFY(!QFile::exists(QDir::tempPath() + "/missing"));
    }

    // Track rules the chosen videos cannot take are named once; the rest is opened.
    void rules_the_videos_cannot_take_data()
    {
        QTest::addColumn<QString>("videos");
        QTest::addColumn<QString>("said");
        // The two-audio videos lack a fifth track and a German one, so the batch's "05" and
        // "German" cannot be applied.
        QTest::newRow("a track they lack") << "two audio" << "mux.only_keep_audios: the videos have no Track 05\n"
                                                             "mux.make_default_audio: the videos have no German";
        // The mixed folder holds an MP4, so no track rule can be applied there at all.
        QTest::newRow("videos not all MKV") << "mixed" << "mux.only_keep_audios: the videos are not all MKV files\n"
                                                          "mux.make_default_audio: the videos are not all MKV files";
    }
    void rules_the_videos_cannot_take()
    {
        QFETCH(QString, videos);
        QFETCH(QString, said);
        // The video file list stays unset, so opening takes every listed video. The keep-only rule
        // names tracks "02" and "05", and the default-audio choice is "German".
        BatchDescription batch;
        batch.videos.folder = videos == QLatin1String("mixed") ? mixed_videos : two_audio_videos;
        batch.videos.extensions = QStringList{"MKV", "MP4"};
        batch.mux.destination = top + "/out";
        batch.mux.only_keep_audios = BatchKeepOnly{{"02", "05"}, {}};
        batch.mux.make_default_audio = BatchMakeDefault{"German", false};
        batch.mux.abort_on_errors = true;
        const QString path = top + "/rules.json";
        write_batch_file(path, batch);
        RUN(new_window());
        WindowRecorder recorder;
        // Waits up to 30 seconds for the warning, as the other media scans do.
        auto warned = answer_next_dialog("OK", 30000);
        RUN(open(path));
        QVERIFY(warned->answered);
        QCOMPARE(warned->title, QString("Batch Partly Opened"));
        // The two rule lines close the warning, keep-only first and make-default second.
        QVERIFY2(warned->text.endsWith(said), qPrintable(warned->text));
        QCOMPARE(recorder.count("Batch Partly Opened"), 1);
        QVERIFY(G::MUX_SETTING_ABORT_ON_ERRORS);
        // All three mixed videos are opened, the MP4 among them.
        QCOMPARE(G::VIDEO_FILES_LIST.size(), videos == QLatin1String("mixed") ? 3 : 2);
        if (videos == QLatin1String("mixed")) {
            // With mixed videos the keep-only rule is dropped whole. With two-audio videos only
            // "02" remains, and make-default stays semi-enabled with its track cleared.
            QVERIFY(!G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED);
        } else {
            QVERIFY(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED);
            QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS, QStringList{"02"});
            QVERIFY(G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_SEMI_ENABLED);
        }
        QVERIFY(G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK.isEmpty());
    }

    // Like the other editing widgets: not while a queue is prepared.
    void disabled_while_a_queue_is_prepared()
    {
        RUN(new_window());
        BatchButtons *buttons = window->tabs->batch_buttons;
        // The batch buttons are the tab widget's top-left corner widget, so they stay visible on
        // every tab.
        QCOMPARE(window->tabs->cornerWidget(Qt::TopLeftCorner), static_cast<QWidget *>(buttons));
        type_path(window->tabs->video_tab->video_source_lineEdit, mkv_videos);
        QTRY_COMPARE_WITH_TIMEOUT(G::VIDEO_FILES_LIST.size(), 2, 30000);
        // Index 5 is the mux setting tab, as in run_queue and set_up.
        window->tabs->setCurrentIndex(5);
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        mux->destination_path_lineEdit->setText(top + "/out");
        QVERIFY(buttons->open_batch_button->isEnabled() && buttons->save_batch_button->isEnabled());
        // The first click prepares the queue and leaves the button in its "START" state.
        mux->control_queue_button->click();
        QCOMPARE(mux->control_queue_button->state, QString("START"));
        // Both buttons are locked while prepared, with the shared disable note at the end of their
        // tooltip.
        for (QPushButton *button : {static_cast<QPushButton *>(buttons->open_batch_button),
                                    static_cast<QPushButton *>(buttons->save_batch_button)}) {
            QVERIFY(!button->isEnabled());
            QVERIFY2(button->toolTip().endsWith(G::DISABLE_TOOLTIP), qPrintable(button->toolTip()));
        }
        // Clearing the queue unlocks them and gives back the usual tooltip.
        mux->clear_job_queue_button->click();
        QVERIFY(buttons->open_batch_button->isEnabled() && buttons->save_batch_button->isEnabled());
        QCOMPARE(buttons->save_batch_button->toolTip(), QString("Save every tab's choices as a batch file"));
    }

    // "never" and "always" answer the in-place question as "Usual Muxing" and "Fast
    // Muxing" do, to the byte in the options files and the muxing log.
    void in_place_choice_data()
    {
        // The answer is the button text pressed in the in-place question dialog.
        QTest::addColumn<QString>("in_place");
        QTest::addColumn<QString>("answer"); // the same answer given by hand
        QTest::newRow("never is the usual muxing") << "never" << "Usual Muxing";
        QTest::newRow("always is the fast muxing") << "always" << "Fast Muxing";
    }
    void in_place_choice()
    {
        QFETCH(QString, in_place);
        QFETCH(QString, answer);
        // The test gets a separate tree with one MKV video, a 100-byte attachment and an output
        // folder.
        const QString root = make_folder("inplace");
        for (const QString folder : {"videos", "attachments", "out"})
            QDir(root).mkpath(folder);
        const QString videos = root + "/videos", attachments = root + "/attachments", destination = root + "/out";
        write_file(attachments + "/notes.txt", 100);
        const QString source = copy_media("mkv", videos + "/Ep1.mkv");
        // The source's bytes show afterwards whether the run edited it in place.
        const QByteArray original = read_bytes(source);

        // By hand, answering the question.
        RUN(new_window());
        type_path(window->tabs->video_tab->video_source_lineEdit, videos);
        QTRY_COMPARE_WITH_TIMEOUT(G::VIDEO_FILES_LIST.size(), 1, 30000);
        // Index 4 is the attachments tab.
        window->tabs->setCurrentIndex(4);
        window->tabs->attachment_tab->attachment_options->setChecked(true);
        type_path(window->tabs->attachment_tab->attachment_source_lineEdit, attachments);
        window->tabs->mux_setting_tab->destination_path_lineEdit->setText(destination);
        const QString path = top + "/inplace.json";
        // The hand setup is saved before the run, so the file holds the default "ask".
        RUN(save(path));
        WindowRecorder asked;
        auto answered = answer_next_dialog(answer, 30000);
        RUN(run_queue());
        QVERIFY(answered->answered);
        // The hand run must ask the in-place question exactly once.
        QCOMPARE(asked.count("We can make it faster"), 1);
        const Run by_hand = last_run(source, original, destination);

        // From the batch, with the answer in it.
        QFile::remove(source);
        // The source is restored and checked to match its first bytes, and the outputs are
        // removed, so both runs start alike.
        copy_media("mkv", source);
        QCOMPARE(read_bytes(source), original);
        QDir(destination).removeRecursively();
        QByteArray text = read_bytes(path);
        QVERIFY(text.contains("\"in_place\": \"ask\""));
        // Only the in_place value is changed in the saved text, so everything else in the batch
        // equals the hand setup.
        write_bytes(path, text.replace("\"in_place\": \"ask\"", "\"in_place\": \"" + in_place.toUtf8() + "\""));
        delete window.data();
        reset_global_setting();
        RUN(new_window());
        RUN(open(path));
        QCOMPARE(G::MUX_SETTING_IN_PLACE, in_place);
        WindowRecorder not_asked;
        RUN(run_queue());
        // With the answer in the batch, the question is never asked.
        QCOMPARE(not_asked.count("We can make it faster"), 0);
        const Run from_batch = last_run(source, original, destination);

        QCOMPARE(from_batch.options, by_hand.options);
        QCOMPARE(from_batch.log, by_hand.log);
        QCOMPARE(from_batch.outputs, by_hand.outputs);
        QCOMPARE(from_batch.source_changed, by_hand.source_changed);
        // Only "always" edits the source in place.
        QCOMPARE(by_hand.source_changed, in_place == QLatin1String("always"));
        // Saved again, the window says what it will do.
        RUN(save(path));
        QVERIFY(read_bytes(path).contains("\"in_place\": \"" + in_place.toUtf8() + "\""));
    }

private:
    // The batch the window holds now, written out, against the file.
    void compare_with_file(const QString &path)
    {
        // Both sides are split into lines so that differences can print only the lines that
        // differ.
        const QStringList now = QString::fromUtf8(batch_file_text(batch_from_window(*window->tabs))).split('\n');
        const QStringList file = QString::fromUtf8(read_bytes(path)).split('\n');
        QVERIFY2(now == file, qPrintable(differences(now, file)));
    }

    // What one run left behind, for comparing a hand run with a batch run.
    struct Run {
        QByteArray options; // the options file the tool was given
        // The masking lets two runs, made at different times, compare equal.
        QString log;        // the muxing log, its times masked
        QStringList outputs;
        // True when the source's bytes differ after the run, that is, when it was edited in place.
        bool source_changed = false;
    };

    // An edited source means the in-place editor ran, so its job file holds the options; otherwise
    // the merge job file does. Three patterns mask the wall-clock timestamps, the "took N seconds"
    // counts and the millisecond counts in the log.
    Run last_run(const QString &source, const QByteArray &original, const QString &destination)
    {
        Run run;
        run.source_changed = read_bytes(source) != original;
        run.options = read_bytes(run.source_changed ? GlobalFiles::mkvpropeditJsonJobFilePath
                                                  : GlobalFiles::mkvmergeJsonJobFilePath);
        run.log = QString::fromUtf8(read_bytes(GlobalFiles::MuxingLogFilePath));
        run.log.replace(QRegularExpression("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"), "<time>");
        run.log.replace(QRegularExpression("took \\d+ seconds?"), "took <n> seconds");
        run.log.replace(QRegularExpression("\\d+ milliseconds?"), "<n> milliseconds");
        run.outputs = QDir(destination).entryList(QDir::Files);
        return run;
    }

    void run_queue()
    {
        // The first click prepares the queue and the second starts it. The wait ends when the
        // button is back at "START" and disabled, and then the single job must have completed.
        window->tabs->setCurrentIndex(5);
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        mux->control_queue_button->click();
        QCOMPARE(mux->control_queue_button->state, QString("START"));
        mux->control_queue_button->click();
        QTRY_VERIFY_WITH_TIMEOUT(mux->control_queue_button->state == QLatin1String("START") &&
                                     !mux->control_queue_button->isEnabled(),
                                 60000);
        QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 1/1"));
    }

    void new_window()
    {
        // The QPointer becomes null if the window is deleted elsewhere, which keeps cleanup's
        // delete harmless.
        window = new MainWindow;
        QVERIFY(QTest::qWaitForWindowExposed(window, 20000));
    }

    // Answers the file chooser with `path`, for that purpose and caption only.
    void choose_through(QPushButton *button, FileChooser::Purpose wanted, const QString &wanted_caption,
                        const QString &path)
    {
        int asked = 0;
        FileChooser::set_handler([&](QWidget *, FileChooser::Purpose purpose, const QString &caption, const QString &) {
            ++asked;
            return purpose == wanted && caption == wanted_caption ? path : QString();
        });
        button->click();
        FileChooser::set_handler({});
        QCOMPARE(asked, 1);
    }

    void save(const QString &path)
    {
        choose_through(window->tabs->batch_buttons->save_batch_button, FileChooser::Purpose::Save, "Save Batch", path);
    }

    void open(const QString &path, bool must_open = true)
    {
        // Opening a batch is checked by the buttons' record of the last opened path.
        RUN(choose_through(window->tabs->batch_buttons->open_batch_button, FileChooser::Purpose::Open, "Open Batch",
                           path));
        if (must_open)
            QCOMPARE(window->tabs->batch_buttons->last_batch_path, path);
    }

    void set_up(const QString &setup)
    {
        // Each branch sets up one feature. The "videos" row uses the mixed folder, "rules" the
        // two-audio videos, and every other row the two MKV videos. Each row ends with a
        // destination set and the first tab shown.
        TabsManager *tabs = window->tabs;
        MuxSettingTab *mux = tabs->mux_setting_tab;
        VideoSelectionSetting *video = tabs->video_tab;
        if (setup == QLatin1String("videos")) {
            choose_extensions(video->video_extensions_comboBox, {"MKV", "MP4"});
            type_path(video->video_source_lineEdit, mixed_videos);
            QTRY_COMPARE_WITH_TIMEOUT(G::VIDEO_FILES_LIST.size(), 3, 30000);
            // Unticking row 1 drops Ep2.mp4 and leaves Ep1.mkv and Ep3.mkv.
            video->table->item(1, 0)->setCheckState(Qt::Unchecked);
            QCOMPARE(G::VIDEO_FILES_LIST, (QStringList{"Ep1.mkv", "Ep3.mkv"}));
            video->video_default_duration_fps_comboBox->setCurrentIndex(
                video->video_default_duration_fps_comboBox->findText("25p"));
            mux->abort_on_errors_checkBox->click();
            mux->jobs_at_once_spinBox->setValue(2); // stays 1 where there is one core only
        } else {
            type_path(video->video_source_lineEdit, setup == QLatin1String("rules") ? two_audio_videos : mkv_videos);
            QTRY_COMPARE_WITH_TIMEOUT(G::VIDEO_FILES_LIST.size(), 2, 30000);
        }
        if (setup == QLatin1String("subtitles")) {
            tabs->setCurrentIndex(1);
            TrackSelectionSetting *first = tabs->subtitle_tab->current_tab;
            choose_extensions(first->files->extensions_comboBox, {"SRT"});
            type_path(first->files->source_lineEdit, subtitles);
            set_options(first, "English", "Full", 1.5);
            first->set_default_checkBox->click();
            first->mux_at_top_checkBox->click();
            first->files->match_layout->file_table->select_row(2);
            first->files->match_layout->match_tools_layout->buttons.at(1)->click(); // Top
            // The subtitle source's order differs from the folder listing after the move.
            QCOMPARE(G::SUBTITLE_FILES_LIST.value(0), (QStringList{"Ep3.srt", "Ep2.srt", "Ep1.srt"}));
            // The second source lists the signs folder by the default extensions and takes a
            // character set that the first source does not.
            TrackSelectionSetting *second = new_source(tabs->subtitle_tab);
            type_path(second->files->source_lineEdit, signs);
            set_options(second, "German", "Signs", -0.25);
            second->set_forced_checkBox->click();
            second->character_set_comboBox->setCurrentIndex(second->character_set_comboBox->findText("windows-1256"));
            mux->keep_log_file_checkBox->click();
        } else if (setup == QLatin1String("audio and chapters")) {
            tabs->setCurrentIndex(2);
            TrackSelectionSetting *audio = tabs->audio_tab->current_tab;
            type_path(audio->files->source_lineEdit, one_audio);
            set_options(audio, "Japanese", "Dub", 0.0);
            audio->set_default_checkBox->click();
            tabs->setCurrentIndex(3);
            tabs->chapter_tab->chapter_main_groupBox->setChecked(true);
            type_path(tabs->chapter_tab->files->source_lineEdit, chapters);
            // Selecting c1 and moving it down swaps it with c2, giving c2, c1, c3.
            QCOMPARE(G::CHAPTER_FILES_LIST.size(), 3);
            tabs->chapter_tab->files->match_layout->file_table->select_row(0);
            tabs->chapter_tab->files->match_layout->match_tools_layout->buttons.at(4)->click(); // Down
            QCOMPARE(G::CHAPTER_FILES_LIST, (QStringList{"c2.xml", "c1.xml", "c3.xml"}));
        } else if (setup == QLatin1String("attachments")) {
            AttachmentSelectionSetting *tab = tabs->attachment_tab;
            tabs->setCurrentIndex(4);
            tab->attachment_options->setChecked(true);
            type_path(tab->attachment_source_lineEdit, attachments);
            // The listing is alphabetical, so unticking row 1 unticks font.ttf, giving true,
            // false, true.
            QCOMPARE(G::ATTACHMENT_FILES_LIST, (QStringList{"cover.jpg", "font.ttf", "notes.txt"}));
            tab->table->item(1, 0)->setCheckState(Qt::Unchecked);
            tab->discard_old_attachments_checkBox->click();
            QCOMPARE(G::ATTACHMENT_FILES_CHECKING_LIST, (QList<bool>{true, false, true}));
        } else if (setup == QLatin1String("discard only")) {
            tabs->setCurrentIndex(4);
            tabs->attachment_tab->attachment_options->setChecked(true);
            tabs->attachment_tab->discard_old_attachments_checkBox->click();
            QVERIFY(G::ATTACHMENT_ENABLED && G::ATTACHMENT_DISCARD_OLD);
        } else if (setup == QLatin1String("rules")) {
            tabs->setCurrentIndex(2);
            TrackSelectionSetting *audio = tabs->audio_tab->current_tab;
            type_path(audio->files->source_lineEdit, audios);
            audio->set_default_checkBox->click();
            audio->mux_at_top_checkBox->click();
            tabs->setCurrentIndex(5);
            // Tracks "Track 02" and "Japanese" are ticked in the open list of the keep-only rule.
            mux->only_keep_those_audios_checkBox->click();
            TracksCheckableComboBox *list = mux->only_keep_those_audios_multi_choose_comboBox;
            list->showPopup();
            click_entry(list, "Track 02");
            click_entry(list, "Japanese");
            list->hidePopup();
            mux->only_keep_those_subtitles_checkBox->click(); // nothing ticked: discard them all
            QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS, QStringList{"02"});
            // Taking over the audio source's default flag asks first.
            auto confirmed = answer_next_dialog("OK");
            // The first click asks for confirmation, and after the second click the box is fully
            // checked.
            mux->make_this_audio_default_checkBox->click();
            QVERIFY(confirmed->answered);
            mux->make_this_audio_default_checkBox->click();
            QCOMPARE(mux->make_this_audio_default_checkBox->checkState(), Qt::Checked);
            mux->make_this_audio_default_comboBox->setCurrentIndex(
                mux->make_this_audio_default_comboBox->findText("Track 02"));
            // The rule takes over the default flag: the source's default box is disabled and its
            // flag cleared, although it was clicked on above.
            QVERIFY(G::AUDIO_SET_DEFAULT_DISABLED && !G::AUDIO_SET_DEFAULT.value(0));
        } else if (setup == QLatin1String("dropped")) {
            tabs->setCurrentIndex(1);
            TrackSelectionSetting *first = tabs->subtitle_tab->current_tab;
            choose_extensions(first->files->extensions_comboBox, {"SRT"});
            // Two drops, Ep3 then Ep1, keep the drop order instead of the folder's.
            drop(first->files, {subtitles + "/Ep3.srt"});
            drop(first->files, {subtitles + "/Ep1.srt"});
            QCOMPARE(G::SUBTITLE_FILES_LIST.value(0), (QStringList{"Ep3.srt", "Ep1.srt"}));
            // An empty name leaves the track name field untyped.
            set_options(first, "French", QString(), 0.5);
        }
        tabs->setCurrentIndex(5);
        mux->destination_path_lineEdit->setText(top + "/out");
        tabs->setCurrentIndex(0);
    }

    void set_options(TrackSelectionSetting *tab, const QString &language, const QString &name, double delay)
    {
        // The language is chosen by its shown text.
        tab->language_comboBox->setCurrentIndex(tab->language_comboBox->findText(language));
        if (!name.isEmpty()) {
            // The name is typed into the focused field as a user would type it.
            tab->track_name_lineEdit->setFocus();
            QTest::keyClicks(tab->track_name_lineEdit, name);
        }
        tab->delay_spinBox->setValue(delay);
        tab->delay_spinBox->setFocus();
        // Return in the spin box ends the edit as a user would.
        QTest::keyClick(tab->delay_spinBox, Qt::Key_Return);
    }

    TrackSelectionSetting *new_source(TrackTabManager *manager)
    {
        // Choosing "New" in the source drop-down adds a source tab and makes it the current one.
        manager->tab_comboBox->setCurrentIndex(manager->tab_comboBox->findText("New"));
        return manager->current_tab;
    }

    // Builds all media once for the whole test. Each of the two MKV folders holds two episodes,
    // and the mixed folder has an MP4 between two MKVs. Subtitles are three SRT files plus the
    // zero-byte empty.srt. The two audio tones differ in pitch, so their files differ. one_audio
    // holds a copy of the first tone. The attachments differ in size.
    void make_media()
    {
        top = make_folder("batch");
        mkv_videos = make_folder("batch/videos");
        mixed_videos = make_folder("batch/mixed");
        two_audio_videos = make_folder("batch/two_audio");
        subtitles = make_folder("batch/subtitles");
        signs = make_folder("batch/signs");
        audios = make_folder("batch/audios");
        one_audio = make_folder("batch/one_audio");
        chapters = make_folder("batch/chapters");
        attachments = make_folder("batch/attachments");
        for (int i = 1; i <= 2; ++i) {
            copy_media("mkv", QStringLiteral("%1/Ep%2.mkv").arg(mkv_videos).arg(i));
            copy_media("mkv2audio", QStringLiteral("%1/Ep%2.mkv").arg(two_audio_videos).arg(i));
        }
        copy_media("mkv", mixed_videos + "/Ep1.mkv");
        copy_media("mp4", mixed_videos + "/Ep2.mp4");
        copy_media("mkv", mixed_videos + "/Ep3.mkv");
        for (int i = 1; i <= 3; ++i) {
            write_bytes(QStringLiteral("%1/Ep%2.srt").arg(subtitles).arg(i), subtitle_text(i).toUtf8());
            write_bytes(QStringLiteral("%1/s%2.ass").arg(signs).arg(i), "[Script Info]\nScriptType: v4.00+\n");
            write_bytes(QStringLiteral("%1/c%2.xml").arg(chapters).arg(i), chapters_xml);
        }
        write_file(subtitles + "/empty.srt", 0);
        make_audio(audios + "/a1.aac", 440);
        make_audio(audios + "/a2.aac", 550);
        QFile::copy(audios + "/a1.aac", one_audio + "/a1.aac");
        write_file(attachments + "/cover.jpg", 300);
        write_file(attachments + "/font.ttf", 200);
        write_file(attachments + "/notes.txt", 100);

        // A batch that uses every tab, to open over.
        BatchDescription busy;
        busy.videos = {{two_audio_videos, {"MKV"}, QStringList{"Ep2.mkv"}}, "30p"};
        BatchTrackSource sub;
        sub.folder = subtitles;
        sub.extensions = QStringList{"SRT"};
        sub.language = "Italian";
        sub.track_name = "busy";
        sub.delay = 3;
        sub.set_default = true;
        BatchTrackSource sub2 = sub;
        sub2.folder = signs;
        sub2.extensions = QStringList{"ASS"};
        sub2.set_default = false;
        sub2.set_forced = true;
        sub2.files = QStringList{"s3.ass", "s1.ass", "s2.ass"};
        BatchTrackSource sub3 = sub2;
        sub3.files = QStringList{"s2.ass"};
        busy.subtitles = {sub, sub2, sub3};
        BatchTrackSource audio = sub;
        audio.folder = audios;
        audio.extensions = QStringList{"AAC"};
        busy.audios = {audio, audio};
        busy.chapters = BatchSourceFiles{chapters, {"XML"}, QStringList{"c3.xml"}};
        busy.attachments = BatchAttachments{attachments, QStringList{"font.ttf"}, true};
        busy.mux.destination = top + "/busy-out";
        busy.mux.only_keep_subtitles = BatchKeepOnly{};
        busy.mux.make_default_audio = BatchMakeDefault{"Undetermined", false};
        busy.mux.keep_log_file = true;
        busy.mux.in_place = "never";
        busy_batch = top + "/busy.json";
        write_batch_file(busy_batch, busy);
    }

    // A guarded pointer, so cleanup can delete the window whether or not it still exists.
    QPointer<MainWindow> window;
    QString top, mkv_videos, mixed_videos, two_audio_videos, subtitles, signs, audios, chapters,
        one_audio, attachments, busy_batch;
};

QTEST_MAIN(TestBatchWindow)
#include "test_batch_window.moc"
