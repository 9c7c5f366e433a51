#include "Tabs/MuxSetting/Widgets/OwnTrackLanguageComboBox.h"
#include "Widgets/LanguageListModel.h"
#include "Widgets/LongDropDown.h"

OwnTrackLanguageComboBox::OwnTrackLanguageComboBox(const QStringList &languages, QWidget *parent)
    : LongDropDown<DisabledHint<QComboBox>>(parent)
{
    // Sized like a language name, not like the longest one of the list.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    lay_out_rows_alike(this);
    setModel(LanguageListModel::shared(QStringList{QString()} + languages));
    setMaxVisibleItems(8);
}
