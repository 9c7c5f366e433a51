// "Open log file" and "Open Destination" never do nothing: where no desktop opener
// is installed or it fails, the file or the folder's path shows inside Quendle.
#include "TestSupport.h"
#include "Desktop/LocalOpener.h"
#include "Startup/GlobalFiles.h"
#include "Widgets/ErrorDialog.h"
#include "Widgets/LocalPathViewer.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QPushButton>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest>

namespace {
// Closes every visible viewer, then flushes pending deferred deletions. Any viewer queued for
// deletion by its close is therefore gone before the next test row starts.
void close_viewers()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<LocalPathViewer *>(widget))
            widget->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Counts only visible viewers. A viewer that is closed but not yet deleted is skipped, so the
// count matches what the user would see.
QList<LocalPathViewer *> viewers()
{
    QList<LocalPathViewer *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *viewer = qobject_cast<LocalPathViewer *>(widget); viewer && viewer->isVisible())
            found << viewer;
    return found;
}
} // namespace

class TestLocalOpener : public QObject
{
    Q_OBJECT
private slots:
    // Runs once. With quit-on-last-window off, closing a viewer cannot end the test process. PATH
    // is saved here so cleanup can restore it after xdg_open_result replaces it.
    void initTestCase()
    {
        prepare_application_state();
        QApplication::setQuitOnLastWindowClosed(false);
        log_file = make_folder("logs") + "/muxing_log_file_2026.txt";
        // mkvmerge's progress reports end in bare carriage returns.
        write_bytes(log_file, "Progress: 50%\rProgress: 100%\rError: the input is broken\n");
        folder = make_folder("Destination folder");
        original_path = qgetenv("PATH");
    }
    // Runs after every row: it closes viewers, removes the "file" URL handler that
    // install_xdg_open_handler may have set, and restores PATH. Each row therefore starts with no
    // handler and the original search path.
    void cleanup()
    {
        close_viewers();
        QDesktopServices::unsetUrlHandler("file");
        qputenv("PATH", original_path);
    }

    // Both rows go through the same open_local_path call; only the kind of path differs.
    void shown_inside_without_an_opener_data()
    {
        QTest::addColumn<bool>("is_folder");
        QTest::newRow("log file") << false;
        QTest::newRow("destination folder") << true;
    }
    // Offscreen Qt has no opener at all, as a desktop without xdg-utils.
    void shown_inside_without_an_opener()
    {
        // No handler is installed in this test, so the call has no desktop opener to use.
        QFETCH(bool, is_folder);
        const QString path = is_folder ? folder : log_file;
        LocalOpener::open_local_path(path);
        // The viewer may appear only once the event loop runs, so this waits until exactly one is
        // visible.
        QTRY_COMPARE(viewers().size(), 1);
        LocalPathViewer *viewer = viewers().first();
        QCOMPARE(viewer->path_lineEdit->text(), path);
        QVERIFY(viewer->path_lineEdit->isReadOnly());
        // A folder gets no text view, and its path comes preselected so it can be copied at once.
        // A file's content is shown with each bare carriage return turned into a line break, so
        // the three-part log becomes three lines.
        if (is_folder) {
            QVERIFY(!viewer->text_view);
            QCOMPARE(viewer->path_lineEdit->selectedText(), path);
        } else {
            QVERIFY(viewer->text_view->isReadOnly());
            QCOMPARE(viewer->text_view->toPlainText(),
                     QString("Progress: 50%\nProgress: 100%\nError: the input is broken\n"));
        }
        // The copy button must put exactly the shown path on the clipboard.
        viewer->copy_path_button->click();
        QCOMPARE(QApplication::clipboard()->text(), path);
    }

    // From the modal error dialog, the viewer comes on top of it and can be used and closed.
    void log_opens_from_the_error_dialog()
    {
        // The error dialog's "Open log file" button opens whatever path this global holds.
        GlobalFiles::MuxingLogFilePath = log_file;
        bool viewer_on_top = false;
        QString shown;
        // A zero-delay timer fires only once the event loop turns, which happens inside the
        // dialog's modal loop started by execute(). The lambda clicks the button, checks that the
        // viewer became the active modal widget, and reads its text. It then closes the viewer
        // with its own button and closes the dialog so that execute() returns.
        QTimer::singleShot(0, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->text() == "Open log file")
                    button->click();
            const QList<LocalPathViewer *> shown_viewers = viewers();
            if (shown_viewers.size() == 1) {
                viewer_on_top = QApplication::activeModalWidget() == shown_viewers.first();
                shown = shown_viewers.first()->text_view->toPlainText();
                shown_viewers.first()->close_button->click();
            }
            dialog->close();
        });
        ErrorDialog dialog("Muxing Error", "Error: the input is broken\nyou can review log file for more details");
        // Blocks until the timer lambda closes the dialog.
        dialog.execute();
        QVERIFY(viewer_on_top);
        QVERIFY2(shown.startsWith("Progress: 50%\n"), qPrintable(shown));
        // The viewer's close may finish after execute() returns, so the test waits until no
        // visible viewer is left.
        QTRY_VERIFY(viewers().isEmpty());
    }

    // Each row gives the body of a fake xdg-open script. "no xdg-open" has an empty script, so no
    // fake file is written at all.
    void xdg_open_result_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("shown_inside");
        // Only a zero exit status counts as success. A non-zero status or a death by signal must
        // lead to the path being shown inside.
        QTest::newRow("opener works") << "exit 0" << false;
        QTest::newRow("no application for the file") << "exit 3" << true;
        QTest::newRow("opener crashes") << "kill -SEGV $$" << true;
        QTest::newRow("no xdg-open") << QString() << true;
    }
    // The installed handler runs xdg-open itself, so that a failure shows.
    void xdg_open_result()
    {
        QFETCH(QString, script);
        QFETCH(bool, shown_inside);
        // The fake script writes its first argument into called.txt, which lets the test check
        // what the handler passed.
        const QString bin = make_folder("fake-bin");
        const QString called = bin + "/called.txt";
        if (!script.isEmpty()) {
            // printf '%s' writes the argument with no trailing newline, so the file can later be
            // compared with the folder path exactly. %1 becomes the record file and %2 becomes the
            // row's script line.
            write_bytes(bin + "/xdg-open", QString("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n%2\n").arg(called, script).toUtf8());
            // Without owner execute permission the shell could not run the script when it is found
            // through PATH.
            QFile(bin + "/xdg-open").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // The fake folder comes first, so a lookup by name finds the fake xdg-open before any
        // system one.
        qputenv("PATH", (bin + ":/usr/bin:/bin").toUtf8());
        LocalOpener::install_xdg_open_handler();
        LocalOpener::open_local_path(folder);
        if (shown_inside) {
            // The external process may take a while, hence the long timeout.
            QTRY_COMPARE_WITH_TIMEOUT(viewers().size(), 1, 10000);
            QCOMPARE(viewers().first()->path_lineEdit->text(), folder);
        } else {
            // Once the script has recorded its argument, the extra 300 ms gives a late viewer time
            // to appear before the test asserts that none did.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(called), 10000);
            QTest::qWait(300);
            QVERIFY(viewers().isEmpty());
        }
        if (!script.isEmpty()) {
            QFile file(called);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(file.readAll()), folder);
        }
    }

private:
    // Created once in initTestCase and shared by every test.
    QString log_file;
    QString folder;
    // Holds PATH as it was before any test, for cleanup to restore.
    QByteArray original_path;
};

QTEST_MAIN(TestLocalOpener)
#include "test_local_opener.moc"
