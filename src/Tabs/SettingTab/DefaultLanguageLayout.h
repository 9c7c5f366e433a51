#pragma once
#include <QHBoxLayout>

class LanguagesComboBox;
class QLabel;

// One default language of the Options dialog.
class DefaultLanguageLayout : public QHBoxLayout
{
    Q_OBJECT
public:
    DefaultLanguageLayout(const QString &label_text, const QStringList &entries, const QString &current);

    QLabel *label;
    LanguagesComboBox *languages_comboBox;
};
