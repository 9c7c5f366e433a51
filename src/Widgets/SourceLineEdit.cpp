#include "Widgets/SourceLineEdit.h"
#include "Startup/SharedFunctions.h"
#include "Widgets/InvalidPathDialog.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QScopeGuard>

SourceLineEdit::SourceLineEdit(const QString &placeholder, std::function<bool()> confirm, QWidget *parent)
    : DisabledHint<QLineEdit>(parent), confirm_reload(std::move(confirm))
{
    setPlaceholderText(placeholder);
    setClearButtonEnabled(true);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (!stop_check_path && !window_lost_focus)
            check_new_path();
    });
}

void SourceLineEdit::focusOutEvent(QFocusEvent *event)
{
    // Switching to another window is no edit: re-listing then would reset the ticks.
    window_lost_focus = event->reason() == Qt::ActiveWindowFocusReason;
    DisabledHint<QLineEdit>::focusOutEvent(event);
    window_lost_focus = false;
}

void SourceLineEdit::set_text_without_check(const QString &text)
{
    const bool was_stopped = stop_check_path;
    stop_check_path = true;
    setText(text);
    stop_check_path = was_stopped;
}

void SourceLineEdit::check_new_path()
{
    // Dialogs below take the focus away, which finishes the edit once more.
    stop_check_path = true;
    const QString typed = text();
    const QString normalised = typed_folder_path(typed);
    QString result;
    if (!typed.trimmed().isEmpty() && QFileInfo(normalised).isDir()) {
        if (current_folder_path.isEmpty() || !same_path(normalised, current_folder_path)) {
            if (is_there_old_files && confirm_reload && !confirm_reload()) {
                setText(current_folder_path);
            } else {
                is_drag_and_drop = false;
                emit set_is_drag_and_drop_signal(false);
                setText(normalised);
                result = normalised;
            }
        } else {
            setText(current_folder_path);
            result = normalised;
        }
    } else {
        if (!typed.trimmed().isEmpty() && !is_drag_and_drop) {
            InvalidPathDialog dialog;
            dialog.execute();
        }
        setText(current_folder_path);
    }
    // The tab's modal loading dialog also takes the focus: keep the guard up until the
    // tab has taken the path, so one finished edit lists the folder once.
    const auto release = qScopeGuard([this] { stop_check_path = false; });
    emit edit_finished_signal(result);
}
