#pragma once
#include "Engine/GlobalState.h"

#include <QWidget>

// The base of the source tabs: each writes its choices into the class-wide fields.
class GlobalSetting : public QWidget, public GlobalState
{
    Q_OBJECT
public:
    explicit GlobalSetting(QWidget *parent = nullptr) : QWidget(parent) {}

    // Set only by an opened batch file: "never" and "always" answer the in-place question.
    inline static QString MUX_SETTING_IN_PLACE = QStringLiteral("ask");
};
