/*
 * A read-only list model of strings, handed out through shared so that equal lists share one model
 * owned by the application object.
 */
#include "Widgets/LanguageListModel.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

LanguageListModel::LanguageListModel(const QStringList &list, QObject *parent)
    : QAbstractListModel(parent), entries(list)
{
}

LanguageListModel *LanguageListModel::shared(const QStringList &entries)
{
    // QPointer turns a deleted model into null, which the search skips; null entries stay in the
    // list.
    static QList<QPointer<LanguageListModel>> models;
    for (const QPointer<LanguageListModel> &model : models)
        if (model && model->entries == entries)
            return model;
    auto *model = new LanguageListModel(entries, QCoreApplication::instance());
    models.append(model);
    return model;
}

int LanguageListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : entries.size();
}

QVariant LanguageListModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end give an empty value.
    if (!index.isValid() || index.row() >= entries.size())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
        return entries.at(index.row());
    return QVariant();
}
