/*
 * Checks how the mux tab's job queue turns the shared GlobalSetting lists into rows, records, cell
 * widgets and column layout. Most tests fill those static lists through the helpers, click the
 * control queue button, and then read the JobQueueTable: its data records, the widget type in each
 * cell, tooltips and header text. init builds a fresh, shown MuxSettingTab for every test. The
 * static settings are reset both before and after each test, so lists and flags can't leak between
 * tests. Some tests instead build a full MainWindow and drive its line edits and tabs; cleanup
 * deletes that window through a QPointer.
 */
#include "TestSupport.h"
#include "MainWindow.h"
#include "Startup/InitializeScreenResolution.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/MuxSetting/Widgets/ControlQueueButton.h"
#include "Tabs/MuxSetting/Widgets/JobQueueLayout.h"
#include "Tabs/MuxSetting/Widgets/JobQueueTable.h"
#include "Tabs/MuxSetting/Widgets/QueueWidgets.h"
#include "Tabs/SubtitleTab/SubtitleTabManager.h"
#include "Tabs/TabsManager.h"
#include "Tabs/TrackSource/TrackSourceFiles.h"
#include "Tabs/VideoTab/VideoSelectionSetting.h"
#include "Tabs/VideoTab/Widgets/VideoSourceWidgets.h"
#include "Tabs/VideoTab/Widgets/VideoTable.h"
#include "Widgets/SourceLineEdit.h"
#include "Widgets/StatusCell.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QtTest>
#include <memory>

using G = GlobalSetting;

namespace {
// The left-to-right mark that the queue puts in front of each video name label, as the check on
// the name column expects.
const QChar ltr_mark(0x200E);

// Fills the three video lists in step, so that index i matches across all of them. Paths become
// "/videos/<name>" and sizes count up by position: "1.0 MB", "2.0 MB" and so on.
void set_videos(const QStringList &names)
{
    G::VIDEO_FILES_LIST = names;
    G::VIDEO_FILES_ABSOLUTE_PATH_LIST.clear();
    G::VIDEO_FILES_SIZE_LIST.clear();
    for (int i = 0; i < names.size(); ++i) {
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST.append("/videos/" + names.at(i));
        G::VIDEO_FILES_SIZE_LIST.append(QStringLiteral("%1.0 MB").arg(i + 1));
    }
}

// Writes one subtitle tab's entry in every per-tab setting. Each path is "/subs<tab>/<name>", and
// at-top is always the opposite of forced, which the queue records are later checked against.
void set_subtitle_tab(int tab, const QStringList &names, const QString &language, const QString &track_name,
                      double delay, bool is_default, bool forced)
{
    G::SUBTITLE_FILES_LIST[tab] = names;
    QStringList paths;
    for (const QString &name : names)
        paths.append(QStringLiteral("/subs%1/").arg(tab) + name);
    G::SUBTITLE_FILES_ABSOLUTE_PATH_LIST[tab] = paths;
    G::SUBTITLE_LANGUAGE[tab] = language;
    G::SUBTITLE_TRACK_NAME[tab] = track_name;
    G::SUBTITLE_DELAY[tab] = delay;
    G::SUBTITLE_SET_DEFAULT[tab] = is_default;
    G::SUBTITLE_SET_FORCED[tab] = forced;
    G::SUBTITLE_SET_AT_TOP[tab] = !forced;
}

// A missing cell yields a fixed text instead of a null dereference, so a failed comparison prints
// something readable.
QString tool_tip_of(QTableWidget *table, int row, int column)
{
    QWidget *cell = table->cellWidget(row, column);
    return cell ? cell->toolTip() : QStringLiteral("<no cell>");
}

// If the cell is absent or is not a QLabel, the fixed text "<no label>" is returned instead.
QString label_text(QTableWidget *table, int row, int column)
{
    auto *label = qobject_cast<QLabel *>(table->cellWidget(row, column));
    return label ? label->text() : QStringLiteral("<no label>");
}

// Titles of the top-level windows that show while it lives (drop-down lists aside).
} // namespace

