// The end of a run as the desktop sees it: the launcher's Update signals and the
// notification calls that reach a private session bus (CTest runs this under
// dbus-run-session), and the summary in the Mux Setting tab. Its twin runs it
// without any bus.
#include "TestSupport.h"
#include "Desktop/DesktopNotifier.h"
#include "Desktop/LauncherEntry.h"
#include "MainWindow.h"
#include "Startup/GlobalFiles.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/AttachmentTab/AttachmentSelectionSetting.h"
#include "Tabs/AttachmentTab/Widgets/AttachmentSourceWidgets.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/MuxSetting/Widgets/ControlQueueButton.h"
#include "Tabs/MuxSetting/Widgets/JobQueueLayout.h"
#include "Tabs/MuxSetting/Widgets/RunSummaryBar.h"
#include "Tabs/TabsManager.h"
#include "Tabs/VideoTab/VideoSelectionSetting.h"
#include "Tabs/VideoTab/Widgets/VideoDefaultDurationFPSComboBox.h"
#include "Tabs/VideoTab/Widgets/VideoSourceWidgets.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QPointer>
#include <QtTest>

using G = GlobalSetting;

namespace {
// Name of a second session-bus connection that the listener and the fake server use, separate from
// the default connection QDBusConnection::sessionBus().
const QString listener_name = QStringLiteral("quendle-test-listener");

QDBusConnection listener_bus()
{
    // Looks up the named connection. In the no-bus run it was never opened, so the result reports
    // not connected.
    return QDBusConnection(listener_name);
}

// Returns an empty array when the file can't be opened, so a missing file compares as empty.
QByteArray bytes_of(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stand-in for mkvmerge: identification goes to the real tool, a muxing call runs `body`.
QString write_fake_mkvmerge(const QString &body)
{
    const QString path = QDir::tempPath() + QStringLiteral("/fake_mkvmerge");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("can't write %s", qPrintable(path));
    // The script's case checks the first argument. One starting with "@", an argument file, counts
    // as a muxing call and runs body. For example, "-J file.mkv" goes to the real mkvmerge on
    // PATH, while "@opts.json" runs body.
    file.write(QStringLiteral("#!/bin/sh\ncase \"$1\" in @*) ;; *) exec mkvmerge \"$@\" ;; esac\n%1\n").arg(body).toUtf8());
    file.close();
    // Adds the execute bit so the path can be used as GlobalFiles::MKVMERGE_PATH.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}
} // namespace

// Records every launcher Update signal on the bus, whoever sends it.
class LauncherListener : public QObject
{
    Q_OBJECT
public:
    struct Update {
        QString uri;
        double progress;
        bool visible;
        bool urgent;
    };
    QList<Update> updates;
public slots:
    // Slot for the Update signal's (string, dictionary) arguments, connected in initTestCase.
    void update(const QString &uri, const QVariantMap &properties)
    {
        // A missing progress becomes -1.0, which fails the range check in
        // check_launcher_climbs_and_goes. Missing flags become false.
        updates.append({uri, properties.value("progress", -1.0).toDouble(), properties.value("progress-visible").toBool(),
                        properties.value("urgent").toBool()});
    }
};

// A notification server on the bus, as a desktop has one.
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notification {
        QString app_name, icon, summary, body;
        QStringList actions;
        QVariantMap hints;
    };
    // Answer to GetCapabilities; finished_run changes it per row and init restores it.
    QStringList capabilities{"body", "actions"};
    QStringList calls;
    QList<Notification> notifications;
public slots:
    QStringList GetCapabilities()
    {
        calls << "GetCapabilities";
        return capabilities;
    }
    // Takes the eight arguments of the freedesktop Notify call and ignores replaces_id and the
    // timeout. The returned id is 40 plus the count, so the first notification gets 41, the id
    // finished_run later sends back in ActionInvoked.
    uint Notify(const QString &app_name, uint, const QString &icon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int)
    {
        calls << "Notify";
        notifications.append({app_name, icon, summary, body, actions, hints});
        return 40 + notifications.size();
    }
};

// The desktop's opener, answered by the test.
class OpenerRecorder : public QObject
{
    Q_OBJECT
public:
    // URLs that QDesktopServices would have opened, in order.
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestRunEnd : public QObject
{
    Q_OBJECT
private slots:
    // Saves the real mkvmerge path so cleanup can restore it after a fake one. In the no-bus run
    // nothing is registered, and the listener connection never exists.
    void initTestCase()
    {
        prepare_application_state();
        QApplication::setQuitOnLastWindowClosed(false);
        real_mkvmerge = GlobalFiles::MKVMERGE_PATH;
        if (qEnvironmentVariableIsSet("QUENDLE_EXPECT_NO_BUS"))
            return;
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, listener_name);
        QVERIFY2(bus.isConnected(), "no session bus: run this test under dbus-run-session");
        // An empty service matches Update signals from any sender with that path and interface.
        QVERIFY(bus.connect(QString(), LauncherEntry::object_path, LauncherEntry::interface_name, "Update", &launcher,
                            SLOT(update(QString, QVariantMap))));
        // Exports the server's slots and claims the notification service name, so a notifier on
        // the same bus reaches this object.
        QVERIFY(bus.registerObject(DesktopNotifier::path, &server, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(DesktopNotifier::service));
    }
    void init()
    {
        reset_global_setting();
        launcher.updates.clear();
        server.calls.clear();
        server.notifications.clear();
        server.capabilities = QStringList{"body", "actions"};
        // Sends file URLs to the recorder instead of the desktop, so opening the destination
        // launches nothing.
        QDesktopServices::setUrlHandler("file", &opener, "open");
        opener.opened.clear();
    }
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler("file");
        GlobalFiles::MKVMERGE_PATH = real_mkvmerge;
        if (window) {
            // Waits up to 60 s for muxing to stop before deleting the window. QPointer is null
            // when a test made no window.
            QTRY_VERIFY_WITH_TIMEOUT(!G::MUXING_ON, 60000);
            delete window;
        }
        delete elsewhere;
        // Whatever the last window sent reaches the listener before the next test starts.
        if (listener_bus().isConnected()) {
            // The blocking call on the default connection returns only after the bus has answered
            // it, and the wait lets the listener connection deliver the messages that came before.
            QDBusConnection::sessionBus().interface()->isServiceRegistered(DesktopNotifier::service);
            QTest::qWait(100);
        }
    }

