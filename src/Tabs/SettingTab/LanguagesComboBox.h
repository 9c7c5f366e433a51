#pragma once
#include <QComboBox>

// A default language of the Options dialog.
class LanguagesComboBox : public QComboBox
{
    Q_OBJECT
public:
    LanguagesComboBox(const QStringList &entries, const QString &default_entry, QWidget *parent = nullptr);
    void showPopup() override;
    void hidePopup() override;
};
