#include "Tabs/SettingTab/LanguagesComboBox.h"
#include "Startup/InitializeScreenResolution.h"

LanguagesComboBox::LanguagesComboBox(const QStringList &entries, const QString &default_entry, QWidget *parent)
    : QComboBox(parent)
{
    setMinimumWidth(screen_width() / 13);
    for (const QString &entry : entries) {
        addItem(entry);
        setItemData(count() - 1, entry, Qt::ToolTipRole);
    }
    // A hand-edited name the list lacks shows the first entry, which a save then keeps.
    setCurrentIndex(qMax(0, findText(default_entry)));
    setMaxVisibleItems(8);
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
}
