#pragma once
#include "Widgets/DisabledHint.h"

#include <QComboBox>
#include <QStandardItemModel>

// An editable, read-only drop-down whose entries carry tick boxes. A click on the line
// opens or closes it; a click on a tickable entry toggles it and keeps the list open.
class CheckableComboBox : public DisabledHint<QComboBox>
{
    Q_OBJECT
public:
    explicit CheckableComboBox(QWidget *parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

    bool closeOnLineEditClick = false;

protected:
    // An entry with its text shown, as data and, if asked, as tool tip; tickable, unticked.
    QStandardItem *add_checkable_entry(const QString &text, bool text_as_tool_tip = false);
    // Shows the ticks; run on every tick change.
    virtual void updateText() = 0;
    // Runs after an open drop-down has really closed.
    virtual void popup_closed() = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QStandardItemModel *entries_model;
};
