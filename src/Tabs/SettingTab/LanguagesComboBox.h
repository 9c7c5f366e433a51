#pragma once
#include "Widgets/LongDropDown.h"

#include <QComboBox>

// A default language of the Options dialog.
class LanguagesComboBox : public LongDropDown<QComboBox>
{
    Q_OBJECT
public:
    LanguagesComboBox(const QStringList &entries, const QString &default_entry, QWidget *parent = nullptr);
};
