/*
 * Drives the main window through Qt Test: its size scaled from the screen, tab labels and their
 * colours, tab switching signals, loading the default folders after the window shows, the exit
 * question while muxing, and the task bar progress. Each test builds a fresh window with
 * make_window, which first writes the screen size and scale factors into
 * InitializeScreenResolution's globals and then waits until the window is exposed. init resets the
 * global settings. cleanup clears MUXING_ON and deletes the window through a QPointer, which is
 * already null if the window deleted itself. close_next_modal_by_frame and ShowWatcher let a test
 * act on windows that open inside a blocking call.
 */
#include "TestSupport.h"
#include "MainWindow.h"
#include "Startup/DefaultOptions.h"
#include "Startup/InitializeScreenResolution.h"
#include "Tabs/AttachmentTab/AttachmentSelectionSetting.h"
#include "Tabs/AudioTab/AudioTabManager.h"
#include "Tabs/ChapterTab/ChapterSelectionSetting.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/SettingTab/SettingButton.h"
#include "Tabs/SubtitleTab/SubtitleTabManager.h"
#include "Tabs/TabsManager.h"
#include "Tabs/VideoTab/VideoSelectionSetting.h"
#include "Tabs/VideoTab/Widgets/VideoTable.h"
#include "TaskBarProgress.h"

#include <QPointer>
#include <QTabBar>
#include <QtTest>

namespace {

using G = GlobalSetting;

void set_screen(const QSize &size)
{
    InitializeScreenResolution::screen_size = size;
    InitializeScreenResolution::width_factor = size.width() / 1366.0;
    InitializeScreenResolution::height_factor = size.height() / 768.0;
}

// Closes the next modal window by its frame (neither of its buttons), reporting its title.
QSharedPointer<QString> close_next_modal_by_frame()
{
    // The title lives in a shared pointer so the caller can read it after the timer fills it in.
    // The timer has no parent, and deleteLater is its only deletion. It polls every 20 ms because
    // the modal opens inside a blocking call, and the polls run inside that modal's event loop.
    // Polling stops once a title is caught or after 10 s. The clock is captured as a started copy,
    // so elapsed() keeps counting from here.
    auto title = QSharedPointer<QString>::create();
    auto *timer = new QTimer;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            *title = modal->windowTitle();
            modal->close();
        }
        if (!title->isEmpty() || clock.elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
    return title;
}

// Calls back for every window that shows while it lives.
class ShowWatcher : public QObject
{
public:
    // The filter is installed on the whole application and removed in the destructor, so callbacks
    // fire only while the watcher is in scope.
    explicit ShowWatcher(std::function<void(QWidget *)> callback) : on_show(std::move(callback))
    {
        qApp->installEventFilter(this);
    }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }

protected:
    // Always returns false, so every event still reaches its target. Only Show events of top-level
    // windows reach the callback.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            on_show(widget);
        return false;
    }

private:
    std::function<void(QWidget *)> on_show;
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

    QPointer<MainWindow> window;

    // The QPointer turns null when the window is deleted anywhere, which the closing test relies
    // on. A window that is not exposed only logs a warning, so the test still runs.
    MainWindow *make_window(const QSize &screen = QSize(1366, 768))
    {
        set_screen(screen);
        window = new MainWindow;
        if (!QTest::qWaitForWindowExposed(window.data()))
            qWarning("window not exposed");
        return window.data();
    }

    // Gives the label colour of a tab as a "#rrggbb" string for direct comparison.
    QString label_colour(int index) const { return window->tabs->tabBar()->tabTextColor(index).name(); }

