#pragma once
#include "Widgets/DisabledHint.h"

#include <QPushButton>
#include <functional>

// Opens the folder chooser at the last folder; asks first when the tab has a
// confirmation and lists files. Emits the chosen folder, or "" for none.
class SourceButton : public DisabledHint<QPushButton>
{
    Q_OBJECT
public:
    SourceButton(const QString &caption, std::function<bool()> confirm_reload, QWidget *parent = nullptr);

    bool is_there_old_files = false;

signals:
    void clicked_signal(const QString &path);

private:
    void open_folder_dialog();

    QString caption;
    std::function<bool()> confirm_reload;
};
