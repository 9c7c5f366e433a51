#pragma once
#include <QAbstractListModel>
#include <QStringList>

// The language names every language drop-down offers, held once for all of them:
// each entry shows its name and has it as tool tip. Read-only.
class LanguageListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // One model per distinct list, kept by the application.
    static LanguageListModel *shared(const QStringList &entries);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    LanguageListModel(const QStringList &entries, QObject *parent);

    const QStringList entries;
};
