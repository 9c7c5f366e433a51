#pragma once
#include "Widgets/DisabledHint.h"

#include <QPushButton>
#include <functional>

// Clears a tab's list after its confirmation; with nothing listed it does nothing.
class ClearFilesButton : public DisabledHint<QPushButton>
{
    Q_OBJECT
public:
    explicit ClearFilesButton(std::function<bool()> confirm_clear, QWidget *parent = nullptr);

    bool is_there_old_files = false;

signals:
    void clear_files_signal();

private:
    std::function<bool()> confirm_clear;
};
