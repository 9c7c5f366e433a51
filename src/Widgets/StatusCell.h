#pragma once
#include <QLabel>

// An icon with a tool tip, as a cell widget of the job queue; never widens its cell.
class StatusCell : public QLabel
{
    Q_OBJECT
public:
    StatusCell(const QString &icon_path, const QString &tool_tip, QWidget *parent);

protected:
    void update_tool_tip_text(const QString &text);
};

// The five cells; three may change their tool tip later.
class OkCell : public StatusCell
{
    Q_OBJECT
public:
    explicit OkCell(const QString &tool_tip = QString(), QWidget *parent = nullptr);
    void update_tool_tip(const QString &text) { update_tool_tip_text(text); }
};

class ErrorCell : public StatusCell
{
    Q_OBJECT
public:
    explicit ErrorCell(const QString &tool_tip = QString(), QWidget *parent = nullptr);
};

class WarningCell : public StatusCell
{
    Q_OBJECT
public:
    explicit WarningCell(const QString &tool_tip = QString(), QWidget *parent = nullptr);
};

class InfoCell : public StatusCell
{
    Q_OBJECT
public:
    explicit InfoCell(const QString &tool_tip = QString(), QWidget *parent = nullptr);
    void update_tool_tip(const QString &text) { update_tool_tip_text(text); }
};

class InfoWithOptionsCell : public StatusCell
{
    Q_OBJECT
public:
    explicit InfoWithOptionsCell(const QString &tool_tip = QString(), QWidget *parent = nullptr);
    void update_tool_tip(const QString &text) { update_tool_tip_text(text); }
};
