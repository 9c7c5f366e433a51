#pragma once
#include <QSize>

// Window and widget sizes derive from the primary screen against 1366 x 768.
class InitializeScreenResolution
{
public:
    inline static QSize screen_size{1366, 768};
    inline static double width_factor = 1.0;
    inline static double height_factor = 1.0;

    static void compute();
};

inline int screen_width() { return InitializeScreenResolution::screen_size.width(); }
inline int screen_height() { return InitializeScreenResolution::screen_size.height(); }
