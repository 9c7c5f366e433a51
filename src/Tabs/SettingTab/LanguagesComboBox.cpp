#include "Tabs/SettingTab/LanguagesComboBox.h"
#include "Startup/InitializeScreenResolution.h"
#include "Widgets/LanguageListModel.h"
#include "Widgets/LongDropDown.h"

LanguagesComboBox::LanguagesComboBox(const QStringList &entries, const QString &default_entry, QWidget *parent)
    : LongDropDown<QComboBox>(parent)
{
    setMinimumWidth(screen_width() / 13);
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    lay_out_rows_alike(this);
    setModel(LanguageListModel::shared(entries));
    // A hand-edited name the list lacks shows the first entry, which a save then keeps.
    setCurrentIndex(qMax(0, findText(default_entry)));
    setMaxVisibleItems(8);
}
