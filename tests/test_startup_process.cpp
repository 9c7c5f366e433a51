/*
 * Runs the built program as its own process, on the offscreen platform with a private TMPDIR, and
 * checks from outside what start-up leaves in the Quendle folder under that directory: the
 * settings file, the Logs and MediaInfo folders and the cache of identified videos. Each test
 * makes its own temporary folder and prepares files there. It then builds a Quendle, whose
 * constructor starts the program and whose destructor stops it when the test leaves. Since the
 * program runs on its own, the tests poll the files with the QTRY_*_WITH_TIMEOUT checks instead of
 * waiting on a signal.
 */
#include "TestSupport.h"

#include <QtTest>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// The exact bytes expected on first start, spacing and key order included, since they are compared
// byte for byte. The other tests make variants by replacing substrings, so each replaced text must
// match this spelling exactly.
const QByteArray default_setting_bytes =
    "{\"Default_Video_Directory\": \"\", \"Default_Video_Extensions\": [\"MKV\"], "
    "\"Default_Subtitle_Directory\": \"\", \"Default_Subtitle_Extensions\": [\"ASS\"], "
    "\"Default_Subtitle_Language\": \"English\", \"Default_Audio_Directory\": \"\", "
    "\"Default_Audio_Extensions\": [\"AAC\"], \"Default_Audio_Language\": \"English\", "
    "\"Default_Chapter_Directory\": \"\", \"Default_Chapter_Extensions\": [\"XML\"], "
    "\"Default_Attachment_Directory\": \"\", \"Default_Destination_Directory\": \"\"}";

// The real executable, run from its own folder so it finds Resources beside it,
// with a private temporary directory; ended when the test leaves.
class Quendle
{
public:
    explicit Quendle(const QString &tmpdir)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Offscreen lets the window come up with no display; TMPDIR decides where the working
        // folder goes, as working_folder expects.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TMPDIR", tmpdir);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(bin_folder());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        // start only begins launching; callers check waitForStarted.
        process.start(QDir(bin_folder()).filePath("quendle"), QStringList());
    }
    ~Quendle()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        // terminate asks the program to end; if it has not ended within 5 s it is killed and
        // waited for once more.
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    bool running() const { return process.state() == QProcess::Running; }

    QProcess process;
};

QString working_folder(const QString &tmpdir)
{
    return QDir(tmpdir).filePath("Quendle");
}

} // namespace

