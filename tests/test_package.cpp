// Builds the Debian package with CPack from the build folder, checks its control
// fields, its files and the desktop files in it, then unpacks it into a throw-away
// root and starts the installed binary there.
#include "TestSupport.h"
#include "Startup/Version.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
// Result of one child process; code stays -1 when the process timed out, failed to start or
// crashed, so callers can test code == 0 alone.
struct Run {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program to the end and returns its exit code with all of stdout and stderr, read only
// after it finished. The default timeout of 300000 ms allows five minutes, enough for cpack. On
// timeout the child is killed and err holds "did not finish" instead of the tool's output.
Run run(const QString &program, const QStringList &args, const QString &folder = QString(),
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(), int timeout_ms = 300000)
{
    QProcess process;
    process.setProcessEnvironment(env);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, args);
    Run result;
    // waitForFinished also returns false when the program could not be started, for example when
    // it is not installed, so that case also ends here with code -1.
    if (!process.waitForFinished(timeout_ms)) {
        process.kill();
        // Waits once more after kill so the QProcess is not destroyed while its child still runs.
        process.waitForFinished();
        result.err = "did not finish";
        return result;
    }
    // A crash gives -1 rather than whatever exitCode reports for an abnormal exit.
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// "a (>= 1) | b, c" -> {"a", "b", "c"}
QStringList package_names(const QString &depends)
{
    // Splits a Debian relation field on commas and pipes, then keeps only the first word and drops
    // any ":arch" qualifier. For example, "a (>= 1) | b:any, c" gives "a", "b" and "c". Empty
    // pieces are skipped.
    QStringList names;
    for (const QString &alternative : depends.split(QRegularExpression("[,|]"), Qt::SkipEmptyParts))
        names << alternative.trimmed().section(' ', 0, 0).section(':', 0, 0);
    return names;
}
} // namespace

class TestPackage : public QObject
{
    Q_OBJECT
private slots:
    // Builds, unpacks and reads the package once for the whole test case. The other tests depend
    // on deb, root and control, which are set here in that order.
    void initTestCase()
    {
        tmp = prepare_application_state();
        build_dir = qEnvironmentVariable("QUENDLE_BUILD_DIR");
        // QUENDLE_BUILD_DIR must name a configured build folder; the message prints the path that
        // was tried.
        QVERIFY2(QFileInfo(build_dir + "/CPackConfig.cmake").isFile(), qPrintable(build_dir));
        const QString out = make_folder("package");
        const Run cpack = run("cpack", {"-G", "DEB", "-B", out}, build_dir);
        QVERIFY2(cpack.code == 0, cpack.out + cpack.err);
        const QStringList debs = QDir(out).entryList({"quendle_*.deb"}, QDir::Files);
        // Exactly one quendle_*.deb must be in the output folder, otherwise deb would be
        // ambiguous.
        QCOMPARE(debs.size(), 1);
        deb = QDir(out).filePath(debs.first());
        root = make_folder("root");
        // dpkg-deb -x extracts the data archive without running maintainer scripts, so root holds
        // only the files the package installs.
        const Run unpack = run("dpkg-deb", {"-x", deb, root});
        QVERIFY2(unpack.code == 0, unpack.err);
        const Run fields = run("dpkg-deb", {"-f", deb});
        QVERIFY2(fields.code == 0, fields.err);
        // Keeps "Field: value" lines and skips continuation lines, which begin with a space, so
        // Description keeps only its first line. The value is everything after the first ": ", so
        // a value containing ": " stays whole.
        for (const QString &line : QString::fromUtf8(fields.out).split('\n'))
            if (!line.startsWith(' ') && line.contains(": "))
                control.insert(line.section(": ", 0, 0), line.section(": ", 1));
    }

