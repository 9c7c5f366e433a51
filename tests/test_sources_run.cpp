/*
 * End-to-end muxing runs driven through a real MainWindow. Each run generates its own sample media
 * with ffmpeg (videos, ASS subtitles, AAC audio and chapter XML). It then sets sources and options
 * by clicking and typing in the tabs, starts the job queue, and inspects the output files: track
 * order and flags from identify, chapter counts, and first subtitle timestamps extracted with
 * mkvextract. Per-test state is the window, kept in a QPointer and deleted in cleanup, and the
 * folder paths set by make_media. init clears the GlobalSetting lists before each test.
 */
#include "TestSupport.h"
#include "MainWindow.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/AudioTab/AudioTabManager.h"
#include "Tabs/ChapterTab/ChapterSelectionSetting.h"
#include "Tabs/MuxSetting/Widgets/QueueWidgets.h"
#include "Tabs/SubtitleTab/SubtitleTabManager.h"
#include "Widgets/InfoCellDialogTabComboBox.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/MuxSetting/Widgets/ControlQueueButton.h"
#include "Tabs/MuxSetting/Widgets/JobQueueLayout.h"
#include "Tabs/MuxSetting/Widgets/JobQueueTable.h"
#include "Tabs/TabsManager.h"
#include "Tabs/TrackSource/MatchingWidgets.h"
#include "Tabs/TrackSource/TrackOptionWidgets.h"
#include "Tabs/TrackSource/TrackSelectionSetting.h"
#include "Tabs/TrackSource/TrackSourceFiles.h"
#include "Tabs/TrackSource/TrackTabManager.h"
#include "Tabs/VideoTab/VideoSelectionSetting.h"
#include "Tabs/VideoTab/Widgets/VideoSourceWidgets.h"
#include "Widgets/SourceLineEdit.h"
#include "Widgets/TrackInfoDialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QtTest>

// Whole runs through the window with several subtitle and audio sources, a reordered
// pairing, chapters for some videos only, and one job edited in the queue.

using G = GlobalSetting;

namespace {
// A subtitle whose first line starts at `start` seconds, so its timestamps tell files apart.
void write_ass(const QString &path, double start)
{
    // The start time is formatted with width 5 and two decimals, padded with zeros. For example,
    // 0.5 becomes "0:00:00.50" and 1.5 becomes "0:00:01.50". The end time is fixed at 1.90 s, so a
    // start below that keeps the line valid.
    const QString begin = QStringLiteral("0:00:%1").arg(start, 5, 'f', 2, QLatin1Char('0'));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The subtitle has one dialogue line, so the track's first timestamp is that line's start.
    file.write(QStringLiteral("[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize\n"
                              "Style: Default,Arial,20\n\n[Events]\nFormat: Layer, Start, End, Style, Text\n"
                              "Dialogue: 0,%1,0:00:01.90,Default,line\n")
                   .arg(begin)
                   .toUtf8());
}

// Writes a 2-second sine tone at the given frequency as AAC. The test fails if ffmpeg does not
// finish within 60 s or exits with a nonzero code.
void make_audio(const QString &path, int frequency)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-y", "-v", "error", "-f", "lavfi", "-i",
                            QStringLiteral("sine=frequency=%1:duration=2").arg(frequency), "-c:a", "aac", path});
    QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
}

struct Track {
    QString type, language, name;
    bool is_default = false, forced = false;
    int id = 0;
};

// Turns the identify JSON into a Track list in the file's track order. Absent properties give
// empty strings, false and 0.
QList<Track> tracks_of(const QString &path)
{
    QList<Track> tracks;
    const QJsonObject info = QJsonDocument::fromJson(identify(path)).object();
    for (const QJsonValue value : info.value("tracks").toArray()) {
        const QJsonObject track = value.toObject();
        const QJsonObject p = track.value("properties").toObject();
        tracks.append({track.value("type").toString(), p.value("language").toString(),
                       p.value("track_name").toString(), p.value("default_track").toBool(),
                       p.value("forced_track").toBool(), track.value("id").toInt()});
    }
    return tracks;
}

