/*
 * Builds the drop-down of track numbers and languages the make-default rule may target; it starts
 * disabled and holds the full audio list. addItems replaces the entries, makes the two header rows
 * unselectable and centred, gives every other row its text as a tool tip, and leaves nothing
 * chosen.
 */
#include "Tabs/MuxSetting/Widgets/MakeThisTrackDefaultComboBox.h"
#include "Startup/InitializeScreenResolution.h"
#include "Startup/PreDefined.h"
#include "Widgets/LongDropDown.h"

#include <QSignalBlocker>
#include <QStandardItemModel>

MakeThisTrackDefaultComboBox::MakeThisTrackDefaultComboBox(QWidget *parent) : LongDropDown<DisabledHint<QComboBox>>(parent)
{
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    lay_out_rows_alike(this);
    addItems(PreDefined::AllAudiosTracks);
    setMaxVisibleItems(8);
    setMinimumWidth(screen_width() / 12);
    setMaximumWidth(screen_width() / 4);
    setEnabled(false);
}

void MakeThisTrackDefaultComboBox::addItems(const QStringList &texts)
{
    clear();
    {
        // Filling an empty list selects its first entry on its own; that is no choice.
        const QSignalBlocker blocker(this);
        QComboBox::addItems(texts);
    }
    auto *entries = qobject_cast<QStandardItemModel *>(model());
    for (int row = 0; row < count(); ++row) {
        const QString text = itemText(row);
        if (text == QLatin1String("---Tracks---") || text == QLatin1String("---Languages---")) {
            entries->item(row)->setEnabled(false);
            setItemData(row, Qt::AlignCenter, Qt::TextAlignmentRole);
        } else {
            setItemData(row, text, Qt::ToolTipRole);
        }
    }
    current_list = texts;
    // -1 leaves nothing selected, so the rule has no target until the user picks an entry.
    setCurrentIndex(-1);
}
