/*
 * Sets up the three-way choice between usual muxing and in-place fast muxing; the clicked button's
 * value goes into result, which stays "cancel" if the dialog is closed any other way.
 */
#include "Tabs/MuxSetting/Widgets/ConfirmUsingMkvpropedit.h"

#include <QStyle>

ConfirmUsingMkvpropedit::ConfirmUsingMkvpropedit(QWidget *parent)
    : MessageDialog(QStringLiteral("We can make it faster"),
                    QStringLiteral("<nobr>We can fast your muxing by editing the source files directly <br>"
                                   "This will <b>overwrite</b> your video files and can't be undone"),
                    QString(), QString(), parent)
{
    // No icon paths are passed to MessageDialog, so the style's standard information icon is set
    // here at message-box size.
    const int icon_size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    messageIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(icon_size, icon_size));
    const struct {
        const char *text;
        const char *result;
    } choices[] = {{"Usual Muxing", "mkvmerge"}, {"Fast Muxing", "mkvpropedit"}, {"Cancel", "cancel"}};
    for (const auto &choice : choices) {
        QPushButton *button = add_button(QString::fromLatin1(choice.text));
        // Default and auto-default are cleared on every button, then default is set back only on
        // Cancel, so Cancel is the only default button.
        button->setDefault(false);
        button->setAutoDefault(false);
        const QString value = QString::fromLatin1(choice.result);
        connect(button, &QPushButton::clicked, this, [this, value] {
            result = value;
            close();
        });
        if (value == QLatin1String("cancel"))
            button->setDefault(true);
    }
    place_buttons(false);
}
