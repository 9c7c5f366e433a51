/*
 * Checks the application's message dialogs with Qt Test. make_dialog builds each dialog kind from
 * a name, and a shared table gives each kind's expected title, message, buttons, default button,
 * wrapping and icons, which the tests compare against the shown dialog. Helpers read buttons in
 * on-screen order, find a button by its text, and answer a modal exec() from a polling timer so
 * blocking calls can be driven from inside the test. Each widget test shows and activates its
 * dialog before checking focus, visibility or size, and initTestCase must run first to set the
 * application state and the Fusion style.
 */
#include "TestSupport.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/VideoTab/Widgets/VideoConfirmations.h"
#include "Widgets/ErrorDialog.h"
#include "Widgets/InfoDialog.h"
#include "Widgets/InvalidPathDialog.h"
#include "Widgets/MissingFilesMessage.h"
#include "Widgets/OkDialog.h"
#include "Widgets/WarningDialog.h"
#include "Widgets/YesNoDialog.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

// Stands in for the desktop's file opener.
class FileOpener : public QObject
{
    Q_OBJECT
public:
    // Every URL passed to open, in call order; open_log_file expects exactly one, the current log.
    QList<QUrl> opened;
public slots:
    // A public slot named "open", because QDesktopServices::setUrlHandler calls the handler's slot
    // by that name; it only records the URL.
    void open(const QUrl &url) { opened.append(url); }
};

namespace {
// Expected message of the reload confirmation, used by the table row for the reload dialog.
const QString reload_message =
    QStringLiteral("Are you sure ?\nThis will reload all video files and will affect Matching in other tabs");

// Builds a dialog from a table row's kind string. `message` reaches only the error, warning, info
// and "invalid path given texts" kinds; the others show their own defaults. An unknown kind aborts
// the whole test run through qFatal instead of returning null.
std::unique_ptr<MessageDialog> make_dialog(const QString &kind, const QString &message = QStringLiteral("Some message"))
{
    if (kind == QLatin1String("error"))
        return std::make_unique<ErrorDialog>(QStringLiteral("Error Title"), message);
    if (kind == QLatin1String("warning"))
        return std::make_unique<WarningDialog>(QStringLiteral("Warning Title"), message);
    if (kind == QLatin1String("info"))
        return std::make_unique<InfoDialog>(QStringLiteral("Info Title"), message);
    if (kind == QLatin1String("ok"))
        return std::make_unique<OkDialog>(QStringLiteral("Muxing Done"));
    if (kind == QLatin1String("invalid path"))
        return std::make_unique<InvalidPathDialog>();
    if (kind == QLatin1String("invalid path given texts"))
        return std::make_unique<InvalidPathDialog>(QStringLiteral("Bad Folder"), message);
    if (kind == QLatin1String("yes no"))
        return std::make_unique<YesNoDialog>();
    if (kind == QLatin1String("reload videos"))
        return std::make_unique<ReloadVideoFilesDialog>();
    if (kind == QLatin1String("clear videos"))
        return std::make_unique<ClearVideoFilesDialog>();
    qFatal("unknown dialog kind %s", qPrintable(kind));
}

// The dialog's push buttons as the user sees them, left to right.
QList<QPushButton *> buttons_left_to_right(QWidget *dialog)
{
    QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    // findChildren does not return buttons in visual order, so they are sorted by each button's x
    // offset inside the dialog; mapTo handles buttons inside nested layouts.
    std::sort(buttons.begin(), buttons.end(), [dialog](QPushButton *a, QPushButton *b) {
        return a->mapTo(dialog, QPoint()).x() < b->mapTo(dialog, QPoint()).x();
    });
    return buttons;
}

// Button texts in the given order, for comparison with a row's QStringList.
QStringList texts_of(const QList<QPushButton *> &buttons)
{
    QStringList texts;
    for (QPushButton *button : buttons)
        texts.append(button->text());
    return texts;
}

// Returns the first push button whose text matches exactly, or nullptr when none does; callers
// that click the result directly need that button to exist.
QPushButton *button_named(QWidget *dialog, const QString &text)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Both icons are rendered at 32x32 and converted to ARGB32, so two icons loaded from the same file
// compare equal whatever pixmap format each holds internally.
QImage icon_image(const QIcon &icon) { return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32); }