class TestStartupProcess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepare_application_state();
        QVERIFY2(QFileInfo(QDir(bin_folder()).filePath("quendle")).isExecutable(), qPrintable(bin_folder()));
    }

    void first_start_creates_working_folder_and_defaults()
    {
        const QString tmp = make_folder("run-first");
        const QString work = working_folder(tmp);
        Quendle app(tmp);
        QVERIFY(app.process.waitForStarted(10000));
        // Polls for up to 20 s, so a file not yet written or half written only means another try.
        QTRY_COMPARE_WITH_TIMEOUT(read_bytes(QDir(work).filePath("setting.json")), default_setting_bytes, 20000);
        QVERIFY(QFileInfo(QDir(work).filePath("Logs")).isDir());
        QVERIFY(QFileInfo(QDir(work).filePath("MediaInfo")).isDir());
        QVERIFY(app.running());
    }

    void old_media_info_files_are_removed()
    {
        const QString tmp = make_folder("run-stale");
        const QString work = working_folder(tmp);
        const QString media = QDir(work).filePath("MediaInfo");
        // One top-level cache file, one hidden file and one subfolder holding a file. The expected
        // result keeps only the subfolder and what is inside it, and QDir::Hidden makes the hidden
        // file count if it were left.
        write_bytes(QDir(media).filePath("0123456789abcdef0123456789abcdef01234567.json"), "{}");
        write_bytes(QDir(media).filePath(".hidden"), "x");
        write_bytes(QDir(media).filePath("kept/inside.json"), "{}");
        // An existing valid settings file is read, not rewritten.
        QByteArray settings = default_setting_bytes;
        // German instead of English, so a file rewritten with defaults would no longer match.
        settings.replace("\"Default_Audio_Language\": \"English\"", "\"Default_Audio_Language\": \"German\"");
        write_bytes(QDir(work).filePath("setting.json"), settings);

        Quendle app(tmp);
        QVERIFY(app.process.waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(QDir(media).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                                  QStringList{"kept"}, 20000);
        QVERIFY(QFile::exists(QDir(media).filePath("kept/inside.json")));
        QVERIFY(QFileInfo(QDir(work).filePath("Logs")).isDir());
        QCOMPARE(read_bytes(QDir(work).filePath("setting.json")), settings);
        QVERIFY(app.running());
    }

    void default_video_folder_is_identified_into_the_cache()
    {
        const QString tmp = make_folder("run-videos");
        const QString videos = QDir(tmp).filePath(QString::fromUtf8("Vidéos"));
        QDir().mkpath(videos);
        // The empty Ep3 sorts first, so a cache file for it would show before the others finish.
        write_file(QDir(videos).filePath("Ep3.mkv"), 0);
        write_file(QDir(videos).filePath("notes.txt"));
        const QStringList real{QDir(videos).filePath("Ep4.mkv"), QDir(videos).filePath("Ep5.mkv")};
        for (const QString &path : real)
            copy_media("mkv", path);

        QByteArray settings = default_setting_bytes;
        const QByteArray escaped_folder = (tmp + "/Vid\\u00e9os").toUtf8();
        settings.replace("\"Default_Video_Directory\": \"\"", "\"Default_Video_Directory\": \"" + escaped_folder + "\"");
        write_bytes(QDir(working_folder(tmp)).filePath("setting.json"), settings);

        QStringList expected;
        // Expected cache names are the hex SHA-1 of each full path in UTF-8 plus .json, sorted to
        // match the name-ordered listing. The empty Ep3 and notes.txt must get none, since the
        // listing has to equal this list exactly.
        for (const QString &path : real)
            expected.append(QString::fromLatin1(
                QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex() + ".json"));
        expected.sort();
        const QString media = QDir(working_folder(tmp)).filePath("MediaInfo");

        // True only for a JSON object with a non-empty tracks array, so a missing or partly
        // written file keeps the poll going.
        auto identified = [&](const QString &name) {
            const QJsonDocument doc = QJsonDocument::fromJson(read_bytes(QDir(media).filePath(name)));
            return doc.isObject() && !doc.object().value("tracks").toArray().isEmpty();
        };
        Quendle app(tmp);
        QVERIFY(app.process.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(identified(expected.at(0)) && identified(expected.at(1)), 30000);
        QCOMPARE(QDir(media).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        const QJsonObject info = QJsonDocument::fromJson(read_bytes(QDir(media).filePath(expected.first()))).object();
        QVERIFY(info.value("container").toObject().value("recognized").toBool());
        QVERIFY(app.running());
    }

    void malformed_settings_stay_untouched_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("not JSON") << QByteArray("{\"Default_Video_Directory\": \"\", ");
        // The video folder comes before the missing key, so it is read; its video must
        // still wait, since the main window comes only after the message is closed.
        QByteArray missing = default_setting_bytes;
        // The trailing comma and space go too, so the rest stays valid JSON and only the key is
        // missing.
        missing.replace("\"Default_Audio_Language\": \"English\", ", "");
        missing.replace("\"Default_Video_Directory\": \"\"", "\"Default_Video_Directory\": \"VIDEOS\"");
        QTest::newRow("key missing") << missing;
    }
    void malformed_settings_stay_untouched()
    {
        QFETCH(QByteArray, settings);
        const QString tmp = make_folder("run-malformed");
        const QString videos = QDir(tmp).filePath("videos");
        QDir().mkpath(videos);
        copy_media("mkv", QDir(videos).filePath("Ep1.mkv"));
        // Only the key missing row holds the text VIDEOS; the other row comes through unchanged.
        settings.replace("VIDEOS", videos.toUtf8());
        const QString setting_file = QDir(working_folder(tmp)).filePath("setting.json");
        write_bytes(setting_file, settings);
        const QString media = QDir(working_folder(tmp)).filePath("MediaInfo");

        Quendle app(tmp);
        QVERIFY(app.process.waitForStarted(10000));
        // The working folders come before the settings are read.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(media).isDir(), 20000);
        // The "Missing Files" box waits for a click nobody gives; meanwhile the file stays
        // as it was and start-up goes no further.
        QTest::qWait(3000);
        QVERIFY(app.running());
        QCOMPARE(read_bytes(setting_file), settings);
        // No cache file means the video in the folder named by the settings was never identified.
        QCOMPARE(QDir(media).entryList(QDir::Files), QStringList());
    }
};

QTEST_MAIN(TestStartupProcess)
#include "test_startup_process.moc"