    void finished_run_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::newRow("server with actions") << QStringList{"body", "actions"};
        // The second row has no "actions" but offers "body-markup", which must turn on HTML
        // escaping of the body.
        QTest::newRow("server without actions") << QStringList{"body", "body-markup"};
    }
    // Progress climbs on the launcher and goes; one notification says what was done where.
    void finished_run()
    {
        QFETCH(QStringList, capabilities);
        server.capabilities = capabilities;
        const QString videos = make_folder("finished/videos");
        // The space and "&" in the name make escaping visible: with markup, "out & more" must
        // arrive as "out &amp; more".
        const QString destination = make_folder("finished/out & more");
        copy_media("mkv", videos + "/Ep1.mkv");
        copy_media("mkv", videos + "/Ep2.mkv");
        // Snapshot of the settings, compared after the run to show that the run's end wrote
        // nothing to them.
        const QByteArray settings = bytes_of(GlobalFiles::SettingJsonInfoFilePath);
        RUN(open_videos(videos, 2));
        RUN(set_frame_rate());
        RUN(look_elsewhere());
        WindowRecorder recorder;
        start_run(destination);
        RUN(wait_until_finished());

        const RunSummaryBar *bar = mux()->run_summary_bar;
        QVERIFY(bar->isVisible());
        // Sums both inputs and both outputs; the summary shows each total through
        // get_readable_filesize.
        const qint64 before = QFileInfo(videos + "/Ep1.mkv").size() + QFileInfo(videos + "/Ep2.mkv").size();
        const qint64 after = QFileInfo(destination + "/Ep1.mkv").size() + QFileInfo(destination + "/Ep2.mkv").size();
        QVERIFY(after > 0);
        QCOMPARE(bar->summary_label->text(),
                 QString("Finished: 2 done, 0 failed. %1 before, %2 after")
                     .arg(get_readable_filesize(before), get_readable_filesize(after)));

        // Exactly one capability query followed by one notification, in this order.
        QTRY_COMPARE_WITH_TIMEOUT(server.calls, (QStringList{"GetCapabilities", "Notify"}), 10000);
        const FakeNotificationServer::Notification note = server.notifications.first();
        QCOMPARE(note.app_name, QString("Quendle"));
        QCOMPARE(note.icon, QString("quendle"));
        QCOMPARE(note.summary, QString("Muxing finished"));
        const bool markup = capabilities.contains("body-markup");
        QCOMPARE(note.body, "2 done, 0 failed\n" + (markup ? destination.toHtmlEscaped() : destination));
        QCOMPARE(note.hints.value("desktop-entry").toString(), QString("quendle"));
        const bool actions = capabilities.contains("actions");
        // The open-folder action is offered only when the server advertises actions.
        QCOMPARE(note.actions.contains(DesktopNotifier::open_destination_action), actions);

        RUN(check_launcher_climbs_and_goes());
        if (actions) {
            // Clicking the notification's action opens the folder.
            QDBusMessage invoked = QDBusMessage::createSignal(DesktopNotifier::path, DesktopNotifier::service,
                                                              "ActionInvoked");
            // 41 is the id of the first Notify, and the signal goes out on the listener connection
            // as if the server had sent it.
            invoked << 41u << DesktopNotifier::open_destination_action;
            QVERIFY(listener_bus().send(invoked));
            QTRY_COMPARE_WITH_TIMEOUT(opener.opened, QList<QUrl>{QUrl::fromLocalFile(destination)}, 5000);
        }
        // So does the tab's button.
        opener.opened.clear();
        // The click is handled synchronously, so no waiting is needed here.
        bar->open_destination_button->click();
        QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(destination)});

        // No dialog, no change to the settings or the muxing log.
        QCOMPARE(recorder.shown, QStringList());
        QCOMPARE(bytes_of(GlobalFiles::SettingJsonInfoFilePath), settings);
        QVERIFY(!bytes_of(GlobalFiles::MuxingLogFilePath).contains("done,"));

        mux()->clear_job_queue_button->click();
        QVERIFY(!bar->isVisible());
        // Clearing the queue must not send another notification.
        QCOMPARE(server.calls.size(), 2);
    }

    // Someone looking at the window needs no notification; the launcher still shows the run.
    void active_window_is_not_notified()
    {
        const QString videos = make_folder("active/videos");
        const QString destination = make_folder("active/out");
        copy_media("mkv", videos + "/Ep1.mkv");
        RUN(open_videos(videos, 1));
        RUN(set_frame_rate());
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        start_run(destination);
        RUN(wait_until_finished());
        QVERIFY(mux()->run_summary_bar->isVisible());
        // Gives a notification time to arrive, so the empty call list below means none was sent.
        QTest::qWait(1500);
        QCOMPARE(server.calls, QStringList());
        RUN(check_launcher_climbs_and_goes());
    }

    // A run that stops on an error asks for attention; Clear All takes it back.
    void error_pause_is_urgent()
    {
        const QString videos = make_folder("error/videos");
        const QString destination = make_folder("error/out");
        copy_media("mkv", videos + "/Ep1.mkv");
        copy_media("mkv", videos + "/Ep2.mkv");
        RUN(open_videos(videos, 2));
        RUN(set_frame_rate());
        // With abort on errors checked, the run pauses at the first failed job. The fake mkvmerge
        // prints an error and exits 2 for every muxing call.
        mux()->abort_on_errors_checkBox->click();
        GlobalFiles::MKVMERGE_PATH = write_fake_mkvmerge("echo 'Error: the input is broken'\nexit 2");
        RUN(look_elsewhere());
        start_run(destination);
        // The control button shows RESUME while the run is paused.
        QTRY_COMPARE_WITH_TIMEOUT(mux()->control_queue_button->state, QString("RESUME"), 60000);
        QCOMPARE(mux()->run_summary_bar->summary_label->text(), QString("Paused on an error: 0 done, 1 failed"));
        QTRY_COMPARE_WITH_TIMEOUT(server.calls, (QStringList{"GetCapabilities", "Notify"}), 10000);
        QCOMPARE(server.notifications.first().summary, QString("Muxing paused on an error"));
        QCOMPARE(server.notifications.first().body, "0 done, 1 failed\n" + destination);
        QVERIFY(!launcher.updates.isEmpty());
        QVERIFY(launcher.updates.last().urgent);
        QVERIFY(launcher.updates.last().visible);

        mux()->clear_job_queue_button->click();
        QVERIFY(!mux()->run_summary_bar->isVisible());
        // Clearing the queue must take back the urgent flag and hide the progress on the launcher.
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.updates.last().urgent && !launcher.updates.last().visible, 5000);
    }

    // Cancelled at the in-place question: said in the tab and, looking elsewhere, on the desktop.
    void cancelled_run()
    {
        const QString videos = make_folder("cancel/videos");
        const QString attachments = make_folder("cancel/attachments");
        const QString destination = make_folder("cancel/out");
        copy_media("mkv", videos + "/Ep1.mkv");
        write_file(attachments + "/notes.txt", 100);
        RUN(open_videos(videos, 1));
        AttachmentSelectionSetting *tab = window->tabs->attachment_tab;
        // Index 4 is the attachment tab; start_run switches to 5, the Mux Setting tab.
        window->tabs->setCurrentIndex(4);
        tab->attachment_options->setChecked(true);
        tab->attachment_source_lineEdit->setText(attachments);
        QTest::keyClick(tab->attachment_source_lineEdit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!G::ATTACHMENT_FILES_LIST.isEmpty(), 20000);
        RUN(look_elsewhere());
        // Prepares a "Cancel" answer to the in-place question before the run starts and raises it.
        auto answer = answer_next_dialog("Cancel", 30000);
        start_run(destination);
        QTRY_VERIFY_WITH_TIMEOUT(answer->answered, 30000);
        // Unlike wait_until_finished, a cancelled run leaves the button enabled, so it is checked
        // as START and enabled.
        QTRY_COMPARE_WITH_TIMEOUT(mux()->control_queue_button->state, QString("START"), 10000);
        QVERIFY(mux()->control_queue_button->isEnabled());
        QCOMPARE(mux()->run_summary_bar->summary_label->text(), QString("Cancelled: 0 done, 0 failed"));
        QTRY_COMPARE_WITH_TIMEOUT(server.calls, (QStringList{"GetCapabilities", "Notify"}), 10000);
        QCOMPARE(server.notifications.first().summary, QString("Muxing cancelled"));
        // Nothing runs any more: no bar stays on the launcher.
        QVERIFY(!launcher.updates.isEmpty());
        QVERIFY(launcher.updates.first().visible);
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.updates.last().visible, 5000);
    }

    // Without a session bus (the twin's case) a run ends the same, with its summary.
    void run_ends_without_bus_too()
    {
        if (qEnvironmentVariableIsSet("QUENDLE_EXPECT_NO_BUS"))
            QVERIFY(!QDBusConnection::sessionBus().isConnected());
        const QString videos = make_folder("nobus/videos");
        const QString destination = make_folder("nobus/out");
        copy_media("mkv", videos + "/Ep1.mkv");
        RUN(open_videos(videos, 1));
        RUN(set_frame_rate());
        RUN(look_elsewhere());
        start_run(destination);
        RUN(wait_until_finished());
        QVERIFY(QFileInfo(destination + "/Ep1.mkv").size() > 0);
        // left(26) is exactly "Finished: 1 done, 0 failed", so the size figures after it are not
        // compared.
        QCOMPARE(mux()->run_summary_bar->summary_label->text().left(26), QString("Finished: 1 done, 0 failed"));
    }