// Renders tracks as "type language 'name'", adding " default" or " forced" when set, joined with "
// | ". Whole-file layout can then be compared as a single string.
QString describe(const QList<Track> &tracks)
{
    QStringList parts;
    for (const Track &t : tracks)
        parts << QStringLiteral("%1 %2 '%3'%4%5").arg(t.type, t.language, t.name, t.is_default ? " default" : "",
                                                      t.forced ? " forced" : "");
    return parts.join(" | ");
}

// Returns the entry count of the first chapter edition, or 0 when the file has no chapters.
int chapter_entries(const QString &path)
{
    const QJsonArray chapters = QJsonDocument::fromJson(identify(path)).object().value("chapters").toArray();
    return chapters.isEmpty() ? 0 : chapters.first().toObject().value("num_entries").toInt();
}

// The first timestamp (ms) of a track, read with mkvextract.
double first_timestamp(const QString &path, int track_id)
{
    // The output file name carries the track id, so extracts of different tracks do not overwrite
    // each other.
    const QString out = path + QStringLiteral(".%1.timestamps").arg(track_id);
    QProcess extract;
    extract.start("mkvextract", {path, "timestamps_v2", QStringLiteral("%1:%2").arg(track_id).arg(out)});
    extract.waitForFinished(60000);
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The first line of the timestamps file is a header; the second holds the first timestamp. It
    // returns -1 if extraction produced no file or fewer than two lines.
    const QList<QByteArray> lines = file.readAll().split('\n');
    return lines.size() > 1 ? lines.at(1).trimmed().toDouble() : -1;
}
} // namespace

// Media for `count` videos, the window, the videos and the first subtitle source listed.
#define RUN_SETUP(count)                                                                                               \
do {                                                                                                               \
    make_media(count);                                                                                             \
    if (QTest::currentTestFailed())                                                                                \
        return;                                                                                                    \
    window = new MainWindow;                                                                                       \
    paste_path(window->tabs->video_tab->video_source_lineEdit, videos);                                             \
    QTRY_COMPARE_WITH_TIMEOUT(G::VIDEO_FILES_LIST.size(), count, 30000);                                           \
    window->tabs->setCurrentIndex(1);                                                                              \
    paste_path(window->tabs->subtitle_tab->current_tab->files->source_lineEdit, subtitles1);                        \
    QTRY_COMPARE(G::SUBTITLE_FILES_LIST.value(0).size(), count);                                                   \
} while (false)

