#pragma once
#include "Widgets/CheckableExtensionsComboBox.h"

// The Options dialog's extension list: entries and default ticks from the caller,
// no folder to watch; closing it with nothing ticked brings back the starting ticks.
class ExtensionsCheckableComboBox : public CheckableExtensionsComboBox
{
    Q_OBJECT
public:
    ExtensionsCheckableComboBox(const QStringList &items_list, const QStringList &default_items_list,
                                QWidget *parent = nullptr);

protected:
    void popup_closed() override;
};
