/*
 * Tests the batch file format without any window. A fully filled BatchDescription, built once in
 * initTestCase and shared by the tests, is written and read back. A minimal one is checked against
 * its exact written text. Single keys of the written JSON, edited with changed(), must each be
 * refused by parse_batch_file_text with one BatchFileError whose message names the key. The
 * folders and files created under top are there so the parser's folder and listed-file checks
 * pass, except where a row points somewhere else on purpose.
 */
#include "TestSupport.h"
#include "Engine/BatchFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
// Replaces the value at a dotted path ("subtitles.1.delay"); an undefined value removes the key.
QJsonValue changed(QJsonValue value, QStringList path, const QJsonValue &replacement)
{
    // The first path element is the key or index at this level, and takeFirst shortens path for
    // the recursive call. For example, {"subtitles", "1", "delay"} takes "subtitles" in the
    // object, then element 1 of the array, then "delay" in that element.
    const QString key = path.takeFirst();
    // Array levels use the element's number given as text. Here the replacement is always
    // assigned, so removal by an undefined value works only on object keys.
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        const int index = key.toInt();
        // QJsonValue holds values, not references, so each level is edited as a copy and returned
        // to be stored by the level above.
        array[index] = path.isEmpty() ? replacement : changed(array.at(index), path, replacement);
        return array;
    }
    // A missing key yields an undefined value, and toObject turns it into an empty object, so a
    // path through absent keys creates them.
    QJsonObject object = value.toObject();
    if (path.isEmpty()) {
        // An undefined replacement is how rows such as "folder left out" delete a key instead of
        // setting it.
        if (replacement.isUndefined())
            object.remove(key);
        else
            object[key] = replacement;
    } else {
        object[key] = changed(object.value(key), path, replacement);
    }
    return object;
}
} // namespace

// Every test reads the shared `full` description and the `top` folder, so initTestCase must run
// first, which Qt Test guarantees.
class TestBatchFile : public QObject
{
    Q_OBJECT
private slots:
    // Videos, subs1 and attachments get the files that `full` lists by name. Subs2, audios and
    // chapters stay empty because their sources leave the file list unset.
    void initTestCase()
    {
        prepare_application_state();
        top = make_folder("batch");
        for (const QString name : {"videos", "subs1", "subs2", "audios", "chapters", "attachments"})
            QDir().mkpath(top + "/" + name);
        write_file(top + "/videos/Ep1.mkv");
        write_file(top + "/videos/Ep2.mkv");
        write_file(top + "/subs1/a.ass");
        write_file(top + "/attachments/font.ttf");

        // Ep2 comes before Ep1, an order the round trip must keep rather than re-sort.
        full.videos.folder = top + "/videos";
        full.videos.extensions = QStringList{"MKV", "MP4"};
        full.videos.files = QStringList{"Ep2.mkv", "Ep1.mkv"};
        full.videos.default_duration_fps = "25p";
        BatchTrackSource english;
        english.folder = top + "/subs1";
        english.extensions = QStringList{"ASS", "SRT"};
        english.files = QStringList{"a.ass"};
        english.language = "English";
        // Quotes and a backslash in the track name exercise JSON escaping on write and read.
        english.track_name = "Full \"quoted\" \\ name";
        english.delay = -1.25;
        english.set_default = true;
        english.mux_at_top = true;
        // Signs starts as a copy of english and keeps its extensions, set_default and mux_at_top.
        // Reset leaves its file list unset, the form that, as the minimal expected text shows,
        // writes no "files" key.
        BatchTrackSource signs = english;
        signs.folder = top + "/subs2";
        signs.files.reset();
        signs.language = "German";
        // A non-ASCII dash checks that names survive the UTF-8 round trip.
        signs.track_name = QString::fromUtf8("Schilder – Zeichen");
        signs.delay = 0.5;
        signs.set_forced = true;
        full.subtitles = {english, signs};
        BatchTrackSource audio;
        audio.folder = top + "/audios";
        audio.extensions = QStringList{"AAC"};
        audio.language = "Japanese";
        full.audios = {audio};
        // Chapters name a folder and an extension but leave the file list unset.
        full.chapters = BatchSourceFiles{top + "/chapters", QStringList{"XML"}, std::nullopt};
        // The third value is the discard-old flag, the one that alone is written as "discard_old".
        full.attachments = BatchAttachments{top + "/attachments", QStringList{"font.ttf"}, true};
        full.mux.destination = top + "/out";
        // The tracks are "02" and the languages "English", the two lists kept-only rules carry.
        full.mux.only_keep_audios = BatchKeepOnly{QStringList{"02"}, QStringList{"English"}};
        full.mux.make_default_subtitle = BatchMakeDefault{"Track 03", true};
        full.mux.make_default_audio = BatchMakeDefault{"Japanese", false};
        full.mux.abort_on_errors = true;
        full.mux.in_place = "never";
        // Two lies inside the 1 to 64 range that the parser enforces for jobs_at_once.
        full.mux.jobs_at_once = 2;
    }