    void control_fields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("Package") << "Package" << "quendle";
        // Version comes from Startup/Version.h, so the package must carry the version compiled
        // into the program.
        QTest::newRow("Version") << "Version" << Version;
        // The expected architecture is the host's, as dpkg reports it, so the package must be
        // built for the machine running the test.
        QTest::newRow("Architecture") << "Architecture"
                                      << QString::fromUtf8(run("dpkg", {"--print-architecture"}).out.trimmed());
        QTest::newRow("Section") << "Section" << "video";
    }
    void control_fields()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QCOMPARE(control.value(field), value);
        // These checks do not depend on the row, so every row repeats them.
        QVERIFY(control.value("Maintainer").contains('@'));
        QVERIFY(!control.value("Description").isEmpty());
    }

    // Every Qt library the binary links, and what it needs besides, is a dependency.
    void depends_cover_what_it_needs()
    {
        const QStringList depends = package_names(control.value("Depends"));
        // Runtime packages the binary needs beyond its linked Qt libraries.
        QStringList needed{"mkvtoolnix", "fonts-open-sans", "libqt5svg5", "libqt5dbus5", "libuchardet0"};
        // objdump -p prints the dynamic section, where each linked library appears as a NEEDED
        // line.
        const Run dynamic = run("objdump", {"-p", root + "/usr/bin/quendle"});
        QVERIFY2(dynamic.code == 0, dynamic.err);
        const QRegularExpression qt_library("NEEDED\\s+(libQt5\\w+\\.so\\.5)");
        int qt_libraries = 0;
        for (auto match = qt_library.globalMatch(QString::fromUtf8(dynamic.out)); match.hasNext();) {
            const QString library = match.next().captured(1);
            // dpkg -S answers with a line such as "libqt5core5a:amd64:
            // /usr/lib/.../libQt5Core.so.5". The first line, up to its first ':', gives the owning
            // package name.
            const Run owner = run("dpkg", {"-S", library});
            QVERIFY2(owner.code == 0, qPrintable(library + ": " + owner.err));
            needed << QString::fromUtf8(owner.out).section('\n', 0, 0).section(':', 0, 0);
            ++qt_libraries;
        }
        // Guards against the regular expression matching nothing, which would let the loop pass
        // without checking anything.
        QVERIFY(qt_libraries >= 4); // Core, Gui, Widgets, DBus
        for (const QString &package : needed)
            QVERIFY2(depends.contains(package), qPrintable(package + " missing from " + control.value("Depends")));
    }

    void files_are_in_place()
    {
        const Run listing = run("dpkg-deb", {"-c", deb});
        QVERIFY2(listing.code == 0, listing.err);
        QStringList files;
        // Lines from dpkg-deb -c look like tar listings. Directory entries start with 'd' and are
        // skipped, and the path is taken as the last space-separated field.
        for (const QString &line : QString::fromUtf8(listing.out).split('\n', Qt::SkipEmptyParts))
            if (!line.startsWith('d'))
                files << line.section(' ', -1).mid(1); // "./usr/bin/quendle" -> "/usr/bin/quendle"
        QStringList expected{"/usr/bin/quendle", "/usr/share/applications/quendle.desktop",
                             "/usr/share/metainfo/quendle.metainfo.xml", "/usr/share/man/man1/quendle.1.gz",
                             "/usr/share/icons/hicolor/scalable/apps/quendle.svg",
                             "/usr/share/quendle/Languages/iso639_language_list.json"};
        // Each size fills both %1 placeholders, for example 16 gives ".../16x16/apps/quendle.png".
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            expected << QString("/usr/share/icons/hicolor/%1x%1/apps/quendle.png").arg(size);
        // Every file in the Resources/Icons folder beside the test binary must ship under
        // /usr/share/quendle/Icons.
        for (const QString &icon : QDir(QCoreApplication::applicationDirPath() + "/Resources/Icons").entryList(QDir::Files))
            expected << "/usr/share/quendle/Icons/" + icon;
        // Shows that the icons folder was found; an empty listing would add no expectations and
        // pass silently.
        QVERIFY(expected.contains("/usr/share/quendle/Icons/App.ico"));
        for (const QString &file : expected)
            QVERIFY2(files.contains(file), qPrintable(file));
        // The package must not install anything outside /usr.
        for (const QString &file : files)
            QVERIFY2(file.startsWith("/usr/"), qPrintable(file));
        // Checks that the executable bit survived packaging and extraction.
        QVERIFY(QFileInfo(root + "/usr/bin/quendle").isExecutable());
        // Built-folder leftovers stay out: the font and the tools come from their packages.
        QVERIFY(!QFileInfo::exists(root + "/usr/share/quendle/Tools"));
        QVERIFY(!QFileInfo::exists(root + "/usr/share/quendle/Fonts"));
    }

    void desktop_entry_validates()
    {
        const Run check = run("desktop-file-validate", {root + "/usr/share/applications/quendle.desktop"});
        // Warnings also print on stdout, so the test needs both exit code 0 and empty output.
        QVERIFY2(check.code == 0 && check.out.isEmpty(), check.out + check.err);
        const QByteArray entry = read_bytes(root + "/usr/share/applications/quendle.desktop");
        // The newlines on both sides require exact lines, so an entry such as "Exec=quendle %F"
        // would fail.
        QVERIFY(entry.contains("\nExec=quendle\n"));
        QVERIFY(entry.contains("\nIcon=quendle\n"));
    }

    void metainfo_validates()
    {
        const QString path = root + "/usr/share/metainfo/quendle.metainfo.xml";
        // --no-net keeps validation offline, and --pedantic reports even minor issues; any of them
        // makes the exit code non-zero.
        const Run check = run("appstreamcli", {"validate", "--no-net", "--pedantic", path});
        QVERIFY2(check.code == 0, check.out + check.err);
        QXmlStreamReader xml(read_bytes(path));
        QStringList seen;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const QString name = xml.name().toString();
            if (name == QLatin1String("launchable"))
                seen << "launchable:" + xml.readElementText();
            else if (name == QLatin1String("image"))
                seen << "image:" + xml.readElementText().section(':', 0, 0);
            else if (name == QLatin1String("description") || name == QLatin1String("screenshot"))
                seen << name;
        }
        // A parse error also ends the loop early, so this check comes before the markers are
        // tested.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        for (const QString &wanted : {"launchable:quendle.desktop", "description", "screenshot", "image:https"})
            QVERIFY2(seen.contains(wanted), qPrintable(wanted + " not in " + seen.join(",")));
    }

    void man_page_renders()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A fixed width and a fixed locale make the rendering the same on every machine.
        // --warnings sends groff warnings to stderr, which must stay empty.
        env.insert("MANWIDTH", "80");
        env.insert("LC_ALL", "C.UTF-8");
        const Run man = run("man", {"--warnings", "-l", root + "/usr/share/man/man1/quendle.1.gz"}, QString(), env);
        QVERIFY2(man.code == 0 && man.err.isEmpty(), man.err);
        // The phrase is matched in the rendered text, so a line break inside it at 80 columns
        // would make this fail.
        QVERIFY(man.out.contains("batch-mux subtitles, audio tracks, chapters and attachments"));
        QVERIFY(man.out.contains("SYNOPSIS"));
    }

    // Installed, it finds its language list, the system's font and the tools on PATH:
    // its window comes up and identifies the default video folder.
    void installed_binary_runs()
    {
        const QString work = make_folder("installed-run");
        const QString videos = make_folder("installed-run/videos");
        const QString video = copy_media("mkv", videos + "/Ep1.mkv");
        // Writes the settings under work/Quendle, the same folder where the test later reads the
        // cache and the log. start_installed sets both TMPDIR and the working directory to work.
        write_bytes(work + "/Quendle/setting.json",
                    "{\"Default_Video_Directory\": \"" + videos.toUtf8() + "\", \"Default_Video_Extensions\": [\"MKV\"], "
                    "\"Default_Subtitle_Directory\": \"\", \"Default_Subtitle_Extensions\": [\"ASS\"], "
                    "\"Default_Subtitle_Language\": \"English\", \"Default_Audio_Directory\": \"\", "
                    "\"Default_Audio_Extensions\": [\"AAC\"], \"Default_Audio_Language\": \"English\", "
                    "\"Default_Chapter_Directory\": \"\", \"Default_Chapter_Extensions\": [\"XML\"], "
                    "\"Default_Attachment_Directory\": \"\", \"Default_Destination_Directory\": \"\"}");
        // The cache file is named after the hex SHA-1 of the video path's UTF-8 bytes. When it
        // contains "tracks", the binary has identified the file with the mkvmerge found on PATH.
        const QString cache = work + "/Quendle/MediaInfo/" +
                              QCryptographicHash::hash(video.toUtf8(), QCryptographicHash::Sha1).toHex() + ".json";
        QProcess app;
        start_installed(app, work, qEnvironmentVariable("PATH"));
        QTRY_VERIFY_WITH_TIMEOUT(read_bytes(cache).contains("\"tracks\""), 30000);
        QVERIFY(app.state() == QProcess::Running);
        // "Missing" is the word the log uses when tools are absent, as the next test expects.
        QVERIFY(!read_bytes(work + "/Quendle/app_log.txt").contains("Missing"));
        stop(app);
    }

    // With no MKVToolNix anywhere it says which tools are missing.
    void installed_binary_names_missing_tools()
    {
        const QString work = make_folder("installed-no-tools");
        QProcess app;
        // PATH points at an empty folder, so no tool can be found.
        start_installed(app, work, make_folder("installed-no-tools/empty-path"));
        QTRY_VERIFY_WITH_TIMEOUT(read_bytes(work + "/Quendle/app_log.txt").contains("Missing tools: mkvmerge and mkvpropedit"),
                                 20000);
        QVERIFY(app.state() == QProcess::Running); // waiting on the warning
        stop(app);
    }

    void installed_command_line_run_data()
    {
        // Expected exit status of the command line: 0 with the tools available, 2 without them.
        QTest::addColumn<bool>("tools_on_path");
        QTest::addColumn<int>("status");
        QTest::newRow("tools on PATH") << true << 0;
        QTest::newRow("no tools") << false << 2;
    }
    // `quendle run` of the installed binary finds the same resources and tools.
    void installed_command_line_run()
    {
        QFETCH(bool, tools_on_path);
        QFETCH(int, status);
        // The bool is formatted as 1 or 0, so each row gets its own folder, such as
        // "installed-cli-1".
        const QString top = make_folder(QString("installed-cli-%1").arg(tools_on_path));
        const QString videos = make_folder(QString("installed-cli-%1/videos").arg(tools_on_path));
        copy_media("mkv", videos + "/Ep1.mkv");
        write_bytes(top + "/batch.json",
                    "{\"quendle_batch\": 1, \"videos\": {\"folder\": \"" + videos.toUtf8() +
                        "\", \"extensions\": [\"MKV\"], \"default_duration_fps\": \"25p\"}, "
                        "\"mux\": {\"destination\": \"" + top.toUtf8() + "/out\"}}");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", top);
        // The last part of top gives a name that make_folder accepts, for example
        // "installed-cli-0/empty", so PATH becomes an empty folder inside this row's own folder.
        env.insert("PATH", tools_on_path ? qEnvironmentVariable("PATH") : make_folder(top.section('/', -1) + "/empty"));
        // The working directory is top and the timeout is 120000 ms; a hang shows up as code -1.
        const Run cli = run(root + "/usr/bin/quendle", {"run", top + "/batch.json"}, top, env, 120000);
        QVERIFY2(cli.code == status, cli.out + cli.err);
        if (tools_on_path) {
            QVERIFY(identify(top + "/out/Ep1.mkv").contains("\"tracks\""));
        } else {
            // Without tools the error must name mkvmerge, and no output file may exist.
            QVERIFY2(cli.err.contains("mkvmerge not found"), cli.err);
            QVERIFY(!QFileInfo::exists(top + "/out/Ep1.mkv"));
        }
    }

private:
    // Starts the installed binary without waiting for it to end. The offscreen platform needs no
    // display, and TMPDIR and PATH come from the caller. Its stderr goes to the test's stderr and
    // its stdout is discarded. A failing QVERIFY here returns only from this helper, not from the
    // calling test.
    void start_installed(QProcess &app, const QString &work, const QString &path)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TMPDIR", work);
        env.insert("PATH", path);
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(work); // not beside any Resources folder
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.setStandardOutputFile(QProcess::nullDevice());
        app.start(root + "/usr/bin/quendle", QStringList());
        QVERIFY(app.waitForStarted(10000));
    }

    // Asks the process to exit, and kills it if it has not ended within 5 s.
    void stop(QProcess &app)
    {
        app.terminate();
        if (!app.waitForFinished(5000)) {
            app.kill();
            app.waitForFinished(5000);
        }
    }

    QString tmp;
    QString build_dir;
    QString deb;
    // Folder the package was extracted into; it stands in for "/" in every installed path.
    QString root;
    // Control fields by name, parsed in initTestCase.
    QMap<QString, QString> control;
};

QTEST_MAIN(TestPackage)
#include "test_package.moc"
