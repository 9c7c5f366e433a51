/*
 * Opens the media info dialog on click and does nothing when the global video list is empty. Any
 * std::exception raised while the dialog builds its tree from the cache is logged instead of
 * escaping the slot.
 */
#include "Tabs/VideoTab/Widgets/VideoInfoButton.h"
#include "Startup/MainApplication.h"
#include "Tabs/VideoTab/Widgets/VideoInfoDialog.h"

#include <exception>
#include <typeinfo>

VideoInfoButton::VideoInfoButton(QWidget *parent) : DisabledHint<QPushButton>(parent)
{
    setText(QStringLiteral("Media Info"));
    connect(this, &QPushButton::clicked, this, &VideoInfoButton::show_media_info);
}

void VideoInfoButton::show_media_info()
{
    if (GlobalSetting::VIDEO_FILES_ABSOLUTE_PATH_LIST.isEmpty())
        return;
    try {
        VideoInfoDialog dialog;
        dialog.execute();
    } catch (const std::exception &e) {
        // An unreadable cache keeps the dialog shut; the reason goes to the log.
        logger_exception(typeid(e).name(), QString::fromLocal8Bit(e.what()));
    }
}