class TestJobQueue : public QObject
{
    Q_OBJECT
private slots:
    // Keeps the application from quitting when a MainWindow built by one test is closed or
    // deleted.
    void initTestCase()
    {
        prepare_application_state();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    // The tab must be exposed before a test clicks anything; the wait allows up to 20 seconds.
    void init()
    {
        reset_global_setting();
        tab = std::make_unique<MuxSettingTab>();
        tab->resize(1000, 500);
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get(), 20000));
        // A borrowed pointer into the tab. It is dangling once tab is reset, so tests that reset
        // the tab must not use it.
        table = tab->job_queue_layout->table;
    }
    void cleanup()
    {
        // The tab goes first, then the window. The window may already be null, because QPointer
        // clears itself when its widget is destroyed, and deleting null does nothing. Only then
        // are the static settings cleared.
        tab.reset();
        delete window;
        reset_global_setting();
    }

    // Three videos; subtitle tabs (added in the order 2, then 0) with three and two files.
    void files_pair_by_position_data()
    {
        // Subtitle tab 2 and the audio track share the delay and the flags. The text columns give
        // the tooltip spelling: 0.0 shows as "0.0", 2.0 as "2.0" and -0.25 as "-0.25".
        QTest::addColumn<double>("delay");
        QTest::addColumn<bool>("is_default");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<QString>("delay_text");
        QTest::addColumn<QString>("default_text");
        QTest::addColumn<QString>("forced_text");
        QTest::newRow("no delay, no flags") << 0.0 << false << false << "0.0" << "False" << "False";
        QTest::newRow("1.5 s, default") << 1.5 << true << false << "1.5" << "True" << "False";
        QTest::newRow("-0.25 s, forced") << -0.25 << false << true << "-0.25" << "False" << "True";
        QTest::newRow("2 s, both") << 2.0 << true << true << "2.0" << "True" << "True";
    }
    void files_pair_by_position()
    {
        QFETCH(double, delay);
        QFETCH(bool, is_default);
        QFETCH(bool, forced);
        QFETCH(QString, delay_text);
        QFETCH(QString, default_text);
        QFETCH(QString, forced_text);
        set_videos({"Ep1.mkv", "Ep2.mkv", "Ep3.mkv"});
        G::SUBTITLE_ENABLED = true;
        // Tab 2 is filled before tab 0, and the expected per-job lists put tab 2's values first,
        // so the order follows filling order rather than tab number.
        set_subtitle_tab(2, {"b1.ass", "b2.ass", "b3.ass"}, "Japanese", "Signs", delay, is_default, forced);
        // Tab 0 has only two files, so the third video is paired with tab 2's file alone.
        set_subtitle_tab(0, {"a1.srt", "a2.srt"}, "English", "Full", 0.5, false, false);
        G::AUDIO_ENABLED = true;
        G::AUDIO_FILES_LIST[0] = QStringList{"x1.aac"};
        G::AUDIO_FILES_ABSOLUTE_PATH_LIST[0] = QStringList{"/aud/x1.aac"};
        G::AUDIO_LANGUAGE[0] = QStringLiteral("German");
        G::AUDIO_TRACK_NAME[0] = QStringLiteral("Dub");
        G::AUDIO_DELAY[0] = delay;
        G::AUDIO_SET_DEFAULT[0] = is_default;
        G::AUDIO_SET_FORCED[0] = forced;
        G::CHAPTER_ENABLED = true;
        G::CHAPTER_FILES_LIST = QStringList{"c1.xml"};
        G::CHAPTER_FILES_ABSOLUTE_PATH_LIST = QStringList{"/chap/c1.xml"};

        // A single click builds the whole queue from the current globals. The button state then
        // changes from ADD to START.
        tab->control_queue_button->click();

        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->data->size(), 3);
        QVERIFY(!G::JOB_QUEUE_EMPTY);
        QCOMPARE(tab->control_queue_button->state, QString("START"));
        QVERIFY(tab->clear_job_queue_button->isEnabled());
        QCOMPARE(tab->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 0/3"));

        // Files pair by position: row n takes bn.ass from tab 2 and an.srt from tab 0.
        for (int row : {0, 1}) {
            const SingleJobData job = table->data->at(row);
            const QString n = QString::number(row + 1);
            QVERIFY(job.subtitle_found);
            QCOMPARE(job.subtitle_name, (QStringList{"b" + n + ".ass", "a" + n + ".srt"}));
            QCOMPARE(job.subtitle_name_absolute, (QStringList{"/subs2/b" + n + ".ass", "/subs0/a" + n + ".srt"}));
            QCOMPARE(job.subtitle_language, (QStringList{"Japanese", "English"}));
            QCOMPARE(job.subtitle_track_name, (QStringList{"Signs", "Full"}));
            QCOMPARE(job.subtitle_delay, (QList<double>{delay, 0.5}));
            QCOMPARE(job.subtitle_set_default, (QList<bool>{is_default, false}));
            QCOMPARE(job.subtitle_set_forced, (QList<bool>{forced, false}));
            // Tab 2's at-top is the opposite of its forced flag; tab 0 was filled with forced
            // false, so its at-top is true.
            QCOMPARE(job.subtitle_set_at_top, (QList<bool>{!forced, true}));
            QVERIFY(qobject_cast<InfoWithOptionsCell *>(table->cellWidget(row, 3)));
            // When a row has more than one subtitle, the tooltip gives only a summary instead of
            // each file's details.
            QCOMPARE(tool_tip_of(table, row, 3), QString("Multiple Subtitles\nDouble click for more details"));
        }
        // With only one subtitle, the tooltip lists every detail, and the delay is followed by
        // "s".
        const SingleJobData third = table->data->at(2);
        QCOMPARE(third.subtitle_name, QStringList{"b3.ass"});
        QVERIFY(qobject_cast<InfoWithOptionsCell *>(table->cellWidget(2, 3)));
        QCOMPARE(tool_tip_of(table, 2, 3), "Subtitle Name: b3.ass\nSubtitle Delay: " + delay_text +
                                                "s\nSubtitle Language: Japanese\nSubtitle Track Name: Signs\n"
                                                "Set Default: " + default_text + "\nSet Forced: " + forced_text +
                                                "\nDouble click for more details");

        // One audio file: the first video only.
        QVERIFY(table->data->at(0).audio_found);
        // The single audio file pairs with the first video only, and its tooltip uses the same
        // layout as the subtitle one.
        QCOMPARE(tool_tip_of(table, 0, 2), "Audio Name: x1.aac\nAudio Delay: " + delay_text +
                                               "s\nAudio Language: German\nAudio Track Name: Dub\nSet Default: " +
                                               default_text + "\nSet Forced: " + forced_text +
                                               "\nDouble click for more details");
        // A chapter list shorter than the videos.
        QVERIFY(qobject_cast<InfoCell *>(table->cellWidget(0, 4)));
        QCOMPARE(tool_tip_of(table, 0, 4), QString("Chapter Name: c1.xml\nDouble click for more details"));
        QCOMPARE(table->data->at(0).chapter_name_absolute, QString("/chap/c1.xml"));
        // Rows without a matching audio or chapter file get a warning cell instead of an info
        // cell.
        for (int row : {1, 2}) {
            QVERIFY(!table->data->at(row).audio_found);
            QVERIFY(qobject_cast<WarningCell *>(table->cellWidget(row, 2)));
            QCOMPARE(tool_tip_of(table, row, 2), QString("No Audio File"));
            QVERIFY(!table->data->at(row).chapter_found);
            QVERIFY(qobject_cast<WarningCell *>(table->cellWidget(row, 4)));
            QCOMPARE(tool_tip_of(table, row, 4), QString("No Chapter File"));
        }
        // The vertical header counts from 1. The name label is the mark, a space, the name and
        // three spaces; the size label has one leading space. The status column (1) and column 7
        // stay empty until a job runs.
        for (int row = 0; row < 3; ++row) {
            const QString n = QString::number(row + 1);
            QCOMPARE(table->verticalHeaderItem(row)->text(), n);
            QCOMPARE(label_text(table, row, 0), ltr_mark + QString(" Ep%1.mkv   ").arg(n));
            QCOMPARE(label_text(table, row, 5), QString(" %1.0 MB").arg(n));
            QCOMPARE(table->data->at(row).video_name_absolute, "/videos/Ep" + n + ".mkv");
            QCOMPARE(table->data->at(row).progress, 0);
            QVERIFY(!table->cellWidget(row, 1)); // the status comes when the job starts
            QVERIFY(!table->cellWidget(row, 7));
        }
    }

    // Subtitles are enabled here, but the tab's list is empty, so the row must show a warning
    // rather than an info cell.
    void no_subtitle_gives_a_warning_cell()
    {
        set_videos({"Ep1.mkv"});
        G::SUBTITLE_ENABLED = true;
        set_subtitle_tab(0, {}, "English", "", 0, false, false); // a tab whose list is empty
        tab->control_queue_button->click();
        QVERIFY(!table->data->at(0).subtitle_found);
        QVERIFY(qobject_cast<WarningCell *>(table->cellWidget(0, 3)));
        QCOMPARE(tool_tip_of(table, 0, 3), QString("No Subtitle File"));
    }

    // With no videos, clicking adds nothing: the queue stays empty, the button stays ADD and the
    // clear button stays disabled.
    void no_ticked_video_leaves_the_queue_empty()
    {
        set_videos({});
        set_subtitle_tab(0, {"a1.srt"}, "English", "", 0, false, false);
        tab->control_queue_button->click();
        QCOMPARE(table->rowCount(), 0);
        QVERIFY(G::JOB_QUEUE_EMPTY);
        QCOMPARE(tab->control_queue_button->state, QString("ADD"));
        QVERIFY(!tab->clear_job_queue_button->isEnabled());
        QCOMPARE(tab->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 0/0"));
    }

    // After five jobs are queued and then cleared, the table, the records, the empty flag, the
    // button state and the counter must all return to their empty values.
    void counter_and_clear_all()
    {
        set_videos({"1.mkv", "2.mkv", "3.mkv", "4.mkv", "5.mkv"});
        tab->control_queue_button->click();
        QCOMPARE(tab->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 0/5"));
        QCOMPARE(tab->job_queue_layout->total_progress_bar->value(), 0);
        // A second Add To Queue is not offered: the button starts the run now.
        QCOMPARE(tab->control_queue_button->text(), QString(" Start Multiplexing"));
        // Clearing must reset both the table rows and the records behind them.
        tab->clear_job_queue_button->click();
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(table->data->size(), 0);
        QVERIFY(G::JOB_QUEUE_EMPTY);
        QCOMPARE(tab->control_queue_button->state, QString("ADD"));
        QVERIFY(!tab->clear_job_queue_button->isEnabled());
        QCOMPARE(tab->job_queue_layout->completed_jobs_counter->text(), QString("Completed : 0/0"));
    }

    // Runs through a real MainWindow with files on disk, so that unticking a video in the video
    // table is what removes it from the queue.
    void unticked_video_is_not_queued()
    {
        const QString videos = make_folder("unticked/videos");
        const QString subtitles = make_folder("unticked/subs");
        for (const QString name : {"Ep1.mkv", "Ep2.mkv", "Ep3.mkv"})
            copy_media("mkv", videos + "/" + name);
        for (const QString name : {"s1.ass", "s2.ass", "s3.ass"})
            write_file(subtitles + "/" + name, 20);
        window = new MainWindow;
        TabsManager *tabs = window->tabs;
        tabs->video_tab->video_source_lineEdit->setText(videos);
        // Return starts the folder scan, and the next check waits up to 30 seconds for three
        // videos to appear.
        QTest::keyClick(tabs->video_tab->video_source_lineEdit, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(G::VIDEO_FILES_LIST.size(), 3, 30000);
        // Unchecking row 1 updates VIDEO_FILES_LIST immediately, which is why the next line can
        // compare without waiting.
        tabs->video_tab->table->item(1, 0)->setCheckState(Qt::Unchecked);
        QCOMPARE(G::VIDEO_FILES_LIST, (QStringList{"Ep1.mkv", "Ep3.mkv"}));
        tabs->setCurrentIndex(1);
        SourceLineEdit *subtitle_edit = tabs->subtitle_tab->current_tab->files->source_lineEdit;
        subtitle_edit->setText(subtitles);
        QTest::keyClick(subtitle_edit, Qt::Key_Return);
        // value(0) returns an empty list while tab 0 has no entry yet, so the wait keeps polling
        // instead of failing.
        QTRY_COMPARE_WITH_TIMEOUT(G::SUBTITLE_FILES_LIST.value(0).size(), 3, 20000);
        tabs->setCurrentIndex(5);
        MuxSettingTab *mux = tabs->mux_setting_tab;
        mux->control_queue_button->click();
        JobQueueTable *queue = mux->job_queue_layout->table;
        QCOMPARE(queue->rowCount(), 2);
        QCOMPARE(queue->data->at(0).video_name, QString("Ep1.mkv"));
        QCOMPARE(queue->data->at(0).subtitle_name, QStringList{"s1.ass"});
        QCOMPARE(queue->data->at(1).video_name, QString("Ep3.mkv"));
        QCOMPARE(queue->data->at(1).video_name_absolute, videos + "/Ep3.mkv");
        // Subtitles pair with the ticked videos by position, so Ep3, now second, gets s2.ass
        // rather than s3.ass.
        QCOMPARE(queue->data->at(1).subtitle_name, QStringList{"s2.ass"});
        // No language is set in this test, yet English is expected.
        QCOMPARE(queue->data->at(1).subtitle_language, QStringList{"English"});
    }

    // The path column chooses what happens to the window before the queue is added: nothing, a
    // visit to the mux tab, a resize, or a first queue that is added and then cleared.
    void column_widths_in_the_real_window_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("sources"); // subtitle, audio and chapter columns shown
        QTest::addColumn<int>("videos");
        QTest::newRow("queue added when the tab is first shown") << "first show" << false << 3;
        QTest::newRow("tab visited before, queue added later") << "visited" << false << 3;
        QTest::newRow("window resized before the tab is shown") << "resized" << false << 3;
        QTest::newRow("with subtitles, audios and chapters") << "first show" << true << 3;
        QTest::newRow("more videos than rows on screen") << "first show" << true << 40;
        QTest::newRow("a second queue shows more columns") << "second queue" << true << 3;
    }
    void column_widths_in_the_real_window()
    {
        QFETCH(QString, path);
        QFETCH(bool, sources);
        QFETCH(int, videos);
        // The standalone tab is dropped, so only the tab inside the MainWindow is measured.
        tab.reset();
        // The screen size and scale factors are fixed, so the window, and therefore the header
        // width, does not depend on the host's screen.
        InitializeScreenResolution::screen_size = QSize(1366, 768);
        InitializeScreenResolution::width_factor = 1.0;
        InitializeScreenResolution::height_factor = 1.0;
        window = new MainWindow;
        QVERIFY(QTest::qWaitForWindowExposed(window.data(), 20000));
        // The long first name makes the Name column ask for more room than it may get. The others
        // are zero-padded, so n = 2 gives "Episode 02.mkv".
        QStringList names{"Episode 01 - The beginning of a story.mkv"};
        for (int n = 2; n <= videos; ++n)
            names.append(QStringLiteral("Episode %1.mkv").arg(n, 2, 10, QLatin1Char('0')));
        set_videos(names);
        TabsManager *tabs = window->tabs;
        MuxSettingTab *mux = tabs->mux_setting_tab;
        JobQueueTable *queue = mux->job_queue_layout->table;
        if (path == QLatin1String("visited")) {
            tabs->setCurrentIndex(5);
            QCoreApplication::processEvents();
            tabs->setCurrentIndex(0);
        } else if (path == QLatin1String("resized")) {
            window->resize(window->width() + 100, window->height());
        } else if (path == QLatin1String("second queue")) {
            tabs->setCurrentIndex(5);
            // Adding and then clearing a queue here makes the add below the second queue of the
            // session.
            mux->control_queue_button->click();
            mux->clear_job_queue_button->click();
            tabs->setCurrentIndex(0);
        }
        // Sources are filled only after the branch above, so in the "second queue" row the first
        // queue had none, and the second must show the extra columns.
        if (sources) {
            G::SUBTITLE_ENABLED = true;
            set_subtitle_tab(0, names, "English", "", 0, false, false);
            G::AUDIO_ENABLED = true;
            G::AUDIO_FILES_LIST[0] = QStringList{"a.aac"};
            G::AUDIO_FILES_ABSOLUTE_PATH_LIST[0] = QStringList{"/a/a.aac"};
            G::CHAPTER_FILES_LIST = QStringList{"c.xml"};
            G::CHAPTER_FILES_ABSOLUTE_PATH_LIST = QStringList{"/c/c.xml"};
        }
        tabs->setCurrentIndex(5);
        // processEvents lets the header lay out before its widths are read.
        mux->control_queue_button->click();
        QCoreApplication::processEvents();

        QHeaderView *header = queue->horizontalHeader();
        const int width = header->width();
        QVERIFY(width > 900); // the real header of a 1100 pixel window, not one never laid out
        int room_left = width; // what the other columns leave Name with their titles readable
        // Each visible column from 1 to 7 must be at least as wide as its bold title needs, and
        // must end inside the header.
        for (int column = 1; column < 8; ++column) {
            if (queue->isColumnHidden(column))
                continue;
            // The width the style needs to show the whole title, in bold as the header measures it.
            QFont bold = header->font();
            bold.setBold(true);
            QStyleOptionHeader option;
            option.orientation = Qt::Horizontal;
            option.section = column;
            option.text = queue->horizontalHeaderItem(column)->text();
            option.fontMetrics = QFontMetrics(bold);
            const QString &title = option.text;
            // The width comes from the style's own size for a header section holding that text,
            // measured with the bold font metrics.
            const int title_width =
                header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
            QVERIFY2(header->sectionSize(column) >= title_width, qPrintable(title));
            QVERIFY2(header->sectionViewportPosition(column) + header->sectionSize(column) <= width,
                     qPrintable(title + " is off screen"));
            // For the status column (1), the real width counts against the room left; for the
            // others, only the title width does. For example, with a 1000 pixel header, a 120
            // pixel status column and titles totalling 400, the room left is 480.
            room_left -= column == 1 ? header->sectionSize(column) : title_width;
        }
        QCOMPARE(queue->isColumnHidden(3), !sources);
        QTRY_VERIFY_WITH_TIMEOUT(!queue->horizontalScrollBar()->isVisible(), 5000);
        // Name gets 80 % of the header, or all the others leave when that is less.
        const int name = queue->columnWidth(0);
        // With width 1000, the cap is 1000 * 8 / 10 = 800. If the room left is 480, Name must be
        // between 480 and 800; if the room is 900, Name must be exactly 800.
        QVERIFY2(name <= width * 8 / 10 && name >= qMin(width * 8 / 10, room_left),
                 qPrintable(QStringLiteral("Name %1 of %2, room %3").arg(name).arg(width).arg(room_left)));
    }

    // Each row gives the wanted on or off state for the audio, subtitle and chapter columns.
    void columns_follow_the_sources_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("subtitle");
        QTest::addColumn<bool>("chapter");
        QTest::newRow("none") << false << false << false;
        QTest::newRow("audio only") << true << false << false;
        QTest::newRow("subtitle and chapter") << false << true << true;
        QTest::newRow("all") << true << true << true;
    }
    void columns_follow_the_sources()
    {
        QFETCH(bool, audio);
        QFETCH(bool, subtitle);
        QFETCH(bool, chapter);
        // Start from the opposite so every column has to change.
        G::AUDIO_ENABLED = !audio;
        G::SUBTITLE_ENABLED = !subtitle;
        // The chapter column follows only whether the chapter list is empty, since no chapter
        // enabled flag is touched here.
        G::CHAPTER_FILES_LIST = chapter ? QStringList{} : QStringList{"c.xml"};
        // The first emission sets up the opposite state, so the second emission must change every
        // column that the row checks.
        emit tab->tab_clicked_signal();
        G::AUDIO_ENABLED = audio;
        G::SUBTITLE_ENABLED = subtitle;
        G::CHAPTER_FILES_LIST = chapter ? QStringList{"c.xml"} : QStringList{};
        emit tab->tab_clicked_signal();
        QCOMPARE(table->isColumnHidden(2), !audio);
        QCOMPARE(table->isColumnHidden(3), !subtitle);
        QCOMPARE(table->isColumnHidden(4), !chapter);
        // The name, status, size and last two columns stay visible whatever the sources are.
        for (int column : {0, 1, 5, 6, 7})
            QVERIFY(!table->isColumnHidden(column));
    }

    // A dialog is expected only for a failed or finished job, and only on the status column. An
    // empty title means no window may appear.
    void status_double_click_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("title");
        QTest::newRow("failed job") << "failed" << 1 << "Muxing Error";
        QTest::newRow("done job") << "done" << 1 << "Muxing Done";
        QTest::newRow("job not run yet") << "queued" << 1 << "";
        QTest::newRow("failed job, other column") << "failed" << 6 << "";
    }
    void status_double_click()
    {
        QFETCH(QString, state);
        QFETCH(int, column);
        QFETCH(QString, title);
        set_videos({"Ep1.mkv", "Ep2.mkv"});
        tab->control_queue_button->click();
        // The record and the cell as a finished run leaves them.
        if (state == QLatin1String("failed")) {
            // The record and the status cell are both changed, the way a finished run leaves them.
            table->data->update(1, [](SingleJobData &job) {
                job.done = true;
                job.error_occurred = true;
                job.muxing_message = QStringLiteral("Error: The file could not be opened.\n");
            });
            table->setCellWidget(1, 1, new ErrorCell(QStringLiteral("Error Happened\nDouble click for more details")));
        } else if (state == QLatin1String("done")) {
            table->data->update(1, [](SingleJobData &job) { job.done = true; });
            table->setCellWidget(1, 1, new OkCell(QStringLiteral("Done")));
        }
        // A cell with a widget receives the click in its own coordinates. An empty cell is clicked
        // through the viewport at the centre of its visual rectangle.
        const QRect cell = table->visualRect(table->model()->index(1, column));
        QWidget *target = table->cellWidget(1, column) ? table->cellWidget(1, column) : table->viewport();
        const QPoint point = target == table->viewport() ? cell.center() : target->rect().center();
        QSharedPointer<DialogAnswer> answer;
        // Set up before the double click, so the expected dialog is answered with OK and its title
        // and text can be read afterwards.
        if (!title.isEmpty())
            answer = answer_next_dialog("OK", 10000);
        // Records the windows shown from here on, so the rows that expect no dialog can prove that
        // none opened.
        WindowRecorder recorder;
        // A single click comes first, then the double click, as from a user.
        QTest::mouseClick(target, Qt::LeftButton, {}, point);
        QTest::mouseDClick(target, Qt::LeftButton, {}, point);
        if (title.isEmpty()) {
            QCOMPARE(recorder.shown, QStringList{});
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(answer->answered, 15000);
        QCOMPARE(answer->title, title);
        if (state == QLatin1String("failed"))
            QVERIFY2(answer->text.contains("Error: The file could not be opened.\nyou can review log file for more details"),
                     qPrintable(answer->text));
    }

private:
    // The test owns the tab. table is borrowed from it, and window is a QPointer, so a window
    // destroyed elsewhere reads as null in cleanup.
    std::unique_ptr<MuxSettingTab> tab;
    JobQueueTable *table = nullptr;
    QPointer<MainWindow> window;
};

QTEST_MAIN(TestJobQueue)
#include "test_job_queue.moc"
