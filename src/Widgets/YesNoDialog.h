#pragma once
#include "Widgets/MessageDialog.h"

// A confirmation: only "Yes" proceeds; "No" is the default and any other close means "No".
class YesNoDialog : public MessageDialog
{
    Q_OBJECT
public:
    explicit YesNoDialog(QWidget *parent = nullptr);

    QString result = QStringLiteral("No");
    QPushButton *yes_button = nullptr;
    QPushButton *no_button = nullptr;

protected:
    // For the confirmations: title, message and, when given, window icon.
    void set_texts(const QString &title, const QString &message_text, const QString &window_icon_path = QString());
};

// The confirmations are these subclasses, each with its texts.
#define QUENDLE_CONFIRMATION(ClassName, Title, Message, IconPath)                                           \
    class ClassName : public YesNoDialog                                                                     \
    {                                                                                                        \
    public:                                                                                                  \
        explicit ClassName(QWidget *parent = nullptr) : YesNoDialog(parent)                                  \
        {                                                                                                    \
            set_texts(QStringLiteral(Title), QStringLiteral(Message), IconPath);                             \
        }                                                                                                    \
        void execute() { exec(); }                                                                           \
    };
