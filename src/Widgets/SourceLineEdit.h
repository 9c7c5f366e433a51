#pragma once
#include "Widgets/DisabledHint.h"

#include <QLineEdit>
#include <functional>

// The folder line edit of every source tab. A finished edit is checked: an existing
// folder is taken (after a confirmation, when the tab has one and lists files),
// anything else puts the current folder back.
class SourceLineEdit : public DisabledHint<QLineEdit>
{
    Q_OBJECT
public:
    // confirm_reload: empty when the tab replaces its list without asking.
    SourceLineEdit(const QString &placeholder, std::function<bool()> confirm_reload, QWidget *parent = nullptr);

    void check_new_path();
    // Shows a text without it being checked as a path.
    void set_text_without_check(const QString &text);

    bool stop_check_path = false;
    bool is_there_old_files = false;
    QString current_folder_path;
    bool is_drag_and_drop = false;

signals:
    void edit_finished_signal(const QString &path);
    void set_is_drag_and_drop_signal(bool value);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    std::function<bool()> confirm_reload;
    bool window_lost_focus = false;
};