// Each test builds a fresh window through RUN_SETUP and relies on init having cleared the global
// file and option lists.
class TestSourcesRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepare_application_state();
        // Keeps the application running when cleanup deletes the only window.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { reset_global_setting(); }
    // The QPointer is null if the window is already gone, and deleting null does nothing.
    void cleanup() { delete window.data(); }

    void several_sources_reordered_and_partial_chapters()
    {
        // Three videos: Ep1 to Ep3. Their first subtitle source starts at 0.5, 1.0 and 1.5 s.
        RUN_SETUP(3);
        // Subtitle #1: English "Full", 2 s late, default, at top; its third file moved to the top.
        TrackSelectionSetting *sub1 = window->tabs->subtitle_tab->current_tab;
        set_options(sub1, "English", "Full", 2.0);
        sub1->set_default_checkBox->click();
        sub1->mux_at_top_checkBox->click();
        FileMatchingTable *table = sub1->files->match_layout->file_table;
        // Selecting row 2 and pressing Top puts Ep3.ass first. Subtitles pair with videos by
        // position, so Ep1.mkv receives Ep3.ass and Ep3.mkv receives Ep1.ass.
        table->select_row(2);
        sub1->files->match_layout->match_tools_layout->buttons.at(1)->click(); // Top
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(0), (QStringList{"Ep3.ass", "Ep2.ass", "Ep1.ass"}));
        // Subtitle #2: French "Signs", forced.
        TrackSelectionSetting *sub2 = new_source(window->tabs->subtitle_tab, subtitles2);
        set_options(sub2, "French", "Signs", 0.0);
        sub2->set_forced_checkBox->click();
        // Audio #1: German "Dub", default; Audio #2 (two files only): Spanish "Commentary", at top.
        window->tabs->setCurrentIndex(2);
        TrackSelectionSetting *aud1 = window->tabs->audio_tab->current_tab;
        paste_path(aud1->files->source_lineEdit, audios1);
        QTRY_COMPARE(G::AUDIO_FILES_LIST.value(0).size(), 3);
        set_options(aud1, "German", "Dub", 0.5);
        aud1->set_default_checkBox->click();
        TrackSelectionSetting *aud2 = new_source(window->tabs->audio_tab, audios2);
        set_options(aud2, "Spanish", "Commentary", 0.0);
        aud2->mux_at_top_checkBox->click();
        // The second audio source has only two files, so Ep3 gets no Spanish track.
        QCOMPARE(G::AUDIO_FILES_LIST.value(1).size(), 2);
        // Chapters for the first two videos only.
        window->tabs->setCurrentIndex(3);
        window->tabs->chapter_tab->chapter_main_groupBox->setChecked(true);
        paste_path(window->tabs->chapter_tab->files->source_lineEdit, chapters);
        // Chapters exist only for Ep1 and Ep2, so Ep3 must come out with none.
        QTRY_COMPARE(G::CHAPTER_FILES_LIST.size(), 2);

        run_to_the_end();

        const QList<Track> first = tracks_of(destination + "/Ep1.mkv");
        // The order expected for Ep1: video, then the "at top" Spanish audio, the video's own
        // Japanese audio, German, and the two subtitles. Default and forced flags follow the
        // checkboxes.
        QCOMPARE(describe(first), QString("video und '' | audio spa 'Commentary' | audio jpn '' | audio ger 'Dub' default"
                                          " | subtitles eng 'Full' default | subtitles fre 'Signs' forced"));
        const QList<Track> third = tracks_of(destination + "/Ep3.mkv");
        QCOMPARE(describe(third), QString("video und '' | audio jpn '' | audio ger 'Dub' default"
                                          " | subtitles eng 'Full' default | subtitles fre 'Signs' forced"));
        QCOMPARE(chapter_entries(destination + "/Ep1.mkv"), 2);
        QCOMPARE(chapter_entries(destination + "/Ep2.mkv"), 2);
        QCOMPARE(chapter_entries(destination + "/Ep3.mkv"), 0);
        // The moved file went with video 1: its cue at 1.5 s plus the 2 s delay; video 3 got Ep1's 0.5 s.
        QVERIFY(qAbs(first_timestamp(destination + "/Ep1.mkv", first.at(4).id) - 3500) < 50);
        // Ep3 has no Spanish track, so its English subtitle is at index 3. Ep1.ass starts at 0.5
        // s, plus 2.0 s, gives 2500 ms.
        QVERIFY(qAbs(first_timestamp(destination + "/Ep3.mkv", third.at(3).id) - 2500) < 50);
        QVERIFY(qAbs(first_timestamp(destination + "/Ep1.mkv", first.at(5).id) - 1000) < 50); // #2 undelayed
    }

    void an_edited_job_alone_carries_its_change()
    {
        // Two videos, with the first subtitle source already pasted in.
        RUN_SETUP(2);
        TrackSelectionSetting *sub1 = window->tabs->subtitle_tab->current_tab;
        set_options(sub1, "English", "Full", 0.0);
        TrackSelectionSetting *sub2 = new_source(window->tabs->subtitle_tab, subtitles2);
        set_options(sub2, "French", "Signs", 0.0);

        window->tabs->setCurrentIndex(5);
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        mux->destination_path_lineEdit->setText(destination);
        // The first click is expected to leave the button in the "START" state, with jobs in the
        // queue but not yet run.
        mux->control_queue_button->click();
        QCOMPARE(mux->control_queue_button->state, QString("START"));
        JobQueueTable *queue = mux->job_queue_layout->table;

        // Job 1, second subtitle: 1.5 s later and Italian, through the job's detail dialog.
        bool edited = false;
        // cell_double_clicked opens the dialog modally and blocks until it closes. The dialog is
        // therefore edited from a zero-delay timer, which fires inside the dialog's own event
        // loop. If the wait inside fails, the lambda returns early and `edited` stays false.
        QTimer::singleShot(0, this, [&edited] {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TrackInfoDialog *>(QApplication::activeModalWidget()), 10000);
            auto *dialog = qobject_cast<TrackInfoDialog *>(QApplication::activeModalWidget());
            // Index 1 selects the second subtitle source within job 1's details.
            dialog->files_comboBox->setCurrentIndex(1);
            dialog->delay_spin->setValue(1.5);
            QTest::keyClick(dialog->delay_spin, Qt::Key_Return);
            dialog->language_comboBox->setCurrentIndex(dialog->language_comboBox->findText("Italian"));
            dialog->ok_button->click();
            edited = true;
        });
        queue->cell_double_clicked(0, queue->column_ids["Subtitle"]);
        QVERIFY(edited);
        // Edits in the job dialog must not reach the tab-wide settings.
        QCOMPARE(G::SUBTITLE_DELAY.value(1), 0.0); // the tab keeps its settings
        QCOMPARE(G::SUBTITLE_LANGUAGE.value(1), QString("French"));

        run_started_queue();

        const QList<Track> first = tracks_of(destination + "/Ep1.mkv");
        const QList<Track> second = tracks_of(destination + "/Ep2.mkv");
        // Track order in each output is video, the video's own audio, the English subtitle, then
        // the second source's subtitle, so index 3 is the edited one.
        QCOMPARE(first.at(3).language, QString("ita"));
        QCOMPARE(second.at(3).language, QString("fre"));
        QCOMPARE(first.at(2).language, QString("eng"));
        // The second source's files start at 1.0 s; only job 1's one moved, by 1.5 s.
        QVERIFY(qAbs(first_timestamp(destination + "/Ep1.mkv", first.at(3).id) - 2500) < 50);
        QVERIFY(qAbs(first_timestamp(destination + "/Ep2.mkv", second.at(3).id) - 1000) < 50);
        // The first subtitle source is unchanged: Ep1.ass still starts at 0.5 s.
        QVERIFY(qAbs(first_timestamp(destination + "/Ep1.mkv", first.at(2).id) - 500) < 50);
    }