    // The exact bytes fix the key order, the two-space indentation, null for absent optional
    // sections, empty arrays for no sources and the final newline. The default jobs_at_once is not
    // written at all. Parsing the text must then give back the same description, even though
    // "/out" does not exist.
    void written_form_is_fixed()
    {
        BatchDescription batch;
        batch.videos.folder = top + "/videos";
        batch.videos.extensions = QStringList{"MKV"};
        batch.mux.destination = "/out";
        const QByteArray expected = QStringLiteral(
            "{\n"
            "  \"quendle_batch\": 1,\n"
            "  \"videos\": {\n"
            "    \"folder\": \"%1/videos\",\n"
            "    \"extensions\": [\n"
            "      \"MKV\"\n"
            "    ],\n"
            "    \"default_duration_fps\": \"\"\n"
            "  },\n"
            "  \"subtitles\": [],\n"
            "  \"audios\": [],\n"
            "  \"chapters\": null,\n"
            "  \"attachments\": null,\n"
            "  \"mux\": {\n"
            "    \"destination\": \"/out\",\n"
            "    \"only_keep_audios\": null,\n"
            "    \"only_keep_subtitles\": null,\n"
            "    \"make_default_audio\": null,\n"
            "    \"make_default_subtitle\": null,\n"
            "    \"abort_on_errors\": false,\n"
            "    \"keep_log_file\": false,\n"
            "    \"in_place\": \"ask\"\n"
            "  }\n"
            "}\n").arg(top).toUtf8();
        QCOMPARE(batch_file_text(batch), expected);
        // No second argument folder is passed, since every path in the text is absolute.
        QVERIFY(parse_batch_file_text(expected, QString()) == batch);
    }

    void every_field_comes_back()
    {
        const QString path = top + "/full.json";
        // The description goes through a real file on disk, not only through the in-memory text.
        write_batch_file(path, full);
        const BatchDescription read = read_batch_file(path);
        QVERIFY(read == full);
        // Written again, the same bytes.
        QCOMPARE(batch_file_text(read), batch_file_text(full));
        // One field off is seen.
        BatchDescription other = read;
        // Flipping one flag deep inside the subtitle list must make the comparison fail.
        other.subtitles[1].set_forced = false;
        QVERIFY(!(other == full));
    }

    // Discarding the videos' old attachments needs no folder of new ones.
    void attachments_without_a_folder()
    {
        BatchDescription batch = full;
        batch.attachments = BatchAttachments{QString(), std::nullopt, true};
        const QByteArray text = batch_file_text(batch);
        // The exact substring fixes that folder and files are left out entirely, not written as
        // empty or null.
        QVERIFY2(text.contains("  \"attachments\": {\n    \"discard_old\": true\n  },\n"), text.constData());
        QVERIFY(parse_batch_file_text(text, top) == batch);
    }

    void relative_folders_are_taken_from_the_file()
    {
        // The test starts from the full description's text, so only the two paths differ from a
        // valid file.
        QJsonObject root = QJsonDocument::fromJson(batch_file_text(full)).object();
        root = changed(root, {"videos", "folder"}, "videos").toObject();
        root = changed(root, {"mux", "destination"}, "out").toObject();
        const QString path = top + "/relative.json";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is written directly because write_batch_file takes a description, and the
        // edited paths exist only in the JSON.
        file.write(QJsonDocument(root).toJson());
        file.close();
        const BatchDescription read = read_batch_file(path);
        // cleanPath lets the reader join the file's folder and the relative name in any equivalent
        // form.
        QCOMPARE(QDir::cleanPath(read.videos.folder), top + "/videos");
        QCOMPARE(QDir::cleanPath(read.mux.destination), top + "/out");
    }

