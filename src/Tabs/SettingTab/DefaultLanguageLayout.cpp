/*
 * One default-language row: a fixed-width label beside a LanguagesComboBox holding entries, with
 * current chosen.
 */
#include "Tabs/SettingTab/DefaultLanguageLayout.h"
#include "Tabs/SettingTab/LanguagesComboBox.h"

#include <QLabel>

DefaultLanguageLayout::DefaultLanguageLayout(const QString &label_text, const QStringList &entries,
                                             const QString &current)
{
    label = new QLabel(label_text);
    // Lined up with the extension labels of the same grid column above.
    const QString column_text = label_text.contains(QLatin1String("Subtitle")) ? QStringLiteral("Audios Extensions: ")
                                                                                : QStringLiteral("Subtitles Extensions: ");
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(column_text) + 3);
    languages_comboBox = new LanguagesComboBox(entries, current);
    addWidget(label);
    addWidget(languages_comboBox);
}
