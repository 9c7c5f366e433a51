/*
 * Builds the job queue's icon cells. Each subclass only picks an icon path from GlobalFiles and
 * passes its tool tip to the shared constructor, which sets the look of every cell.
 */
#include "Widgets/StatusCell.h"
#include "Startup/GlobalFiles.h"

#include <QPixmap>

StatusCell::StatusCell(const QString &icon_path, const QString &tool_tip, QWidget *parent) : QLabel(parent)
{
    setPixmap(QPixmap(icon_path));
    setAlignment(Qt::AlignCenter);
    // Ignored in both directions makes layouts disregard the label's size hint, so the table sets
    // the cell size and the pixmap is clipped rather than growing its row or column.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setToolTip(tool_tip);
    // The tool tip stays up for 10000 ms, that is 10 seconds.
    setToolTipDuration(10000);
}

void StatusCell::update_tool_tip_text(const QString &text)
{
    setToolTip(text);
}

OkCell::OkCell(const QString &tool_tip, QWidget *parent)
    : StatusCell(GlobalFiles::TrueCheckIconPath, tool_tip, parent) {}
ErrorCell::ErrorCell(const QString &tool_tip, QWidget *parent)
    : StatusCell(GlobalFiles::ErrorIconPath, tool_tip, parent) {}
WarningCell::WarningCell(const QString &tool_tip, QWidget *parent)
    : StatusCell(GlobalFiles::WarningCheckIconPath, tool_tip, parent) {}
InfoCell::InfoCell(const QString &tool_tip, QWidget *parent)
    : StatusCell(GlobalFiles::InfoIconPath, tool_tip, parent) {}
InfoWithOptionsCell::InfoWithOptionsCell(const QString &tool_tip, QWidget *parent)
    : StatusCell(GlobalFiles::InfoSettingIconPath, tool_tip, parent) {}
