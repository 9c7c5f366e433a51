#include "Widgets/CheckableComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {
// Drop-down rows a third taller than the style's.
class Delegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(size.height() * 4 / 3);
        return size;
    }
};
} // namespace

CheckableComboBox::CheckableComboBox(QWidget *parent)
    : DisabledHint<QComboBox>(parent), entries_model(new QStandardItemModel(this))
{
    setEditable(true);
    lineEdit()->setReadOnly(true);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::selectionChanged, lineEdit(), &QLineEdit::deselect);
    setItemDelegate(new Delegate(this));
    setModel(entries_model);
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

void CheckableComboBox::showPopup()
{
    QComboBox::showPopup();
    closeOnLineEditClick = true;
}

void CheckableComboBox::hidePopup()
{
    // QComboBox also calls this whenever the widget hides (tab switch, destruction);
    // only a drop-down that was open really closes.
    const bool was_open = view()->isVisible();
    QComboBox::hidePopup();
    if (!was_open)
        return;
    // The release of the click that closed the list on the line edit must not reopen it.
    QTimer::singleShot(100, this, [this] { closeOnLineEditClick = false; });
    popup_closed();
}

bool CheckableComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (!isEnabled())
        return QComboBox::eventFilter(watched, event);
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            if (closeOnLineEditClick)
                hidePopup();
            else
                showPopup();
            return true;
        }
        return false;
    }
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        QStandardItem *item = entries_model->itemFromIndex(view()->indexAt(mouse->pos()));
        if (item && !(item->flags() & Qt::ItemIsUserCheckable))
            return QComboBox::eventFilter(watched, event); // a header: neither ticks nor selects
        if (item)
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}
