/*
 * Builds the confirmation shown before a make-default rule clears a track tab's set default
 * option, or, in the subclass, its set forced option too. Both public constructors only compose
 * the message from the track type and pass it to the protected one, which adds the buttons. Each
 * button stores its choice in result and closes the dialog.
 */
#include "Tabs/MuxSetting/Widgets/ConfirmCheckMakeThisTrackDefault.h"
#include "Startup/GlobalFiles.h"

ConfirmCheckMakeThisTrackDefault::ConfirmCheckMakeThisTrackDefault(const QString &track_type, QWidget *parent)
    : ConfirmCheckMakeThisTrackDefault(QStringLiteral("<nobr>Are you sure?<br>This will <b>uncheck</b> set default "
                                                      "option from ") +
                                           track_type + QStringLiteral(" tab"),
                                       false, parent)
{
}

ConfirmCheckMakeThisTrackDefault::ConfirmCheckMakeThisTrackDefault(const QString &message_text,
                                                                   bool with_uncheck_option, QWidget *parent)
    : MessageDialog(QStringLiteral("Confirm Check"), message_text, GlobalFiles::InfoBigIconPath,
                    GlobalFiles::QuestionIconPath, parent)
{
    // Added before OK so it is placed to its left.
    if (with_uncheck_option)
        add_choice(QStringLiteral("Uncheck this one"), QStringLiteral("Third"));
    add_choice(QStringLiteral("OK"), QStringLiteral("Yes"));
    QPushButton *cancel = add_choice(QStringLiteral("Cancel"), QStringLiteral("No"));
    place_buttons(false);
    // Cancel, not OK, is handed to set_default_button.
    set_default_button(cancel);
}

QPushButton *ConfirmCheckMakeThisTrackDefault::add_choice(const QString &text, const QString &choice)
{
    QPushButton *button = add_button(text);
    // The lambda captures the choice by value; a dialog closed any other way keeps result at "No".
    connect(button, &QPushButton::clicked, this, [this, choice] {
        result = choice;
        close();
    });
    return button;
}

ConfirmCheckMakeThisTrackDefaultWithUnCheckOption::ConfirmCheckMakeThisTrackDefaultWithUnCheckOption(
    const QString &track_type, QWidget *parent)
    : ConfirmCheckMakeThisTrackDefault(QStringLiteral("<nobr>Are you sure?<br>This will <b>uncheck</b> set default "
                                                      "and set forced options from ") +
                                           track_type + QStringLiteral(" tab"),
                                       true, parent)
{
}
