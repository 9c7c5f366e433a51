/*
 * Checks the two options-file builders, GetJsonForMkvmergeJob and GetJsonForMkvpropeditJob,
 * against the SingleJobData they are given and the GlobalSetting statics, and checks
 * parse_video_tracks and chosen_default_track on their own. Constructing a builder writes its file
 * at the GlobalFiles path, so each test first sets globals, then constructs a builder, then reads
 * the file back and compares it with builder.elements() and an expected element list. initTestCase
 * makes the sample media once with ffmpeg and mkvmerge. init gives each test function a fresh
 * output folder, and cleanup restores the options-file paths after it. The real_ tests run
 * mkvmerge or mkvpropedit on the written file and inspect the result through its identification
 * JSON.
 */
#include "TestSupport.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvmergeJob.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvpropeditJob.h"
#include "Tabs/MuxSetting/Widgets/OptionsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using G = GlobalSetting;

namespace {

// Writes the bytes or stops the whole run with qFatal, because every later fixture depends on
// these files existing exactly as written.
void write_text(const QString &path, const QByteArray &text)
{
    // A short write counts as a failure just like a failed open, so a file that exists but is
    // truncated never reaches the tests.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("can't write %s", qPrintable(path));
}

// The elements of an options file, or one marker element when the file is no JSON array of strings.
QStringList file_elements(const QString &path)
{
    // Each failure returns a one-element marker list instead of throwing, so a QCOMPARE against
    // the expected elements fails and prints the reason.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing file>")};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {QStringLiteral("<not a JSON array: %1>").arg(error.errorString())};
    QStringList elements;
    // Any element that is not a string makes the whole result a marker, so a number or object in
    // the file can never match an expected list.
    for (const QJsonValue value : document.array()) {
        if (!value.isString())
            return {QStringLiteral("<element not a string>")};
        elements.append(value.toString());
    }
    return elements;
}

// The open result is not checked, so a missing file yields an empty QByteArray, and any comparison
// with the expected layout then fails.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The layout the tools read: "[", one quoted element a line, "]" and no final line break.
QByteArray expected_layout(const QStringList &elements)
{
    // The element is copied by value, so the replacements below leave the caller's list untouched.
    QStringList lines;
    for (QString element : elements)
        lines.append(QStringLiteral("  \"%1\"").arg(element.replace("\\", "\\\\").replace("\"", "\\\"")));
    // For {"-o", "x"} this gives "[\n  \"-o\",\n  \"x\"\n]", and an empty list gives "[\n\n]".
    return (QStringLiteral("[\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n]")).toUtf8();
}

// Collects the element after every occurrence of the option, in file order, so a repeated option
// such as "--sync" yields one value per use. The bound i + 1 < size keeps a final element that
// equals the option from reading past the end.
QStringList values_after(const QStringList &elements, const QString &option)
{
    QStringList values;
    // An option in the last position has no value and is skipped.
    for (int i = 0; i + 1 < elements.size(); ++i)
        if (elements.at(i) == option)
            values.append(elements.at(i + 1));
    return values;
}

// What the video's own options hold: everything between "--output <path>" and the video's "(".
QStringList video_options(const QStringList &elements)
{
    // The fixed offset 4 skips "--ui-language", "en_US", "--output" and the output path, which
    // every mkvmerge file in these tests starts with. The first "(" is the video's, since the
    // video is always the first input.
    return elements.mid(4, elements.indexOf(QStringLiteral("(")) - 4);
}

// Only the video's name and absolute path are set; every audio, subtitle and chapter field keeps
// its default, so a plain job muxes the video alone.
SingleJobData make_job(const QString &video_path)
{
    SingleJobData job;
    job.video_name = QFileInfo(video_path).fileName();
    job.video_name_absolute = video_path;
    return job;
}

// Also switches the kind's tab set on, as a tab holding files would.
void add_audio(SingleJobData &job, const QString &path, const QString &language, const QString &name,
               double delay, bool is_default, bool is_forced, bool at_top)
{
    // The flag is global and stays on for the rest of the test function, so a test that wants the
    // files ignored has to clear it after the last add_audio.
    G::AUDIO_ENABLED = true;
    job.audio_found = true;
    // Every per-file list gets exactly one entry, so index i of each list describes the same audio
    // file, and the file's input number is its index plus one.
    job.audio_name.append(QFileInfo(path).fileName());
    job.audio_name_absolute.append(path);
    job.audio_language.append(language);
    job.audio_track_name.append(name);
    job.audio_delay.append(delay);
    job.audio_set_default.append(is_default);
    job.audio_set_forced.append(is_forced);
    job.audio_set_at_top.append(at_top);
}

// Mirrors add_audio for subtitles. Subtitle files come after all audio files in the input
// numbering, so the first subtitle of a job with two audio files is input 3.
void add_subtitle(SingleJobData &job, const QString &path, const QString &language, const QString &name,
                  double delay, bool is_default, bool is_forced, bool at_top)
{
    G::SUBTITLE_ENABLED = true;
    job.subtitle_found = true;
    job.subtitle_name.append(QFileInfo(path).fileName());
    job.subtitle_name_absolute.append(path);
    job.subtitle_language.append(language);
    job.subtitle_track_name.append(name);
    job.subtitle_delay.append(delay);
    job.subtitle_set_default.append(is_default);
    job.subtitle_set_forced.append(is_forced);
    job.subtitle_set_at_top.append(at_top);
}

QStringList build_mkvmerge(const SingleJobData &job)
{
    // Constructing the builder writes the options file, so the file read on the next line is the
    // one for this job.
    const GetJsonForMkvmergeJob builder(job);
    const QStringList elements = file_elements(GlobalFiles::mkvmergeJsonJobFilePath);
    // Fails when the written file and the builder's own element list disagree, so every caller
    // checks both at once.
    if (elements != builder.elements())
        return {QStringLiteral("<file differs from the builder's elements>")};
    return elements;
}

QStringList build_mkvpropedit(const SingleJobData &job)
{
    const GetJsonForMkvpropeditJob builder(job);
    const QStringList elements = file_elements(GlobalFiles::mkvpropeditJsonJobFilePath);
    if (elements != builder.elements())
        return {QStringLiteral("<file differs from the builder's elements>")};
    return elements;
}

// Any text that is not a JSON object, such as an error message, gives an empty object, and the
// helpers below then see no tracks or attachments.
QJsonObject identification(const QString &file)
{
    return QJsonDocument::fromJson(identify(file)).object();
}

// One line per track of a file: type|language|name|default|forced.
QStringList tracks_of(const QString &file)
{
    QStringList tracks;
    // Tracks appear in the order the identification lists them, so list index and track id line up
    // for the files made here.
    for (const QJsonValue value : identification(file).value("tracks").toArray()) {
        const QJsonObject track = value.toObject();
        const QJsonObject props = track.value("properties").toObject();
        // Absent flags leave their fields empty; for example a forced English subtitle without a
        // name reads "subtitles|eng||default|forced".
        tracks.append(QStringList{track.value("type").toString(), props.value("language").toString(),
                                  props.value("track_name").toString(),
                                  props.value("default_track").toBool() ? "default" : "",
                                  props.value("forced_track").toBool() ? "forced" : ""}
                          .join('|'));
    }
    return tracks;
}

// Lists attachment file names in the order the identification reports them, which real_attachments
// relies on.
QStringList attachment_names(const QString &file)
{
    QStringList names;
    for (const QJsonValue value : identification(file).value("attachments").toArray())
        names.append(value.toObject().value("file_name").toString());
    return names;
}
} // namespace

// Test functions share the media made in initTestCase, while init and cleanup reset per-test state
// such as the output folder and the options-file paths.
class TestOptionsFiles : public QObject
{
    Q_OBJECT

    QString media, out;
    // Keys are "Ep01", "TwoEng", "Att2", "SubOnly" and "OneAudio"; each test picks its video by
    // these keys.
    QHash<QString, QString> videos; // by short name
    QString ep01_ac3, ep01_srt, dub_aac, eng_srt, ara_srt, chapters_xml;
    QStringList covers;
    // The options-file paths as they were before any test ran; builder_failures redirects them,
    // and cleanup and builder_failures put them back from here.
    QString saved_job_path, saved_propedit_path;

