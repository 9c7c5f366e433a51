/*
 * Sets up the Qt application: high-DPI flags, the Fusion style, a tooltip palette and the bundled
 * font. It also logs any exception thrown during event delivery instead of letting it unwind out
 * of the event loop. notify wraps each event in a try block and passes the exception's demangled
 * type and message to logger_exception, which writes them through write_to_log_file.
 */
#include "Startup/MainApplication.h"
#include "Startup/GlobalFiles.h"
#include "Startup/SharedFunctions.h"
#include "Widgets/WarningDialog.h"

#include <QFontDatabase>
#include <QPalette>
#include <QToolTip>
#include <QStyleFactory>
#include <exception>
#include <typeinfo>
#ifdef __GNUG__
#include <cstdlib>
#include <cxxabi.h>
#endif

void keep_screen_resolution_good()
{
    // Qt reads these attributes only when the application object is built, so this must run before
    // MainApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "2");
}

MainApplication::MainApplication(int &argc, char **argv) : QApplication(argc, argv) {}

void logger_exception(const char *type_name, const QString &message)
{
    // typeid names are mangled with GCC ("St13runtime_error"); the log is read by people.
    QString type = QString::fromLatin1(type_name);
#ifdef __GNUG__
    int status = -1;
    // The demangled text is heap-allocated by the ABI and owned by the caller, and freeing a null
    // result on failure is harmless.
    char *readable = abi::__cxa_demangle(type_name, nullptr, nullptr, &status);
    if (status == 0 && readable)
        type = QString::fromLatin1(readable);
    std::free(readable);
#endif
    // The platform gives no portable trace of the throw site; the third part stays empty.
    write_to_log_file(type + QLatin1Char('\n') + message + QLatin1Char('\n'));
}

bool MainApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        logger_exception(typeid(e).name(), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        logger_exception("unknown exception", QString());
    }
    // Reached only after a catch, so the event is reported as unhandled.
    return false;
}

void MainApplication::setup_tool_tip_style()
{
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, QColor(QStringLiteral("#FFFFFF")));
    palette.setColor(QPalette::ToolTipText, QColor(QStringLiteral("#505050")));
    QToolTip::setPalette(palette);
}

void MainApplication::set_application_style()
{
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

bool MainApplication::setup_application_font()
{
    // A negative id means the font file could not be added; families then stays empty and the
    // warning path is taken.
    const int id = QFontDatabase::addApplicationFont(GlobalFiles::MyFontPath);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        WarningDialog dialog(QStringLiteral("Missing Fonts"),
                             QStringLiteral("Can't find 'OpenSans' font at ../Resources/Fonts/OpenSans.ttf\n"
                                            "application will use default font"));
        dialog.execute();
        return false;
    }
    setFont(QFont(families.first(), 10));
    return true;
}