private:
    MuxSettingTab *mux() { return window->tabs->mux_setting_tab; }

    // Creates the window, loads the folder by pressing Return, and waits until the global video
    // list holds count files.
    void open_videos(const QString &folder, int count)
    {
        window = new MainWindow;
        window->tabs->video_tab->video_source_lineEdit->setText(folder);
        QTest::keyClick(window->tabs->video_tab->video_source_lineEdit, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(G::VIDEO_FILES_LIST.size(), count, 30000);
    }

    // Some setting is needed to start; a frame rate is the lightest one.
    void set_frame_rate()
    {
        VideoDefaultDurationFPSComboBox *combo = window->tabs->video_tab->video_default_duration_fps_comboBox;
        // findText returns the index of "25p"; the global setting must change right away.
        combo->setCurrentIndex(combo->findText("25p"));
        QCOMPARE(G::VIDEO_DEFAULT_DURATION_FPS, QString("25p"));
    }

    // Another window takes the focus, as when the user works elsewhere during a run.
    void look_elsewhere()
    {
        // The widget is deleted in cleanup.
        elsewhere = new QWidget;
        elsewhere->setWindowTitle("Elsewhere");
        elsewhere->show();
        elsewhere->activateWindow();
        QTRY_VERIFY(elsewhere->isActiveWindow());
        QVERIFY(!window->isActiveWindow());
    }

    void start_run(const QString &destination)
    {
        window->tabs->setCurrentIndex(5);
        mux()->destination_path_lineEdit->setText(destination);
        // The same button first adds the job to the queue and then, with its new state, starts
        // muxing.
        mux()->control_queue_button->click(); // Add To Queue
        mux()->control_queue_button->click(); // Start Multiplexing
    }

    void wait_until_finished()
    {
        // A finished run leaves the button on START and disabled, because the queue is empty.
        QTRY_VERIFY_WITH_TIMEOUT(mux()->control_queue_button->state == QLatin1String("START") &&
                                     !mux()->control_queue_button->isEnabled(),
                                 60000);
    }

    // Waits until the launcher progress is hidden. Each update must target quendle.desktop, never
    // be urgent, and keep progress within 0 to 1. Visible updates must never go back, and the last
    // one must reset progress to 0. This check is skipped in the no-bus run.
    void check_launcher_climbs_and_goes()
    {
        if (qEnvironmentVariableIsSet("QUENDLE_EXPECT_NO_BUS"))
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.updates.isEmpty() && !launcher.updates.last().visible, 5000);
        const QList<LauncherListener::Update> updates = launcher.updates;
        QVERIFY(updates.first().visible);
        double last = 0.0;
        for (const LauncherListener::Update &update : updates) {
            QCOMPARE(update.uri, QString("application://quendle.desktop"));
            QVERIFY(!update.urgent);
            QVERIFY(update.progress >= 0.0 && update.progress <= 1.0);
            if (update.visible) {
                QVERIFY2(update.progress >= last, "progress went back");
                last = update.progress;
            }
        }
        QCOMPARE(updates.last().progress, 0.0);
    }

    // QPointer becomes null when the window is deleted, so cleanup deletes only a live one.
    QPointer<MainWindow> window;
    QPointer<QWidget> elsewhere;
    QString real_mkvmerge;
    // These objects live as long as the test object, so the registrations made in initTestCase
    // stay valid for every test.
    LauncherListener launcher;
    FakeNotificationServer server;
    OpenerRecorder opener;
};

QTEST_MAIN(TestRunEnd)
#include "test_run_end.moc"
