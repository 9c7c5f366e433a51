#pragma once
#include "Widgets/MessageDialog.h"

// The in-place question: "Fast Muxing" overwrites the source videos.
class ConfirmUsingMkvpropedit : public MessageDialog
{
    Q_OBJECT
public:
    explicit ConfirmUsingMkvpropedit(QWidget *parent = nullptr);

    QString result = QStringLiteral("cancel");
};
