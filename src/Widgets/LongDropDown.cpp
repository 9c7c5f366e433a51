/*
 * Switches a combo's list view between uniform row sizes and per-row layout; the per-row switch
 * acts only when rows were uniform and relays them out at once.
 */
#include "Widgets/LongDropDown.h"

#include <QComboBox>
#include <QListView>

void lay_out_rows_alike(QComboBox *combo)
{
    if (auto *list = qobject_cast<QListView *>(combo->view()))
        list->setUniformItemSizes(true);
}

void lay_out_rows_one_by_one(QComboBox *combo)
{
    auto *list = qobject_cast<QListView *>(combo->view());
    if (!list || !list->uniformItemSizes())
        return;
    list->setUniformItemSizes(false);
    list->doItemsLayout();
}