// Acts on the next modal widget once it shows, so a modal exec() in the test can be answered
// with something other than a button. Stops when it goes out of scope or after the timeout.
class OnNextModal
{
public:
    // Polls every 20 ms from construction. The first tick that finds an active modal widget stops
    // the timer and runs `action` on it once; if no modal shows within `timeout_ms`, the timer
    // stops without acting. Ticks still arrive while a modal exec() runs because its own event
    // loop delivers timer events.
    OnNextModal(std::function<void(QWidget *)> action, int timeout_ms = 20000)
    {
        clock.start();
        timer.setInterval(20);
        // The lambda captures `this` for clock and timer; it belongs to the timer's connection, so
        // it is dropped together with the timer.
        QObject::connect(&timer, &QTimer::timeout, [this, action, timeout_ms] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal || clock.elapsed() > timeout_ms) {
                timer.stop();
                if (modal)
                    action(modal);
            }
        });
        timer.start();
    }

private:
    QTimer timer;
    QElapsedTimer clock;
};

// Returns false when the window is not active within 20 s; tests wrap the call in QVERIFY so focus
// and visibility checks never run on an inactive window.
bool show_and_activate(QWidget *dialog)
{
    dialog->show();
    QApplication::setActiveWindow(dialog);
    return QTest::qWaitForWindowActive(dialog, 20000);
}
} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT
private:
    // Shared table for look and enter_key: one row per dialog kind, with button texts left to
    // right, the default button's text, whether the message label wraps, and the picture and
    // window icon paths. Only the error row expects wrapping, and the ok row's empty message is
    // never compared because look checks that its label is hidden.
    void add_member_rows()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("default_button");
        QTest::addColumn<bool>("wraps");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("window_icon");

        const QStringList ok{"OK"};
        const QStringList ok_log{"OK", "Open log file"};
        const QStringList yes_no{"Yes", "No"};
        using G = GlobalFiles;
        QTest::newRow("error") << "error" << "Error Title" << "Some message" << ok_log << "OK" << true
                               << G::ErrorBigIconPath << G::ErrorBigIconPath;
        QTest::newRow("warning") << "warning" << "Warning Title" << "Some message" << ok << "OK" << false
                                 << G::WarningCheckBigIconPath << G::WarningCheckIconPath;
        QTest::newRow("info") << "info" << "Info Title" << "Some message" << ok << "OK" << false
                              << G::InfoBigIconPath << G::InfoIconPath;
        QTest::newRow("ok") << "ok" << "Muxing Done" << "" << ok_log << "OK" << false << G::GoodJobIconPath
                            << G::OkIconPath;
        QTest::newRow("invalid path without arguments")
            << "invalid path" << "Invalid Path" << "Please Enter a Valid Path" << ok << "OK" << false
            << G::ErrorBigIconPath << G::ErrorIconPath;
        QTest::newRow("invalid path with texts") << "invalid path given texts" << "Bad Folder" << "Some message"
                                                 << ok << "OK" << false << G::ErrorBigIconPath << G::ErrorIconPath;
        QTest::newRow("yes no base") << "yes no" << "" << "" << yes_no << "No" << false
                                     << G::WarningCheckBigIconPath << G::RefreshIconPath;
        QTest::newRow("reload videos keeps the inherited icon")
            << "reload videos" << "Change Video Files" << reload_message << yes_no << "No" << false
            << G::WarningCheckBigIconPath << G::RefreshIconPath;
        QTest::newRow("clear videos") << "clear videos" << "Clear Video Files"
                                      << "Are you sure ?\nThis will clear all video files" << yes_no << "No"
                                      << false << G::WarningCheckBigIconPath << G::NoMarkIconPath;
    }