    // Runs mkvmerge on the options file just written; the output's path, empty when it failed.
    static QString mux()
    {
        // Reads the output path from the options file instead of from a builder, so whatever was
        // written last is what gets muxed.
        const QStringList outputs = values_after(file_elements(GlobalFiles::mkvmergeJsonJobFilePath), "--output");
        if (outputs.size() != 1)
            return QString();
        // Removing an earlier output first makes the existence check below prove that this run
        // created the file.
        QFile::remove(outputs.first());
        // The "@" prefix makes mkvmerge read its arguments from the JSON options file, so the
        // file's exact layout and escaping are exercised.
        const ToolRun run = run_tool(GlobalFiles::MKVMERGE_PATH, {"@" + GlobalFiles::mkvmergeJsonJobFilePath});
        if (run.exit_code != 0)
            qWarning("mkvmerge said: %s", qPrintable(run.output));
        // Both a zero exit code and an existing file are needed; otherwise the result is empty and
        // the caller's QVERIFY fails.
        return run.exit_code == 0 && QFile::exists(outputs.first()) ? outputs.first() : QString();
    }

private slots:
    void initTestCase()
    {
        // The options-file paths are saved only after prepare_application_state, so the saved
        // values are the ones the builders use by default.
        prepare_application_state();
        saved_job_path = GlobalFiles::mkvmergeJsonJobFilePath;
        saved_propedit_path = GlobalFiles::mkvpropeditJsonJobFilePath;
        media = make_folder("media");
        for (const char *sub : {"v", "a", "s"})
            QDir(media).mkpath(sub);
        // raw.mkv holds one test-pattern video track and two sine-tone audio tracks of two seconds
        // each, and -shortest trims them to the same length.
        const QString raw = QDir(media).filePath("raw.mkv");
        QCOMPARE(run_tool("ffmpeg", {"-y", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2",
                                     "-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-f", "lavfi", "-i",
                                     "sine=frequency=880:duration=2", "-map", "0", "-map", "1", "-map", "2", "-c:v",
                                     "mpeg4", "-c:a", "aac", "-shortest", raw})
                     .exit_code,
                 0);
        dub_aac = QDir(media).filePath("dub.aac");
        ep01_ac3 = QDir(media).filePath("a/Ep01.ac3");
        // Each pair names an output file and the codec ffmpeg encodes it with, so dub.aac and
        // a/Ep01.ac3 are both real, decodable audio files.
        for (const auto &[path, codec] : {std::pair{dub_aac, "aac"}, std::pair{ep01_ac3, "ac3"}})
            QCOMPARE(run_tool("ffmpeg", {"-y", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=660:duration=2",
                                         "-c:a", codec, path})
                         .exit_code,
                     0);
        eng_srt = QDir(media).filePath("eng.srt");
        ara_srt = QDir(media).filePath("ara.srt");
        ep01_srt = QDir(media).filePath("s/Ep01.srt");
        write_text(eng_srt, "1\n00:00:00,500 --> 00:00:01,000\nHello\n\n");
        // The Arabic subtitle's only cue starts at 1.5 s; real_external_tracks uses that start to
        // check a negative delay.
        write_text(ara_srt, "1\n00:00:01,500 --> 00:00:01,900\n\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7\n\n");
        QVERIFY(QFile::copy(ara_srt, ep01_srt));
        chapters_xml = QDir(media).filePath("chapters.xml");
        QByteArray chapters = "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry>";
        // Three chapter atoms in one edition; real_chapters expects exactly one edition with three
        // entries.
        for (const char *start : {"00:00:00.000", "00:00:00.500", "00:00:01.000"})
            chapters += QByteArray("<ChapterAtom><ChapterTimeStart>") + start + "</ChapterTimeStart></ChapterAtom>";
        write_text(chapters_xml, chapters + "</EditionEntry></Chapters>\n");
        // write_file's second argument differs per cover, 21 to 23, so the three attachment files
        // are distinct.
        for (int i = 1; i <= 3; ++i)
            covers.append(write_file(QDir(media).filePath(QStringLiteral("cover%1.txt").arg(i)), 20 + i));
        // old1.txt and old2.txt become the two existing attachments of Att2.mkv.
        const QString old1 = write_file(QDir(media).filePath("old1.txt")), old2 = write_file(QDir(media).filePath("old2.txt"));

        // Ep01: 0 video, 1 audio jpn, 2 audio eng, 3 subtitles eng (default, forced), 4 subtitles ara.
        videos["Ep01"] = QDir(media).filePath("v/Ep01.mkv");
        const QStringList ep01_args{"-q", "-o", videos["Ep01"], "--language", "1:jpn", "--language", "2:eng", raw,
                                    "--language", "0:eng", "--default-track", "0:yes", "--forced-track", "0:yes",
                                    eng_srt, "--language", "0:ara", "--default-track", "0:no", ara_srt};
        QCOMPARE(run_tool("mkvmerge", ep01_args).exit_code, 0);
        // Both subtitle tracks are tagged eng, so choosing by "English" has to pick between two
        // matches; the first one wins.
        videos["TwoEng"] = QDir(media).filePath("TwoEng.mkv");
        QCOMPARE(run_tool("mkvmerge", {"-q", "-o", videos["TwoEng"], "--language", "1:jpn", "--language", "2:eng", raw,
                                       "--language", "0:eng", eng_srt, "--language", "0:eng", ara_srt})
                     .exit_code,
                 0);
        // Att2 remuxes Ep01, so it has the same five tracks plus two text attachments.
        videos["Att2"] = QDir(media).filePath("Att2.mkv");
        QCOMPARE(run_tool("mkvmerge", {"-q", "-o", videos["Att2"], videos["Ep01"], "--attachment-mime-type",
                                       "text/plain", "--attach-file", old1, "--attachment-mime-type", "text/plain",
                                       "--attach-file", old2})
                     .exit_code,
                 0);
        // SubOnly holds just one subtitle track, with id 0, for the "Track 00" case.
        videos["SubOnly"] = QDir(media).filePath("SubOnly.mkv");
        QCOMPARE(run_tool("mkvmerge", {"-q", "-o", videos["SubOnly"], eng_srt}).exit_code, 0);
        // OneAudio has a video track and one audio track, ids 0 and 1, and no subtitles, as the
        // "0:0,0:1" track orders in keep_only show.
        videos["OneAudio"] = copy_media("mkv", QDir(media).filePath("OneAudio.mkv"));

        // These checks confirm the fixtures carry the flags and languages the later expectations
        // depend on, before any builder runs.
        QCOMPARE(tracks_of(videos["Ep01"]), (QStringList{"video|und|||", "audio|jpn||default|", "audio|eng|||",
                                                         "subtitles|eng||default|forced", "subtitles|ara|||"}));
        QCOMPARE(attachment_names(videos["Att2"]), (QStringList{"old1.txt", "old2.txt"}));
    }

    // Runs before each test function, so every output lands in a fresh folder and no earlier
    // output is mistaken for this one.
    void init()
    {
        out = make_folder("out");
        G::DESTINATION_FOLDER_PATH = out;
    }

    // Runs after each test function, so settings changed by one test, including the options-file
    // paths, never leak into the next.
    void cleanup()
    {
        reset_global_setting();
        GlobalFiles::mkvmergeJsonJobFilePath = saved_job_path;
        GlobalFiles::mkvpropeditJsonJobFilePath = saved_propedit_path;
    }

