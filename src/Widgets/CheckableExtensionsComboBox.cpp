/*
 * Fills the tick list from an ExtensionsKind and shows the ticked extensions, joined, in the line
 * edit and a hint. On closing it ticks the defaults if nothing is ticked, may ask before a change
 * that would alter the folder's listing, and emits close_list with the resulting choice.
 */
#include "Widgets/CheckableExtensionsComboBox.h"
#include "Tabs/FileListing.h"
#include "Startup/SharedFunctions.h"

#include <QLineEdit>

CheckableExtensionsComboBox::CheckableExtensionsComboBox(const ExtensionsKind &extensions_kind, QWidget *parent)
    : CheckableComboBox(parent), kind(extensions_kind)
{
    for (const QString &extension : kind.entries)
        add_checkable_entry(extension);
    setData(kind.default_extensions());
    current_extensions = currentData(); // list order, as close_list emits it

    if (kind.minimum_width > 0)
        setMinimumWidth(kind.minimum_width);
    if (kind.maximum_width > 0)
        setMaximumWidth(kind.maximum_width);
    // Without a row limit the popup shows every entry, and at least one row.
    setMaxVisibleItems(kind.visible_rows > 0 ? kind.visible_rows : qMax(1, kind.entries.size()));
    updateText();
}

QStringList CheckableExtensionsComboBox::currentData() const
{
    QStringList ticked;
    for (int row = 0; row < entries_model->rowCount(); ++row) {
        const QStandardItem *item = entries_model->item(row);
        // Ticked texts come back in list order, whatever order setData was given.
        if (item->checkState() == Qt::Checked)
            ticked.append(item->data(Qt::UserRole).toString());
    }
    return ticked;
}

void CheckableExtensionsComboBox::setData(const QStringList &extensions)
{
    for (int row = 0; row < entries_model->rowCount(); ++row) {
        QStandardItem *item = entries_model->item(row);
        // Texts that match no entry are ignored; entries not named are unticked.
        item->setCheckState(extensions.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                      : Qt::Unchecked);
    }
}

void CheckableExtensionsComboBox::updateText()
{
    const QString joined = currentData().join(QStringLiteral(", "));
    const QString elided = lineEdit()->fontMetrics().elidedText(joined, Qt::ElideRight, lineEdit()->width());
    // An empty result, from nothing ticked or no width, leaves the text and hint as they were.
    if (!elided.isEmpty()) {
        QFont font = lineEdit()->font();
        font.setItalic(false);
        lineEdit()->setFont(font);
        lineEdit()->setText(elided);
        hint = QStringLiteral("<nobr>Extensions: [") + joined + QStringLiteral("]");
    }
    show_own_hint(hint);
}

void CheckableExtensionsComboBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    updateText();
}

void CheckableExtensionsComboBox::popup_closed()
{
    // The defaults come in before the change check, so the check and close_list see them.
    updateText();
    tick_defaults_if_none();
    check_extensions_changes();
}

void CheckableExtensionsComboBox::tick_defaults_if_none()
{
    if (!currentData().isEmpty())
        return;
    setData(kind.default_extensions());
    updateText();
}

void CheckableExtensionsComboBox::check_extensions_changes()
{
    QStringList new_choice = currentData();
    if (kind.confirm_reload && !current_folder_path.trimmed().isEmpty()) {
        QStringList would_list;
        try {
            // Lists the folder as the new ticks would, to compare with what the tab holds now.
            would_list = list_folder_files(current_folder_path, new_choice);
        } catch (const std::exception &) {
            // A folder that vanished lists nothing; the tab reports it when it reloads.
        }
        // Both lists are sorted first, so only a different set of names counts; when old files
        // exist and the user does not answer yes, the previous ticks come back.
        if (sort_names_like_windows(would_list) != sort_names_like_windows(current_files_list) &&
            is_there_old_files && !kind.confirm_reload())
            new_choice = current_extensions;
    }
    setData(new_choice);
    current_extensions = new_choice;
    // Emitted on every close, whether the choice changed or not.
    emit close_list(new_choice);
}
