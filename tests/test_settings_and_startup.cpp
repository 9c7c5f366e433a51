/*
 * Tests for three startup pieces: reading and writing setting.json into the DefaultOptions fields,
 * loading a language list into the PreDefined tables, and writing timestamped entries to the
 * application log. It also covers killing descendant processes, and logging of exceptions thrown
 * from GUI event handlers under MainApplication. The DefaultOptions fields are shared global
 * state, so init resets them before every test function and data row. cleanupTestCase restores
 * both those fields and the real language list, because several tests load throwaway lists into
 * the same PreDefined tables. main builds a MainApplication instead of using QTEST_MAIN, so the
 * exception test runs under that class.
 */
#include "TestSupport.h"
#include "Startup/DefaultOptions.h"
#include "Startup/GlobalFiles.h"
#include "Startup/MainApplication.h"
#include "Startup/PreDefined.h"
#include "Startup/ProcessTree.h"
#include "Startup/SettingFile.h"
#include "Startup/SharedFunctions.h"

#include <QtTest>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QWidget>
#include <stdexcept>
#include <csignal>
#include <ctime>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace {

// The exact bytes a default setting file is expected to have: one line, ", " between pairs, ": "
// after each key, and keys in a fixed order. The tests compare whole files against it byte for
// byte.
const QByteArray default_setting_bytes =
    "{\"Default_Video_Directory\": \"\", \"Default_Video_Extensions\": [\"MKV\"], "
    "\"Default_Subtitle_Directory\": \"\", \"Default_Subtitle_Extensions\": [\"ASS\"], "
    "\"Default_Subtitle_Language\": \"English\", \"Default_Audio_Directory\": \"\", "
    "\"Default_Audio_Extensions\": [\"AAC\"], \"Default_Audio_Language\": \"English\", "
    "\"Default_Chapter_Directory\": \"\", \"Default_Chapter_Extensions\": [\"XML\"], "
    "\"Default_Attachment_Directory\": \"\", \"Default_Destination_Directory\": \"\"}";

// The key order here is shared with the three value lists below and with the "keys_read" column.
// Index i in each list refers to the same setting.
const QStringList setting_keys{
    "Default_Video_Directory",   "Default_Video_Extensions",     "Default_Subtitle_Directory",
    "Default_Subtitle_Extensions", "Default_Subtitle_Language",  "Default_Audio_Directory",
    "Default_Audio_Extensions",  "Default_Audio_Language",       "Default_Chapter_Directory",
    "Default_Chapter_Extensions", "Default_Attachment_Directory", "Default_Destination_Directory"};

// Values that differ from every default, as JSON text in key order.
const QStringList custom_json_values{
    "\"/v\"", "[\"AVI\", \"MP4\"]", "\"/s\"", "[\"SRT\"]", "\"French\"", "\"/a\"",
    "[\"FLAC\"]", "\"German\"", "\"/c\"", "[\"TXT\"]", "\"/att\"", "\"/dest\""};
// The same custom values in the form current_values() gives back, with lists joined by ",". For
// example, ["AVI", "MP4"] becomes "AVI,MP4".
const QStringList custom_values{"/v", "AVI,MP4", "/s", "SRT", "French", "/a",
                                "FLAC", "German", "/c", "TXT", "/att", "/dest"};
// The defaults in current_values() form. They must agree with default_setting_bytes and
// reset_default_options.
const QStringList default_values{"", "MKV", "", "ASS", "English", "", "AAC", "English", "", "XML", "", ""};

// Puts every DefaultOptions field back to the values in default_setting_bytes. Tests call it
// before reading a file, so any field the reader leaves alone shows up as a default.
void reset_default_options()
{
    using D = DefaultOptions;
    D::Default_Video_Directory.clear();
    D::Default_Video_Extensions = QStringList{"MKV"};
    D::Default_Subtitle_Directory.clear();
    D::Default_Subtitle_Extensions = QStringList{"ASS"};
    D::Default_Subtitle_Language = "English";
    D::Default_Audio_Directory.clear();
    D::Default_Audio_Extensions = QStringList{"AAC"};
    D::Default_Audio_Language = "English";
    D::Default_Chapter_Directory.clear();
    D::Default_Chapter_Extensions = QStringList{"XML"};
    D::Default_Attachment_Directory.clear();
    D::Default_Destination_Directory.clear();
}

