#pragma once
// What start-up sets up before the window, for benchmarks that drive widgets directly.
#include "Startup/GlobalFiles.h"
#include "Startup/InitializeScreenResolution.h"
#include "Startup/PreDefined.h"
#include "Startup/SettingFile.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QTemporaryDir>

// Before the QApplication: draw offscreen unless told otherwise.
inline void bench_default_to_offscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// After the QApplication: a private TMPDIR (removed with the returned folder), paths,
// icons, settings, screen factors, vocabularies and the application's font.
inline QTemporaryDir *prepare_bench_state()
{
    auto *tmp = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/quendle-bench-XXXXXX"));
    if (!tmp->isValid())
        qFatal("can't make a temporary folder");
    qputenv("TMPDIR", tmp->path().toUtf8());
    GlobalFiles::set_resources_folder(QCoreApplication::applicationDirPath());
    GlobalFiles::create_working_folders();
    GlobalFiles::set_icon_paths();
    GlobalFiles::load_icons();
    GlobalFiles::set_working_file_paths();
    read_setting_file();
    InitializeScreenResolution::compute();
    PreDefined::load(GlobalFiles::LanguagesFilePath);
    const int font = QFontDatabase::addApplicationFont(GlobalFiles::MyFontPath);
    const QStringList families = QFontDatabase::applicationFontFamilies(font);
    if (!families.isEmpty())
        QApplication::setFont(QFont(families.first(), 10));
    return tmp;
}
