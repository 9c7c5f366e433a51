#pragma once
#include "Widgets/DisabledHint.h"

#include <QComboBox>

// A drop-down whose editable line is only a read-only display: a click on it opens
// the list, a second click closes it, and the release of the click that closed it
// does not open it again.
class DisplayComboBox : public DisabledHint<QComboBox>
{
    Q_OBJECT
public:
    explicit DisplayComboBox(QWidget *parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

    bool closeOnLineEditClick = false;

protected:
    // Centred text, a list drawn inside the window, between screen width / 14 and / 12.
    void use_centred_look();
    // Runs after an open drop-down has really closed.
    virtual void popup_closed() {}
    bool eventFilter(QObject *watched, QEvent *event) override;
};