    // One row lets make-default pick the video's Track 03; the other marks the subtitle file
    // default and leaves make-default off.
    void worked_example_data()
    {
        QTest::addColumn<bool>("subtitle_default");
        QTest::newRow("make-default Track 03 fully") << false;
        QTest::newRow("subtitle file default, make-default off") << true;
    }
    void worked_example()
    {
        // The full element list, the file's bytes and the muxed result are all checked, so this
        // test pins the complete mkvmerge layout.
        QFETCH(bool, subtitle_default);
        const QString video = videos["Ep01"];
        SingleJobData job = make_job(video);
        add_audio(job, ep01_ac3, "English", "Dub", 0.5, false, false, true);
        add_subtitle(job, ep01_srt, "Arabic", "", -1.25, subtitle_default, false, true);
        // Keeping audio "02" drops the video's Japanese track 1, and keeping English subtitles
        // drops its Arabic track 4.
        G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED = true;
        G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS = QStringList{"02"};
        G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED = true;
        G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES = QStringList{"English"};
        // Make-default is set only in the first row, so the two rows differ only in where the
        // default subtitle comes from.
        if (!subtitle_default) {
            G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_FULL_ENABLED = true;
            G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK = "Track 03";
        }
        GetJsonForMkvmergeJob builder(job);

        // With a default subtitle file, the video's own subtitles 3 and 4 get their default flag
        // cleared. With full make-default, Track 03 becomes default and forced, and the other own
        // subtitle, 4, loses its forced flag.
        const QStringList default_part =
            subtitle_default ? QStringList{"--default-track", "3:no", "--default-track", "4:no"}
                             : QStringList{"--default-track", "3:yes", "--forced-track", "3:yes", "--forced-track", "4:no"};
        // Order: global options, the keep-only options, the default flags, the video's "(" group,
        // then one block per file with language, name, flags, sync and its "(" group. Delays 0.5
        // and -1.25 s become 500 and -1250 ms. In the track order the at-top audio file 1:0
        // precedes own audios 0:1,0:2, and the at-top subtitle 2:0 precedes 0:3,0:4.
        const QStringList expected =
            QStringList{"--ui-language", "en_US", "--output", out + "/Ep01.mkv", "--subtitle-tracks", "eng",
                        "--audio-tracks", "02"} +
            default_part +
            QStringList{"(", video, ")",
                        "--language", "0:eng", "--track-name", "0:Dub", "--default-track", "0:no", "--forced-track",
                        "0:no", "--sync", "0:500", "(", ep01_ac3, ")",
                        "--language", "0:ara", "--track-name", "0:", "--default-track",
                        subtitle_default ? "0:yes" : "0:no", "--forced-track", "0:no", "--sync", "0:-1250", "(",
                        ep01_srt, ")",
                        "--track-order", "0:0,1:0,0:1,0:2,2:0,0:3,0:4"};
        // Count for the first row: 8 leading elements, 4 flags, 3 for the video, 13 per file
        // block, 2 for the track order, so 8+4+3+13+13+2 = 43; full make-default adds 2 more
        // flags, giving 45.
        QCOMPARE(expected.size(), subtitle_default ? 43 : 45);
        QCOMPARE(builder.elements(), expected);
        // Checks the exact bytes, not only the parsed JSON, so indentation, separators and the
        // missing final line break are all fixed.
        QCOMPARE(file_bytes(GlobalFiles::mkvmergeJsonJobFilePath), expected_layout(expected));

        // The real tool takes the file as it is.
        const QString output = mux();
        QVERIFY(!output.isEmpty());
        // Without make-default only the default flag of the own tracks is cleared.
        const QString own_english = subtitle_default ? "subtitles|eng|||forced" : "subtitles|eng||default|forced";
        // The output keeps video, the Dub file, own English audio, the Arabic subtitle file and
        // own English subtitles; the dropped Japanese audio and own Arabic subtitle are gone.
        QCOMPARE(tracks_of(output), (QStringList{"video|und|||", "audio|eng|Dub||", "audio|eng|||",
                                                 subtitle_default ? "subtitles|ara||default|" : "subtitles|ara|||",
                                                 own_english}));
    }

    // The expected list is the smallest file: output, the video's group, and a track order listing
    // the video's five tracks.
    void no_external_files()
    {
        SingleJobData job = make_job(videos["Ep01"]);
        const QStringList expected{"--ui-language", "en_US", "--output", out + "/Ep01.mkv", "(", videos["Ep01"], ")",
                                   "--track-order", "0:0,0:1,0:2,0:3,0:4"};
        // Without any added files, the track order lists only the video's own tracks, in id order.
        QCOMPARE(build_mkvmerge(job), expected);
        // Files in a job count only while their tab set is on.
        add_audio(job, dub_aac, "English", "", 0, true, true, true);
        add_subtitle(job, eng_srt, "English", "", 0, true, true, true);
        // The files stay in the job's lists, but with both tab sets off the builder must give the
        // same elements as before they were added.
        G::AUDIO_ENABLED = false;
        G::SUBTITLE_ENABLED = false;
        QCOMPARE(build_mkvmerge(job), expected);
    }

    // Input numbers follow the job's lists: the video is 0, audio files come next and subtitle
    // files after them. At-top files sit before the video's own tracks of their kind; the others
    // come after the last own track of that kind.
    void track_order_data()
    {
        QTest::addColumn<QString>("video");
        QTest::addColumn<QList<bool>>("audio_at_top");
        QTest::addColumn<QList<bool>>("subtitle_at_top");
        QTest::addColumn<QString>("order");
        // Audio file a0 is input 1 and not at top, so it follows own audio 0:1; a1 is input 2 and
        // at top, so it precedes 0:1.
        QTest::newRow("second of two audio files at top") << "OneAudio" << QList<bool>{false, true} << QList<bool>{}
                                                           << "0:0,2:0,0:1,1:0";
        // The audio file is input 1 and not at top, so it follows own audios 0:1,0:2. The subtitle
        // is input 2 and at top, so it precedes own subtitles 0:3,0:4.
        QTest::newRow("subtitle is file 2 behind a later audio")
            << "Ep01" << QList<bool>{false} << QList<bool>{true} << "0:0,0:1,0:2,1:0,2:0,0:3,0:4";
        QTest::newRow("subtitle not at top goes last")
            << "Ep01" << QList<bool>{true} << QList<bool>{false} << "0:0,1:0,0:1,0:2,0:3,0:4,2:0";
        // Inputs are 1 (audio, top), 2 (audio), 3 (subtitle), 4 (subtitle, top), giving audios
        // 1:0,0:1,0:2,2:0 and subtitles 4:0,0:3,0:4,3:0.
        QTest::newRow("two of each") << "Ep01" << QList<bool>{true, false} << QList<bool>{false, true}
                                     << "0:0,1:0,0:1,0:2,2:0,4:0,0:3,0:4,3:0";
        QTest::newRow("subtitle only, video without subtitles") << "OneAudio" << QList<bool>{} << QList<bool>{false}
                                                                << "0:0,0:1,1:0";
    }
    // The added audio and subtitle paths are never created, so only their input positions and the
    // order matter here.
    void track_order()
    {
        QFETCH(QString, video);
        QFETCH(QList<bool>, audio_at_top);
        QFETCH(QList<bool>, subtitle_at_top);
        QFETCH(QString, order);
        SingleJobData job = make_job(videos[video]);
        QStringList inputs{videos[video]};
        // Each file's path is appended to inputs right after it is added, so inputs mirrors the
        // input numbers the track order uses.
        for (int i = 0; i < audio_at_top.size(); ++i) {
            add_audio(job, QStringLiteral("%1/a%2.aac").arg(media).arg(i), "English", "", 0, false, false,
                      audio_at_top.at(i));
            inputs.append(job.audio_name_absolute.last());
        }
        for (int i = 0; i < subtitle_at_top.size(); ++i) {
            add_subtitle(job, QStringLiteral("%1/s%2.srt").arg(media).arg(i), "English", "", 0, false, false,
                         subtitle_at_top.at(i));
            inputs.append(job.subtitle_name_absolute.last());
        }
        const QStringList elements = build_mkvmerge(job);
        QCOMPARE(values_after(elements, "--track-order"), QStringList{order});
        // The element after each "(" is an input path, so this checks that the builder writes
        // inputs in the same order as the job's lists.
        QCOMPARE(values_after(elements, "("), inputs); // input numbers: video, audio files, subtitle files
        // The track order is the file's last option: the second-to-last element is "--track-order"
        // and its value is the last element.
        QCOMPARE(elements.mid(elements.size() - 2, 1), QStringList{"--track-order"});
    }

    // A delay in seconds becomes whole milliseconds, cut toward zero instead of rounded.
    void delay_data()
    {
        QTest::addColumn<double>("delay");
        QTest::addColumn<QString>("sync");
        // 1.001 as a double is just under 1.001, so times 1000 it is just under 1001 and truncates
        // to 1000.
        QTest::newRow("1.001 truncates") << 1.001 << "0:1000";
        QTest::newRow("-0.0004 is zero") << -0.0004 << "0:0";
        QTest::newRow("0.5") << 0.5 << "0:500";
        QTest::newRow("-1.25") << -1.25 << "0:-1250";
        // -0.0015 s is -1.5 ms, and cutting toward zero gives -1, not -2.
        QTest::newRow("-0.0015 toward zero") << -0.0015 << "0:-1";
    }
    // One audio and one subtitle file with the same delay must yield two equal "--sync" values, so
    // both kinds use the same conversion.
    void delay()
    {
        QFETCH(double, delay);
        QFETCH(QString, sync);
        SingleJobData job = make_job(videos["OneAudio"]);
        add_audio(job, dub_aac, "English", "", delay, false, false, false);
        add_subtitle(job, eng_srt, "English", "", delay, false, false, false);
        // values_after collects every "--sync", so a missing or extra sync option changes the list
        // size and fails the test.
        QCOMPARE(values_after(build_mkvmerge(job), "--sync"), (QStringList{sync, sync}));
    }

