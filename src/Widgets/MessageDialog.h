#pragma once
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPushButton>

// The one layout of every message dialog: picture, gap, message, buttons;
// no help button, fixed size once shown.
class MessageDialog : public QDialog
{
    Q_OBJECT
public:
    MessageDialog(const QString &window_title, const QString &message_text, const QString &picture_path,
                  const QString &window_icon_path, QWidget *parent = nullptr);

    void execute();
    void increase_message_font_size(int value);

    QString window_title;
    QLabel *message = nullptr;
    QLabel *messageIcon = nullptr;
    QHBoxLayout *buttons_layout = nullptr;
    QGridLayout *main_layout_grid = nullptr;

protected:
    // Adds a button at the right of the row; the first added is the default unless told otherwise.
    QPushButton *add_button(const QString &text);
    QPushButton *add_ok_button();
    // Makes this button the one Enter presses, whichever has the focus.
    void set_default_button(QPushButton *button);
    void place_buttons(bool to_last_column);
    void showEvent(QShowEvent *event) override;
};

// Opens the muxing log at its current path with the desktop's handler, or shows it inside Quendle.
void open_muxing_log_file();