private:

    // The folders are named after count (for example run3 and run2), so the two tests never share
    // media. Only files 1 and 2 get a second audio and a chapter file.
    void make_media(int count)
    {
        const QString root = make_folder(QStringLiteral("run%1").arg(count));
        videos = make_folder(QStringLiteral("run%1/videos").arg(count));
        subtitles1 = make_folder(QStringLiteral("run%1/subs1").arg(count));
        subtitles2 = make_folder(QStringLiteral("run%1/subs2").arg(count));
        audios1 = make_folder(QStringLiteral("run%1/audios1").arg(count));
        audios2 = make_folder(QStringLiteral("run%1/audios2").arg(count));
        chapters = make_folder(QStringLiteral("run%1/chapters").arg(count));
        destination = root + QStringLiteral("/out");
        for (int i = 1; i <= count; ++i) {
            copy_media("mkv", QStringLiteral("%1/Ep%2.mkv").arg(videos).arg(i));
            write_ass(QStringLiteral("%1/Ep%2.ass").arg(subtitles1).arg(i), 0.5 * i);
            write_ass(QStringLiteral("%1/Ep%2.ass").arg(subtitles2).arg(i), 1.0);
            // Each file gets a distinct tone (400, 500 and 600 Hz for the first source), so the
            // audio files differ from one another.
            make_audio(QStringLiteral("%1/Ep%2.aac").arg(audios1).arg(i), 300 + 100 * i);
            if (i <= 2) {
                make_audio(QStringLiteral("%1/Ep%2.aac").arg(audios2).arg(i), 1000 + 100 * i);
                QFile chapter(QStringLiteral("%1/Ep%2.xml").arg(chapters).arg(i));
                QVERIFY(chapter.open(QIODevice::WriteOnly));
                chapter.write("<?xml version=\"1.0\"?>\n<Chapters><EditionEntry>"
                              "<ChapterAtom><ChapterTimeStart>00:00:00.000</ChapterTimeStart>"
                              "<ChapterDisplay><ChapterString>Start</ChapterString></ChapterDisplay></ChapterAtom>"
                              "<ChapterAtom><ChapterTimeStart>00:00:01.000</ChapterTimeStart>"
                              "<ChapterDisplay><ChapterString>Later</ChapterString></ChapterDisplay></ChapterAtom>"
                              "</EditionEntry></Chapters>\n");
            }
        }
    }

    void set_options(TrackSelectionSetting *tab, const QString &language, const QString &name, double delay)
    {
        // The language is picked by visible text; findText returns -1 for an unknown name.
        tab->language_comboBox->setCurrentIndex(tab->language_comboBox->findText(language));
        // Focus first, so the typed characters go into the track name field.
        tab->track_name_lineEdit->setFocus();
        QTest::keyClicks(tab->track_name_lineEdit, name);
        tab->delay_spinBox->setValue(delay);
        // The delay is set and then confirmed with Return, the way a user finishes editing the
        // spin box.
        QTest::keyClick(tab->delay_spinBox, Qt::Key_Return);
    }

    TrackSelectionSetting *new_source(TrackTabManager *manager, const QString &folder)
    {
        const int before = manager->tabs.size();
        // Choosing the "New" entry is what creates the extra source. If none appeared, only a
        // warning is printed, and the current tab is used anyway.
        manager->tab_comboBox->setCurrentIndex(manager->tab_comboBox->findText("New"));
        if (manager->tabs.size() != before + 1)
            qWarning("no new source");
        TrackSelectionSetting *tab = manager->current_tab;
        paste_path(tab->files->source_lineEdit, folder);
        return tab;
    }

    // Sets the destination, fills the queue with a first click, then starts it.
    void run_to_the_end()
    {
        window->tabs->setCurrentIndex(5);
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        mux->destination_path_lineEdit->setText(destination);
        mux->control_queue_button->click();
        QCOMPARE(mux->control_queue_button->state, QString("START"));
        run_started_queue();
    }

    void run_started_queue()
    {
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        // This click starts the queued jobs. The run counts as finished once the button shows
        // "START" again and is disabled, allowing up to 120 s.
        mux->control_queue_button->click();
        QTRY_VERIFY_WITH_TIMEOUT(mux->control_queue_button->state == QLatin1String("START") &&
                                     !mux->control_queue_button->isEnabled(),
                                 120000);
        // Every video must have produced a job. With three videos the label must read "Completed :
        // 3/3".
        QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(),
                 QStringLiteral("Completed : %1/%1").arg(G::VIDEO_FILES_LIST.size()));
    }

    // A QPointer, so cleanup sees null instead of a dangling pointer if the window was destroyed
    // elsewhere.
    QPointer<MainWindow> window;
    QString videos, subtitles1, subtitles2, audios1, audios2, chapters, destination;
};

QTEST_MAIN(TestSourcesRun)
#include "test_sources_run.moc"
