#pragma once
#include <functional>

class MainWindow;

// Start-up, event loop and shut-down; returns the process's exit code.
// after_show runs once the main window is up (benchmarks use it to stop at once).
int quendle_main(int argc, char **argv, const std::function<void(MainWindow *)> &after_show = {});