private slots:
    void initTestCase()
    {
        prepare_application_state();
        // The tests close windows one after another; the process must outlive each.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init() { reset_global_setting(); }

    // MUXING_ON is reset so the next test starts idle whatever the last one set. Deleting a null
    // QPointer's data is a no-op.
    void cleanup()
    {
        G::MUXING_ON = false;
        delete window.data();
    }

    void window_size_follows_screen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("expected");
        // Expected sizes are 1100 x 635 scaled and truncated: 1100 × 1.4056 ≈ 1546.1 gives 1546,
        // and 635 × 1.40625 ≈ 892.97 gives 892.
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1546, 892);
        QTest::newRow("1366x768") << QSize(1366, 768) << QSize(1100, 635);
    }
    void window_size_follows_screen()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, expected);
        make_window(screen);
        // Scaled from 1100 x 635; never narrower than the widest tab needs (the platform's
        // fonts decide that on a small screen).
        const int needed = window->minimumSizeHint().width();
        QCOMPARE(window->size(), QSize(qMax(expected.width(), needed), expected.height()));
        // The exact size is required only on the large screen, where the scaled width already
        // exceeds the minimum.
        if (screen.width() >= 1920)
            QCOMPARE(window->size(), expected);
        QVERIFY(window->isVisible());
    }

    // The window title, the tab order and the corner button are fixed. The three optional tabs,
    // indices 2 to 4, start greyed (#bababa). Videos, Subtitles and Mux Setting start in another
    // colour.
    void tabs_labels_and_corner()
    {
        make_window();
        QCOMPARE(window->windowTitle(), QString("Quendle v2.1"));
        QCOMPARE(window->centralWidget(), static_cast<QWidget *>(window->tabs_frame));
        TabsManager *tabs = window->tabs;
        QStringList labels;
        for (int i = 0; i < tabs->count(); ++i)
            labels.append(tabs->tabText(i));
        QCOMPARE(labels, (QStringList{"Videos", "Subtitles", "Audios", "Chapters", "Attachments", "Mux Setting"}));
        QCOMPARE(tabs->widget(0), static_cast<QWidget *>(tabs->video_tab));
        QCOMPARE(tabs->widget(4), static_cast<QWidget *>(tabs->attachment_tab));
        QCOMPARE(tabs->widget(5), static_cast<QWidget *>(tabs->mux_setting_tab));
        QCOMPARE(tabs->currentIndex(), 0);
        for (int i : {2, 3, 4})
            QCOMPARE(label_colour(i), QString("#bababa"));
        for (int i : {0, 1, 5})
            QVERIFY2(label_colour(i) != QString("#bababa"), qPrintable(tabs->tabText(i)));
        QVERIFY(qobject_cast<SettingButton *>(tabs->cornerWidget(Qt::TopRightCorner)));
        QCOMPARE(tabs->cornerWidget(Qt::TopRightCorner), static_cast<QWidget *>(tabs->setting_button));
    }

    // A Space key press toggles the attachment checkbox as a user would. Its label goes black
    // (#000000) when checked and grey when unchecked.
    void activation_colours_the_labels()
    {
        make_window();
        AttachmentSelectionSetting *attachments = window->tabs->attachment_tab;
        window->tabs->setCurrentIndex(4);
        QTest::keyClick(attachments->attachment_options, Qt::Key_Space);
        QVERIFY(attachments->attachment_options->isChecked());
        QCOMPARE(label_colour(4), QString("#000000"));
        QTest::keyClick(attachments->attachment_options, Qt::Key_Space);
        QVERIFY(!attachments->attachment_options->isChecked());
        QCOMPARE(label_colour(4), QString("#bababa"));

        // The other optional tabs report through the same signal.
        emit window->tabs->audio_tab->activation_signal(true);
        QCOMPARE(label_colour(2), QString("#000000"));
        emit window->tabs->chapter_tab->activation_signal(true);
        QCOMPARE(label_colour(3), QString("#000000"));
        emit window->tabs->subtitle_tab->activation_signal(false);
        QCOMPARE(label_colour(1), QString("#bababa"));
        emit window->tabs->audio_tab->activation_signal(false);
        QCOMPARE(label_colour(2), QString("#bababa"));
        QCOMPARE(label_colour(3), QString("#000000"));
    }

    // Clicks tabs in a scattered order so each tab is reached from a different neighbour. After
    // every click, only the clicked tab's spy has fired, and exactly once. The minimum size
    // follows the new tab's size hint. Spies are cleared each round so counts are per click.
    void switching_tabs()
    {
        make_window();
        TabsManager *tabs = window->tabs;
        QSignalSpy video(tabs->video_tab, &VideoSelectionSetting::tab_clicked_signal);
        QSignalSpy subtitle(tabs->subtitle_tab, &SubtitleTabManager::tab_clicked_signal);
        QSignalSpy audio(tabs->audio_tab, &AudioTabManager::tab_clicked_signal);
        QSignalSpy chapter(tabs->chapter_tab, &ChapterSelectionSetting::tab_clicked_signal);
        QSignalSpy attachment(tabs->attachment_tab, &AttachmentSelectionSetting::tab_clicked_signal);
        QSignalSpy mux(tabs->mux_setting_tab, &MuxSettingTab::tab_clicked_signal);
        const QList<QSignalSpy *> spies{&video, &subtitle, &audio, &chapter, &attachment, &mux};

        for (int index : {5, 1, 4, 2, 3, 0}) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
            QCOMPARE(tabs->currentIndex(), index);
            QCOMPARE(window->minimumSize(), window->minimumSizeHint());
            for (int i = 0; i < spies.size(); ++i)
                QCOMPARE(spies.at(i)->count(), i == index ? 1 : 0);
            for (QSignalSpy *spy : spies)
                spy->clear();
        }
        // The user cannot make the window smaller than the tabs need.
        window->resize(10, 10);
        QVERIFY(window->width() >= window->minimumSizeHint().width());
        QVERIFY(window->height() >= window->minimumSizeHint().height());
    }

    // One video and one attachment are written into the default folders before the window exists.
    // The watcher counts "Loading Media Info" windows and records whether a visible main window
    // already existed when one showed. Together this proves the defaults load once, after the
    // window is shown.
    void default_folders_loaded_once_shown()
    {
        const QString videos = make_folder("start-videos");
        copy_media("mkv", videos + "/Ep1.mkv");
        const QString attachments = make_folder("start-attachments");
        write_file(attachments + "/font.ttf", 100);
        DefaultOptions::Default_Video_Directory = videos;
        DefaultOptions::Default_Attachment_Directory = attachments;
        // The default folders are loaded into a window that already shows.
        bool window_shown_when_loading = false;
        int loading_dialogs = 0;
        ShowWatcher watcher([&](QWidget *shown) {
            if (shown->windowTitle() != "Loading Media Info")
                return;
            ++loading_dialogs;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (qobject_cast<MainWindow *>(top) && top->isVisible())
                    window_shown_when_loading = true;
        });
        make_window();
        QCOMPARE(loading_dialogs, 1);
        QVERIFY(window_shown_when_loading);
        QCOMPARE(window->tabs->video_tab->table->rowCount(), 1);
        QCOMPARE(G::VIDEO_FILES_LIST, QStringList{"Ep1.mkv"});
        QCOMPARE(G::ATTACHMENT_FILES_LIST, QStringList{"font.ttf"});
        // Default attachments take part, and opening their tab keeps them.
        QVERIFY(G::ATTACHMENT_ENABLED);
        QCOMPARE(label_colour(4), QString("#000000"));
        window->tabs->setCurrentIndex(4);
        QCOMPARE(G::ATTACHMENT_FILES_LIST, QStringList{"font.ttf"});
        QVERIFY(G::ATTACHMENT_ENABLED);
    }

    // Asked only while muxing. Cancel, or closing the question by its frame, refuses the close;
    // "Stop Muxing" accepts it.
    void closing_data()
    {
        QTest::addColumn<bool>("muxing");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("idle queue: no question") << false << "" << true;
        QTest::newRow("muxing, Cancel") << true << "Cancel" << false;
        QTest::newRow("muxing, dialog closed by its frame") << true << "frame" << false;
        QTest::newRow("muxing, Stop Muxing") << true << "Stop Muxing" << true;
    }
    void closing()
    {
        QFETCH(bool, muxing);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        make_window();
        G::MUXING_ON = muxing;

        // The answer must be armed before close(), because close() blocks in the question until it
        // is answered.
        QSharedPointer<DialogAnswer> pressed;
        QSharedPointer<QString> framed;
        if (answer == "frame")
            framed = close_next_modal_by_frame();
        else if (!answer.isEmpty())
            pressed = answer_next_dialog(answer);
        // close() reports whether the window accepted the close event.
        QCOMPARE(window->close(), closes);

        if (pressed) {
            QVERIFY(pressed->answered);
            QCOMPARE(pressed->title, QString("Confirm Exit"));
            QVERIFY2(pressed->text.contains("Are you sure you want to exit ?"), qPrintable(pressed->text));
            QVERIFY(pressed->text.contains("This will stop current muxing"));
        }
        if (framed)
            QCOMPARE(*framed, QString("Confirm Exit"));
        if (closes) {
            // A closed window is deleted later, so the QPointer turns null only after the event
            // loop runs.
            QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 20000);
        } else {
            QVERIFY(window->isVisible());
            // Waiting lets any queued deletion run; a still non-null pointer proves none was
            // queued.
            QTest::qWait(50); // no deferred deletion may follow a refused close
            QVERIFY(!window.isNull());
        }
    }

    // Signals from the mux tab drive TaskBarProgress. Start shows the bar unpaused, and a progress
    // value clears a pause. Clear resets the bar to 0 and hides it. Reaching 100 does the same as
    // clear, as the last block shows.
    void task_bar_progress()
    {
        make_window();
        TaskBarProgress *progress = window->task_bar_progress;
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        QCOMPARE(progress->progress, 0);

        emit mux->start_muxing_signal();
        QVERIFY(progress->visible);
        QVERIFY(!progress->paused);
        emit mux->update_task_bar_progress_signal(40);
        QCOMPARE(progress->progress, 40);
        emit mux->update_task_bar_paused_signal();
        QVERIFY(progress->paused);
        emit mux->update_task_bar_progress_signal(60);
        QVERIFY(!progress->paused);
        QCOMPARE(progress->progress, 60);
        emit mux->update_task_bar_clear_signal();
        QCOMPARE(progress->progress, 0);
        QVERIFY(!progress->visible);

        emit mux->start_muxing_signal();
        emit mux->update_task_bar_progress_signal(100);
        QCOMPARE(progress->progress, 0);
        QVERIFY(!progress->visible);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
