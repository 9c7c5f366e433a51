#pragma once
// What start-up sets up before the window, for benchmarks that drive widgets directly.
#include "TestSupport.h"

#include <QtGlobal>

// Before the QApplication: draw offscreen unless told otherwise.
inline void bench_default_to_offscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// After the QApplication: the tests' set-up of a private working folder (removed at exit),
// paths, icons, settings, screen factors, vocabularies and the application's font.
inline QString prepare_bench_state()
{
    return prepare_application_state();
}
