/*
 * Starts the desktop program and returns its exit code. Set-up runs in a fixed order: application
 * object and style, working folders, icons and settings, tool lookup, screen metrics, language
 * list, and then the main window and event loop. A missing working folder or language list stops
 * start-up with a message box and code 1. Failures loading icons, paths or settings are shown but
 * start-up goes on. Children are killed after the event loop returns or a std::exception is
 * caught.
 */
#include "Application.h"
#include "Desktop/LocalOpener.h"
#include "MainWindow.h"
#include "Startup/DefaultOptions.h"
#include "Startup/GlobalFiles.h"
#include "Startup/InitializeScreenResolution.h"
#include "Startup/MainApplication.h"
#include "Startup/PreDefined.h"
#include "Startup/ProcessTree.h"
#include "Startup/SettingFile.h"
#include "Startup/SharedFunctions.h"
#include "Widgets/MissingFilesMessage.h"
#include "Widgets/WarningDialog.h"

#include <QFileInfo>
#include <QMessageBox>
#include <exception>
#include <typeinfo>

namespace {
void fatal_start_up_error(const QString &text)
{
    // Modal: blocks until the user presses OK, and each caller returns 1 after it.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quendle can't start"), text, QMessageBox::Ok);
    box.exec();
}

// Every job needs them; say so before the window rather than fail each job later.
void report_missing_tools(const QStringList &missing)
{
    // No missing tool means no log line and no dialog.
    if (missing.isEmpty())
        return;
    // A list such as mkvmerge, mkvpropedit becomes "mkvmerge and mkvpropedit" in both the log and
    // the dialog.
    const QString names = missing.join(QStringLiteral(" and "));
    write_to_log_file(QStringLiteral("Missing tools: ") + names);
    WarningDialog dialog(QStringLiteral("Missing Tools"),
                         QStringLiteral("Can't find %1 beside Quendle or on PATH.\n"
                                        "Install MKVToolNix (Debian package mkvtoolnix); no job can run without it.")
                             .arg(names));
    dialog.execute();
}
} // namespace

int quendle_main(int argc, char **argv, const std::function<void(MainWindow *)> &after_show)
{
    keep_screen_resolution_good();
    MainApplication app(argc, argv);
    app.setup_tool_tip_style();
    app.set_application_style();
    // Lets docks and task managers tie the window to quendle.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quendle"));
    LocalOpener::install_xdg_open_handler();

    GlobalFiles::set_resources_folder(QCoreApplication::applicationDirPath());
    try {
        GlobalFiles::create_working_folders();
    } catch (const std::exception &e) {
        // Nothing can be saved or logged without the working folder.
        fatal_start_up_error(QString::fromLocal8Bit(e.what()));
        return 1;
    }
    delete_old_media_files();

    // Any std::exception from these four steps is shown once, and start-up goes on with whatever
    // was loaded before it.
    try {
        GlobalFiles::set_icon_paths();
        GlobalFiles::load_icons();
        GlobalFiles::set_working_file_paths();
        read_setting_file();
    } catch (const std::exception &e) {
        MissingFilesMessage message(QString::fromLocal8Bit(e.what()));
        message.execute();
    }
    // resolve_tool_paths yields the names of the tools it could not find, so an empty result shows
    // nothing.
    report_missing_tools(GlobalFiles::resolve_tool_paths());

    InitializeScreenResolution::compute();

    try {
        PreDefined::load(GlobalFiles::LanguagesFilePath);
    } catch (const std::exception &e) {
        // Every language choice needs the list; running without it would half work.
        fatal_start_up_error(QString::fromLocal8Bit(e.what()));
        return 1;
    }

    int exit_code = 0;
    try {
        QApplication::setWindowIcon(GlobalFiles::AppIcon);
        app.setup_application_font();
        auto *window = new MainWindow(QCoreApplication::arguments());
        // The hook gets the window right after construction, before the event loop runs.
        if (after_show)
            after_show(window);
        exit_code = app.exec();
    } catch (const std::exception &e) {
        logger_exception(typeid(e).name(), QString::fromLocal8Bit(e.what()));
        exit_code = 1;
    }
    // Reached when the loop returns and also after a caught exception, so no tool process outlives
    // the program on either path.
    kill_all_children();
    return exit_code;
}