    // Each fault is refused with one message that names the key and element.
    void faults_are_named_data()
    {
        // Each row gives a dotted path for changed(), the value to put there, and the exact
        // message. Messages write array indexes in brackets where the paths use dots.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("message");
        // Used as a value, it removes the key instead.
        const QJsonValue none = QJsonValue(QJsonValue::Undefined);
        QTest::newRow("unknown key at the top") << "extra" << QJsonValue(1) << "extra: unknown key";
        QTest::newRow("unknown key in an element") << "subtitles.1.colour" << QJsonValue("red")
                                                   << "subtitles[1].colour: unknown key";
        QTest::newRow("wrong type") << "subtitles.1.delay" << QJsonValue("1.5") << "subtitles[1].delay: must be a number";
        QTest::newRow("wrong type of a flag") << "mux.keep_log_file" << QJsonValue(1)
                                              << "mux.keep_log_file: must be true or false";
        QTest::newRow("unknown language") << "audios.0.language" << QJsonValue("Klingonese")
                                          << "audios[0].language: unknown language \"Klingonese\"";
        QTest::newRow("unknown language to keep") << "mux.only_keep_audios.languages" << QJsonValue(QJsonArray{"Elvish"})
                                                  << "mux.only_keep_audios.languages[0]: unknown language \"Elvish\"";
        // No such folder is ever made under top.
        QTest::newRow("missing folder") << "subtitles.0.folder" << QJsonValue(top + "/nowhere")
                                        << "subtitles[0].folder: no such folder \"" + top + "/nowhere\"";
        QTest::newRow("folder left out") << "videos.folder" << none << "videos.folder: missing";
        // The index in the message is the entry's position in the list, 1 for "Ep9.mkv".
        QTest::newRow("listed file gone") << "videos.files" << QJsonValue(QJsonArray{"Ep1.mkv", "Ep9.mkv"})
                                          << "videos.files[1]: no file \"Ep9.mkv\" in " + top + "/videos";
        QTest::newRow("unknown extension") << "audios.0.extensions" << QJsonValue(QJsonArray{"AAC", "XYZ"})
                                           << "audios[0].extensions[1]: unknown extension \"XYZ\"";
        QTest::newRow("unknown frame rate") << "videos.default_duration_fps" << QJsonValue("26p")
                                            << "videos.default_duration_fps: unknown frame rate \"26p\"";
        QTest::newRow("in-place choice") << "mux.in_place" << QJsonValue("sometimes")
                                         << "mux.in_place: must be \"never\", \"ask\" or \"always\"";
        QTest::newRow("make-default choice") << "mux.make_default_audio.choice" << QJsonValue("Track two")
                                             << "mux.make_default_audio.choice: unknown language \"Track two\"";
        for (const QJsonValue jobs : {QJsonValue(0), QJsonValue(1.5), QJsonValue(65)})
            QTest::newRow(qPrintable("jobs at once " + QString::number(jobs.toDouble())))
                << "mux.jobs_at_once" << jobs << "mux.jobs_at_once: must be a whole number from 1 to 64";
        QTest::newRow("jobs at once as a text") << "mux.jobs_at_once" << QJsonValue("2")
                                                << "mux.jobs_at_once: must be a number";
        QTest::newRow("version") << "quendle_batch" << QJsonValue(2) << "quendle_batch: must be 1";
        // Full's attachments still list font.ttf, so removing their folder is reported against the
        // files key.
        QTest::newRow("attachment files without their folder") << "attachments.folder" << none
                                                               << "attachments.files: needs a folder";
        // The whole first audio source is replaced by a string.
        QTest::newRow("a source that is no object") << "audios.0" << QJsonValue("x") << "audios[0]: must be an object";
    }
    // Each row edits the full text at one place and parses it with no base folder; full's absolute
    // paths keep the other folder checks passing. The parse must throw, and the message must match
    // exactly.
    void faults_are_named()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, value);
        QFETCH(QString, message);
        const QJsonObject root = QJsonDocument::fromJson(batch_file_text(full)).object();
        const QByteArray text = QJsonDocument(changed(root, path.split('.'), value).toObject()).toJson();
        try {
            parse_batch_file_text(text, QString());
            QFAIL("accepted");
        } catch (const BatchFileError &error) {
            QCOMPARE(error.message, message);
        }
    }

    // Truncated JSON and a top-level array are both refused before any key is checked, with
    // messages starting "not ".
    void not_a_batch()
    {
        for (const QByteArray text : {QByteArray("{\"quendle_batch\": 1,"), QByteArray("[1]")}) {
            try {
                parse_batch_file_text(text, QString());
                QFAIL("accepted");
            } catch (const BatchFileError &error) {
                QVERIFY2(error.message.startsWith("not "), qPrintable(error.message));
            }
        }
    }

private:
    // The test folder that initTestCase creates with make_folder.
    QString top;
    // Filled once in initTestCase and only copied by the tests, never changed in place.
    BatchDescription full;
};

QTEST_MAIN(TestBatchFile)
#include "test_batch_file.moc"
