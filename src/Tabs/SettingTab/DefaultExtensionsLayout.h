#pragma once
#include <QHBoxLayout>

class ExtensionsCheckableComboBox;
class QLabel;

// One default extension list of the Options dialog.
class DefaultExtensionsLayout : public QHBoxLayout
{
    Q_OBJECT
public:
    DefaultExtensionsLayout(const QString &label_text, const QStringList &entries, const QStringList &ticked);

    QLabel *label;
    ExtensionsCheckableComboBox *extensions_checkable_comboBox;
};
