/*
 * Factors compare the primary screen to 1366 by 768: for example, 1920 by 1080 gives 1.4056 and
 * 1.40625.
 */
#include "Startup/InitializeScreenResolution.h"

#include <QGuiApplication>
#include <QScreen>

void InitializeScreenResolution::compute()
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        screen_size = screen->size();
    width_factor = screen_size.width() / 1366.0;
    height_factor = screen_size.height() / 768.0;
}
