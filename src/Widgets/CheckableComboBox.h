#pragma once
#include "Widgets/DisplayComboBox.h"

#include <QStandardItemModel>

// A read-only display drop-down whose entries carry tick boxes: a click on a
// tickable entry toggles it and keeps the list open.
class CheckableComboBox : public DisplayComboBox
{
    Q_OBJECT
public:
    explicit CheckableComboBox(QWidget *parent = nullptr);

    // Ticks exactly the tickable entries whose data is among `texts`, then closes as the
    // drop-down does after the user ticked them. Returns the texts no entry has.
    QStringList choose_entries(const QStringList &texts);

protected:
    // An entry with its text shown, as data and, if asked, as tool tip; tickable, unticked.
    QStandardItem *add_checkable_entry(const QString &text, bool text_as_tool_tip = false);
    // Shows the ticks; run on every tick change.
    virtual void updateText() = 0;
    void popup_closed() override = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The wheel and the arrow keys would show one entry's name instead of the ticks.
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    QStandardItemModel *entries_model;
};
