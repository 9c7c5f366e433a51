#include "Widgets/DisplayComboBox.h"
#include "Startup/InitializeScreenResolution.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

DisplayComboBox::DisplayComboBox(QWidget *parent) : DisabledHint<QComboBox>(parent)
{
    setEditable(true);
    lineEdit()->setReadOnly(true);
    // Enter in a focused list must not add the shown text as an entry, nor complete it to one.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::selectionChanged, lineEdit(), &QLineEdit::deselect);
}

void DisplayComboBox::use_centred_look()
{
    lineEdit()->setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setMinimumWidth(screen_width() / 14);
    setMaximumWidth(screen_width() / 12);
}

void DisplayComboBox::showPopup()
{
    QComboBox::showPopup();
    closeOnLineEditClick = true;
}

void DisplayComboBox::hidePopup()
{
    // QComboBox also calls this whenever the widget hides (tab switch, destruction);
    // only a drop-down that was open really closes.
    const bool was_open = view()->isVisible();
    QComboBox::hidePopup();
    if (!was_open)
        return;
    QTimer::singleShot(100, this, [this] { closeOnLineEditClick = false; });
    popup_closed();
}

bool DisplayComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnabled() && watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        if (closeOnLineEditClick)
            hidePopup();
        else
            showPopup();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}
