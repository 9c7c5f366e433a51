/*
 * Declares a QTreeWidget subclass that is constructed with an optional parent.
 */
#pragma once
#include <QTreeWidget>

class TreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TreeWidget(QWidget *parent = nullptr);
};