    // An enabled keep-only with nothing chosen removes all tracks of that kind; otherwise track
    // numbers come first and language codes after, joined by commas into one value.
    void keep_only_data()
    {
        QTest::addColumn<bool>("subtitles");
        QTest::addColumn<QStringList>("tracks");
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QStringList>("expected");
        // Empty tracks and empty languages give "--no-subtitles" instead of an empty
        // "--subtitle-tracks" value.
        QTest::newRow("no subtitle chosen") << true << QStringList{} << QStringList{} << QStringList{"--no-subtitles"};
        QTest::newRow("no audio chosen") << false << QStringList{} << QStringList{} << QStringList{"--no-audio"};
        QTest::newRow("subtitle languages") << true << QStringList{} << QStringList{"English", "Japanese"}
                                            << QStringList{"--subtitle-tracks", "eng,jpn"};
        // "03,07" keep their leading zeros, and German and Japanese become the codes ger and jpn
        // after them.
        QTest::newRow("audio tracks then languages")
            << false << QStringList{"03", "07"} << QStringList{"German", "Japanese"}
            << QStringList{"--audio-tracks", "03,07,ger,jpn"};
    }
    // The ternary assignments pick the subtitle or audio globals by the row's flag, so one body
    // covers both kinds.
    void keep_only()
    {
        QFETCH(bool, subtitles);
        QFETCH(QStringList, tracks);
        QFETCH(QStringList, languages);
        QFETCH(QStringList, expected);
        (subtitles ? G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED : G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED) = true;
        (subtitles ? G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_TRACKS : G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS) = tracks;
        (subtitles ? G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES
                   : G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES) = languages;
        // Every job of a run gets the same choice; dropped tracks stay in the order.
        const QStringList first = build_mkvmerge(make_job(videos["Ep01"]));
        // The keep-only option is the only thing between the output path and the video's "(",
        // since no other setting is on.
        QCOMPARE(video_options(first), expected);
        // Even dropped tracks stay in the track order; the full "0:0,...,0:4" is still written for
        // Ep01.
        QCOMPARE(values_after(first, "--track-order"), QStringList{"0:0,0:1,0:2,0:3,0:4"});
        const QStringList last = build_mkvmerge(make_job(videos["OneAudio"]));
        QCOMPARE(video_options(last), expected);
        QCOMPARE(values_after(last, "--track-order"), QStringList{"0:0,0:1"});
        // The builder must not change the global lists, or the second job of a run would see a
        // different choice.
        QCOMPARE(subtitles ? G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_TRACKS : G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS,
                 tracks);
        QCOMPARE(subtitles ? G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES
                           : G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES,
                 languages);
    }

    // Semi sets only the chosen track's default flag. Full also sets its forced flag and clears
    // the forced flag of the video's other tracks of that kind. A choice is "Track NN" by id or a
    // language name.
    void make_default_data()
    {
        QTest::addColumn<QString>("video");
        QTest::addColumn<bool>("subtitles");
        QTest::addColumn<bool>("semi");
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("semi Track 07 missing") << "Ep01" << true << true << false << "Track 07" << QStringList{};
        QTest::newRow("full Track 07 missing") << "Ep01" << true << false << true << "Track 07" << QStringList{};
        // Semi on Track 03 writes just one flag; the video's other subtitle, 4, is not touched.
        QTest::newRow("semi Track 03") << "Ep01" << true << true << false << "Track 03"
                                       << QStringList{"--default-track", "3:yes"};
        // Chosen by number, the chosen track's two flags come first, before the other track's
        // forced flag is cleared.
        QTest::newRow("full Track 04: chosen first") << "Ep01" << true << false << true << "Track 04"
                                                     << QStringList{"--default-track", "4:yes", "--forced-track",
                                                                    "4:yes", "--forced-track", "3:no"};
        // With both enabled, only the semi flags are written.
        QTest::newRow("semi wins over full") << "Ep01" << true << true << true << "Track 04"
                                             << QStringList{"--default-track", "4:yes"};
        // "Track 00" matches id 0, so the leading zeros are not part of the match.
        QTest::newRow("Track 00 is id 0") << "SubOnly" << true << true << false << "Track 00"
                                          << QStringList{"--default-track", "0:yes"};
        QTest::newRow("blank choice") << "Ep01" << true << false << true << "   " << QStringList{};
        QTest::newRow("neither semi nor full") << "Ep01" << true << false << false << "Track 03" << QStringList{};
        QTest::newRow("no subtitle track") << "OneAudio" << true << false << true << "Track 03" << QStringList{};
        // TwoEng has two eng subtitles, ids 3 and 4; the first match, 3, is chosen.
        QTest::newRow("semi English, two eng: first") << "TwoEng" << true << true << false << "English"
                                                      << QStringList{"--default-track", "3:yes"};
        QTest::newRow("full English, two eng") << "TwoEng" << true << false << true << "English"
                                               << QStringList{"--default-track", "3:yes", "--forced-track", "3:yes",
                                                              "--forced-track", "4:no"};
        // Chosen by language, the flags follow track order: 3's forced flag is cleared before 4's
        // flags are set, unlike the by-number row above.
        QTest::newRow("full by language in track order")
            << "Ep01" << true << false << true << "Arabic"
            << QStringList{"--forced-track", "3:no", "--default-track", "4:yes", "--forced-track", "4:yes"};
        QTest::newRow("language not on the video") << "Ep01" << true << false << true << "Japanese" << QStringList{};
        // The same rules apply to audio: on Ep01, English picks track 2, and jpn track 1 loses its
        // forced flag first.
        QTest::newRow("audio full English") << "Ep01" << false << false << true << "English"
                                            << QStringList{"--forced-track", "1:no", "--default-track", "2:yes",
                                                           "--forced-track", "2:yes"};
        QTest::newRow("audio semi Track 01") << "OneAudio" << false << true << false << "Track 01"
                                             << QStringList{"--default-track", "1:yes"};
    }
    // Only the globals of the row's kind are set; the other kind stays at its reset values from
    // cleanup.
    void make_default()
    {
        QFETCH(QString, video);
        QFETCH(bool, subtitles);
        QFETCH(bool, semi);
        QFETCH(bool, full);
        QFETCH(QString, choice);
        QFETCH(QStringList, expected);
        if (subtitles) {
            G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_SEMI_ENABLED = semi;
            G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_FULL_ENABLED = full;
            G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK = choice;
        } else {
            G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_SEMI_ENABLED = semi;
            G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_FULL_ENABLED = full;
            G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK = choice;
        }
        // The make-default flags sit right before the video's "(", so video_options shows exactly
        // them.
        QCOMPARE(video_options(build_mkvmerge(make_job(videos[video]))), expected);
    }

    // The subtitle file's default flag makes the builder clear 3:no and 4:no; the semi choice
    // 4:yes is written after them, so the later option decides the track's flag.
    void make_default_follows_not_default()
    {
        // A default subtitle file clears the own tracks' flags first; the chosen track then wins.
        SingleJobData job = make_job(videos["Ep01"]);
        add_subtitle(job, eng_srt, "English", "", 0, true, false, false);
        G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_SEMI_ENABLED = true;
        G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK = "Track 04";
        QCOMPARE(video_options(build_mkvmerge(job)),
                 (QStringList{"--default-track", "3:no", "--default-track", "4:no", "--default-track", "4:yes"}));
    }