// The twelve fields in key order, lists joined by ",".
QStringList current_values()
{
    using D = DefaultOptions;
    return {D::Default_Video_Directory,       D::Default_Video_Extensions.join(','),
            D::Default_Subtitle_Directory,    D::Default_Subtitle_Extensions.join(','),
            D::Default_Subtitle_Language,     D::Default_Audio_Directory,
            D::Default_Audio_Extensions.join(','), D::Default_Audio_Language,
            D::Default_Chapter_Directory,     D::Default_Chapter_Extensions.join(','),
            D::Default_Attachment_Directory,  D::Default_Destination_Directory};
}

// Reads /proc/<pid>/stat. The state letter sits two characters after the last ')', which is used
// because the command name in parentheses may itself contain ')'. For "123 (sh) S 100 ...", the
// ')' is at index 7 and index 9 holds "S". An empty read counts as ended, and a line with no ')'
// counts as alive.
bool process_alive(qint64 pid)
{
    // A zombie has ended; it only waits to be reaped.
    const QByteArray stat = read_bytes(QStringLiteral("/proc/%1/stat").arg(pid));
    // The stat file is gone or empty once the process has been reaped.
    if (stat.isEmpty())
        return false;
    const int close = stat.lastIndexOf(')');
    return close < 0 || stat.mid(close + 2, 1) != "Z";
}

// Gives the parent pid from the same stat line: the text after ") " splits into state and ppid.
// For "123 (sh) S 100 ...", the split yields "S" and "100", so it returns 100. It returns -1 when
// no ')' is found.
qint64 parent_of(qint64 pid)
{
    const QByteArray stat = read_bytes(QStringLiteral("/proc/%1/stat").arg(pid));
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return -1;
    return stat.mid(close + 2).split(' ').value(1).toLongLong();
}

// A widget whose mouse press always throws, either a std::runtime_error with message "boom" or a
// plain int. It counts mouse releases so the test can see whether the event loop kept delivering
// events after the throw.
class ThrowingWidget : public QWidget
{
public:
    bool throw_standard = true;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        if (throw_standard)
            throw std::runtime_error("boom");
        // Not a std::exception, so the logger cannot read a type or message from it through
        // what().
        throw 42;
    }
    void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
};

} // namespace

// Each test function with a _data companion runs once per row, with init called before each row.
class TestSettingsAndStartup : public QObject
{
    Q_OBJECT
private slots:
    // Prepares the application state shared by all the test functions.
    void initTestCase() { prepare_application_state(); }
    void init() { reset_default_options(); }
    // Language tests load files from the temp folder into the global PreDefined tables. Reloading
    // GlobalFiles::LanguagesFilePath here leaves the real list in place afterwards.
    void cleanupTestCase()
    {
        reset_default_options();
        PreDefined::load(GlobalFiles::LanguagesFilePath);
    }

    // --- setting.json -----------------------------------------------------

    void first_start_writes_the_default_file()
    {
        // Even the working folder is gone: the writer makes it again.
        QVERIFY(QDir(GlobalFiles::TempFolderPath).removeRecursively());
        // With neither the folder nor the file present, this read is expected to write the default
        // file, not to fail.
        read_setting_file();
        QCOMPARE(read_bytes(GlobalFiles::SettingJsonInfoFilePath), default_setting_bytes);
        QCOMPARE(current_values(), default_values);
        GlobalFiles::create_working_folders();

        // Reading it back changes neither the fields nor the file.
        read_setting_file();
        QCOMPARE(current_values(), default_values);
        QCOMPARE(read_bytes(GlobalFiles::SettingJsonInfoFilePath), default_setting_bytes);
    }

