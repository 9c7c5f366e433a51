#pragma once
#include <QApplication>

// Catches what escapes an event handler so one fault does not end the session.
class MainApplication : public QApplication
{
    Q_OBJECT
public:
    MainApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    void setup_tool_tip_style();
    void set_application_style();
    // False (after a warning) when the bundled font cannot be used.
    bool setup_application_font();
};

// Appends an uncaught failure (type, message, trace) to the application log.
void logger_exception(const char *type_name, const QString &message);

void keep_screen_resolution_good();