    // chosen_default_track returns the index in the list of the matching track, or -1 when nothing
    // matches.
    void chosen_track()
    {
        QList<SingleTrackData> tracks{SingleTrackData(), SingleTrackData()};
        tracks[0].id = "0";
        tracks[0].language = "ara";
        tracks[1].id = "1";
        tracks[1].language = "eng";
        // "Track NN" is compared with the id as a number, so "Track 00" finds id "0" and "Track
        // 10" finds nothing while the ids are 0 and 1.
        QCOMPARE(chosen_default_track("Track 00", tracks), 0);
        QCOMPARE(chosen_default_track("Track 01", tracks), 1);
        QCOMPARE(chosen_default_track("Track 10", tracks), -1);
        QCOMPARE(chosen_default_track("English", tracks), 1);
        QCOMPARE(chosen_default_track("Japanese", tracks), -1);
        // With id "10" at index 0, "Track 10" now returns 0, and "Track 00" no longer matches any
        // track.
        tracks[0].id = "10";
        QCOMPARE(chosen_default_track("Track 10", tracks), 0);
        QCOMPARE(chosen_default_track("Track 00", tracks), -1);
    }

    // The output name is the video name with everything after the last dot replaced by "mkv", and
    // it is joined to the destination folder with exactly one separator.
    void output_name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("destination_suffix");
        QTest::addColumn<QString>("output_name");
        // The extension is replaced whatever its case, so "Ep01.MP4" becomes "Ep01.mkv".
        QTest::newRow("upper-case MP4") << "Ep01.MP4" << "" << "Ep01.mkv";
        QTest::newRow("last dot only") << "a.b.avi" << "" << "a.b.mkv";
        // A destination ending in "/" or "//" still gives out + "/" + name, with no doubled
        // separator.
        QTest::newRow("destination with final separator") << "Ep01.mkv" << "/" << "Ep01.mkv";
        QTest::newRow("destination with doubled separators") << "x.avi" << "//" << "x.mkv";
    }
    // job.video_name is changed after make_job, so the output name comes from video_name, not from
    // the absolute path.
    void output_name()
    {
        QFETCH(QString, name);
        QFETCH(QString, destination_suffix);
        QFETCH(QString, output_name);
        SingleJobData job = make_job(videos["OneAudio"]);
        job.video_name = name;
        G::DESTINATION_FOLDER_PATH = out + destination_suffix;
        // The expected path is built from out, not from the suffixed destination, so any extra
        // separators must disappear.
        QCOMPARE(values_after(build_mkvmerge(job), "--output"), QStringList{out + "/" + output_name});
    }

    // Names with quotes, backslashes, tabs and non-ASCII characters must survive both the JSON
    // file and mkvmerge's reading of it.
    void awkward_texts_round_trip()
    {
        const QString folder = make_folder(QString::fromUtf8("we\"ird\\ d\xc3\xafr \xe6\x97\xa5\xe6\x9c\xac"));
        const QString video = QDir(folder).filePath(QString::fromUtf8("Ep \"01\" \\ \xc3\xa9.mkv"));
        QVERIFY(QFile::copy(videos["OneAudio"], video));
        SingleJobData job = make_job(video);
        const QString audio_name = QString::fromUtf8("Dub \"x\" \\ \xc3\xbc \xd0\x96");
        const QString subtitle_name = QString::fromUtf8("tab\there \xe2\x80\x94 end");
        add_audio(job, dub_aac, "English", audio_name, 0, false, false, true);
        add_subtitle(job, eng_srt, "English", subtitle_name, 0, false, false, true);
        G::DESTINATION_FOLDER_PATH = folder;
        const QStringList elements = build_mkvmerge(job);
        // The destination is the video's own folder, so the output path equals the input path
        // here.
        QCOMPARE(values_after(elements, "--output"), QStringList{video});
        QCOMPARE(values_after(elements, "--track-name"), (QStringList{"0:" + audio_name, "0:" + subtitle_name}));
        QCOMPARE(values_after(elements, "(").first(), video);
        const QByteArray bytes = file_bytes(GlobalFiles::mkvmergeJsonJobFilePath);
        // A tab inside an element is written as the two characters backslash and t, so no raw tab
        // appears in the file.
        QVERIFY(bytes.contains("tab\\there"));
        QVERIFY(!bytes.contains('\t'));
        // expected_layout escapes only backslash and quote, so its raw tabs are turned into "\t"
        // here to match the builder's escaping.
        QCOMPARE(bytes, expected_layout(elements).replace('\t', "\\t"));

        // mkvmerge reads the escapes back the same way.
        G::DESTINATION_FOLDER_PATH = make_folder(QString::fromUtf8("out \"2\" \\ \xc3\xa5"));
        // A new builder is needed because the destination changed, and the file it writes is the
        // one mux reads.
        GetJsonForMkvmergeJob builder(job);
        const QString output = mux();
        QVERIFY(!output.isEmpty());
        // Only the folder differs from the input, so the output keeps the awkward file name
        // unchanged.
        QCOMPARE(QFileInfo(output).fileName(), QFileInfo(video).fileName());
        QCOMPARE(tracks_of(output), (QStringList{"video|und|||", "audio|eng|" + audio_name + "||",
                                                 "audio|jpn|||", "subtitles|eng|" + subtitle_name + "||"}));
    }

    // "Default" and an empty text both mean no "--default-duration" option; any other value is
    // passed through as given.
    void frame_rate_data()
    {
        QTest::addColumn<QString>("fps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("24000/1001p") << "24000/1001p" << QStringList{"--default-duration", "0:24000/1001p"};
        QTest::newRow("50i") << "50i" << QStringList{"--default-duration", "0:50i"};
        // The literal text "Default" is treated like an empty value, not passed to mkvmerge.
        QTest::newRow("Default") << "Default" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    // The audio semi choice is set so the test also fixes where the duration option goes relative
    // to the flags.
    void frame_rate()
    {
        QFETCH(QString, fps);
        QFETCH(QStringList, expected);
        G::VIDEO_DEFAULT_DURATION_FPS = fps;
        G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_SEMI_ENABLED = true;
        G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK = "Track 01";
        // After the own tracks' flags, right before the video's "(".
        QCOMPARE(video_options(build_mkvmerge(make_job(videos["OneAudio"]))),
                 (QStringList{"--default-track", "1:yes"} + expected));
    }

    // Checked attachments are attached only with the tab enabled. Discarding old ones also needs
    // the tab enabled. Chapters need both the global switch and a chapter found for the job.
    void attachments_and_chapters_data()
    {
        QTest::addColumn<bool>("attachments");
        QTest::addColumn<bool>("discard_old");
        QTest::addColumn<bool>("chapters");
        QTest::addColumn<bool>("chapter_found");
        QTest::addColumn<bool>("discard_expected");
        QTest::addColumn<bool>("attach_expected");
        QTest::addColumn<bool>("chapter_expected");
        // Everything on: "--no-attachments" before the video, covers 1 and 3 after the last input,
        // then "--chapters".
        QTest::newRow("everything") << true << true << true << true << true << true << true;
        // Discard is off, so old attachments are kept; chapters are off even though the job found
        // one.
        QTest::newRow("keep old attachments") << true << false << false << true << false << true << false;
        QTest::newRow("attachments off") << false << true << true << false << false << false << false;
        QTest::newRow("no chapter for this video") << false << false << true << false << false << false << false;
    }
    // Each row's flags set the globals and the job, and the three *_expected flags decide which
    // optional parts the expected list gets.
    void attachments_and_chapters()
    {
        QFETCH(bool, attachments);
        QFETCH(bool, discard_old);
        QFETCH(bool, chapters);
        QFETCH(bool, chapter_found);
        QFETCH(bool, discard_expected);
        QFETCH(bool, attach_expected);
        QFETCH(bool, chapter_expected);
        G::ATTACHMENT_ENABLED = attachments;
        G::ATTACHMENT_DISCARD_OLD = discard_old;
        G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST = covers;
        // Only the checked entries, the first and third covers, are attached.
        G::ATTACHMENT_FILES_CHECKING_LIST = {true, false, true};
        G::CHAPTER_ENABLED = chapters;
        SingleJobData job = make_job(videos["OneAudio"]);
        job.chapter_found = chapter_found;
        job.chapter_name_absolute = chapters_xml;
        add_subtitle(job, eng_srt, "English", "", 0, false, false, false);

        QStringList expected{"--ui-language", "en_US", "--output", out + "/OneAudio.mkv"};
        // "--no-attachments" is a video option, so it sits before the video's "(".
        if (discard_expected)
            expected << "--no-attachments";
        expected << "(" << videos["OneAudio"] << ")"
                 << "--language" << "0:eng" << "--track-name" << "0:" << "--default-track" << "0:no"
                 << "--forced-track" << "0:no" << "--sync" << "0:0" << "(" << eng_srt << ")";
        // New attachments and chapters come after the last input group and before the track order.
        if (attach_expected)
            expected << "--attach-file" << covers.at(0) << "--attach-file" << covers.at(2);
        if (chapter_expected)
            expected << "--chapters" << chapters_xml;
        // The track order still ends the file: video 0:0, own audio 0:1, then the subtitle file
        // 1:0 because it is not at top.
        expected << "--track-order" << "0:0,0:1,1:0";
        QCOMPARE(build_mkvmerge(job), expected);
    }

    // mkvpropedit numbers tracks from 1, so mkvmerge id 3 is track:4. Its flags use "--edit
    // track:N" with "--set" lines, and "$1", "$3" and "$chapters" stand for paths filled in per
    // row.
    void mkvpropedit_file_data()
    {
        QTest::addColumn<QString>("video");
        QTest::addColumn<bool>("discard_old");
        QTest::addColumn<bool>("semi");
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("chapter");
        QTest::addColumn<QStringList>("expected"); // after "--ui-language", "en_US" and the video path
        // Nothing enabled, so the file holds only the UI language and the video path.
        QTest::newRow("nothing to do") << "Ep01" << false << false << false << "" << false << QStringList{};
        QTest::newRow("discard on a video without attachments")
            << "Ep01" << true << false << false << "" << false
            << QStringList{"--delete-attachment", "0", "--delete-attachment", "1", "--add-attachment", "$1",
                           "--add-attachment", "$3"};
        QTest::newRow("discard two old attachments")
            << "Att2" << true << false << false << "" << false
            << QStringList{"--delete-attachment", "0", "--delete-attachment", "1", "--delete-attachment", "2",
                           "--delete-attachment", "3", "--add-attachment", "$1", "--add-attachment", "$3"};
        // Semi sets flag-default=1 on the chosen track, then flag-default=0 on the video's other
        // subtitle, track:5.
        QTest::newRow("semi English on two eng")
            << "TwoEng" << false << true << false << "English" << false
            << QStringList{"--edit", "track:4", "--set", "flag-default=1", "--edit", "track:5", "--set", "flag-default=0"};
        // Full sets both flags on the chosen track first, then clears both flags on the other
        // subtitle.
        QTest::newRow("full Track 04, chosen first")
            << "Ep01" << false << false << true << "Track 04" << false
            << QStringList{"--edit", "track:5", "--set", "flag-default=1", "--set", "flag-forced=1", "--edit", "track:4",
                           "--set", "flag-default=0", "--set", "flag-forced=0"};
        // By language, mkvpropedit still writes the chosen track first, unlike the mkvmerge
        // language order.
        QTest::newRow("full Arabic, chosen first")
            << "Ep01" << false << false << true << "Arabic" << false
            << QStringList{"--edit", "track:5", "--set", "flag-default=1", "--set", "flag-forced=1", "--edit", "track:4",
                           "--set", "flag-default=0", "--set", "flag-forced=0"};
        QTest::newRow("no subtitle track") << "OneAudio" << false << false << true << "Track 03" << false
                                           << QStringList{};
        QTest::newRow("missing track") << "Ep01" << false << true << false << "Track 07" << false << QStringList{};
        // Chapters come after the subtitle flags, as the file's last option.
        QTest::newRow("chapters last, after subtitle flags")
            << "Ep01" << false << true << false << "Track 03" << true
            << QStringList{"--edit", "track:4", "--set", "flag-default=1", "--edit", "track:5", "--set",
                           "flag-default=0", "--chapters", "$chapters"};
    }
    // ATTACHMENT_ENABLED follows the row's discard flag, so the attachment options appear exactly
    // in the discard rows.
    void mkvpropedit_file()
    {
        QFETCH(QString, video);
        QFETCH(bool, discard_old);
        QFETCH(bool, semi);
        QFETCH(bool, full);
        QFETCH(QString, choice);
        QFETCH(bool, chapter);
        QFETCH(QStringList, expected);
        // The checked list keeps only the first and third covers, matching "$1" and "$3".
        G::ATTACHMENT_ENABLED = discard_old;
        G::ATTACHMENT_DISCARD_OLD = discard_old;
        G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST = covers;
        G::ATTACHMENT_FILES_CHECKING_LIST = {true, false, true};
        G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_SEMI_ENABLED = semi;
        G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_FULL_ENABLED = full;
        G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK = choice;
        G::CHAPTER_ENABLED = true;
        // mkvmerge-only settings never reach this file.
        G::VIDEO_DEFAULT_DURATION_FPS = "24p";
        G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED = true;
        SingleJobData job = make_job(videos[video]);
        job.chapter_found = chapter;
        job.chapter_name_absolute = chapters_xml;
        add_subtitle(job, eng_srt, "English", "", 0, true, false, false);
        // replaceInStrings on a QStringList changes the list in place and returns it, so the two
        // calls chain.
        expected.replaceInStrings("$1", covers.at(0)).replaceInStrings("$3", covers.at(2));
        expected.replaceInStrings("$chapters", chapters_xml);
        // The same expected list is compared with both the builder's elements and the file's exact
        // bytes.
        QCOMPARE(build_mkvpropedit(job), QStringList({"--ui-language", "en_US", videos[video]}) + expected);
        QCOMPARE(file_bytes(GlobalFiles::mkvpropeditJsonJobFilePath),
                 expected_layout(QStringList({"--ui-language", "en_US", videos[video]}) + expected));
    }

    // Shows the order of mkvpropedit options when several kinds are set at once.
    void audio_make_default_in_mkvpropedit()
    {
        G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_FULL_ENABLED = true;
        G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK = "Track 02";
        G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_SEMI_ENABLED = true;
        G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK = "Track 03";
        G::ATTACHMENT_ENABLED = true;
        G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST = QStringList{covers.at(1)};
        G::ATTACHMENT_FILES_CHECKING_LIST = {true};
        // Subtitle flags, then audio flags, then attachments.
        QCOMPARE(build_mkvpropedit(make_job(videos["Ep01"])),
                 (QStringList{"--ui-language", "en_US", videos["Ep01"],
                              "--edit", "track:4", "--set", "flag-default=1", "--edit", "track:5", "--set", "flag-default=0",
                              "--edit", "track:3", "--set", "flag-default=1", "--set", "flag-forced=1",
                              "--edit", "track:2", "--set", "flag-default=0", "--set", "flag-forced=0",
                              "--add-attachment", covers.at(1)}));
    }

    // Each row's JSON makes parse_video_tracks throw OptionsFileError instead of returning a
    // partial result.
    void parse_failures_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("need_attachments");
        QTest::newRow("not JSON") << QByteArray("Error: no such file") << false;
        QTest::newRow("empty output") << QByteArray() << false;
        QTest::newRow("JSON array") << QByteArray("[]") << false;
        QTest::newRow("no tracks") << QByteArray(R"({"errors":["could not be opened"]})") << false;
        QTest::newRow("track without id")
            << QByteArray(R"({"tracks":[{"type":"video","properties":{}}]})") << false;
        QTest::newRow("track without type") << QByteArray(R"({"tracks":[{"id":0,"properties":{}}]})") << false;
        QTest::newRow("track without properties") << QByteArray(R"({"tracks":[{"id":0,"type":"audio"}]})") << false;
        // Missing attachments are an error only when attachments are asked for, as mkvpropedit
        // needs.
        QTest::newRow("no attachments for mkvpropedit") << QByteArray(R"({"tracks":[]})") << true;
    }
    // need_attachments is passed through so the last row can check the attachment requirement on
    // its own.
    void parse_failures()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, need_attachments);
        QVERIFY_EXCEPTION_THROWN(parse_video_tracks(json, need_attachments), OptionsFileError);
    }

    // Only video, audio and subtitle tracks are kept; the "buttons" track counts toward none of
    // them.
    void parse_reads_tracks()
    {
        const VideoTracks tracks = parse_video_tracks(
            R"({"attachments":[{},{}],"tracks":[
                {"id":0,"type":"video","properties":{}},
                {"id":1,"type":"audio","properties":{"language":"jpn","default_track":true}},
                {"id":2,"type":"buttons","properties":{}},
                {"id":3,"type":"subtitles","properties":{"language":"","forced_track":true}}]})",
            true);
        // The attachment count is the array's length; empty objects still count.
        QCOMPARE(tracks.attachments, 2);
        QCOMPARE(tracks.videos.size(), 1);
        QCOMPARE(tracks.audios.size(), 1);
        QCOMPARE(tracks.subtitles.size(), 1);
        QCOMPARE(tracks.audios.at(0).id, QString("1"));
        QCOMPARE(tracks.audios.at(0).language, QString("jpn"));
        // An absent forced_track reads as "no", and flags are kept as the texts "yes" or "no".
        QCOMPARE(tracks.audios.at(0).is_forced, QString("no"));
        QCOMPARE(tracks.subtitles.at(0).id, QString("3"));
        QCOMPARE(tracks.subtitles.at(0).language, QString("eng")); // empty reads as absent
        QCOMPARE(tracks.subtitles.at(0).is_default, QString("no"));
    }

    // Every failure throws OptionsFileError from the builder's constructor, before any file is
    // written.
    void builder_failures()
    {
        // The video cannot be identified.
        QVERIFY_EXCEPTION_THROWN(GetJsonForMkvmergeJob(make_job(QDir(media).filePath("missing.mkv"))), OptionsFileError);
        // The mkvpropedit builder also needs the video identified, so a missing file fails it too.
        QVERIFY_EXCEPTION_THROWN(GetJsonForMkvpropeditJob(make_job(QDir(media).filePath("missing.mkv"))),
                                 OptionsFileError);

        // A language that is not in the map, from the job and from the mux settings.
        SingleJobData job = make_job(videos["OneAudio"]);
        // A language name the builder does not know throws, whether it comes from a job file or
        // from a keep-only list.
        add_audio(job, dub_aac, "Klingonish", "", 0, false, false, false);
        QVERIFY_EXCEPTION_THROWN(GetJsonForMkvmergeJob{job}, OptionsFileError);
        job = make_job(videos["OneAudio"]);
        // The keep-only list is checked too: one unknown name among known ones is enough to throw.
        G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED = true;
        G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES = QStringList{"English", "Klingonish"};
        QVERIFY_EXCEPTION_THROWN(GetJsonForMkvmergeJob{job}, OptionsFileError);
        G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED = false;
        // A make-default choice that is not "Track NN" is read as a language, so an unknown name
        // throws in both builders.
        G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_SEMI_ENABLED = true;
        G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK = "Klingonish";
        QVERIFY_EXCEPTION_THROWN(GetJsonForMkvmergeJob{job}, OptionsFileError);
        // The mkvpropedit builder reads the same make-default setting, so it throws too.
        QVERIFY_EXCEPTION_THROWN(GetJsonForMkvpropeditJob{job}, OptionsFileError);
        G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_SEMI_ENABLED = false;

        // Options files that cannot be written: a missing folder, and a folder that is a file.
        const QString not_a_folder = write_file(QDir(out).filePath("plain-file"));
        // Both builders write to the same unwritable path, and neither may leave a file behind.
        for (const QString &path : {QDir(out).filePath("no/such/folder/job.json"), not_a_folder + "/job.json"}) {
            GlobalFiles::mkvmergeJsonJobFilePath = path;
            GlobalFiles::mkvpropeditJsonJobFilePath = path;
            QVERIFY_EXCEPTION_THROWN(GetJsonForMkvmergeJob{job}, OptionsFileError);
            QVERIFY_EXCEPTION_THROWN(GetJsonForMkvpropeditJob{job}, OptionsFileError);
            // No partial file is left at the path after the write fails.
            QVERIFY(!QFile::exists(path));
        }
        GlobalFiles::mkvmergeJsonJobFilePath = saved_job_path;
        GlobalFiles::mkvpropeditJsonJobFilePath = saved_propedit_path;
        // Nine elements: "--ui-language", "en_US", "--output", the path, the video's "(", path and
        // ")", and "--track-order" with its value; the Klingonish audio was dropped when job was
        // rebuilt.
        QCOMPARE(build_mkvmerge(job).size(), 9);
    }

    // The builder keeps its own copy of the job, so later changes to the caller's job do not reach
    // the elements or the file.
    void builder_keeps_its_copy()
    {
        SingleJobData job = make_job(videos["OneAudio"]);
        add_audio(job, dub_aac, "English", "Dub", 0, false, false, true);
        // The builder is constructed before the job changes, and construction writes the file.
        const GetJsonForMkvmergeJob builder(job);
        // A job detail dialog replaces the queue's lists after the build started.
        job.audio_track_name = QStringList{"Changed"};
        job.audio_language = QStringList{"Klingonish"};
        // builder.job still holds the old lists, and the unknown language set afterwards does not
        // throw.
        QCOMPARE(builder.job.audio_track_name, QStringList{"Dub"});
        QCOMPARE(values_after(builder.elements(), "--track-name"), QStringList{"0:Dub"});
        // The file on disk matches the elements built from the old copy.
        QCOMPARE(file_elements(GlobalFiles::mkvmergeJsonJobFilePath), builder.elements());
    }

    // The real tools, on the files the builders write.

    void real_external_tracks()
    {
        // Adds an at-top audio file, an at-top default French subtitle delayed by 2 s, and a
        // forced German subtitle, not at top, delayed by -0.25 s.
        SingleJobData job = make_job(videos["Ep01"]);
        // The audio file's language English comes out as eng in the result.
        add_audio(job, dub_aac, "English", "Commentary", 0, false, false, true);
        add_subtitle(job, eng_srt, "French", "Fr Subs", 2.0, true, false, true);
        add_subtitle(job, ara_srt, "German", "De", -0.25, false, true, false);
        // The builder is kept in a local only so its construction writes the file that mux reads
        // next.
        GetJsonForMkvmergeJob builder(job);
        const QString output = mux();
        QVERIFY(!output.isEmpty());
        // The default and the forced subtitle file clear those flags of the video's own subtitles.
        QCOMPARE(tracks_of(output), (QStringList{"video|und|||", "audio|eng|Commentary||", "audio|jpn||default|",
                                                 "audio|eng|||", "subtitles|fre|Fr Subs|default|",
                                                 "subtitles|eng|||", "subtitles|ara|||", "subtitles|ger|De||forced"}));
        // The delay check needs mkvextract; without it the track checks above still count and the
        // rest is skipped.
        const QString mkvextract = QStandardPaths::findExecutable("mkvextract");
        if (mkvextract.isEmpty())
            QSKIP("mkvextract is not installed; delays not checked");
        const QString timestamps = QDir(out).filePath("timestamps.txt");
        // Output track 4 is the French file, whose first cue at 0.5 s plus 2 s gives 2500 ms;
        // track 7 is the German file, whose first cue at 1.5 s minus 0.25 s gives 1250 ms.
        for (const auto &[track, first] : {std::pair{4, "2500"}, std::pair{7, "1250"}}) {
            QFile::remove(timestamps);
            const ToolRun run = run_tool(mkvextract, {output, "timestamps_v2", QStringLiteral("%1:%2").arg(track).arg(timestamps)});
            QVERIFY2(run.exit_code == 0, qPrintable(run.output));
            // Empty lines are dropped; lines.at(1) skips the first line so the first timestamp is
            // compared.
            const QStringList lines = QString::fromUtf8(file_bytes(timestamps)).split('\n', Qt::SkipEmptyParts);
            QVERIFY(lines.size() >= 2);
            // Comparing text means the timestamp must be written as a whole number without a
            // fraction.
            QCOMPARE(lines.at(1), QString(first));
        }
    }

    // Muxes Ep01 with keep-only on for both kinds and checks which of the video's tracks survive.
    void real_keep_only_data()
    {
        QTest::addColumn<QStringList>("audio_tracks");
        QTest::addColumn<QStringList>("audio_languages");
        QTest::addColumn<QStringList>("subtitle_tracks");
        QTest::addColumn<QStringList>("subtitle_languages");
        QTest::addColumn<QStringList>("expected");
        // Audio "02" keeps the eng audio and subtitle "04" keeps the ara subtitle.
        QTest::newRow("by track number") << QStringList{"02"} << QStringList{} << QStringList{"04"} << QStringList{}
                                         << QStringList{"video|und|||", "audio|eng|||", "subtitles|ara|||"};
        QTest::newRow("by language") << QStringList{} << QStringList{"Japanese"} << QStringList{}
                                     << QStringList{"English"}
                                     << QStringList{"video|und|||", "audio|jpn||default|", "subtitles|eng||default|forced"};
        // Both subtitle lists empty removes every subtitle; audio track 01 and English together
        // keep both audio tracks.
        QTest::newRow("no subtitles, track or language")
            << QStringList{"01"} << QStringList{"English"} << QStringList{} << QStringList{}
            << QStringList{"video|und|||", "audio|jpn||default|", "audio|eng|||"};
    }
    // Both keep-only switches are on in every row, so an empty pair of lists always means none of
    // that kind.
    void real_keep_only()
    {
        QFETCH(QStringList, audio_tracks);
        QFETCH(QStringList, audio_languages);
        QFETCH(QStringList, subtitle_tracks);
        QFETCH(QStringList, subtitle_languages);
        QFETCH(QStringList, expected);
        G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED = true;
        G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS = audio_tracks;
        G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES = audio_languages;
        G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED = true;
        G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_TRACKS = subtitle_tracks;
        G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES = subtitle_languages;
        // The builder is kept in a local only so its construction writes the file mux reads.
        GetJsonForMkvmergeJob builder(make_job(videos["Ep01"]));
        const QString output = mux();
        QVERIFY(!output.isEmpty());
        QCOMPARE(tracks_of(output), expected);
    }

    // Muxes Ep01 with one make-default setting and checks the resulting flags of the video's own
    // tracks of that kind.
    void real_make_default_data()
    {
        QTest::addColumn<bool>("subtitles");
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("expected"); // the own tracks of that kind
        // Semi adds the default flag to ara and leaves eng default and forced.
        QTest::newRow("semi Track 04 leaves the others") << true << false << "Track 04"
                                                         << QStringList{"subtitles|eng||default|forced", "subtitles|ara||default|"};
        // Full on Track 04 makes ara default and forced and takes only the forced flag off eng,
        // which stays default.
        QTest::newRow("full Track 04") << true << true << "Track 04"
                                       << QStringList{"subtitles|eng||default|", "subtitles|ara||default|forced"};
        QTest::newRow("full Arabic") << true << true << "Arabic"
                                     << QStringList{"subtitles|eng||default|", "subtitles|ara||default|forced"};
        QTest::newRow("audio full English") << false << true << "English"
                                            << QStringList{"audio|jpn||default|", "audio|eng||default|forced"};
        QTest::newRow("audio semi Track 02") << false << false << "Track 02"
                                             << QStringList{"audio|jpn||default|", "audio|eng||default|"};
    }
    // The ternaries switch on semi or full for the row's kind only; the other switch stays off.
    void real_make_default()
    {
        QFETCH(bool, subtitles);
        QFETCH(bool, full);
        QFETCH(QString, choice);
        QFETCH(QStringList, expected);
        if (subtitles) {
            (full ? G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_FULL_ENABLED : G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_SEMI_ENABLED) = true;
            G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK = choice;
        } else {
            (full ? G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_FULL_ENABLED : G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_SEMI_ENABLED) = true;
            G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK = choice;
        }
        GetJsonForMkvmergeJob builder(make_job(videos["Ep01"]));
        const QString output = mux();
        QVERIFY(!output.isEmpty());
        // The output has the same five tracks as Ep01, since no files are added and nothing is
        // dropped.
        const QStringList tracks = tracks_of(output);
        QCOMPARE(tracks.size(), 5);
        // Tracks 3 and 4 are the subtitles; tracks 1 and 2 are the audio tracks.
        QCOMPARE(subtitles ? tracks.mid(3) : tracks.mid(1, 2), expected);
    }

    // "24000/1001p" must reach mkvmerge as the video's default duration.
    void real_frame_rate()
    {
        // One frame lasts 1001/24000 s, 41708333.33 ns, which the check below allows to differ by
        // up to 2 ns.
        G::VIDEO_DEFAULT_DURATION_FPS = "24000/1001p";
        GetJsonForMkvmergeJob builder(make_job(videos["Ep01"]));
        const QString output = mux();
        QVERIFY(!output.isEmpty());
        const QJsonObject video = identification(output).value("tracks").toArray().at(0).toObject();
        QCOMPARE(video.value("type").toString(), QString("video"));
        const qint64 duration = video.value("properties").toObject().value("default_duration").toVariant().toLongLong();
        // The duration is read as a 64-bit integer in nanoseconds, and the test prints it if it
        // falls outside the range.
        QVERIFY2(qAbs(duration - 41708333) <= 2, qPrintable(QString::number(duration)));
    }

    // Att2 already holds old1.txt and old2.txt; discarding decides whether they survive next to
    // the new covers.
    void real_attachments_data()
    {
        QTest::addColumn<bool>("discard_old");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("discard old") << true << QStringList{"cover1.txt", "cover3.txt"};
        // The new checked covers are listed first, then the old attachments.
        QTest::newRow("keep old") << false << QStringList{"cover1.txt", "cover3.txt", "old1.txt", "old2.txt"};
    }
    // The checked list again keeps only the first and third covers.
    void real_attachments()
    {
        QFETCH(bool, discard_old);
        QFETCH(QStringList, expected);
        G::ATTACHMENT_ENABLED = true;
        G::ATTACHMENT_DISCARD_OLD = discard_old;
        G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST = covers;
        G::ATTACHMENT_FILES_CHECKING_LIST = {true, false, true};
        // The builder is kept in a local only so its construction writes the file mux reads.
        GetJsonForMkvmergeJob builder(make_job(videos["Att2"]));
        const QString output = mux();
        QVERIFY(!output.isEmpty());
        QCOMPARE(attachment_names(output), expected);
    }

    // chapter_name is set along with the absolute path, but the options file refers to the chapter
    // file by its absolute path.
    void real_chapters()
    {
        G::CHAPTER_ENABLED = true;
        SingleJobData job = make_job(videos["Ep01"]);
        job.chapter_found = true;
        job.chapter_name = "chapters.xml";
        job.chapter_name_absolute = chapters_xml;
        GetJsonForMkvmergeJob builder(job);
        const QString output = mux();
        QVERIFY(!output.isEmpty());
        const QJsonArray chapters = identification(output).value("chapters").toArray();
        // One edition holding the three atoms written in initTestCase.
        QCOMPARE(chapters.size(), 1);
        QCOMPARE(chapters.at(0).toObject().value("num_entries").toInt(), 3);
    }

    // The video is copied into the output folder so mkvpropedit edits the copy in place and Att2
    // stays unchanged for other tests.
    void real_mkvpropedit()
    {
        const QString video = QDir(out).filePath("Edit.mkv");
        // QFile::copy returns false if the target exists, and the fresh folder from init means it
        // does not.
        QVERIFY(QFile::copy(videos["Att2"], video));
        const QString added = covers.at(1);
        G::ATTACHMENT_ENABLED = true;
        G::ATTACHMENT_DISCARD_OLD = true;
        G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST = QStringList{added};
        G::ATTACHMENT_FILES_CHECKING_LIST = {true};
        G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_FULL_ENABLED = true;
        G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK = "Track 04";
        const GetJsonForMkvpropeditJob builder(make_job(video));
        // The builder records the two attachments the copy holds before any editing.
        QCOMPARE(builder.number_of_old_attachments, 2);
        QCOMPARE(values_after(builder.elements(), "--delete-attachment"), (QStringList{"0", "1", "2", "3"}));

        // Runs mkvpropedit on the written options file, just as mux does for mkvmerge.
        const ToolRun run = run_tool(GlobalFiles::MKVPROPEDIT_PATH, {"@" + GlobalFiles::mkvpropeditJsonJobFilePath});
        // Exit code 1 is accepted as well as 0, as long as the output reports "Done.".
        QVERIFY2(run.exit_code == 0 || run.exit_code == 1, qPrintable(run.output));
        QVERIFY2(run.output.contains("Done."), qPrintable(run.output));
        // The old attachments are gone and only the one new cover is left.
        QCOMPARE(attachment_names(video), QStringList{QFileInfo(added).fileName()});
        // Full make-default on Track 04 leaves eng with no flags and makes ara default and forced;
        // the audio flags are unchanged.
        QCOMPARE(tracks_of(video), (QStringList{"video|und|||", "audio|jpn||default|", "audio|eng|||",
                                                "subtitles|eng|||", "subtitles|ara||default|forced"}));
    }
};

// QTEST_MAIN creates the application object and runs every private slot in declaration order, with
// init and cleanup around each.
QTEST_MAIN(TestOptionsFiles)
#include "test_options_files.moc"
