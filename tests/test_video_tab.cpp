/*
 * Exercises the video selection tab end to end: each test builds a fresh VideoSelectionSetting,
 * drives it the way a user would (typing a path and pressing Return, dropping files, ticking rows,
 * clicking buttons), then checks the table, the line edit, the GlobalSetting lists, the per-video
 * cache files and the dialogs and log entries it produced. Tests share state through
 * GlobalSetting, DefaultOptions, GlobalFiles paths and the media info folder, so init resets the
 * settings and empties that folder before each test, and cleanup destroys the tab, clears the
 * folder chooser handler and marks the job queue empty. Modal questions block the code that raised
 * them, so every answer or look is set up before the action that opens the dialog. LoadingRecorder
 * watches windows and loading counters from an application-wide event filter, and
 * look_at_next_modal polls with a timer that keeps running inside the modal's own event loop.
 */
#include "TestSupport.h"
#include "Startup/DefaultOptions.h"
#include "Startup/GlobalFiles.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/VideoTab/VideoSelectionSetting.h"
#include "Tabs/VideoTab/Widgets/LoadingVideosInfoDialog.h"
#include "Tabs/VideoTab/Widgets/VideoDefaultDurationFPSComboBox.h"
#include "Tabs/VideoTab/Widgets/VideoInfoButton.h"
#include "Tabs/VideoTab/Widgets/VideoSourceWidgets.h"
#include "Tabs/VideoTab/Widgets/VideoTable.h"
#include "Widgets/FolderChooser.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScopeGuard>
#include <QScopedPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

using G = GlobalSetting;

// Records the windows that show and the counter texts of every loading dialog: the
// text at its showing, before each queued update it receives, and when it hides.
class LoadingRecorder : public QObject
{
public:
    // Installed on the application object, the filter sees events of every object, including
    // dialogs created after the recorder. The destructor removes it, so a recorder kept on the
    // stack stops recording when its test returns.
    LoadingRecorder() { qApp->installEventFilter(this); }
    ~LoadingRecorder() override { qApp->removeEventFilter(this); }

    // Counts repeats, so a title that showed twice gives 2; a title that never showed gives 0.
    int count(const QString &title) const { return shown.count(title); }

    // Window titles in the order they showed; one entry per Show event, so a window shown twice
    // appears twice.
    QStringList shown;
    // loading_texts.value(0) is the first loading dialog's list; value() gives an empty list when
    // no dialog showed, which makes the comparisons fail instead of crashing.
    QList<QStringList> loading_texts; // one list per loading dialog

protected:
    // Both checks below run on the same event, so on a loading dialog's Show the list appended by
    // the first check receives the opening text straight away.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Child widgets also receive Show events; only top-level windows are recorded.
        if (event->type() == QEvent::Show && widget && widget->isWindow()) {
            shown.append(widget->windowTitle());
            if (qobject_cast<LoadingVideosInfoDialog *>(widget))
                loading_texts.append(QStringList());
        }
        // A MetaCall event is how a queued slot call reaches the dialog, so the label is read just
        // before each queued update applies. Hide captures the final counter.
        if (auto *loading = qobject_cast<LoadingVideosInfoDialog *>(watched)) {
            const QEvent::Type type = event->type();
            // The isEmpty guard covers a loading dialog whose Show came before this recorder
            // existed: there is no list to add to.
            if ((type == QEvent::Show || type == QEvent::MetaCall || type == QEvent::Hide) &&
                !loading_texts.isEmpty()) {
                QStringList &texts = loading_texts.last();
                const QString text = loading->status_label->text();
                // Consecutive equal readings are stored once. With three videos the test expects
                // four entries (0/3 through 3/3), even though the same text is read again at the
                // next MetaCall and at Hide.
                if (texts.isEmpty() || texts.last() != text)
                    texts.append(text);
            }
        }
        // Returning false lets every event reach its target; the recorder only observes.
        return false;
    }
};