    void non_ascii_is_escaped_and_read_back_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QByteArray>("escaped");
        // Expected bytes as Python's json.dumps(ensure_ascii=True) writes them.
        QTest::newRow("accents and CJK") << QString::fromUtf8("/tmp/Séries/日本")
                                         << QByteArray("\"/tmp/S\\u00e9ries/\\u65e5\\u672c\"");
        QTest::newRow("quote and backslash") << QString::fromUtf8("/tmp/a\"b\\c")
                                             << QByteArray("\"/tmp/a\\\"b\\\\c\"");
        QTest::newRow("outside the BMP as a surrogate pair")
            << QString::fromUtf8("/tmp/🎬x") << QByteArray("\"/tmp/\\ud83c\\udfacx\"");
        QTest::newRow("control characters and DEL")
            << QString::fromUtf8("a\tb\nc\x01\x7f\x1f") << QByteArray("\"a\\tb\\nc\\u0001\\u007f\\u001f\"");
    }
    void non_ascii_is_escaped_and_read_back()
    {
        QFETCH(QString, directory);
        QFETCH(QByteArray, escaped);
        DefaultOptions::Default_Video_Directory = directory;
        DefaultOptions::Default_Destination_Directory = directory;
        write_setting_file();

        // The expected file is the default file with only the two directory values swapped in.
        // Each key occurs once, so replace changes exactly one spot per call.
        QByteArray expected = default_setting_bytes;
        expected.replace("\"Default_Video_Directory\": \"\"", "\"Default_Video_Directory\": " + escaped);
        expected.replace("\"Default_Destination_Directory\": \"\"",
                         "\"Default_Destination_Directory\": " + escaped);
        const QByteArray written = read_bytes(GlobalFiles::SettingJsonInfoFilePath);
        QCOMPARE(written, expected);
        // Only bytes 0x20 to 0x7e pass. Tabs and newlines inside values must therefore be escaped,
        // and the file itself must contain no line break.
        for (const char c : written)
            QVERIFY2(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f,
                     "the file must be printable ASCII");

        // Resets the fields before reading back, so the comparison below can only pass if the
        // reader decoded the escapes itself.
        reset_default_options();
        read_setting_file();
        QCOMPARE(DefaultOptions::Default_Video_Directory, directory);
        QCOMPARE(DefaultOptions::Default_Destination_Directory, directory);
        // Reading must leave the file as it was.
        QCOMPARE(read_bytes(GlobalFiles::SettingJsonInfoFilePath), expected);
    }

    void bad_setting_file_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("named_in_error"); // "" when no failure is expected
        QTest::addColumn<int>("keys_read");          // leading keys taken from the file

        // Builds a settings object with custom values. The key at index `missing` is dropped when
        // `replacement` is null, or given `replacement` as its raw JSON value when it is not null.
        // `extra` is appended as one more raw "key": value pair. With missing = -1, all twelve
        // keys keep their custom values.
        auto object = [](int missing, const QString &replacement = QString(), const QString &extra = QString()) {
            QStringList items;
            for (int i = 0; i < setting_keys.size(); ++i) {
                if (i == missing && replacement.isNull())
                    continue;
                const QString value = i == missing ? replacement : custom_json_values.at(i);
                items.append(QStringLiteral("\"%1\": %2").arg(setting_keys.at(i), value));
            }
            if (!extra.isEmpty())
                items.append(extra);
            return ("{" + items.join(", ") + "}").toUtf8();
        };
        // An unknown key alongside all twelve valid ones must be ignored without an error, and all
        // twelve values must be taken.
        QTest::newRow("all keys and an unknown one")
            << object(-1, QString(), "\"Window_Size\": [1, 2]") << QString() << 12;
        QTest::newRow("missing Default_Audio_Language") << object(7) << "Default_Audio_Language" << 7;
        // With the first key missing, nothing is read (keys_read 0), so every field stays at its
        // default.
        QTest::newRow("missing first key") << object(0) << "Default_Video_Directory" << 0;
        QTest::newRow("missing last key") << object(11) << "Default_Destination_Directory" << 11;
        QTest::newRow("number for a directory") << object(2, "5") << "Default_Subtitle_Directory" << 2;
        QTest::newRow("text for an extension list") << object(6, "\"FLAC\"") << "Default_Audio_Extensions" << 6;
        QTest::newRow("number inside an extension list")
            << object(9, "[\"XML\", 3]") << "Default_Chapter_Extensions" << 9;
        QTest::newRow("null for a language") << object(4, "null") << "Default_Subtitle_Language" << 4;
        // A truncated file, an empty file and a top-level array all fail as a whole. The error
        // names the file, not a key, and no field changes.
        QTest::newRow("not JSON") << QByteArray("{\"Default_Video_Directory\": \"/v\", ") << "setting.json" << 0;
        QTest::newRow("empty file") << QByteArray() << "setting.json" << 0;
        QTest::newRow("a JSON array") << QByteArray("[\"/v\", [\"MKV\"]]") << "setting.json" << 0;
    }
    void bad_setting_file()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, named_in_error);
        QFETCH(int, keys_read);
        write_bytes(GlobalFiles::SettingJsonInfoFilePath, file);

        QString error;
        // A failure shows up as any std::exception. Its text is checked for the key or file name
        // given in the row.
        bool failed = false;
        try {
            read_setting_file();
        } catch (const std::exception &e) {
            failed = true;
            error = QString::fromLocal8Bit(e.what());
        }
        QCOMPARE(failed, !named_in_error.isEmpty());
        if (failed)
            QVERIFY2(error.contains(named_in_error), qPrintable(error));

        // The reader is expected to assign keys in order and stop at the first bad one. For
        // "missing Default_Audio_Language" (keys_read 7), indices 0 to 6 hold custom values and 7
        // to 11 stay at defaults.
        const QStringList expected = custom_values.mid(0, keys_read) + default_values.mid(keys_read);
        QCOMPARE(current_values(), expected);
        // A bad file is left untouched; the reader does not overwrite it with defaults.
        QCOMPARE(read_bytes(GlobalFiles::SettingJsonInfoFilePath), file);
    }

    // --- language list ----------------------------------------------------

    void real_language_list()
    {
        // Loads the real list. Later checks need "English" and "Undetermined" present, each code
        // to be three lowercase letters, and ISO_639_2_SYMBOLS to map a code back to its name.
        PreDefined::load(GlobalFiles::LanguagesFilePath);
        const auto &languages = PreDefined::ISO_639_2_LANGUAGES;
        QCOMPARE(languages.value("English"), QString("eng"));
        QCOMPARE(languages.value("Undetermined"), QString("und"));
        QCOMPARE(PreDefined::ISO_639_2_SYMBOLS.value("und"), QString("Undetermined"));
        QCOMPARE(PreDefined::ISO_639_2_SYMBOLS.value("ger"), QString("German"));
        const QRegularExpression code("^[a-z]{3}$");
        for (const QString &name : languages.keys())
            QVERIFY2(code.match(languages.value(name)).hasMatch(), qPrintable(name));

        const QStringList names = languages.keys();
        QCOMPARE(PreDefined::AllSubtitlesLanguages, names);
        QCOMPARE(PreDefined::AllAudiosLanguages, names);
        const QStringList &tracks = PreDefined::AllSubtitlesTracks;
        // The track lists start with 12 fixed entries: a "---Tracks---" header, Track 01 to Track
        // 10, and a "---Languages---" header. The language names follow from index 12.
        QCOMPARE(tracks.indexOf(names.first()), 12);
        QCOMPARE(tracks.mid(0, 12), (QStringList{"---Tracks---", "Track 01", "Track 02", "Track 03", "Track 04",
                                                 "Track 05", "Track 06", "Track 07", "Track 08", "Track 09",
                                                 "Track 10", "---Languages---"}));
        QCOMPARE(tracks.mid(12), names);
        QCOMPARE(PreDefined::AllAudiosTracks, tracks);
    }

    void language_list_keeps_file_order()
    {
        const QString path = QDir(GlobalFiles::TempFolderPath).filePath("order.json");
        write_bytes(path, "{\n  \"Zulu\": \"zul\",\n  \"English\": \"eng\",\n  \"Proven\\u00e7al, Old\": \"pro\",\n"
                          "  \"Undetermined\":\"und\" , \"Afar\": \"aar\"\n}\n");
        PreDefined::load(path);
        const QStringList expected{"Zulu", "English", QString::fromUtf8("Provençal, Old"), "Undetermined", "Afar"};
        // Names must come out in file order (Zulu first, Afar last), not sorted. The same order
        // carries into every derived list.
        QCOMPARE(PreDefined::ISO_639_2_LANGUAGES.keys(), expected);
        QCOMPARE(PreDefined::AllSubtitlesLanguages, expected);
        QCOMPARE(PreDefined::AllAudiosLanguages, expected);
        QCOMPARE(PreDefined::AllSubtitlesTracks.mid(12), expected);
        QCOMPARE(PreDefined::ISO_639_2_SYMBOLS.value("pro"), QString::fromUtf8("Provençal, Old"));
    }

    // Two names share "und" and two share "ang". In the reverse table the name read last takes the
    // code, while the forward table keeps both names.
    void later_name_wins_a_shared_code()
    {
        const QString path = QDir(GlobalFiles::TempFolderPath).filePath("shared.json");
        write_bytes(path, "{\"Undetermined\": \"und\", \"English\": \"eng\", \"Unknown\": \"und\", "
                          "\"Old English\": \"ang\", \"Anglo-Saxon\": \"ang\"}");
        PreDefined::load(path);
        QCOMPARE(PreDefined::ISO_639_2_SYMBOLS.value("und"), QString("Unknown"));
        QCOMPARE(PreDefined::ISO_639_2_SYMBOLS.value("ang"), QString("Anglo-Saxon"));
        QCOMPARE(PreDefined::ISO_639_2_SYMBOLS.value("eng"), QString("English"));
        // The earlier name keeps its own code in the forward table.
        QCOMPARE(PreDefined::ISO_639_2_LANGUAGES.value("Undetermined"), QString("und"));
    }

    void bad_language_list_data()
    {
        // A null QByteArray means the row has no file. QFile::remove below makes sure no file is
        // left from an earlier row.
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        QTest::newRow("missing file") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("{\"English\": \"eng\", \"Undetermined\": ");
        QTest::newRow("an array") << QByteArray("[\"English\", \"eng\"]");
        QTest::newRow("a number as value") << QByteArray("{\"English\": \"eng\", \"Undetermined\": 7}");
        QTest::newRow("an object as value")
            << QByteArray("{\"English\": {\"code\": \"eng\"}, \"Undetermined\": \"und\"}");
        // The last two rows are well-formed lists. They are expected to fail only because a
        // required name ("English" or "Undetermined") is absent.
        QTest::newRow("English missing") << QByteArray("{\"German\": \"ger\", \"Undetermined\": \"und\"}");
        QTest::newRow("Undetermined missing") << QByteArray("{\"English\": \"eng\", \"German\": \"ger\"}");
    }
    void bad_language_list()
    {
        QFETCH(QByteArray, content);
        const QString path = QDir(GlobalFiles::TempFolderPath).filePath("bad_languages.json");
        QFile::remove(path);
        if (!content.isNull())
            write_bytes(path, content);
        QVERIFY_EXCEPTION_THROWN(PreDefined::load(path), std::runtime_error);
    }

    // --- application log --------------------------------------------------

    void log_lines_from_many_threads_stay_whole()
    {
        // Far from UTC, so a stamp in local time would show.
        const QByteArray saved_tz = qgetenv("TZ");
        // Tokyo is UTC+9, so a local-time stamp would be about 32400 s off and fail the 300 s
        // check below. tzset makes the C library pick up the new TZ.
        qputenv("TZ", "Asia/Tokyo");
        tzset();
        const QString log = GlobalFiles::AppLogFilePath;
        const qint64 before = QFileInfo(log).size();
        // 8 threads × 200 entries = 1600 lines, each padded with 300 characters so that
        // interleaved writes would split or merge lines.
        const int threads = 8, entries = 200;
        const QString padding(300, QLatin1Char('p'));
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            // The lambda captures by value, so each thread keeps its own t.
            workers.emplace_back([=] {
                for (int n = 0; n < entries; ++n)
                    write_to_log_file(QStringLiteral("t%1-n%2 %3").arg(t).arg(n).arg(padding));
            });
        }
        for (std::thread &worker : workers)
            worker.join();
        // The old TZ is restored before any assertion. A failed QVERIFY returns early and would
        // otherwise leave TZ set for later tests.
        if (saved_tz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved_tz);
        tzset();

        // Only the bytes added by this test are examined. The log is appended to across tests, so
        // its earlier size marks the start.
        const QByteArray added = read_bytes(log).mid(before);
        QVERIFY(added.endsWith('\n'));
        // Dropping the final '\n' before splitting avoids an empty last element, so the count must
        // be exactly 1600.
        const QList<QByteArray> lines = added.left(added.size() - 1).split('\n');
        QCOMPARE(lines.size(), threads * entries);
        // Each whole line must match: a date, a time with microseconds, the thread and entry tag,
        // and the full padding. Two writes mixed into one line would fail to match.
        const QRegularExpression line_form(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{6} (t\\d+-n\\d+) %1$").arg(padding));
        QSet<QString> seen;
        for (const QByteArray &line : lines) {
            const QRegularExpressionMatch match = line_form.match(QString::fromUtf8(line));
            QVERIFY2(match.hasMatch(), line.left(120).constData());
            seen.insert(match.captured(1));
        }
        // 1600 distinct tags means no entry was lost and none was written twice.
        QCOMPARE(seen.size(), threads * entries);

        // Stamps are UTC.
        QDateTime stamp = QDateTime::fromString(QString::fromUtf8(lines.first().left(19)), "yyyy-MM-dd HH:mm:ss");
        // The stamp is read as UTC. It must lie within 300 s of the current UTC time.
        stamp.setTimeSpec(Qt::UTC);
        QVERIFY2(qAbs(stamp.secsTo(QDateTime::currentDateTimeUtc())) < 300, lines.first().left(26).constData());
    }

    void multi_line_log_entry_ends_with_an_empty_line()
    {
        const qint64 before = QFileInfo(GlobalFiles::AppLogFilePath).size();
        // A message with inner newlines is written as is, in UTF-8. The expected result ends in
        // "\n\n": the message's own newline followed by the blank line that closes the entry.
        write_to_log_file(QString::fromUtf8("Traceback ä\n  frame 1\n"));
        const QByteArray added = read_bytes(GlobalFiles::AppLogFilePath).mid(before);
        QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{6} Traceback ä\n  frame 1\n\n$")
                     .match(QString::fromUtf8(added))
                     .hasMatch(),
                 added.constData());
    }

    // --- descendant processes ---------------------------------------------

    void kill_all_children_reaches_grandchildren()
    {
        QProcess child;
        // The shell runs one sleep in the background and one in the foreground. That gives it two
        // children, which are grandchildren of the test process.
        child.start("sh", {"-c", "sleep 60 & sleep 60; wait"});
        QVERIFY(child.waitForStarted(10000));
        const qint64 child_pid = child.processId();

        // Found here by our own scan of /proc, so the list under test is checked, not used.
        QList<qint64> grandchildren;
        // Scans every numeric /proc entry for processes whose parent is the shell. The scan
        // succeeds once exactly two are found, and it is retried until the sleeps have started.
        auto find_grandchildren = [&] {
            grandchildren.clear();
            for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (entry.toLongLong() > 0 && parent_of(entry.toLongLong()) == child_pid)
                    grandchildren.append(entry.toLongLong());
            return grandchildren.size() == 2;
        };
        QTRY_VERIFY_WITH_TIMEOUT(find_grandchildren(), 20000);
        // If an assertion returns early, any grandchild still running is killed here, so no sleep
        // outlives the test.
        const QScopeGuard leftovers([&] {
            for (qint64 pid : grandchildren)
                if (process_alive(pid))
                    ::kill(static_cast<pid_t>(pid), SIGKILL);
        });

        const QList<qint64> descendants = descendant_process_ids();
        QVERIFY(descendants.contains(child_pid));
        for (qint64 pid : grandchildren)
            QVERIFY(descendants.contains(pid));
        QVERIFY(!descendants.contains(QCoreApplication::applicationPid()));
        // A set of the same pids having the same size means no pid is listed twice.
        QCOMPARE(QSet<qint64>(descendants.begin(), descendants.end()).size(), descendants.size());

        kill_all_children();
        QVERIFY(child.waitForFinished(10000));
        // QProcess reports CrashExit for a process ended by a signal. A normal exit would need the
        // 60 s sleep to finish first.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit); // ended by the signal, not by sleep
        // process_alive treats zombies as ended. The killed sleeps may wait unreaped under a new
        // parent, and this check still passes for them.
        for (qint64 pid : grandchildren)
            QTRY_VERIFY_WITH_TIMEOUT(!process_alive(pid), 10000);
    }

    // --- uncaught failures on the GUI thread ------------------------------

    void failure_in_event_handler_is_logged_data()
    {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<QString>("entry");
        // The entry is expected to read: stamp, the exception type, a newline, what() text, then a
        // blank line. For a non-standard exception only the overall shape is checked.
        QTest::newRow("std::runtime_error") << true << "^\\S+ \\S+ std::runtime_error\nboom\n\n$";
        QTest::newRow("not a std::exception") << false << "^\\S+ \\S+ .+\n.*\n\n$";
    }
    void failure_in_event_handler_is_logged()
    {
        QFETCH(bool, standard);
        QFETCH(QString, entry);
        // Only a MainApplication, as built in main, is expected to catch the exception and log it.
        // Without it the throw would escape the event loop.
        QVERIFY(qobject_cast<MainApplication *>(QCoreApplication::instance()));
        ThrowingWidget widget;
        widget.throw_standard = standard;
        widget.resize(100, 100);
        widget.show();
        // The window must be on screen before synthetic clicks reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));

        const qint64 before = QFileInfo(GlobalFiles::AppLogFilePath).size();
        QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // The release after the failing press is still delivered: the event loop went on.
        QTRY_COMPARE_WITH_TIMEOUT(widget.releases, 1, 10000);
        const QByteArray added = read_bytes(GlobalFiles::AppLogFilePath).mid(before);
        QVERIFY2(QRegularExpression(entry).match(QString::fromUtf8(added)).hasMatch(), added.constData());

        // A second failure is logged the same way.
        QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QTRY_COMPARE_WITH_TIMEOUT(widget.releases, 2, 10000);
        const QString both = QString::fromUtf8(read_bytes(GlobalFiles::AppLogFilePath).mid(before));
        // MultilineOption lets ^ match at every line start. Each log entry begins with a stamp, so
        // the match count is the number of entries, here 2.
        QRegularExpression stamp("^\\d{4}-\\d\\d-\\d\\d \\d\\d:", QRegularExpression::MultilineOption);
        int entries = 0;
        for (auto it = stamp.globalMatch(both); it.hasNext(); it.next())
            ++entries;
        QCOMPARE(entries, 2);
    }
};

// A MainApplication is needed for the event-handler test, so main builds one itself instead of
// using QTEST_MAIN.
int main(int argc, char **argv)
{
    MainApplication app(argc, argv);
    // Fixes the DPI at 96 so widget sizes do not depend on the screen.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSettingsAndStartup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_settings_and_startup.moc"
