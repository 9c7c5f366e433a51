/*
 * Emits clear_files_signal on click only when is_there_old_files is set and the confirm callback,
 * called only then, returns true.
 */
#include "Widgets/ClearFilesButton.h"
#include "Startup/GlobalFiles.h"

ClearFilesButton::ClearFilesButton(std::function<bool()> confirm, QWidget *parent)
    : DisabledHint<QPushButton>(parent), confirm_clear(std::move(confirm))
{
    setIcon(GlobalFiles::NoMarkIcon);
    setToolTip(QStringLiteral("Clear Files"));
    connect(this, &QPushButton::clicked, this, [this] {
        if (is_there_old_files && confirm_clear())
            emit clear_files_signal();
    });
}
