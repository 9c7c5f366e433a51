#pragma once
#include <QLabel>

// An icon that opens one of the project's profile pages when pressed.
class ProfileLabel : public QLabel
{
    Q_OBJECT
public:
    ProfileLabel(const QString &icon_path, const QString &address, QWidget *parent = nullptr);

    QString address;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class TelegramLabel : public ProfileLabel
{
    Q_OBJECT
public:
    explicit TelegramLabel(QWidget *parent = nullptr);
};

class TwitterLabel : public ProfileLabel
{
    Q_OBJECT
public:
    explicit TwitterLabel(QWidget *parent = nullptr);
};