// Runs `look` on the next modal window of that title, then closes it.
QSharedPointer<bool> look_at_next_modal(const QString &title, std::function<void(QWidget *)> look)
{
    // Shared so the caller can read it after the click returns, even though the timer lambda holds
    // the other reference; it starts false.
    auto seen = QSharedPointer<bool>::create(false);
    // The timer has no parent; it deletes itself with deleteLater once it stops.
    auto *timer = new QTimer;
    // Captured by value in the lambda below; the copy keeps the start point, so elapsed() measures
    // time since this call.
    QElapsedTimer clock;
    clock.start();
    // The timeout still fires while a modal dialog runs its own exec loop. That loop blocks the
    // code that clicked, so polling is the only way to reach the dialog.
    QObject::connect(timer, &QTimer::timeout, [=] {
        // Windows with another title are left alone, and polling continues until the wanted one is
        // the active modal widget.
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->windowTitle() == title) {
            *seen = true;
            look(modal);
            // Closing ends the dialog's exec loop, so the call that opened it returns to the test.
            modal->close();
        }
        // Polling stops after the first match or after 20 seconds. In the second case *seen stays
        // false and the caller's QVERIFY fails rather than waiting forever.
        if (*seen || clock.elapsed() > 20000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    // Polled every 20 ms.
    timer->start(20);
    return seen;
}

QString cache_file_of(const QString &video_path)
{
    // The name is the hex SHA-1 of the video's full path in UTF-8 plus ".json". The tests expect
    // the tab to file its identification under this name, so two videos with the same file name in
    // different folders get different cache files.
    const QByteArray digest = QCryptographicHash::hash(video_path.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(GlobalFiles::MediaInfoFolderPath).filePath(QString::fromLatin1(digest) + ".json");
}

QStringList cache_files()
{
    // Returns file names only, with no folders, sorted by name; the drop test sorts its expected
    // list to compare against this.
    return QDir(GlobalFiles::MediaInfoFolderPath).entryList(QDir::Files, QDir::Name);
}

QString readable_size_of(const QString &path)
{
    // Formats with the same helper the table is expected to use, so the comparisons are exact text
    // matches, for example a value ending in " KB".
    return get_readable_filesize(static_cast<double>(QFileInfo(path).size()));
}

QStringList paths_in(const QString &folder, const QStringList &names)
{
    // Keeps the order of names, which is the order the global lists are compared in.
    QStringList paths;
    for (const QString &name : names)
        paths.append(QDir(folder).filePath(name));
    return paths;
}

qint64 app_log_size()
{
    // Used as a before/after marker: growth shows that something was logged, and the old size is
    // the offset from which the new entries are read.
    return QFileInfo(GlobalFiles::AppLogFilePath).size();
}

} // namespace

// Each test slot builds its own tab through make_tab; the scoped pointer owns it until cleanup or
// the next make_tab.
class TestVideoTab : public QObject
{
    Q_OBJECT

    QScopedPointer<VideoSelectionSetting> tab;

    // reset() deletes any previous tab first, so a test that calls this twice works on a fresh tab
    // the second time.
    VideoSelectionSetting *make_tab()
    {
        tab.reset(new VideoSelectionSetting);
        tab->show();
        tab->activateWindow();
        // Failing to expose the window only warns; the test carries on and its own checks decide
        // the result.
        if (!QTest::qWaitForWindowExposed(tab.data()))
            qWarning("tab not exposed");
        return tab.data();
    }

    // Types a path into the line edit as a user would and presses Return.
    void type_path(const QString &text)
    {
        // Select-all and Backspace clear the old text through key events, so the line edit is
        // edited the way a user edits it. Return then triggers the same handling as a real Return.
        auto *edit = tab->video_source_lineEdit;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Ep10.mkv, Ep2.mkv, Ep1.MKV (real media), an empty Ep3.mkv and a folder named like a video.
    QString make_episode_folder(const QString &name)
    {
        // The expected listing is Ep1.MKV, Ep2.mkv, Ep10.mkv: numeric order, extension matched
        // regardless of case. Ep3.mkv has zero bytes and Ep4.mkv is a folder, and neither is
        // expected in the table.
        const QString folder = make_folder(name);
        copy_media("mkv", folder + "/Ep10.mkv");
        copy_media("mkv", folder + "/Ep2.mkv");
        copy_media("mkv", folder + "/Ep1.MKV");
        write_file(folder + "/Ep3.mkv", 0);
        QDir(folder).mkdir("Ep4.mkv");
        return folder;
    }

    // The three global lists must follow the ticked names in the same order: names, folder-joined
    // paths and readable sizes, element by element.
    void check_globals_follow_ticks(const QStringList &expected_names, const QString &folder)
    {
        QCOMPARE(G::VIDEO_FILES_LIST, expected_names);
        const QStringList paths = paths_in(folder, expected_names);
        QCOMPARE(G::VIDEO_FILES_ABSOLUTE_PATH_LIST, paths);
        QStringList sizes;
        for (const QString &path : paths)
            sizes.append(readable_size_of(path));
        QCOMPARE(G::VIDEO_FILES_SIZE_LIST, sizes);
    }

private slots:
    void initTestCase()
    {
        // Runs once before all tests.
        prepare_application_state();
        // Made once here so the first test's timing does not include ffmpeg.
        const QString warm = make_folder("warm");
        // One copy of each kind is made up front.
        for (const char *kind : {"mkv", "mp4", "mkv2audio", "mkvchapters"})
            copy_media(kind, warm + "/x." + kind);
    }

    void init()
    {
        // Settings from earlier tests, such as changed extensions or default folders, must not
        // leak into this one.
        reset_global_setting();
        // Emptying the cache folder lets each test count exactly the identifications it caused.
        for (const QString &name : cache_files())
            QFile::remove(QDir(GlobalFiles::MediaInfoFolderPath).filePath(name));
    }

    void cleanup()
    {
        // The tab is destroyed before the chooser handler is cleared.
        tab.reset();
        // Handlers capture test locals by reference, so a later call into a finished test's lambda
        // must not be possible.
        FolderChooser::set_handler({});
        // busy_queue_disables_editing sets this false; restoring it keeps later tabs editable.
        G::JOB_QUEUE_EMPTY = true;
    }

    void typed_folder_is_listed_and_identified()
    {
        const QString folder = make_episode_folder("episodes");
        make_tab();
        LoadingRecorder recorder;
        // The trailing slash must not survive: the line edit and LAST_DIRECTORY_PATH are expected
        // to hold the folder without it.
        type_path(folder + "/");

        const QStringList expected{"Ep1.MKV", "Ep2.mkv", "Ep10.mkv"};
        QCOMPARE(tab->video_source_lineEdit->text(), folder);
        // Names carry a leading space in the table. Ep10 comes after Ep2, so the order is numeric
        // rather than plain text.
        QCOMPARE(table_names(tab->table), (QStringList{" Ep1.MKV", " Ep2.mkv", " Ep10.mkv"}));
        // A freshly listed folder has every row ticked.
        QCOMPARE(table_ticks(tab->table), (QList<bool>{true, true, true}));
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(tab->table->item(row, 1)->text(), readable_size_of(folder + "/" + expected.at(row)));
            QVERIFY(tab->table->item(row, 1)->text().endsWith(" KB"));
            // Ticked rows are drawn in #000000; unticked rows switch to #787878 (see
            // ticks_drive_the_global_lists).
            QCOMPARE(row_colour(tab->table, row), QString("#000000"));
        }
        check_globals_follow_ticks(expected, folder);
        QCOMPARE(G::VIDEO_SOURCE_PATHS, QStringList{folder});
        QCOMPARE(G::LAST_DIRECTORY_PATH, folder);
        // Only .mkv videos are listed here, so the MKV-only flag is set.
        QVERIFY(G::VIDEO_SOURCE_MKV_ONLY);

        // One identification per listed video, under the SHA-1 of its full path; none for the empty file.
        QCOMPARE(cache_files().size(), 3);
        for (const QString &path : paths_in(folder, expected)) {
            QFile cache(cache_file_of(path));
            QVERIFY2(cache.open(QIODevice::ReadOnly), qPrintable(path));
            QVERIFY(!QJsonDocument::fromJson(cache.readAll()).object().value("tracks").toArray().isEmpty());
        }
        // Ep3.mkv has zero bytes and must leave no cache file.
        QVERIFY(!QFile::exists(cache_file_of(folder + "/Ep3.mkv")));

        QCOMPARE(recorder.count("Loading Media Info"), 1);
        // The first reading, taken at Show, has no leading space; later readings do. One reading
        // is expected per finished video.
        QCOMPARE(recorder.loading_texts.value(0),
                 (QStringList{"Scanning Video 0/3", " Scanning Video 1/3", " Scanning Video 2/3",
                              " Scanning Video 3/3"}));
    }

    void folder_without_videos_lists_nothing()
    {
        const QString folder = make_folder("no-videos");
        write_file(folder + "/notes.txt");
        // Default options must be changed before make_tab for MP4 to count; see
        // ticks_drive_the_global_lists.
        copy_media("mp4", folder + "/clip.mp4"); // MP4 is not a ticked extension by default
        write_file(folder + "/mkv");             // no extension at all
        make_tab();
        LoadingRecorder recorder;
        type_path(folder);

        QCOMPARE(tab->table->rowCount(), 0);
        QVERIFY(G::VIDEO_FILES_LIST.isEmpty());
        QVERIFY(G::VIDEO_FILES_SIZE_LIST.isEmpty());
        QVERIFY(G::VIDEO_FILES_ABSOLUTE_PATH_LIST.isEmpty());
        // With nothing listed, no identification runs and no loading dialog shows.
        QCOMPARE(recorder.count("Loading Media Info"), 0);
        QVERIFY(cache_files().isEmpty());
        // The path stays in the line edit even though the folder yields no videos.
        QCOMPARE(tab->video_source_lineEdit->text(), folder);
    }

    void ticks_drive_the_global_lists()
    {
        // Set before the tab is built so both extensions are listed.
        DefaultOptions::Default_Video_Extensions = QStringList{"MKV", "MP4"};
        const QString folder = make_folder("mixed");
        copy_media("mkv", folder + "/a.mkv");
        copy_media("mp4", folder + "/b.mp4");
        copy_media("mkv", folder + "/c.MKV");
        make_tab();
        type_path(folder);
        QCOMPARE(G::VIDEO_FILES_LIST, (QStringList{"a.mkv", "b.mp4", "c.MKV"}));
        // An MP4 among the listed videos clears the MKV-only flag.
        QVERIFY(!G::VIDEO_SOURCE_MKV_ONLY);

        // Unticking keeps the row but greys it and drops it from every global list; the remaining
        // ticks are all .mkv, so the flag turns back on.
        tab->table->item(1, 0)->setCheckState(Qt::Unchecked);
        QCOMPARE(row_colour(tab->table, 1), QString("#787878"));
        QCOMPARE(row_colour(tab->table, 0), QString("#000000"));
        check_globals_follow_ticks({"a.mkv", "c.MKV"}, folder);
        QVERIFY(G::VIDEO_SOURCE_MKV_ONLY);
        QCOMPARE(G::VIDEO_SOURCE_PATHS, QStringList{folder});

        tab->table->item(0, 0)->setCheckState(Qt::Unchecked);
        tab->table->item(2, 0)->setCheckState(Qt::Unchecked);
        // With no ticks the lists and VIDEO_SOURCE_PATHS are empty, and the MKV-only flag stays
        // set.
        check_globals_follow_ticks({}, folder);
        QVERIFY(G::VIDEO_SOURCE_MKV_ONLY);
        QVERIFY(G::VIDEO_SOURCE_PATHS.isEmpty());

        // Ticking only the MP4 row again: one entry, the flag off, the folder back in
        // VIDEO_SOURCE_PATHS.
        tab->table->item(1, 0)->setCheckState(Qt::Checked);
        QCOMPARE(row_colour(tab->table, 1), QString("#000000"));
        check_globals_follow_ticks({"b.mp4"}, folder);
        QVERIFY(!G::VIDEO_SOURCE_MKV_ONLY);
        QCOMPARE(G::VIDEO_SOURCE_PATHS, QStringList{folder});
        // Ticks never remove rows; all three stay in the table.
        QCOMPARE(tab->table->rowCount(), 3);
    }

    void frame_rate_choice_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("expected");
        QTest::newRow("NTSC film") << "24000/1001p" << "24000/1001p";
        QTest::newRow("interlaced") << "60000/1001i" << "60000/1001i";
        // Choosing "Default" must store an empty string, not the word.
        QTest::newRow("Default means none") << "Default" << "";
    }
    void frame_rate_choice()
    {
        QFETCH(QString, choice);
        QFETCH(QString, expected);
        make_tab();
        auto *combo = tab->video_default_duration_fps_comboBox;
        QCOMPARE(combo->currentText(), QString("Default"));
        // Starting from 50p makes every later choice a real change. Choosing "Default" while it is
        // already current would emit no change signal and test nothing.
        combo->setCurrentIndex(combo->findText("50p"));
        QCOMPARE(G::VIDEO_DEFAULT_DURATION_FPS, QString("50p"));
        combo->setCurrentIndex(combo->findText(choice));
        QCOMPARE(G::VIDEO_DEFAULT_DURATION_FPS, expected);
    }

    void invalid_or_empty_path_keeps_the_list()
    {
        const QString folder = make_episode_folder("keep");
        make_tab();
        type_path(folder);
        // The untick is kept through the bad and blank entries below, as the final checks show.
        tab->table->item(0, 0)->setCheckState(Qt::Unchecked);

        LoadingRecorder recorder;
        // Prepared before typing because the warning is modal and blocks type_path until answered.
        auto answer = answer_next_dialog("OK");
        type_path(folder + "/missing");
        QVERIFY(answer->answered);
        QCOMPARE(answer->title, QString("Invalid Path"));
        QVERIFY2(answer->text.contains("Please Enter a Valid Path"), qPrintable(answer->text));
        // After the warning, the line edit goes back to the listed folder.
        QCOMPARE(tab->video_source_lineEdit->text(), folder);

        // Blank entries are put back without a word.
        type_path("   ");
        QCOMPARE(tab->video_source_lineEdit->text(), folder);
        QCOMPARE(recorder.count("Invalid Path"), 1);
        QCOMPARE(recorder.count("Loading Media Info"), 0);
        // Neither entry relisted the folder: Ep1's untick survives and the global list still lacks
        // it.
        QCOMPARE(table_ticks(tab->table), (QList<bool>{false, true, true}));
        QCOMPARE(G::VIDEO_FILES_LIST, (QStringList{"Ep2.mkv", "Ep10.mkv"}));
    }

    void reload_confirmation_data()
    {
        QTest::addColumn<bool>("from_button");
        QTest::addColumn<QString>("answer");
        QTest::newRow("button, declined") << true << "No";
        QTest::newRow("button, accepted") << true << "Yes";
        QTest::newRow("line edit, declined") << false << "No";
        QTest::newRow("line edit, accepted") << false << "Yes";
    }
    void reload_confirmation()
    {
        QFETCH(bool, from_button);
        QFETCH(QString, answer);
        const QString first = make_episode_folder("first");
        const QString second = make_folder("second");
        copy_media("mkv", second + "/Other.mkv");
        make_tab();
        type_path(first);
        // Unticking Ep2 lets the "No" case show that a declined reload keeps the ticks as they
        // were.
        tab->table->item(1, 0)->setCheckState(Qt::Unchecked);

        int chooser_calls = 0;
        QString chooser_caption, chooser_start;
        // Returns the second folder with a trailing slash, which must be trimmed as for typed
        // paths. Captures locals by reference, which is why cleanup clears the handler.
        FolderChooser::set_handler([&](QWidget *, const QString &caption, const QString &start) {
            ++chooser_calls;
            chooser_caption = caption;
            chooser_start = start;
            return second + "/";
        });
        // The confirmation is modal, so the answer is armed before the click or the typing.
        auto dialog = answer_next_dialog(answer);
        if (from_button)
            tab->video_source_button->click();
        else
            type_path(second);
        QVERIFY(dialog->answered);
        QCOMPARE(dialog->title, QString("Change Video Files"));
        QVERIFY(dialog->text.contains(
            "Are you sure ?\nThis will reload all video files and will affect Matching in other tabs"));

        if (answer == "No") {
            // The chooser is never opened when the question is declined, so the question comes
            // before the folder choice.
            QCOMPARE(chooser_calls, 0);
            QCOMPARE(tab->video_source_lineEdit->text(), first);
            QCOMPARE(table_names(tab->table), (QStringList{" Ep1.MKV", " Ep2.mkv", " Ep10.mkv"}));
            QCOMPARE(table_ticks(tab->table), (QList<bool>{true, false, true}));
            QCOMPARE(G::VIDEO_FILES_LIST, (QStringList{"Ep1.MKV", "Ep10.mkv"}));
            QCOMPARE(G::LAST_DIRECTORY_PATH, first);
        } else {
            // A typed path goes straight to the question; only the button opens the chooser.
            QCOMPARE(chooser_calls, from_button ? 1 : 0);
            if (from_button) {
                QCOMPARE(chooser_caption, QString("Choose Video Folder"));
                // The chooser starts at the folder currently listed.
                QCOMPARE(chooser_start, first);
            }
            // The line edit shows the new folder without the slash the chooser returned.
            QCOMPARE(tab->video_source_lineEdit->text(), second);
            QCOMPARE(table_names(tab->table), QStringList{" Other.mkv"});
            QCOMPARE(G::VIDEO_FILES_LIST, QStringList{"Other.mkv"});
            QCOMPARE(G::VIDEO_SOURCE_PATHS, QStringList{second});
            QCOMPARE(G::LAST_DIRECTORY_PATH, second);
        }
    }

    void cancelled_chooser_changes_nothing()
    {
        const QString folder = make_episode_folder("cancel");
        make_tab();
        type_path(folder);
        // A chooser result of only blanks must leave the listing and the line edit untouched.
        FolderChooser::set_handler([](QWidget *, const QString &, const QString &) { return QString("  "); });
        // The question comes first (see reload_confirmation), so it is answered Yes to reach the
        // chooser.
        auto dialog = answer_next_dialog("Yes");
        tab->video_source_button->click();
        QVERIFY(dialog->answered);
        QCOMPARE(tab->video_source_lineEdit->text(), folder);
        QCOMPARE(tab->table->rowCount(), 3);
    }

    void folder_whose_name_ends_in_a_blank_data()
    {
        QTest::addColumn<QString>("how");    // "typed", "chosen" or "default" (from the Options)
        QTest::addColumn<QString>("entered"); // what the user gives, around the folder "Season 1 "
        QTest::addColumn<QString>("listed");  // the folder that is listed
        QTest::newRow("typed") << "typed" << "Season 1 " << "Season 1 ";
        QTest::newRow("chosen") << "chosen" << "Season 1 " << "Season 1 ";
        QTest::newRow("default folder") << "default" << "Season 1 " << "Season 1 ";
        // "Season 2 " does not exist, so the trailing blank is dropped and "Season 2" is listed.
        // "Season 1 " does exist and must be kept as given.
        QTest::newRow("typed with a stray blank after another folder") << "typed" << "Season 2 " << "Season 2";
    }
    void folder_whose_name_ends_in_a_blank()
    {
        QFETCH(QString, how);
        QFETCH(QString, entered);
        QFETCH(QString, listed);
        const QString parent = make_folder("blanks");
        // Each folder gets one video; only the folder expected to be listed holds Wanted.mkv, so
        // the global list shows which folder was actually opened.
        for (const QString &name : QStringList{"Season 1 ", "Season 1", "Season 2"}) {
            QDir(parent).mkdir(name);
            copy_media("mkv", parent + "/" + name + "/" + (name == listed ? "Wanted.mkv" : "Other.mkv"));
        }
        const QString given = parent + "/" + entered;
        make_tab();
        // Any "Invalid Path" would be wrong; answered, so that the test reports it.
        auto invalid = answer_next_dialog("OK", 1000);
        if (how == QLatin1String("typed")) {
            type_path(given);
        } else if (how == QLatin1String("chosen")) {
            FolderChooser::set_handler([&](QWidget *, const QString &, const QString &) { return given; });
            tab->video_source_button->click();
        } else {
            DefaultOptions::Default_Video_Directory = given;
            // Reads DefaultOptions::Default_Video_Directory, as at start-up.
            tab->set_default_directory();
        }
        QVERIFY2(!invalid->answered, qPrintable(invalid->title));
        const QString folder = parent + "/" + listed;
        QCOMPARE(tab->video_source_lineEdit->text(), folder);
        QCOMPARE(G::VIDEO_FILES_LIST, QStringList{"Wanted.mkv"});
        QCOMPARE(G::VIDEO_FILES_ABSOLUTE_PATH_LIST, QStringList{folder + "/Wanted.mkv"});
        QCOMPARE(G::VIDEO_SOURCE_PATHS, QStringList{folder});
        QCOMPARE(G::LAST_DIRECTORY_PATH, folder);
        QTest::qWait(1100); // the unused answer runs out before the next test
    }

    void clear_button()
    {
        make_tab();
        LoadingRecorder recorder;
        // With an empty table, clearing shows no window at all.
        tab->video_clear_button->click();
        QVERIFY(recorder.shown.isEmpty());

        const QString folder = make_episode_folder("to-clear");
        type_path(folder);
        // Declining keeps all three rows.
        auto declined = answer_next_dialog("No");
        tab->video_clear_button->click();
        QVERIFY(declined->answered);
        QCOMPARE(tab->table->rowCount(), 3);

        auto accepted = answer_next_dialog("Yes");
        tab->video_clear_button->click();
        QVERIFY(accepted->answered);
        QCOMPARE(accepted->title, QString("Clear Video Files"));
        QVERIFY(accepted->text.contains("Are you sure ?\nThis will clear all video files"));
        QCOMPARE(tab->table->rowCount(), 0);
        // Accepting empties the table, the line edit and every global list.
        QCOMPARE(tab->video_source_lineEdit->text(), QString());
        QVERIFY(G::VIDEO_FILES_LIST.isEmpty());
        QVERIFY(G::VIDEO_FILES_ABSOLUTE_PATH_LIST.isEmpty());
        QVERIFY(G::VIDEO_FILES_SIZE_LIST.isEmpty());
        QVERIFY(G::VIDEO_SOURCE_PATHS.isEmpty());

        // Nothing listed any more: no question.
        const int shown = recorder.shown.size();
        tab->video_clear_button->click();
        QCOMPARE(recorder.shown.size(), shown);
    }

    void drop_appends_and_reports_duplicates()
    {
        const QString listed = make_folder("listed");
        copy_media("mkv", listed + "/Ep1.mkv");
        copy_media("mkv", listed + "/Ep2.mkv");
        const QString one = make_folder("drop1");
        // Its name matches listed/Ep1.mkv when case is ignored.
        copy_media("mkv", one + "/EP1.MKV"); // same name as a listed one, case aside
        copy_media("mkv", one + "/Extra.mkv");
        copy_media("mkv", one + "/Twin.mkv");
        write_file(one + "/readme.txt");
        const QString two = make_folder("drop2");
        // Its name matches a file in drop1.
        copy_media("mkv", two + "/Twin.mkv"); // same name as a file of the first folder
        copy_media("mkv", two + "/Zeta.mkv");
        const QString loose = make_folder("loose");
        copy_media("mkv", loose + "/Single.mkv");
        // Not a video, so it is passed over without being reported.
        write_file(loose + "/cover.jpg");

        make_tab();
        type_path(listed);
        // Ep2 stays unticked, to show that a drop keeps existing ticks.
        tab->table->item(1, 0)->setCheckState(Qt::Unchecked);
        // The listing above identified its videos; clearing the cache makes the later file list
        // show only the dropped ones.
        for (const QString &name : cache_files())
            QFile::remove(QDir(GlobalFiles::MediaInfoFolderPath).filePath(name));

        LoadingRecorder recorder;
        const QStringList dropped =
            sort_names_like_windows({two, one, loose + "/Single.mkv", loose + "/cover.jpg"});
        // Emits the table's drop signal directly, so no mouse drag is simulated.
        emit tab->table->drop_folder_and_files_signal(dropped);

        // The warning is not modal, so the emit returns and the test must wait for the window
        // instead of arming an answer.
        QWidget *warning = wait_for_window("Duplicate files names");
        QVERIFY(warning);
        QVERIFY(!warning->isModal());
        QStringList texts;
        for (QLabel *label : warning->findChildren<QLabel *>())
            texts.append(label->text());
        // Both duplicates are named on one label, and both are skipped: EP1.MKV because Ep1.mkv is
        // listed, Twin.mkv from drop2 because drop1's Twin.mkv was added before it.
        QVERIFY2(texts.contains("One or more files have the same name with the old files will be skipped:\n"
                                "EP1.MKV\nTwin.mkv"),
                 qPrintable(texts.join(" | ")));
        warning->close();

        // Existing rows stay first, followed by drop1's videos, drop2's and then the loose file;
        // readme.txt and cover.jpg are absent.
        QCOMPARE(table_names(tab->table),
                 (QStringList{" Ep1.mkv", " Ep2.mkv", " Extra.mkv", " Twin.mkv", " Zeta.mkv", " Single.mkv"}));
        // Ep2's untick survives; every dropped video arrives ticked.
        QCOMPARE(table_ticks(tab->table), (QList<bool>{true, false, true, true, true, true}));
        QCOMPARE(tab->video_source_lineEdit->text(), QString("[Drag & Drop Files]"));
        // Only ticked videos: Ep2 is missing and the skipped duplicates never appear.
        QCOMPARE(G::VIDEO_FILES_ABSOLUTE_PATH_LIST,
                 (QStringList{listed + "/Ep1.mkv", one + "/Extra.mkv", one + "/Twin.mkv", two + "/Zeta.mkv",
                              loose + "/Single.mkv"}));
        // The folders of the ticked videos, each once, in the order of the list above.
        QCOMPARE(G::VIDEO_SOURCE_PATHS, (QStringList{listed, one, two, loose}));
        // A drop does not change the last directory.
        QCOMPARE(G::LAST_DIRECTORY_PATH, listed);

        // Only the newly dropped videos are identified.
        QCOMPARE(recorder.count("Loading Media Info"), 1);
        // Four new videos, so the counter starts at 0/4.
        QCOMPARE(recorder.loading_texts.value(0).value(0), QString("Scanning Video 0/4"));
        const QStringList new_videos{one + "/Extra.mkv", one + "/Twin.mkv", two + "/Zeta.mkv",
                                     loose + "/Single.mkv"};
        QStringList expected_cache;
        for (const QString &path : new_videos)
            expected_cache.append(QFileInfo(cache_file_of(path)).fileName());
        expected_cache.sort();
        QCOMPARE(cache_files(), expected_cache);

        // A later tick change takes the folders of the ticked videos only.
        tab->table->item(5, 0)->setCheckState(Qt::Unchecked);
        // Unticking Single.mkv removes its folder, since no other ticked video is in it.
        QCOMPARE(G::VIDEO_SOURCE_PATHS, (QStringList{listed, one, two}));
    }

    void drop_of_unusable_paths()
    {
        const QString folder = make_folder("drop-bad");
        copy_media("mkv", folder + "/Good.mkv");
        write_file(folder + "/notes.txt");
        make_tab();

        // A path that is no file and no folder ends the handling of its drop.
        const qint64 log_before = app_log_size();
        LoadingRecorder recorder;
        // gone.mkv does not exist, so even Good.mkv, which precedes it, is not listed, and the
        // failure is written to the log.
        emit tab->table->drop_folder_and_files_signal({folder + "/Good.mkv", folder + "/gone.mkv"});
        QCOMPARE(tab->table->rowCount(), 0);
        QVERIFY(G::VIDEO_FILES_LIST.isEmpty());
        QVERIFY(app_log_size() > log_before);
        QCOMPARE(recorder.count("Loading Media Info"), 0);

        // A file that is no video is passed over.
        emit tab->table->drop_folder_and_files_signal({folder + "/notes.txt"});
        QCOMPARE(tab->table->rowCount(), 0);
        QCOMPARE(recorder.count("Loading Media Info"), 0);
        // Good.mkv is listed and notes.txt ignored; the table was empty, so no duplicate warning
        // shows.
        emit tab->table->drop_folder_and_files_signal({folder + "/Good.mkv", folder + "/notes.txt"});
        QCOMPARE(table_names(tab->table), QStringList{" Good.mkv"});
        QCOMPARE(recorder.count("Duplicate files names"), 0);
    }

    void extension_change_refilters_dropped_files()
    {
        DefaultOptions::Default_Video_Extensions = QStringList{"MKV", "MP4"};
        const QString folder = make_folder("pool");
        copy_media("mkv", folder + "/a.mkv");
        copy_media("mp4", folder + "/b.mp4");
        make_tab();
        // Dropping a whole folder lists every matching video in it.
        emit tab->table->drop_folder_and_files_signal({folder});
        QCOMPARE(table_names(tab->table), (QStringList{" a.mkv", " b.mp4"}));
        // The tick on a.mkv comes back after the refilter, as the check on the ticks shows.
        tab->table->item(0, 0)->setCheckState(Qt::Unchecked);

        auto *extensions = tab->video_extensions_comboBox;
        LoadingRecorder recorder;
        // Opening the list, changing it and closing it follows a user's edit; the checks expect
        // the change to take effect once the list closes.
        extensions->showPopup();
        extensions->setData({"MKV"});
        extensions->hidePopup();
        QCOMPARE(table_names(tab->table), QStringList{" a.mkv"});
        // Only a.mkv is left, ticked again, and it is identified anew: one loading dialog.
        QCOMPARE(table_ticks(tab->table), QList<bool>{true});
        QCOMPARE(G::VIDEO_FILES_LIST, QStringList{"a.mkv"});
        QVERIFY(G::VIDEO_SOURCE_MKV_ONLY);
        // The drop marker stays in the line edit; refiltering does not turn it into a folder path.
        QCOMPARE(tab->video_source_lineEdit->text(), QString("[Drag & Drop Files]"));
        QCOMPARE(recorder.count("Loading Media Info"), 1);

        // What a narrower choice removed does not come back.
        extensions->showPopup();
        extensions->setData({"MKV", "MP4"});
        extensions->hidePopup();
        QCOMPARE(table_names(tab->table), QStringList{" a.mkv"});
        // Widening the choice asks nothing and does not relist anything.
        QCOMPARE(recorder.count("Change Video Files"), 0);
    }

    void leaving_the_line_edit_lists_the_folder_again()
    {
        const QString folder = make_episode_folder("again");
        make_tab();
        type_path(folder);
        tab->table->item(0, 0)->setCheckState(Qt::Unchecked);
        tab->table->item(2, 0)->setCheckState(Qt::Unchecked);
        // Ep1 and Ep10 are unticked, so one name remains before the relisting.
        QCOMPARE(G::VIDEO_FILES_LIST, QStringList{"Ep2.mkv"});

        LoadingRecorder recorder;
        auto *edit = tab->video_source_lineEdit;
        edit->setFocus();
        // Return on unchanged text still relists: all ticks come back and the videos are
        // identified again.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(recorder.count("Loading Media Info"), 1);
        QCOMPARE(table_ticks(tab->table), (QList<bool>{true, true, true}));
        QCOMPARE(G::VIDEO_FILES_LIST, (QStringList{"Ep1.MKV", "Ep2.mkv", "Ep10.mkv"}));
        QCOMPARE(edit->text(), folder);
    }

    void switching_away_asks_nothing()
    {
        const QString folder = make_episode_folder("switch");
        make_tab();
        type_path(folder);
        copy_media("mkv", folder + "/Ep5.mkv"); // the folder changed since it was listed

        // Hiding the tab (another tab becomes current) closes no drop-down, so nothing is checked.
        LoadingRecorder recorder;
        // Counts close_list signals; none must come from hiding the tab.
        QSignalSpy closed(tab->video_extensions_comboBox, &CheckableExtensionsComboBox::close_list);
        QTimer safety; // a wrong confirmation must not block the test
        // Closes any modal every 50 ms. hide() is synchronous, so this fires only if a modal loop
        // runs inside it.
        connect(&safety, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        safety.start(50);
        tab->hide();
        safety.stop();
        QCOMPARE(recorder.count("Change Video Files"), 0);
        // Hiding closed no drop-down.
        QCOMPARE(closed.count(), 0);
        tab->show();
        // Ep5.mkv, added after listing, is not picked up: no relisting happened.
        QCOMPARE(tab->table->rowCount(), 3);
    }

    void busy_queue_disables_editing()
    {
        const QString folder = make_episode_folder("busy");
        make_tab();
        type_path(folder);

        // The tab reads the queue state when it is clicked, so the signal below applies it.
        G::JOB_QUEUE_EMPTY = false;
        emit tab->tab_clicked_signal();
        const QString notice = G::DISABLE_TOOLTIP;
        QCOMPARE(notice, QString("<b>[Disabled]</b> because job queue has unfinished job(s)"));
        const QList<QWidget *> editing{tab->video_source_lineEdit, tab->video_source_button,
                                       tab->video_clear_button, tab->video_extensions_comboBox,
                                       tab->video_default_duration_fps_comboBox};
        for (QWidget *widget : editing) {
            QVERIFY2(!widget->isEnabled(), widget->metaObject()->className());
            // Disabled tooltips wrap the widget's own text as "<nobr>" + text + "<br>" + notice;
            // the line edit has none of its own, so it is "<nobr>" followed by the notice.
            QVERIFY2(widget->toolTip().startsWith("<nobr>") && widget->toolTip().endsWith(notice),
                     qPrintable(widget->toolTip()));
        }
        QCOMPARE(tab->video_clear_button->toolTip(), "<nobr>Clear Files<br>" + notice);
        QCOMPARE(tab->video_source_lineEdit->toolTip(), "<nobr>" + notice);
        // Drops are refused and tick boxes locked, while rows stay enabled and selectable.
        QVERIFY(!tab->table->acceptDrops());
        for (int row = 0; row < tab->table->rowCount(); ++row) {
            const Qt::ItemFlags flags = tab->table->item(row, 0)->flags();
            QVERIFY(!(flags & Qt::ItemIsUserCheckable));
            QVERIFY(flags & Qt::ItemIsEnabled);
            QVERIFY(flags & Qt::ItemIsSelectable);
        }

        // Media Info stays usable.
        QVERIFY(tab->video_info_button->isEnabled());
        // An empty look: the dialog only has to appear, and is then closed.
        auto opened = look_at_next_modal("Media Info", [](QWidget *) {});
        tab->video_info_button->click();
        QVERIFY(*opened);

        // Several visits with an empty queue, then one finished edit: listed once.
        G::JOB_QUEUE_EMPTY = true;
        // Three visits with an empty queue re-enable editing; the tooltips return to their own
        // text.
        for (int visit = 0; visit < 3; ++visit)
            emit tab->tab_clicked_signal();
        for (QWidget *widget : editing)
            QVERIFY(widget->isEnabled());
        QCOMPARE(tab->video_clear_button->toolTip(), QString("Clear Files"));
        QVERIFY(tab->video_default_duration_fps_comboBox->toolTip().startsWith("<nobr>Force the default"));
        QVERIFY(tab->table->acceptDrops());
        QVERIFY(tab->table->item(0, 0)->flags() & Qt::ItemIsUserCheckable);

        // The recorder starts after the visits, so the single loading dialog counted belongs to
        // the type_path below.
        LoadingRecorder recorder;
        tab->table->item(0, 0)->setCheckState(Qt::Unchecked);
        QCOMPARE(G::VIDEO_FILES_LIST, (QStringList{"Ep2.mkv", "Ep10.mkv"}));
        type_path(folder);
        QCOMPARE(recorder.count("Loading Media Info"), 1);
        // Relisting the folder restores every tick, including the one just removed.
        QCOMPARE(table_ticks(tab->table), (QList<bool>{true, true, true}));
    }

    void awkward_file_names()
    {
        const QString folder = make_folder("awkward");
        // A name with a leading dash, single and double quotes, a backslash, spaces and a
        // non-ASCII character, to test that listing and identification keep it intact.
        const QString name = QString::fromUtf8("-x 'a\"b\\c' \xC3\xA9.mkv");
        copy_media("mkv", folder + "/" + name);
        make_tab();
        type_path(folder);
        QCOMPARE(table_names(tab->table), QStringList{" " + name});
        QCOMPARE(G::VIDEO_FILES_ABSOLUTE_PATH_LIST, QStringList{folder + "/" + name});
        QFile cache(cache_file_of(folder + "/" + name));
        QVERIFY(cache.open(QIODevice::ReadOnly));
        const QJsonObject info = QJsonDocument::fromJson(cache.readAll()).object();
        QCOMPARE(info.value("tracks").toArray().size(), 2);
        // The cache file records the full path under "file_name".
        QCOMPARE(info.value("file_name").toString(), folder + "/" + name);
    }

    void default_folder_at_start()
    {
        const QString folder = make_episode_folder("default");
        DefaultOptions::Default_Video_Directory = folder;
        make_tab();
        // Lists the default folder as at start-up; it becomes the last directory.
        tab->set_default_directory();
        QCOMPARE(tab->table->rowCount(), 3);
        QCOMPARE(G::LAST_DIRECTORY_PATH, folder);

        DefaultOptions::Default_Video_Directory = folder + "/vanished";
        // A fresh tab, so the earlier rows cannot satisfy the empty-table check.
        make_tab();
        auto answer = answer_next_dialog("OK");
        tab->set_default_directory();
        QVERIFY(answer->answered);
        QCOMPARE(answer->title, QString("Invalid Path"));
        // An invalid default folder warns and lists nothing.
        QCOMPARE(tab->table->rowCount(), 0);
    }

    // Media information of the ticked videos.

    void media_info_tree()
    {
        const QString folder = make_folder("info");
        copy_media("mkv2audio", folder + "/A two audio.mkv");
        copy_media("mkvchapters", folder + "/B chapters.mkv");
        copy_media("mkv", folder + "/C plain.mkv");
        make_tab();
        type_path(folder);
        // C plain.mkv is unticked, so only A and B appear in the tree.
        tab->table->item(2, 0)->setCheckState(Qt::Unchecked);

        // One entry per group under a video: its text, its children's texts, and whether it is
        // expanded.
        struct Row {
            QString text;
            QStringList children;
            bool expanded;
        };
        QList<QList<Row>> videos;
        QStringList top;
        auto opened = look_at_next_modal("Media Info", [&](QWidget *dialog) {
            auto *tree = dialog->findChild<QTreeWidget *>();
            // With no tree the lists stay empty, and the comparison of top fails.
            for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem *video = tree->topLevelItem(i);
                top.append(video->text(0));
                QList<Row> rows;
                for (int g = 0; g < video->childCount(); ++g) {
                    // Records true if either the group or its video item is expanded; any
                    // expansion fails the final loop.
                    Row row{video->child(g)->text(0), {}, video->child(g)->isExpanded() || video->isExpanded()};
                    for (int c = 0; c < video->child(g)->childCount(); ++c)
                        row.children.append(video->child(g)->child(c)->text(0));
                    rows.append(row);
                }
                videos.append(rows);
            }
        });
        tab->video_info_button->click();
        QVERIFY(*opened);
        QCOMPARE(top, (QStringList{"A two audio.mkv", "B chapters.mkv"}));

        // What the tool reports for the unnamed track: no name, language "und".
        const QJsonArray tracks = QJsonDocument::fromJson(identify(folder + "/A two audio.mkv"))
                                      .object().value("tracks").toArray();
        const QJsonObject unnamed = tracks.at(2).toObject().value("properties").toObject();
        QVERIFY(!unnamed.contains("track_name"));
        QCOMPARE(unnamed.value("language").toString(), QString("und"));

        const QList<Row> &a = videos.value(0);
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.at(0).text, QString("Videos (1)"));
        QCOMPARE(a.at(0).children.size(), 1);
        // The video track's language is not fixed, so only the beginning is compared.
        QVERIFY(a.at(0).children.at(0).startsWith("Track Id: 0 | Name: Unnamed | Language: "));
        QCOMPARE(a.at(1).text, QString("Audios (2)"));
        // A track without a name shows "Unnamed"; languages are shown in capitals, so "und"
        // becomes UND.
        QCOMPARE(a.at(1).children, (QStringList{"Track Id: 1 | Name: Main | Language: JPN | Codec: AAC",
                                                "Track Id: 2 | Name: Unnamed | Language: UND | Codec: AAC"}));

        const QList<Row> &b = videos.value(1);
        QStringList b_groups;
        for (const Row &row : b)
            b_groups.append(row.text);
        QCOMPARE(b_groups, (QStringList{"Videos (1)", "Audios (1)", "Attachments (1)",
                                        "Chapters - Number of Entries: 2"}));
        QCOMPARE(b.at(1).children, QStringList{"Track Id: 1 | Name: Unnamed | Language: JPN | Codec: AAC"});
        // The attachment is listed by its file name.
        QCOMPARE(b.at(2).children, QStringList{"mkvchapters.mkv.cover.txt"});
        QVERIFY(b.at(3).children.isEmpty());
        for (const QList<Row> &rows : videos)
            for (const Row &row : rows)
                QVERIFY2(!row.expanded, qPrintable(row.text));
    }

    void media_info_without_ticked_videos_or_cache()
    {
        const QString folder = make_folder("info-none");
        copy_media("mkv", folder + "/One.mkv");
        copy_media("mkv", folder + "/Two.mkv");
        make_tab();
        type_path(folder);

        LoadingRecorder recorder;
        tab->table->item(0, 0)->setCheckState(Qt::Unchecked);
        tab->table->item(1, 0)->setCheckState(Qt::Unchecked);
        tab->video_info_button->click();
        // With nothing ticked, the button opens no dialog.
        QCOMPARE(recorder.count("Media Info"), 0);

        // A ticked video whose cache file is gone: no dialog, an entry in the log.
        tab->table->item(1, 0)->setCheckState(Qt::Checked);
        // The cache file of the only ticked video is removed, so there is no identification to
        // show.
        QVERIFY(QFile::remove(cache_file_of(folder + "/Two.mkv")));
        const qint64 log_before = app_log_size();
        tab->video_info_button->click();
        QCOMPARE(recorder.count("Media Info"), 0);
        QVERIFY(app_log_size() > log_before);
        QFile log(GlobalFiles::AppLogFilePath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Reads only what was written after the earlier size.
        log.seek(log_before);
        const QString entry = QString::fromUtf8(log.readAll());
        QVERIFY2(entry.contains(folder + "/Two.mkv"), qPrintable(entry));
    }

    void identification_that_cannot_run_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("video");  // the one named in the error; empty: no error
        QTest::addColumn<QString>("reason"); // what the error says of it
        // Each row names the failure to set up, the video the error must name, and the text the
        // error must contain.
        QTest::newRow("mkvmerge missing") << "missing tool" << "a.mkv" << "mkvmerge could not be started (looked for it at ";
        QTest::newRow("mkvmerge not executable") << "tool not executable" << "a.mkv"
                                                 << "mkvmerge could not be started (looked for it at ";
        QTest::newRow("cache file cannot be written") << "cache not writable" << "a.mkv" << "can't write ";
        QTest::newRow("a video vanished") << "video vanished" << "b.mkv" << "no longer exists";
        // Empty video and reason mean no error is expected: the tool runs and reports on the file.
        QTest::newRow("a file mkvmerge does not recognise") << "not a video" << "" << "";
    }
    void identification_that_cannot_run()
    {
        QFETCH(QString, failure);
        QFETCH(QString, video);
        QFETCH(QString, reason);
        const QString folder = make_folder("identification");
        copy_media("mkv", folder + "/a.mkv");
        if (failure == QLatin1String("not a video"))
            write_file(folder + "/b.mkv", 300);
        else
            copy_media("mkv", folder + "/b.mkv");
        const QString real_tool = GlobalFiles::MKVMERGE_PATH;
        const QString real_cache = GlobalFiles::MediaInfoFolderPath;
        // Restores the real tool and cache paths when the test leaves, even through an early
        // return from a failed QVERIFY.
        auto restore = qScopeGuard([&] {
            GlobalFiles::MKVMERGE_PATH = real_tool;
            GlobalFiles::MediaInfoFolderPath = real_cache;
        });
        const QString tools = make_folder("identification-tools");
        if (failure == QLatin1String("missing tool")) {
            // A path in an empty folder, so no program exists there.
            GlobalFiles::MKVMERGE_PATH = tools + "/mkvmerge";
        } else if (failure == QLatin1String("tool not executable")) {
            GlobalFiles::MKVMERGE_PATH = write_file(tools + "/mkvmerge");
            // Read and write only; no execute permission.
            QFile::setPermissions(GlobalFiles::MKVMERGE_PATH, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        } else if (failure == QLatin1String("cache not writable")) {
            // The cache folder path lies under a regular file, so the folder cannot be made.
            GlobalFiles::MediaInfoFolderPath = write_file(tools + "/a-file") + "/MediaInfo";
        } else if (failure == QLatin1String("video vanished")) {
            // The tool takes the second video away while it identifies the first.
            GlobalFiles::MKVMERGE_PATH = tools + "/mkvmerge";
            QFile script(GlobalFiles::MKVMERGE_PATH);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // The script deletes b.mkv and then runs mkvmerge, found by PATH, with the same
            // arguments. The first call identifies a.mkv and removes b.mkv before the tab reaches
            // it.
            script.write(QStringLiteral("#!/bin/sh\nrm -f '%1/b.mkv'\nexec mkvmerge \"$@\"\n").arg(folder).toUtf8());
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        make_tab();
        // The task entries in /proc/self/task count the process's threads; the final check waits
        // for the count to drop back.
        const int threads_before = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
        const qint64 log_before = app_log_size();
        LoadingRecorder recorder;
        // Should the loading dialog stay open, the answer closes it after the timeout and the test fails.
        const int patience = video.isEmpty() ? 2000 : 20000;
        // Armed before typing, since the error dialog is modal.
        auto error = answer_next_dialog("OK", patience);
        type_path(folder);

        QCOMPARE(recorder.count("Loading Media Info"), 1);
        if (video.isEmpty()) {
            QVERIFY2(!error->answered, qPrintable(error->title + ": " + error->text));
            // Even for an unrecognised file a non-empty cache file is written.
            QVERIFY(QFileInfo(cache_file_of(folder + "/b.mkv")).size() > 0); // what the tool said of it
            QTest::qWait(patience + 100); // the unused answer runs out before the next test
        } else {
            QVERIFY(error->answered);
            QCOMPARE(error->title, QString("Media Info Error"));
            // The error names the failing video's full path and the reason.
            QVERIFY2(error->text.contains(folder + "/" + video) && error->text.contains(reason),
                     qPrintable(error->text));
            if (reason.contains("mkvmerge"))
                QVERIFY2(error->text.contains(GlobalFiles::MKVMERGE_PATH), qPrintable(error->text));
            if (failure == QLatin1String("cache not writable"))
                QVERIFY2(error->text.contains(reason + GlobalFiles::MediaInfoFolderPath), qPrintable(error->text));
            QFile log(GlobalFiles::AppLogFilePath);
            QVERIFY(log.open(QIODevice::ReadOnly));
            log.seek(log_before);
            const QString entry = QString::fromUtf8(log.readAll());
            // The same path and reason reach the log, read from the size noted before typing.
            QVERIFY2(entry.contains(folder + "/" + video) && entry.contains(reason), qPrintable(entry));
        }
        // The tab goes on as after a normal end, and the identification's thread is gone.
        QCOMPARE(G::VIDEO_FILES_LIST, (QStringList{"a.mkv", "b.mkv"}));
        // Waits up to 10 seconds for the thread count to return to its earlier level.
        QTRY_VERIFY_WITH_TIMEOUT(
            QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() <= threads_before, 10000);
    }
};

// Creates the application object and runs every private slot in order, with init and cleanup
// around each; the moc include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestVideoTab)
#include "test_video_tab.moc"
