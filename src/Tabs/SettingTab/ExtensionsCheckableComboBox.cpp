/*
 * Adapts CheckableExtensionsComboBox to the Options dialog through an ExtensionsKind built from
 * the caller's entries and starting ticks, a ninth of the screen wide.
 */
#include "Tabs/SettingTab/ExtensionsCheckableComboBox.h"
#include "Startup/InitializeScreenResolution.h"

namespace {
ExtensionsKind preferences_kind(const QStringList &items_list, const QStringList &default_items_list)
{
    // No confirmation: nothing here lists files.
    return {items_list, [default_items_list] { return default_items_list; }, screen_width() / 9, 0, 6, {}};
}
} // namespace

ExtensionsCheckableComboBox::ExtensionsCheckableComboBox(const QStringList &items_list,
                                                         const QStringList &default_items_list, QWidget *parent)
    : CheckableExtensionsComboBox(preferences_kind(items_list, default_items_list), parent)
{
}

// Order matters: the text is refreshed first, tick_defaults_if_none may then restore the starting
// ticks, and only then is currentData passed to setData.
void ExtensionsCheckableComboBox::popup_closed()
{
    updateText();
    tick_defaults_if_none();
    setData(currentData());
}
