/*
 * Offers the predefined duration/FPS choices and writes each chosen one into the global setting,
 * storing an empty string for the first entry.
 */
#include "Tabs/VideoTab/Widgets/VideoDefaultDurationFPSComboBox.h"
#include "Startup/InitializeScreenResolution.h"
#include "Startup/PreDefined.h"

VideoDefaultDurationFPSComboBox::VideoDefaultDurationFPSComboBox(QWidget *parent) : DisabledHint<QComboBox>(parent)
{
    addItems(PreDefined::AllVideoDefaultDurationFPSLanguages);
    // Set before the connect, so building the combo writes nothing to the global setting.
    setCurrentIndex(0);
    setMinimumWidth(screen_width() / 11);
    setMaxVisibleItems(8);
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setToolTip(QStringLiteral("<nobr>Force the default duration or number of frames per second for a video <br>"
                              "Only change it if you really know what you are doing"));
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        GlobalSetting::VIDEO_DEFAULT_DURATION_FPS = text == itemText(0) ? QString() : text;
    });
}
