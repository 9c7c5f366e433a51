// Where Quendle finds its resources, font and tools: beside the executable in the
// build folder, in ../share/quendle once installed, the tools on PATH when no link works.
#include "TestSupport.h"
#include "Startup/GlobalFiles.h"

#include <QtTest>

namespace {
// Creates the parent folders, then writes a two-line shell script, overwriting any file already
// there. If the file can't be opened, qFatal stops the whole test run, because every later check
// would be meaningless without it.
void make_file(const QString &path, bool executable = false)
{
    // QFile::open does not create missing folders, so the full parent path must exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("can't write %s", qPrintable(path));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    // Only the owner-execute bit is added to the existing permissions, which is enough for a file
    // in a temporary folder to count as a runnable tool.
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}
} // namespace

class TestInstallLayout : public QObject
{
    Q_OBJECT
private slots:
    // Records the build's resources folder and PATH once, before any data row replaces them.
    void initTestCase()
    {
        prepare_application_state();
        build_resources = GlobalFiles::resources_folder;
        original_path = qgetenv("PATH");
    }
    // Puts PATH and the resources folder back after every row, then recomputes the icon and
    // working-file paths, which the checks show follow the resources folder. Without this, the
    // next test would still see the temporary prefix.
    void cleanup()
    {
        qputenv("PATH", original_path);
        GlobalFiles::set_resources_folder(QCoreApplication::applicationDirPath());
        GlobalFiles::set_icon_paths();
        GlobalFiles::set_working_file_paths();
    }

    // The language list file marks a layout. When both layouts exist, the one beside the
    // executable is expected. When neither exists, the result is still bin/Resources, so that
    // messages show the usual name.
    void resources_folder_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("build folder") << true << false << "bin/Resources";
        QTest::newRow("both: beside wins") << true << true << "bin/Resources";
        QTest::newRow("installed") << false << true << "share/quendle";
        QTest::newRow("neither: the usual name in messages") << false << false << "bin/Resources";
    }
    void resources_folder()
    {
        QFETCH(bool, beside);
        QFETCH(bool, installed);
        QFETCH(QString, expected);
        // Each row gets its own folder, named from its data tag. For example, "both: beside wins"
        // becomes "prefix-both:-beside-wins" after replacing spaces, then
        // "prefix-both-beside-wins" once the colon is removed.
        const QString prefix = make_folder(QString("prefix-%1").arg(QTest::currentDataTag()).replace(' ', '-').remove(':'));
        QDir().mkpath(prefix + "/bin");
        if (beside)
            make_file(prefix + "/bin/Resources/Languages/iso639_language_list.json");
        if (installed)
            make_file(prefix + "/share/quendle/Languages/iso639_language_list.json");
        // The folder is set before the icon and working-file paths are recomputed, so the checks
        // below see paths under the folder that was chosen.
        GlobalFiles::set_resources_folder(prefix + "/bin");
        GlobalFiles::set_icon_paths();
        GlobalFiles::set_working_file_paths();
        QCOMPARE(GlobalFiles::resources_folder, prefix + "/" + expected);
        QCOMPARE(GlobalFiles::LanguagesFilePath, prefix + "/" + expected + "/Languages/iso639_language_list.json");
        QCOMPARE(GlobalFiles::AppIconPath, prefix + "/" + expected + "/Icons/App.ico");
        // The installed flag must be true only for the share/quendle row.
        QCOMPARE(GlobalFiles::installed_layout, expected == QLatin1String("share/quendle"));
        if (GlobalFiles::installed_layout) {
            // The system's Open Sans, not a copy.
            QVERIFY2(GlobalFiles::MyFontPath.startsWith("/usr/share/fonts/"), qPrintable(GlobalFiles::MyFontPath));
            // This row relies on the host having the font file installed, since the path must
            // point to an existing file.
            QVERIFY(QFileInfo(GlobalFiles::MyFontPath).isFile());
        } else {
            // The build folder keeps its own rule, missing font and all.
            QCOMPARE(GlobalFiles::MyFontPath, prefix + "/bin/Resources/Fonts/OpenSans.ttf");
        }
    }

    void tools_data()
    {
        QTest::addColumn<QString>("links");   // "working", "dangling" or "none"
        QTest::addColumn<bool>("on_path");
        QTest::addColumn<QString>("expected"); // "links", "path" or "missing"
        QTest::newRow("links beside") << "working" << true << "links";
        QTest::newRow("dangling links, tools on PATH") << "dangling" << true << "path";
        QTest::newRow("no links, tools on PATH") << "none" << true << "path";
        QTest::newRow("nowhere") << "none" << false << "missing";
    }
    void tools()
    {
        QFETCH(QString, links);
        QFETCH(bool, on_path);
        QFETCH(QString, expected);
        // Spaces become dashes and commas are dropped. For example, "dangling links, tools on
        // PATH" becomes "tools-dangling-links-tools-on-PATH".
        const QString prefix = make_folder(QString("tools-%1").arg(QTest::currentDataTag()).replace(' ', '-').remove(','));
        const QString tools = prefix + "/bin/Resources/Tools";
        QDir().mkpath(tools);
        // In the "working" case, both link targets exist. In the "dangling" case, the links below
        // are made but point at files that were never created.
        if (links == QLatin1String("working")) {
            make_file(prefix + "/real/mkvmerge", true);
            make_file(prefix + "/real/mkvpropedit", true);
        }
        if (links != QLatin1String("none")) {
            // QFile::link makes a symbolic link on Unix, with the target first and the link name
            // second.
            QFile::link(prefix + "/real/mkvmerge", tools + "/mkvmerge");
            QFile::link(prefix + "/real/mkvpropedit", tools + "/mkvpropedit");
        }
        const QString path_folder = prefix + "/path";
        QDir().mkpath(path_folder);
        if (on_path) {
            make_file(path_folder + "/mkvmerge", true);
            make_file(path_folder + "/mkvpropedit", true);
        }
        // PATH is narrowed to one folder, so tools installed on the host can't satisfy the lookup.
        // cleanup restores the old value.
        qputenv("PATH", path_folder.toUtf8());
        GlobalFiles::set_resources_folder(prefix + "/bin");
        GlobalFiles::set_working_file_paths();
        // The returned list holds the names of the tools that could not be found. When both are
        // missing, the names must come back in the order mkvmerge, then mkvpropedit.
        const QStringList missing = GlobalFiles::resolve_tool_paths();
        if (expected == QLatin1String("missing")) {
            QCOMPARE(missing, (QStringList{"mkvmerge", "mkvpropedit"}));
            return;
        }
        QCOMPARE(missing, QStringList());
        // On success, both tools must come from the same folder: the links folder when the links
        // work, and otherwise the PATH folder.
        const QString folder = expected == QLatin1String("links") ? tools : path_folder;
        QCOMPARE(GlobalFiles::MKVMERGE_PATH, folder + "/mkvmerge");
        QCOMPARE(GlobalFiles::MKVPROPEDIT_PATH, folder + "/mkvpropedit");
    }

private:
    QString build_resources;
    QByteArray original_path;
};

QTEST_MAIN(TestInstallLayout)
#include "test_install_layout.moc"
