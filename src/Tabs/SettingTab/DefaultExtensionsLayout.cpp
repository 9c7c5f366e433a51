/*
 * One default-extensions row: a fixed-width label beside an ExtensionsCheckableComboBox built from
 * the given entries and ticks.
 */
#include "Tabs/SettingTab/DefaultExtensionsLayout.h"
#include "Tabs/SettingTab/ExtensionsCheckableComboBox.h"

#include <QLabel>

DefaultExtensionsLayout::DefaultExtensionsLayout(const QString &label_text, const QStringList &entries,
                                                 const QStringList &ticked)
{
    label = new QLabel(label_text);
    // Both labels of a grid column get that column's widest text, so the lists line up.
    const bool left_column = label_text.contains(QLatin1String("Audio")) || label_text.contains(QLatin1String("Video"));
    const QStringList column_texts = left_column ? QStringList{"Videos Extensions: ", "Audios Extensions: "}
                                                 : QStringList{"Subtitles Extensions: ", "Chapters Extensions: "};
    int widest = 0;
    for (const QString &text : column_texts)
        widest = qMax(widest, label->fontMetrics().horizontalAdvance(text));
    label->setFixedWidth(widest + 3);
    extensions_checkable_comboBox = new ExtensionsCheckableComboBox(entries, ticked);
    addWidget(label);
    addWidget(extensions_checkable_comboBox);
}