private slots:
    void initTestCase()
    {
        prepare_application_state();
        // Fusion is a style built into Qt, so button layout and sizes are measured the same way on
        // every platform.
        QApplication::setStyle(QStringLiteral("Fusion"));
    }

    void look_data() { add_member_rows(); }
    void look()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QStringList, buttons);
        QFETCH(QString, default_button);
        QFETCH(bool, wraps);
        QFETCH(QString, picture);
        QFETCH(QString, window_icon);

        auto dialog = make_dialog(kind);
        // The help button flag and an unbounded maximum size are checked before showing, and a
        // fixed size after showing, so the size must be locked when the dialog is shown, not when
        // it is constructed.
        QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(dialog->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QVERIFY(show_and_activate(dialog.get()));

        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->window_title, title);
        // The ok kind is built without a message, so only its label's visibility is checked.
        if (kind == QLatin1String("ok")) {
            QVERIFY(!dialog->message->isVisible());
        } else {
            QCOMPARE(dialog->message->text(), message);
            QVERIFY(dialog->message->isVisible());
        }
        QCOMPARE(dialog->message->wordWrap(), wraps);

        const QList<QPushButton *> row = buttons_left_to_right(dialog.get());
        QCOMPARE(texts_of(row), buttons);
        // Exactly one button, the row's default, may report isDefault.
        for (QPushButton *button : row)
            QCOMPARE(button->isDefault(), button->text() == default_button);

        // The expected picture has to load first; otherwise comparing two null images would pass.
        QVERIFY(!QPixmap(picture).isNull());
        QCOMPARE(dialog->messageIcon->pixmap(Qt::ReturnByValue).toImage(), QPixmap(picture).toImage());
        QVERIFY(dialog->messageIcon->isVisible());
        QVERIFY(!QIcon(window_icon).pixmap(32, 32).isNull());
        QCOMPARE(icon_image(dialog->windowIcon()), icon_image(QIcon(window_icon)));

        // The user cannot resize it once it is shown.
        QCOMPARE(dialog->minimumSize(), dialog->size());
        QCOMPARE(dialog->maximumSize(), dialog->size());
    }

    // Enter goes to the focused widget as a user's key would.
    void enter_key_data() { add_member_rows(); }
    // Sends Return to whatever widget holds focus and expects exactly the default button to emit
    // clicked once and the dialog to hide. For any YesNoDialog the default is No, so its result
    // must then read "No".
    void enter_key()
    {
        QFETCH(QString, kind);
        QFETCH(QString, default_button);

        auto dialog = make_dialog(kind);
        QVERIFY(show_and_activate(dialog.get()));
        // Spies are keyed by button text, so if two buttons shared a text only the later spy would
        // remain in the map.
        QMap<QString, QSharedPointer<QSignalSpy>> clicks;
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            clicks.insert(button->text(), QSharedPointer<QSignalSpy>::create(button, &QPushButton::clicked));
        QWidget *focus = QApplication::focusWidget();
        // Focus must lie inside the dialog, or the key press would go to some other widget.
        QVERIFY(focus && dialog->isAncestorOf(focus));

        QTest::keyClick(focus, Qt::Key_Return);

        for (auto it = clicks.cbegin(); it != clicks.cend(); ++it)
            QCOMPARE(it.value()->count(), it.key() == default_button ? 1 : 0);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 20000);
        if (auto *yes_no = dynamic_cast<YesNoDialog *>(dialog.get()))
            QCOMPARE(yes_no->result, QString("No"));
    }

    void yes_no_result_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("result");
        QTest::newRow("Yes") << "Yes" << "Yes";
        QTest::newRow("No") << "No" << "No";
        QTest::newRow("title-bar close") << "close" << "No";
        QTest::newRow("Escape") << "Escape" << "No";
    }
    void yes_no_result()
    {
        QFETCH(QString, action);
        QFETCH(QString, result);

        ReloadVideoFilesDialog dialog;
        QString seen_title;
        bool acted = false;
        // execute() blocks in a modal loop, so the answer is set up beforehand and runs from
        // inside that loop; it also records the title of the modal it saw.
        OnNextModal answer([&](QWidget *modal) {
            seen_title = modal->windowTitle();
            acted = true;
            if (action == QLatin1String("close"))
                modal->close();
            else if (action == QLatin1String("Escape"))
                QTest::keyClick(modal, Qt::Key_Escape);
            else
                button_named(modal, action)->click();
        });
        dialog.execute();

        // acted stays false when no modal showed before the helper's 20 s timeout, in which case
        // execute() would not have been answered.
        QVERIFY(acted);
        QCOMPARE(seen_title, QString("Change Video Files"));
        QCOMPARE(dialog.result, result);
        QVERIFY(!dialog.isVisible());
    }

    void only_error_dialog_wraps_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("error") << "error" << true;
        QTest::newRow("warning") << "warning" << false;
        QTest::newRow("info") << "info" << false;
        QTest::newRow("invalid path") << "invalid path given texts" << false;
    }
    void only_error_dialog_wraps()
    {
        QFETCH(QString, kind);
        QFETCH(bool, wraps);

        // 150 words joined by spaces, far wider on one line than any dialog, so the dialog's width
        // alone shows whether the label wrapped.
        const QString long_message = QStringLiteral("word ").repeated(150).trimmed();
        auto dialog = make_dialog(kind, long_message);
        QVERIFY(show_and_activate(dialog.get()));
        const QFontMetrics metrics(dialog->message->font());
        const int one_line = metrics.horizontalAdvance(long_message);
        // A wrapping dialog stays narrower than the one-line text, and its label is at least two
        // text lines tall.
        if (wraps) {
            QVERIFY2(dialog->width() < one_line, qPrintable(QString::number(dialog->width())));
            QVERIFY(dialog->message->height() >= 2 * metrics.height());
        } else {
            // A non-wrapping dialog grows wider than the whole message on one line.
            QVERIFY2(dialog->width() > one_line, qPrintable(QString::number(dialog->width())));
        }
    }

    void open_log_file_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("error") << "error";
        QTest::newRow("ok") << "ok";
    }
    void open_log_file()
    {
        QFETCH(QString, kind);

        FileOpener opener;
        // File URLs go to the recorder instead of the desktop, so clicking the button opens
        // nothing.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        const QString folder = make_folder(QStringLiteral("logs-") + kind);
        // The first log exists when the dialog is built.
        GlobalFiles::MuxingLogFilePath = write_file(folder + QStringLiteral("/first.txt"));
        auto dialog = make_dialog(kind);
        QVERIFY(show_and_activate(dialog.get()));
        // A run that starts after the dialog was made writes a new log: that one is opened.
        const QString current_log = write_file(folder + QStringLiteral("/current.txt"));
        // The path changes after construction, so the test shows that the button reads the log
        // path when it is clicked.
        GlobalFiles::MuxingLogFilePath = current_log;

        QPushButton *open = button_named(dialog.get(), QStringLiteral("Open log file"));
        QVERIFY(open);
        open->click();
        // The handler is removed before any check, so a failing comparison does not leave it
        // installed for later tests.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

        QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(current_log)});
        // A short wait, so that a close triggered by the log button would already have happened
        // when visibility is checked.
        QTest::qWait(50);
        QVERIFY(dialog->isVisible());
        button_named(dialog.get(), QStringLiteral("OK"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 20000);
    }

    void warning_without_blocking()
    {
        // Created without a parent; the QPointer turns null once the dialog deletes itself, which
        // the end of the test waits for.
        QPointer<WarningDialog> warning = new WarningDialog(QStringLiteral("Duplicate files names"),
                                                            QStringLiteral("a.mkv"));
        // Would a regression make it modal, close it so the failure shows instead of a hang.
        bool blocked = false;
        OnNextModal guard([&](QWidget *modal) {
            blocked = true;
            modal->close();
        }, 3000);
        // Must return without entering a modal loop; if one started, the guard would close it
        // within 3 s and set blocked.
        warning->execute_wth_no_block();
        QVERIFY(!blocked);
        QVERIFY(warning);
        QVERIFY(warning->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(warning.data(), 20000));

        button_named(warning.data(), QStringLiteral("OK"))->click();
        // Clicking OK has to delete the non-blocking dialog, not just hide it, or the QPointer
        // would never become null.
        QTRY_VERIFY_WITH_TIMEOUT(warning.isNull(), 20000);
        QVERIFY(!blocked);
    }

    void missing_files_message()
    {
        // Checked through the QMessageBox interface: a critical icon, the title "Error", the text
        // "Missing Files", the given detail as informative text and an Ok button as its only
        // standard button.
        MissingFilesMessage box(QStringLiteral("Can't find Resources/Tools"));
        QCOMPARE(box.icon(), QMessageBox::Critical);
        QCOMPARE(box.windowTitle(), QString("Error"));
        QCOMPARE(box.text(), QString("Missing Files"));
        QCOMPARE(box.informativeText(), QString("Can't find Resources/Tools"));
        QCOMPARE(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));

        QVERIFY(show_and_activate(&box));
        QWidget *focus = QApplication::focusWidget();
        // Falls back to the box itself when no widget has focus, so Return still reaches the
        // dialog.
        QTest::keyClick(focus ? focus : &box, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!box.isVisible(), 20000);
        QCOMPARE(box.clickedButton(), box.button(QMessageBox::Ok));
    }
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
