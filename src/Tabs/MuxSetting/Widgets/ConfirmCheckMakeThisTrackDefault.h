#pragma once
#include "Widgets/MessageDialog.h"

// Asks before the make-default rule clears the "Set Default" option of a track tab.
// `result`: "Yes" for "OK", "No" for "Cancel" or any other close.
class ConfirmCheckMakeThisTrackDefault : public MessageDialog
{
    Q_OBJECT
public:
    explicit ConfirmCheckMakeThisTrackDefault(const QString &track_type, QWidget *parent = nullptr);

    QString result = QStringLiteral("No");

protected:
    // With the extra "Uncheck this one" (result "Third") left of "OK".
    ConfirmCheckMakeThisTrackDefault(const QString &message_text, bool with_uncheck_option, QWidget *parent);

private:
    QPushButton *add_choice(const QString &text, const QString &choice);
};

// The same question when the set forced option is cleared too.
class ConfirmCheckMakeThisTrackDefaultWithUnCheckOption : public ConfirmCheckMakeThisTrackDefault
{
    Q_OBJECT
public:
    explicit ConfirmCheckMakeThisTrackDefaultWithUnCheckOption(const QString &track_type, QWidget *parent = nullptr);
};
