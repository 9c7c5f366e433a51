/*
 * Turns a combo box into a tick list: each tickable entry keeps its text as user data and its tick
 * in a shared model, and a mouse release on the open list toggles the tick instead of choosing the
 * row. Every tick change reaches the subclass's updateText through the model's dataChanged signal.
 */
#include "Widgets/CheckableComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QStyledItemDelegate>

namespace {
// Drop-down rows a third taller than the style's.
class Delegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Integer maths: a 24-pixel row becomes 32, a 25-pixel one 33.
        size.setHeight(size.height() * 4 / 3);
        return size;
    }
};
} // namespace

CheckableComboBox::CheckableComboBox(QWidget *parent)
    : DisplayComboBox(parent), entries_model(new QStandardItemModel(this))
{
    setItemDelegate(new Delegate(this));
    setModel(entries_model);
    // The filter gets releases on the list first, so it can toggle a tick and consume the event
    // before the combo box selects the row.
    view()->viewport()->installEventFilter(this);
    connect(entries_model, &QStandardItemModel::dataChanged, this, [this] { updateText(); });
}

QStandardItem *CheckableComboBox::add_checkable_entry(const QString &text, bool text_as_tool_tip)
{
    auto *item = new QStandardItem(text);
    item->setData(text, Qt::UserRole);
    if (text_as_tool_tip)
        item->setToolTip(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    entries_model->appendRow(item);
    return item;
}

QStringList CheckableComboBox::choose_entries(const QStringList &texts)
{
    // Starts with every requested text and drops each one found, so with entries mkv and mp4, the
    // texts mp4 and avi tick mp4, untick mkv and return avi.
    QStringList missing = texts;
    for (int row = 0; row < entries_model->rowCount(); ++row) {
        QStandardItem *item = entries_model->item(row);
        if (!(item->flags() & Qt::ItemIsUserCheckable))
            continue;
        const bool wanted = texts.contains(item->data(Qt::UserRole).toString());
        missing.removeAll(item->data(Qt::UserRole).toString());
        // Only changed rows are set, so unchanged ones raise no dataChanged.
        if ((item->checkState() == Qt::Checked) != wanted)
            item->setCheckState(wanted ? Qt::Checked : Qt::Unchecked);
    }
    popup_closed();
    return missing;
}

bool CheckableComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (!isEnabled() || watched == lineEdit())
        return DisplayComboBox::eventFilter(watched, event);
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        QStandardItem *item = entries_model->itemFromIndex(view()->indexAt(mouse->pos()));
        if (item && !(item->flags() & Qt::ItemIsUserCheckable))
            return QComboBox::eventFilter(watched, event); // a header: neither ticks nor selects
        if (item)
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        // Consuming the release, also over empty space, stops a row from being chosen.
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void CheckableComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore(); // for the scroll area around
}

void CheckableComboBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Alt+Down still opens the list; plain arrows and page keys are ignored so they reach the
    // parent.
    const bool opens_list = key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (!opens_list &&
        (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        event->ignore();
        return;
    }
    DisplayComboBox::keyPressEvent(event);
}
