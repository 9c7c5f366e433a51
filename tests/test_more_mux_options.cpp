/*
 * Checks the mux options for file titles, extra mkvmerge options, naming the video's own tracks,
 * original/commentary/hearing-impaired flags on added tracks, and chapter delay. The checks work
 * at four levels. The first compares the exact argument lists and file bytes written by
 * GetJsonForMkvmergeJob and GetJsonForMkvpropeditJob. The second runs the real tools on those
 * files and reads the results back through the identification JSON. The third covers the option
 * text splitter, refusals and batch files. The last drives the whole window and the command line.
 * Tests share their settings through GlobalSetting statics, which cleanup() resets after each one.
 * initTestCase builds Ep01.mkv once with four tracks and a title, and every expected track id
 * below relies on that layout.
 */
#include "TestSupport.h"
#include "Engine/BatchFile.h"
#include "Engine/BatchState.h"
#include "Engine/ExtraOptions.h"
#include "Engine/JobBuilder.h"
#include "MainWindow.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/ChapterTab/ChapterSelectionSetting.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/MuxSetting/Widgets/ControlQueueButton.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvmergeJob.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvpropeditJob.h"
#include "Tabs/MuxSetting/Widgets/OptionsFile.h"
#include "Tabs/MuxSetting/Widgets/StartMuxingWorker.h"
#include "Tabs/SubtitleTab/SubtitleTabManager.h"
#include "Tabs/AudioTab/AudioTabManager.h"
#include "Tabs/TabsManager.h"
#include "Tabs/TrackSource/TrackOptionWidgets.h"
#include "Tabs/TrackSource/TrackSelectionSetting.h"
#include "Tabs/TrackSource/TrackSourceFiles.h"
#include "Tabs/VideoTab/VideoSelectionSetting.h"
#include "Tabs/VideoTab/Widgets/VideoSourceWidgets.h"
#include "Tabs/WindowBatch.h"
#include "Widgets/SourceLineEdit.h"
#include "Widgets/InfoCellDialogTabComboBox.h"
#include "Widgets/TrackInfoDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using G = GlobalSetting;

namespace {

QStringList file_elements(const QString &path)
{
    const QJsonDocument document = QJsonDocument::fromJson(read_bytes(path));
    if (!document.isArray())
        return {QStringLiteral("<not a JSON array>")};
    QStringList elements;
    for (const QJsonValue value : document.array())
        elements << value.toString(QStringLiteral("<not a text>"));
    return elements;
}

// The layout the tools read: "[", one quoted element a line, "]" and no final line break.
QByteArray expected_layout(const QStringList &elements)
{
    // Each element becomes one indented, quoted line; the lines are joined later so that only the
    // last one has no comma.
    QStringList lines;
    // The element is taken by value so replace() edits a copy. Backslashes are doubled before
    // quotes are escaped, so a"b becomes a\"b. The other order would double the backslash just
    // added for the quote and give a\\"b.
    for (QString element : elements)
        lines.append(QStringLiteral("  \"%1\"").arg(element.replace("\\", "\\\\").replace("\"", "\\\"")));
    // For {"a","b"} this gives "[\n  \"a\",\n  \"b\"\n]". An empty list gives "[\n\n]", because
    // the join of no lines is empty.
    return (QStringLiteral("[\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n]")).toUtf8();
}

QJsonObject identification(const QString &file)
{
    // Text that is not valid JSON gives a null document, whose object() is empty, so every lookup
    // on it yields an empty value rather than failing.
    return QJsonDocument::fromJson(identify(file)).object();
}

// type|language|name|original|commentary|hearing impaired, one line per track.
QStringList tracks_of(const QString &file)
{
    QStringList tracks;
    // Tracks come in the order the identification lists them, so the comparisons below also check
    // track order.
    for (const QJsonValue value : identification(file).value("tracks").toArray()) {
        const QJsonObject props = value.toObject().value("properties").toObject();
        // Unset flags still leave an empty field, so the columns keep their place: an added
        // commentary audio reads "audio|eng|Dub||commentary|".
        tracks << QStringList{value.toObject().value("type").toString(), props.value("language").toString(),
                              props.value("track_name").toString(), props.value("flag_original").toBool() ? "original" : "",
                              props.value("flag_commentary").toBool() ? "commentary" : "",
                              props.value("flag_hearing_impaired").toBool() ? "hearing impaired" : ""}
                      .join('|');
    }
    return tracks;
}

// The title, or "<none>" when the file has none.
QString title_of(const QString &file)
{
    const QJsonObject properties = identification(file).value("container").toObject().value("properties").toObject();
    return properties.contains("title") ? properties.value("title").toString() : QStringLiteral("<none>");
}

// The chapters' start times, as mkvextract's simple format gives them.
QStringList chapter_starts(const QString &file, const QString &folder)
{
    // A missing mkvextract, or one that exits nonzero, gives a single marker element so the
    // comparison fails with a readable value.
    const QString mkvextract = QStandardPaths::findExecutable("mkvextract");
    const QString text = folder + "/chapters.txt";
    // The old text file is removed first so a file left by an earlier call is never read as this
    // file's chapters.
    QFile::remove(text);
    if (mkvextract.isEmpty() || run_tool(mkvextract, {file, "chapters", "--simple", text}).exit_code != 0)
        return {QStringLiteral("<mkvextract failed>")};
    QStringList starts;
    for (const QString &line : QString::fromUtf8(read_bytes(text)).split('\n'))
        if (QRegularExpression("^CHAPTER\\d+=").match(line).hasMatch())
            starts << line.section('=', 1);
    return starts;
}

// Writes a one-edition chapter XML with one unnamed ChapterAtom per start time. The times go in
// unescaped, so they must be plain timestamps.
QByteArray chapters_xml(const QStringList &starts)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry>";
    for (const QString &start : starts)
        xml += "<ChapterAtom><ChapterTimeStart>" + start.toUtf8() + "</ChapterTimeStart></ChapterAtom>";
    return xml + "</EditionEntry></Chapters>\n";
}



SingleJobData make_job(const QString &video_path)
{
    // Only the video's name and absolute path are filled in; every other field keeps its default,
    // which means no added tracks and no chapters.
    SingleJobData job;
    job.video_name = QFileInfo(video_path).fileName();
    job.video_name_absolute = video_path;
    return job;
}

void add_audio(SingleJobData &job, const QString &path, bool original, bool commentary, bool hearing_impaired)
{
    // This also turns on the global audio switch, which cleanup() resets.
    G::AUDIO_ENABLED = true;
    // Appends to each of the job's parallel per-track lists, so the lists stay the same length.
    // Calling it twice gives two added audios, as real_track_flags does. Each entry is English,
    // named "Dub", with no delay, and is not default, not forced and not at top.
    job.audio_found = true;
    job.audio_name << QFileInfo(path).fileName();
    job.audio_name_absolute << path;
    job.audio_language << "English";
    job.audio_track_name << "Dub";
    job.audio_delay << 0.0;
    job.audio_set_default << false;
    job.audio_set_forced << false;
    job.audio_set_at_top << false;
    job.audio_set_original << original;
    job.audio_set_commentary << commentary;
    job.audio_set_hearing_impaired << hearing_impaired;
}
} // namespace

// initTestCase fills media, video, dub_aac, eng_srt and chapters once for all tests, while init()
// gives each test a fresh out folder.
class TestMoreMuxOptions : public QObject
{
    Q_OBJECT

    QString media, out, video, dub_aac, eng_srt, chapters;

    // Builds the job's mkvmerge file and runs the real tool on it; the output, or "" when it failed.
    QString mux(const SingleJobData &job)
    {
        // Constructing the builder writes the job file at GlobalFiles::mkvmergeJsonJobFilePath, as
        // options_files checks. The object is kept only for that effect, and the tool reads the
        // file through its "@" argument.
        const GetJsonForMkvmergeJob builder(job);
        // init() makes out the destination folder, so this is where the builder's --output points,
        // for example out/Ep01.mkv.
        const QString output = out + "/" + change_file_extension_to_mkv(job.video_name);
        // Removing the file first means a file left by an earlier test cannot pass for this run's
        // output.
        QFile::remove(output);
        const ToolRun run = run_tool(GlobalFiles::MKVMERGE_PATH, {"@" + GlobalFiles::mkvmergeJsonJobFilePath});
        if (run.exit_code != 0)
            qWarning("mkvmerge said: %s", qPrintable(run.output));
        // On a nonzero exit the tool's text has already gone to a warning, and the empty result
        // makes the caller's QVERIFY fail.
        return run.exit_code == 0 ? output : QString();
    }

    // Edits a copy of the video in place with the job's mkvpropedit file; the copy, or "".
    QString edit_in_place(const QString &name)
    {
        const QString copy = out + "/" + name;
        QFile::remove(copy);
        // The fixture is copied each time, so Ep01.mkv itself is never edited and stays valid for
        // later tests.
        QFile::copy(video, copy);
        SingleJobData job = make_job(copy);
        // Job 1 of 1 makes "{n}" in a title text become 1, so "{name} ({n}/1)" gives "Ep01 (1/1)"
        // in real_title.
        job.job_number = 1;
        job.jobs_in_batch = 1;
        const GetJsonForMkvpropeditJob builder(job);
        const ToolRun run = run_tool(GlobalFiles::MKVPROPEDIT_PATH, {"@" + GlobalFiles::mkvpropeditJsonJobFilePath});
        if (run.exit_code != 0)
            qWarning("mkvpropedit said: %s", qPrintable(run.output));
        return run.exit_code == 0 ? copy : QString();
    }

private slots:
    void initTestCase()
    {
        prepare_application_state();
        // Keeps the application running when a MainWindow made by window_batch_and_command_line is
        // destroyed.
        QApplication::setQuitOnLastWindowClosed(false);
        media = make_folder("media");
        const QString base = copy_media("mkv", media + "/base.mkv");
        eng_srt = media + "/eng.srt";
        // A one-cue SRT from 0.5 s to 1 s is enough for an added subtitle track.
        write_bytes(eng_srt, "1\n00:00:00,500 --> 00:00:01,000\nHello\n\n");
        dub_aac = media + "/dub.aac";
        // ffmpeg generates a one-second 660 Hz sine as AAC. Any nonzero exit stops the whole test
        // case.
        QCOMPARE(run_tool("ffmpeg", {"-y", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=660:duration=1", "-c:a",
                                     "aac", dub_aac})
                     .exit_code,
                 0);
        chapters = media + "/chapters.xml";
        // Two chapters, at 0 s and 0.5 s, which real_chapter_delay shifts and reads back.
        write_bytes(chapters, chapters_xml({"00:00:00.000", "00:00:00.500"}));
        // Ep01: 0 video, 1 audio jpn, 2 audio eng, 3 subtitles eng; titled.
        QDir().mkpath(media + "/v");
        video = media + "/v/Ep01.mkv";
        // base.mkv gives the video and a Japanese audio, then the AAC and the SRT are added and
        // tagged English, with the title "Old Title".
        QCOMPARE(run_tool("mkvmerge", {"-q", "-o", video, "--title", "Old Title", base, "--language", "0:eng",
                                       dub_aac, "--language", "0:eng", eng_srt})
                     .exit_code,
                 0);
        // This layout fixes the ids used below: mkvmerge ids 0 to 3, and the 1-based mkvpropedit
        // selectors track:1 to track:4. So the English audio is 2 for mkvmerge and track:3 for
        // mkvpropedit.
        QCOMPARE(tracks_of(video), (QStringList{"video|und||||", "audio|jpn||||", "audio|eng||||", "subtitles|eng||||"}));
        QCOMPARE(title_of(video), QString("Old Title"));
    }

    void init()
    {
        // Each test writes into the folder make_folder("out") gives it, and the builders take it
        // as destination through DESTINATION_FOLDER_PATH.
        out = make_folder("out");
        G::DESTINATION_FOLDER_PATH = out;
    }

    // Without this reset, options set by one test would leak into the jobs built by the next.
    void cleanup() { reset_global_setting(); }

    // Each option off writes today's file; on, its elements in their place.
    void options_files_data()
    {
        QTest::addColumn<QString>("feature");
        QTest::addColumn<QStringList>("mkvmerge");    // the whole file, "$v" the video, "$out" the output
        QTest::addColumn<QStringList>("mkvpropedit"); // after "--ui-language", "en_US" and the video
        // Every mkvmerge file starts with the interface language pair, and extra options go right
        // after it.
        const QStringList head{"--ui-language", "en_US"};
        const QStringList output{"--output", "$out"};
        const QStringList input{"(", "$v", ")"};
        // With nothing added, the track order lists only the video's four tracks, all from file 0.
        const QStringList order{"--track-order", "0:0,0:1,0:2,0:3"};
        QTest::newRow("all off") << "off" << head + output + input + order << QStringList{};
        QTest::newRow("title kept") << "title keep" << head + output + input + order << QStringList{};
        // Clearing gives mkvmerge an empty --title, while mkvpropedit deletes the title element of
        // the info segment.
        QTest::newRow("title cleared") << "title clear" << head + output + QStringList{"--title", ""} + input + order
                                       << QStringList{"--edit", "info", "--delete", "title"};
        QTest::newRow("title from the video's name")
            << "title video_name" << head + output + QStringList{"--title", "Ep01"} + input + order
            << QStringList{"--edit", "info", "--set", "title=Ep01"};
        // The template "{name} {x} - Part {n}" with job 3 of 12 gives "Ep01 {x} - Part 03". {name}
        // is the video's name without extension, and the unknown {x} stays as written.
        QTest::newRow("title from a text, job 3 of 12")
            << "title text" << head + output + QStringList{"--title", "Ep01 {x} - Part 03"} + input + order
            << QStringList{"--edit", "info", "--set", "title=Ep01 {x} - Part 03"};
        // The split text lands before --output as three elements, and the quotes inside the title
        // survive. mkvpropedit gets nothing from the extra options.
        QTest::newRow("extra options after the ui language")
            << "extra" << head + QStringList{"--no-date", "--title", "A \"quoted\" b"} + output + input + order
            << QStringList{};
        // The English rule names the one English audio: "2:English" for mkvmerge and track:3 for
        // mkvpropedit.
        QTest::newRow("own English audio named")
            << "name audio" << head + output + QStringList{"--track-name", "2:English"} + input + order
            << QStringList{"--edit", "track:3", "--set", "name=English"};
        // With the keep rule on, the English audio is not named, and the keep list is the only
        // element added.
        QTest::newRow("own audio dropped by the keep rule is not named")
            << "name dropped" << head + output + QStringList{"--audio-tracks", "01"} + input + order << QStringList{};
        // The subtitles are mkvmerge id 3 and track:4. The French audio rule set for this row
        // matches no track and adds nothing.
        QTest::newRow("own English subtitles named")
            << "name subtitles"
            << head + output + QStringList{"--track-name", "3:Full"} + input + order
            << QStringList{"--edit", "track:4", "--set", "name=Full"};
        // The added audio comes after the video's input as file 1. Only the ticked flags appear,
        // so there is no --commentary-flag. In the track order it follows the video's audios and
        // comes before the video's subtitles (0:3).
        QTest::newRow("added audio flags, only the ticked ones")
            << "flags"
            << head + output + input +
                   QStringList{"--language", "0:eng", "--track-name", "0:Dub", "--default-track", "0:no",
                               "--forced-track", "0:no", "--original-flag", "0:yes", "--hearing-impaired-flag", "0:yes",
                               "--sync", "0:0", "(", "$dub", ")", "--track-order", "0:0,0:1,0:2,1:0,0:3"}
            << QStringList{};
        // -1.25 s becomes --chapter-sync -1250, in milliseconds, placed before --chapters. The
        // in-place list carries the chapters without the delay.
        QTest::newRow("chapter delay before the chapters")
            << "chapter delay"
            << head + output + input + QStringList{"--chapter-sync", "-1250", "--chapters", "$chapters"} + order
            << QStringList{"--chapters", "$chapters"};
        // 0.0004 s is 0.4 ms, under one millisecond, so no --chapter-sync is written.
        QTest::newRow("chapter delay under a millisecond is none")
            << "chapter tiny delay" << head + output + input + QStringList{"--chapters", "$chapters"} + order
            << QStringList{"--chapters", "$chapters"};
    }
    void options_files()
    {
        QFETCH(QString, feature);
        QFETCH(QStringList, mkvmerge);
        QFETCH(QStringList, mkvpropedit);
        SingleJobData job = make_job(video);
        if (feature.startsWith("title ")) {
            // section(' ', 1) takes the mode after "title ", such as "clear" or "video_name".
            G::MUX_SETTING_FILE_TITLE = feature.section(' ', 1);
            G::MUX_SETTING_FILE_TITLE_TEXT = "{name} {x} - Part {n}";
            job.job_number = 3;
            job.jobs_in_batch = 12;
        } else if (feature == "extra") {
            // Splitting "--no-date --title 'A \"quoted\" b'" gives three arguments, the last being
            // A "quoted" b with its double quotes.
            G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS = split_options_text("--no-date --title 'A \"quoted\" b'").arguments;
        } else if (feature == "name audio" || feature == "name dropped") {
            G::MUX_SETTING_NAME_OWN_AUDIOS_LANGUAGE = "English";
            G::MUX_SETTING_NAME_OWN_AUDIOS_NAME = "English";
            // The keep list is set in both rows, and only the switch tells "name dropped" from
            // "name audio".
            G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED = feature == "name dropped";
            G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS = QStringList{"01"};
        } else if (feature == "name subtitles") {
            G::MUX_SETTING_NAME_OWN_SUBTITLES_LANGUAGE = "English";
            G::MUX_SETTING_NAME_OWN_SUBTITLES_NAME = "Full";
            // A rule of the other kind's language names nothing.
            G::MUX_SETTING_NAME_OWN_AUDIOS_LANGUAGE = "French";
            G::MUX_SETTING_NAME_OWN_AUDIOS_NAME = "Français";
        } else if (feature == "flags") {
            // The added audio is original and hearing impaired, but not commentary.
            add_audio(job, dub_aac, true, false, true);
        } else if (feature.startsWith("chapter")) {
            G::CHAPTER_ENABLED = true;
            G::CHAPTER_FILES_LIST = QStringList{"chapters.xml"};
            // The tiny delay row takes 0.0004 s, which the data expects to write as no delay at
            // all.
            G::CHAPTER_DELAY = feature == "chapter delay" ? -1.25 : 0.0004;
            job.chapter_found = true;
            job.chapter_name_absolute = chapters;
        }
        for (QStringList *list : {&mkvmerge, &mkvpropedit}) {
            // Each regex is anchored at both ends, so only an element that is exactly the token is
            // replaced and "title=Ep01" is left alone.
            list->replaceInStrings(QRegularExpression("^\\$v$"), video);
            list->replaceInStrings(QRegularExpression("^\\$out$"), out + "/Ep01.mkv");
            list->replaceInStrings(QRegularExpression("^\\$dub$"), dub_aac);
            list->replaceInStrings(QRegularExpression("^\\$chapters$"), chapters);
        }
        const GetJsonForMkvmergeJob merge(job);
        // The element list is compared first, then the file bytes, so a failure shows whether the
        // arguments or their layout differ.
        QCOMPARE(merge.elements(), mkvmerge);
        QCOMPARE(read_bytes(GlobalFiles::mkvmergeJsonJobFilePath), expected_layout(mkvmerge));
        const GetJsonForMkvpropeditJob edit(job);
        // The in-place list always starts with the interface language and the video path. The "all
        // off" row therefore expects exactly these three elements.
        const QStringList in_place = QStringList{"--ui-language", "en_US", video} + mkvpropedit;
        QCOMPARE(edit.elements(), in_place);
        QCOMPARE(read_bytes(GlobalFiles::mkvpropeditJsonJobFilePath), expected_layout(in_place));
    }

    // Where mkvpropedit cannot do what is asked, the job goes to mkvmerge.
    void in_place_offered_data()
    {
        QTest::addColumn<QString>("feature");
        // offered is what check_if_mkvpropedit_good() must return, and any_setting is what
        // any_setting_to_apply() must return.
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("any_setting");
        QTest::newRow("chapters") << "chapters" << true << true;
        // A chapter delay cannot be applied in place, so mkvpropedit is not offered.
        QTest::newRow("chapters moved in time") << "chapter delay" << false << true;
        QTest::newRow("a title") << "title" << true << true;
        QTest::newRow("own tracks named") << "name" << true << true;
        // A naming rule with an empty name counts as no setting, yet mkvpropedit is still offered.
        QTest::newRow("a rule without a name does nothing") << "name without name" << true << false;
        // Extra options count as a setting, but only mkvmerge uses them, so an in-place edit is
        // not offered.
        QTest::newRow("only extra options, which an in-place edit does not use") << "extra" << false << true;
    }
    void in_place_offered()
    {
        QFETCH(QString, feature);
        QFETCH(bool, offered);
        QFETCH(bool, any_setting);
        // Set for every row, so that only the feature decides the result.
        G::VIDEO_SOURCE_MKV_ONLY = true;
        if (feature.startsWith("chapter")) {
            G::CHAPTER_ENABLED = true;
            G::CHAPTER_FILES_LIST = QStringList{"chapters.xml"};
            // A nonzero delay of 2 s marks the "chapter delay" row, while 0 keeps plain chapters.
            G::CHAPTER_DELAY = feature == "chapter delay" ? 2.0 : 0.0;
        } else if (feature == "title") {
            G::MUX_SETTING_FILE_TITLE = "clear";
        } else if (feature.startsWith("name")) {
            G::MUX_SETTING_NAME_OWN_SUBTITLES_LANGUAGE = "English";
            // The "name without name" row keeps the language but leaves the name empty.
            G::MUX_SETTING_NAME_OWN_SUBTITLES_NAME = feature == "name" ? "English" : "";
        } else if (feature == "extra") {
            G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS = QStringList{"--no-date"};
        }
        QCOMPARE(any_setting_to_apply(), any_setting);
        QCOMPARE(check_if_mkvpropedit_good(), offered);
    }

    void split_options_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        // Spaces and tabs separate arguments, and blanks at either end are dropped.
        QTest::newRow("blanks") << "  --no-date\t --disable-track-statistics-tags " << QStringList{"--no-date", "--disable-track-statistics-tags"} << "";
        // Inside double quotes a backslash escapes the next character, so \" gives a quote inside
        // the argument.
        QTest::newRow("double quotes") << "--title \"My \\\"best\\\" film\"" << QStringList{"--title", "My \"best\" film"} << "";
        // Inside single quotes every character is literal, backslashes and double quotes included.
        QTest::newRow("single quotes keep backslashes") << "--title 'a\\b \"c\"'" << QStringList{"--title", "a\\b \"c\""} << "";
        // An empty quoted pair still yields an argument, the empty text.
        QTest::newRow("an empty argument") << "--title ''" << QStringList{"--title", ""} << "";
        QTest::newRow("a backslash outside quotes") << "--title a\\ b" << QStringList{"--title", "a b"} << "";
        // There is no shell expansion, so $HOME and ; are kept as typed.
        QTest::newRow("no shell: ; and $ are plain") << "--title $HOME;ls" << QStringList{"--title", "$HOME;ls"} << "";
        // An unclosed quote gives an error message and no arguments.
        QTest::newRow("unclosed quote") << "--title \"open" << QStringList{} << "a double quote is not closed";
    }
    void split_options()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const SplitOptions split = split_options_text(text);
        QCOMPARE(split.error, error);
        if (error.isEmpty()) {
            QCOMPARE(split.arguments, arguments);
            // Joining and splitting again must give the same list, so join_options_text quotes
            // whatever the splitter would otherwise break apart.
            QCOMPARE(split_options_text(join_options_text(arguments)).arguments, arguments);
        }
    }

    // Refused by their kind, and by the real tool; each message names the option.
    void refused_options_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");
        // "-x" after --title is taken as the title's value, and "-500" as the chapter delay's
        // value, so neither is refused.
        QTest::newRow("accepted") << "--no-date --disable-track-statistics-tags --title -x --chapter-sync -500" << "";
        QTest::newRow("-o") << "--no-date -o /tmp/x.mkv" << "\"-o\" changes which file is written";
        QTest::newRow("--output") << "--output x.mkv" << "\"--output\" changes which file is written";
        QTest::newRow("an options file") << "@more.json" << "\"@more.json\" reads options from another file";
        QTest::newRow("--split") << "--split 10M" << "\"--split\" splits or links";
        QTest::newRow("--link-to-next") << "--link-to-next 0x1" << "\"--link-to-next\" splits or links";
        // A bare word that no option takes would be read as another source file.
        QTest::newRow("a file argument") << "--no-date extra.mkv" << "\"extra.mkv\" would be read as another source file";
        // "x" is used up as the title, so the next word, "extra.srt", is a source file.
        QTest::newRow("a value then a file") << "--title x extra.srt" << "\"extra.srt\" would be read as another source file";
        QTest::newRow("a file the option reads") << "--attach-file font.ttf" << "\"--attach-file\" reads another file";
        QTest::newRow("not multiplexing") << "--version" << "\"--version\" makes mkvmerge do something else";
        // From this row on, the expected text is only part of the message, because the check uses
        // contains().
        QTest::newRow("unknown to mkvmerge") << "--no-such-option" << "--no-such-option";
        QTest::newRow("a bad value for mkvmerge") << "--default-duration 0:abc" << "'abc' is not recognized";
        QTest::newRow("a value missing") << "--no-date --title" << "'--title' lacks the title";
    }
    void refused_options()
    {
        QFETCH(QString, text);
        QFETCH(QString, says);
        // Starting from "untouched" shows that a refusal leaves the list alone, while an
        // acceptance replaces it with the split arguments.
        QStringList arguments{"untouched"};
        const QString refused = check_extra_options_text(text, &arguments);
        if (says.isEmpty()) {
            QCOMPARE(refused, QString());
            QCOMPARE(arguments, split_options_text(text).arguments);
        } else {
            // The message itself is printed on failure, so a mismatch shows what was said instead.
            QVERIFY2(refused.contains(says), qPrintable(refused));
            QCOMPARE(arguments, QStringList{"untouched"});
        }
    }

    // The real tools on the files the builders write.

    void real_title_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("title");
        // The fixture's own title stays as it is.
        QTest::newRow("keep") << "keep" << "Old Title";
        QTest::newRow("clear") << "clear" << "<none>";
        QTest::newRow("video name") << "video_name" << "Ep01";
        // "{name} ({n}/1)" with job 1 of 1 gives "Ep01 (1/1)".
        QTest::newRow("text") << "text" << "Ep01 (1/1)";
    }
    void real_title()
    {
        QFETCH(QString, mode);
        QFETCH(QString, title);
        G::MUX_SETTING_FILE_TITLE = mode;
        // The text is set for every row, but only the "text" mode uses it.
        G::MUX_SETTING_FILE_TITLE_TEXT = "{name} ({n}/1)";
        SingleJobData job = make_job(video);
        job.job_number = 1;
        job.jobs_in_batch = 1;
        // A title needs something else to do in place; the keep case gets a name rule.
        G::MUX_SETTING_NAME_OWN_AUDIOS_LANGUAGE = "Japanese";
        G::MUX_SETTING_NAME_OWN_AUDIOS_NAME = "Nihongo";
        // The muxed file goes to out/Ep01.mkv.
        const QString output = mux(job);
        QVERIFY(!output.isEmpty());
        QCOMPARE(title_of(output), title);
        // In place: a copy named Ep01.mkv, so {name} stays the same.
        QDir().mkpath(out + "/edit");
        // The subfolder keeps the copy's name Ep01.mkv without overwriting the mux output at
        // out/Ep01.mkv.
        const QString copy = edit_in_place("edit/Ep01.mkv");
        QVERIFY(!copy.isEmpty());
        QCOMPARE(title_of(copy), title);
    }

    void real_track_flags()
    {
        SingleJobData job = make_job(video);
        // Two added audios from the same file: the first is commentary only, the second original
        // and hearing impaired.
        add_audio(job, dub_aac, false, true, false);
        add_audio(job, dub_aac, true, false, true);
        G::SUBTITLE_ENABLED = true;
        job.subtitle_found = true;
        job.subtitle_name_absolute << eng_srt;
        job.subtitle_language << "English";
        // An empty track name leaves the added subtitle unnamed, which shows as an empty name
        // field.
        job.subtitle_track_name << "";
        job.subtitle_delay << 0.0;
        job.subtitle_set_default << false;
        job.subtitle_set_forced << false;
        // At top, so the added subtitle comes before the video's own subtitle in the result.
        job.subtitle_set_at_top << true;
        job.subtitle_set_original << false;
        job.subtitle_set_commentary << false;
        job.subtitle_set_hearing_impaired << true;
        const QString output = mux(job);
        QVERIFY(!output.isEmpty());
        // The added audios follow the video's two audios, and the subtitle marked at top comes
        // before "subtitles|eng||||".
        QCOMPARE(tracks_of(output),
                 (QStringList{"video|und||||", "audio|jpn||||", "audio|eng||||", "audio|eng|Dub||commentary|",
                              "audio|eng|Dub|original||hearing impaired", "subtitles|eng||||hearing impaired",
                              "subtitles|eng||||"}));
    }

    void real_own_track_names()
    {
        G::MUX_SETTING_NAME_OWN_AUDIOS_LANGUAGE = "English";
        G::MUX_SETTING_NAME_OWN_AUDIOS_NAME = "English";
        G::MUX_SETTING_NAME_OWN_SUBTITLES_LANGUAGE = "English";
        G::MUX_SETTING_NAME_OWN_SUBTITLES_NAME = "English (full)";
        // Each English rule names the one English track of its kind, and the Japanese audio stays
        // unnamed.
        const QStringList expected{"video|und||||", "audio|jpn||||", "audio|eng|English|||",
                                   "subtitles|eng|English (full)|||"};
        const QString output = mux(make_job(video));
        QVERIFY(!output.isEmpty());
        QCOMPARE(tracks_of(output), expected);
        // A different file name is fine here, because no title is involved.
        const QString copy = edit_in_place("Edited.mkv");
        QVERIFY(!copy.isEmpty());
        // The in-place edit must give exactly the same tracks as the mux.
        QCOMPARE(tracks_of(copy), expected);
    }

    void real_extra_options()
    {
        const QString plain = mux(make_job(video));
        QVERIFY(!plain.isEmpty());
        // Without extra options the muxed file carries a date, which is the baseline for the check
        // below.
        QVERIFY(identification(plain).value("container").toObject().value("properties").toObject().contains("date_utc"));
        // Confirms no extra options were left over from another test.
        QVERIFY(GlobalSetting::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS.isEmpty());
        QStringList arguments;
        // An empty text means accepted, and the arguments are filled with the split options.
        QCOMPARE(check_extra_options_text("--no-date --title 'From the options'", &arguments), QString());
        G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS = arguments;
        const QString dated = mux(make_job(video));
        QVERIFY(!dated.isEmpty());
        const QJsonObject properties = identification(dated).value("container").toObject().value("properties").toObject();
        // --no-date leaves the date out of the second file.
        QVERIFY(!properties.contains("date_utc"));
        // The title comes from the extra options rather than the fixture's "Old Title".
        QCOMPARE(properties.value("title").toString(), QString("From the options"));
    }

    void real_chapter_delay_data()
    {
        QTest::addColumn<double>("delay");
        QTest::addColumn<QStringList>("starts");
        // With no delay the starts are the chapter file's own.
        QTest::newRow("none") << 0.0 << QStringList{"00:00:00.000", "00:00:00.500"};
        // Both starts move later by 1.5 s.
        QTest::newRow("1.5 s later") << 1.5 << QStringList{"00:00:01.500", "00:00:02.000"};
        // 0.5 s becomes 0.25 s, while the first start is expected to stay at zero rather than go
        // to -0.25 s.
        QTest::newRow("0.25 s earlier") << -0.25 << QStringList{"00:00:00.000", "00:00:00.250"};
    }
    void real_chapter_delay()
    {
        QFETCH(double, delay);
        QFETCH(QStringList, starts);
        // chapter_starts needs mkvextract, so the row is skipped rather than failed when it is
        // absent.
        if (QStandardPaths::findExecutable("mkvextract").isEmpty())
            QSKIP("mkvextract is not installed");
        G::CHAPTER_ENABLED = true;
        G::CHAPTER_DELAY = delay;
        SingleJobData job = make_job(video);
        job.chapter_found = true;
        job.chapter_name_absolute = chapters;
        const QString output = mux(job);
        QVERIFY(!output.isEmpty());
        // chapter_starts writes its text file into out, which this test owns.
        QCOMPARE(chapter_starts(output, out), starts);
    }

    // ---- batch files ----

    void batch_file_keys()
    {
        const QString folder = make_folder("batch");
        QDir(folder).mkpath("videos");
        QDir(folder).mkpath("subs");
        QDir(folder).mkpath("chapters");
        BatchDescription batch;
        batch.videos.folder = folder + "/videos";
        // Extensions are given in upper case here.
        batch.videos.extensions = QStringList{"MKV"};
        BatchTrackSource subtitles;
        subtitles.folder = folder + "/subs";
        subtitles.extensions = QStringList{"SRT"};
        subtitles.language = "English";
        batch.subtitles << subtitles;
        // The audio source copies the subtitle source, then takes AAC instead of SRT, so both read
        // the subs folder.
        batch.audios << subtitles;
        batch.audios[0].extensions = QStringList{"AAC"};
        // The third field of the chapter source is left empty with std::nullopt.
        batch.chapters = BatchSourceFiles{folder + "/chapters", QStringList{"XML"}, std::nullopt};
        batch.mux.destination = folder + "/out";
        // Every new option is off at this point, so the text should look like one written before
        // those keys existed.
        const QByteArray off = batch_file_text(batch);
        // Off, a batch is written without the new keys, as before them.
        for (const char *key : {"original", "commentary", "hearing_impaired", "file_title", "extra_mkvmerge_options",
                                "name_own"})
            QVERIFY2(!off.contains(key), key);
        // A zero chapter delay writes no "delay" key.
        QVERIFY(!QJsonDocument::fromJson(off).object().value("chapters").toObject().contains("delay"));
        // Reading the text back must rebuild the same description.
        QCOMPARE(parse_batch_file_text(off, folder), batch);

        // Each new key is now set, so every one must be written and read back.
        batch.subtitles[0].hearing_impaired = true;
        batch.audios[0].original = true;
        batch.audios[0].commentary = true;
        batch.chapters_delay = -0.5;
        batch.mux.file_title = "text";
        batch.mux.file_title_text = "{name} - {n}";
        batch.mux.extra_mkvmerge_options = "--no-date --title 'a b'";
        batch.mux.name_own_audios = BatchNameOwnTracks{"Japanese", "Nihongo"};
        batch.mux.name_own_subtitles = BatchNameOwnTracks{"English", "Full"};
        const QByteArray on = batch_file_text(batch);
        QCOMPARE(parse_batch_file_text(on, folder), batch);
        QVERIFY(on.contains("\"hearing_impaired\": true"));
        // The extra options are stored as the text typed, not as split arguments.
        QVERIFY(on.contains("\"extra_mkvmerge_options\": \"--no-date --title 'a b'\""));

        // apply_batch copies the description into the GlobalSetting statics.
        apply_batch(batch);
        QCOMPARE(G::SUBTITLE_SET_HEARING_IMPAIRED.value(0), true);
        QCOMPARE(G::AUDIO_SET_ORIGINAL.value(0), true);
        QCOMPARE(G::AUDIO_SET_COMMENTARY.value(0), true);
        // Hearing impaired was set only on the subtitle, so the audio's flag stays false.
        QCOMPARE(G::AUDIO_SET_HEARING_IMPAIRED.value(0), false);
        QCOMPARE(G::CHAPTER_DELAY, -0.5);
        QCOMPARE(G::MUX_SETTING_FILE_TITLE, QString("text"));
        // The stored text is split when applied: 'a b' becomes one argument.
        QCOMPARE(G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS, (QStringList{"--no-date", "--title", "a b"}));
        QCOMPARE(G::MUX_SETTING_NAME_OWN_AUDIOS_NAME, QString("Nihongo"));
        QCOMPARE(G::MUX_SETTING_NAME_OWN_SUBTITLES_LANGUAGE, QString("English"));
        // After clearing, the title mode is back to "keep", there are no extra options and the
        // delay is 0.
        clear_global_state();
        QCOMPARE(G::MUX_SETTING_FILE_TITLE, QString("keep"));
        QVERIFY(G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS.isEmpty());
        QCOMPARE(G::CHAPTER_DELAY, 0.0);
    }

    void batch_file_refusals_data()
    {
        QTest::addColumn<QString>("where"); // "mux", "subtitle" or "chapters"
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("says");
        QTest::newRow("a flag that is no flag") << "subtitle" << "commentary" << QJsonValue("yes")
                                                << "subtitles[0].commentary: must be true or false";
        QTest::newRow("a delay that is no number") << "chapters" << "delay" << QJsonValue("1.5")
                                                   << "chapters.delay: must be a number";
        QTest::newRow("an unknown title mode") << "mux" << "file_title" << QJsonValue("name")
                                               << "mux.file_title: must be \"keep\", \"clear\", \"video_name\" or \"text\"";
        QTest::newRow("a text title without its text") << "mux" << "file_title" << QJsonValue("text")
                                                        << "mux.file_title_text: missing";
        QTest::newRow("options that write a file") << "mux" << "extra_mkvmerge_options" << QJsonValue("--split 1G")
                                                   << "mux.extra_mkvmerge_options: \"--split\" splits or links";
        QTest::newRow("options not split") << "mux" << "extra_mkvmerge_options" << QJsonValue("--title 'x")
                                           << "mux.extra_mkvmerge_options: a single quote is not closed";
        QTest::newRow("options that are no text") << "mux" << "extra_mkvmerge_options" << QJsonValue(QJsonArray{"--no-date"})
                                                  << "mux.extra_mkvmerge_options: must be a text";
        QTest::newRow("a name rule of an unknown language")
            << "mux" << "name_own_audios" << QJsonValue(QJsonObject{{"language", "Elvish"}, {"name", "x"}})
            << "mux.name_own_audios.language: unknown language \"Elvish\"";
        QTest::newRow("a name rule without a name")
            << "mux" << "name_own_subtitles" << QJsonValue(QJsonObject{{"language", "English"}, {"name", ""}})
            << "mux.name_own_subtitles.name: empty";
    }
    void batch_file_refusals()
    {
        QFETCH(QString, where);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, says);
        const QString folder = make_folder("refusals");
        QDir(folder).mkpath("videos");
        // Each row puts its key into one of three minimal, otherwise valid objects.
        QJsonObject subtitle{{"folder", folder}, {"extensions", QJsonArray{"SRT"}}, {"language", "English"}};
        QJsonObject chapters_key{{"folder", folder}, {"extensions", QJsonArray{"XML"}}};
        QJsonObject mux_key{{"destination", folder + "/out"}};
        (where == "subtitle" ? subtitle : where == "chapters" ? chapters_key : mux_key).insert(key, value);
        // The root holds the version key and the four sections; only the inserted key makes it
        // invalid.
        const QJsonObject root{{"quendle_batch", 1},
                               {"videos", QJsonObject{{"folder", folder + "/videos"}, {"extensions", QJsonArray{"MKV"}}}},
                               {"subtitles", QJsonArray{subtitle}},
                               {"chapters", chapters_key},
                               {"mux", mux_key}};
        try {
            // A valid parse reaches QFAIL, so each row must make the parser throw BatchFileError.
            parse_batch_file_text(QJsonDocument(root).toJson(), folder);
            QFAIL("the batch was taken");
        } catch (const BatchFileError &error) {
            // The message must begin with the key's path and reason, and it may go on after that.
            QVERIFY2(error.message.startsWith(says), qPrintable(error.message));
        }
    }

    // ---- the window, the batch file it saves and the command line ----

    void window_batch_and_command_line()
    {
        const QString top = make_folder("window");
        for (const QString &sub : {"videos", "subs", "chapters", "out"})
            QDir(top).mkpath(sub);
        // Two videos, so the batch runs two jobs numbered 1 and 2.
        copy_media("mkv", top + "/videos/Ep1.mkv");
        copy_media("mkv", top + "/videos/Ep2.mkv");
        for (const QString name : {"Ep1", "Ep2"}) {
            // A minimal ASS subtitle for each video, named like it.
            write_bytes(top + "/subs/" + name + ".ass",
                        "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize\n"
                        "Style: Default,Arial,20\n\n[Events]\nFormat: Layer, Start, End, Style, Text\n"
                        "Dialogue: 0,0:00:00.00,0:00:01.00,Default,Hello\n");
            // One chapter at 0.5 s for each video. With the 1.5 s delay set below, it ends up at 2
            // s.
            write_bytes(top + "/chapters/" + name + ".xml", chapters_xml({"00:00:00.500"}));
        }
        // The real path is kept, because the window run uses the copying tool and the bad-options
        // run needs the real mkvmerge.
        const QString real_mkvmerge = GlobalFiles::MKVMERGE_PATH;
        // The tool written here keeps copies of the job files in window-copies, which are compared
        // later with the command line's copies.
        GlobalFiles::MKVMERGE_PATH = write_copying_tool(top + "/window-tool", top + "/window-copies");
        BatchDescription saved;
        {
            // The window lives only in this block, so it is destroyed before the outputs are
            // checked.
            MainWindow window;
            TabsManager *tabs = window.tabs;
            paste_path(tabs->video_tab->video_source_lineEdit, top + "/videos");
            // Listing the videos is waited for, for up to 30 s.
            QTRY_COMPARE_WITH_TIMEOUT(G::VIDEO_FILES_LIST.size(), 2, 30000);
            // Tab 1 holds the subtitles, 3 the chapters and 5 the mux settings.
            tabs->setCurrentIndex(1);
            TrackSelectionSetting *subtitles = tabs->subtitle_tab->current_tab;
            paste_path(subtitles->files->source_lineEdit, top + "/subs");
            QTRY_COMPARE_WITH_TIMEOUT(G::SUBTITLE_FILES_LIST.value(0).size(), 2, 20000);
            QCOMPARE(subtitles->more_flag_checkBoxes.size(), 3);
            subtitles->more_flag_checkBoxes.at(1)->click(); // Commentary
            subtitles->more_flag_checkBoxes.at(2)->click(); // Hearing Impaired
            QCOMPARE(G::SUBTITLE_SET_COMMENTARY.value(0), true);
            QCOMPARE(G::SUBTITLE_SET_HEARING_IMPAIRED.value(0), true);
            // Original was not clicked, so it stays off.
            QCOMPARE(G::SUBTITLE_SET_ORIGINAL.value(0), false);

            tabs->setCurrentIndex(3);
            ChapterSelectionSetting *chapter_tab = tabs->chapter_tab;
            // Checking the group box turns chapters on, which enables the delay field.
            chapter_tab->chapter_main_groupBox->setChecked(true);
            paste_path(chapter_tab->files->source_lineEdit, top + "/chapters");
            QTRY_COMPARE_WITH_TIMEOUT(G::CHAPTER_FILES_LIST.size(), 2, 20000);
            QVERIFY(chapter_tab->delay_spinBox->isEnabled());
            chapter_tab->delay_spinBox->setValue(1.5);
            QCOMPARE(G::CHAPTER_DELAY, 0.0); // taken when the edit is finished
            // Return finishes the edit, and only then is the delay taken.
            QTest::keyClick(chapter_tab->delay_spinBox, Qt::Key_Return);
            QCOMPARE(G::CHAPTER_DELAY, 1.5);

            tabs->setCurrentIndex(5);
            MuxSettingTab *mux = tabs->mux_setting_tab;
            mux->destination_path_lineEdit->setText(top + "/out");
            // "Custom Text" is the combo entry that saves as file title mode "text".
            mux->file_title_comboBox->setCurrentIndex(mux->file_title_comboBox->findText("Custom Text"));
            QVERIFY(mux->file_title_lineEdit->isEnabled());
            mux->file_title_lineEdit->setFocus();
            QTest::keyClicks(mux->file_title_lineEdit, "{name} #{n}");
            mux->name_own_audios_language_comboBox->setCurrentIndex(
                mux->name_own_audios_language_comboBox->findText("Japanese"));
            mux->name_own_audios_lineEdit->setFocus();
            // With the Japanese rule, the video's Japanese audio is named "Nihongo".
            QTest::keyClicks(mux->name_own_audios_lineEdit, "Nihongo");
            // A refused option is named, and the field goes back to what was taken before.
            auto refusal = answer_next_dialog("OK");
            mux->extra_options_lineEdit->setFocus();
            QTest::keyClicks(mux->extra_options_lineEdit, "--no-date -o other.mkv");
            QTest::keyClick(mux->extra_options_lineEdit, Qt::Key_Return);
            // Waits up to 10 s for the prepared answer to close the refusal dialog.
            QTRY_VERIFY_WITH_TIMEOUT(refusal->answered, 10000);
            QVERIFY2(refusal->text.contains("\"-o\""), qPrintable(refusal->text));
            // The field goes back to empty because nothing had been taken before.
            QCOMPARE(mux->extra_options_lineEdit->text(), QString());
            QVERIFY(G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS.isEmpty());
            mux->extra_options_lineEdit->setFocus();
            QTest::keyClicks(mux->extra_options_lineEdit, "--no-date");
            QTest::keyClick(mux->extra_options_lineEdit, Qt::Key_Return);
            // An accepted text is split and stored right away.
            QCOMPARE(G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS, QStringList{"--no-date"});

            // The batch is taken from the window before the jobs are queued.
            saved = batch_from_window(*tabs);
            // After this first click the button still reads "START", and the options are held.
            mux->control_queue_button->click();
            QCOMPARE(mux->control_queue_button->state, QString("START"));
            // While jobs are queued the options are held.
            QVERIFY(!mux->extra_options_lineEdit->isEnabled());
            QVERIFY(mux->extra_options_lineEdit->toolTip().contains(G::DISABLE_TOOLTIP));
            mux->control_queue_button->click();
            // The second click starts the jobs. The run counts as over once the button reads
            // "START" and is disabled, waited for up to 120 s.
            QTRY_VERIFY_WITH_TIMEOUT(mux->control_queue_button->state == QLatin1String("START") &&
                                         !mux->control_queue_button->isEnabled(),
                                     120000);
        }
        // The real tool is back for the identification checks and for later tests.
        GlobalFiles::MKVMERGE_PATH = real_mkvmerge;
        for (const QString name : {"Ep1", "Ep2"}) {
            const QString output = top + "/out/" + name + ".mkv";
            // "{name} #{n}" gives "Ep1 #1" and "Ep2 #2", since {n} is the job's number in the
            // batch.
            QCOMPARE(title_of(output), name + (name == "Ep1" ? " #1" : " #2"));
            // The Japanese audio carries the rule's name, and the added subtitle carries the two
            // ticked flags.
            QCOMPARE(tracks_of(output), (QStringList{"video|und||||", "audio|jpn|Nihongo|||",
                                                     "subtitles|eng|||commentary|hearing impaired"}));
            // --no-date from the extra options reached both jobs.
            QVERIFY(!identification(output).value("container").toObject().value("properties").toObject().contains("date_utc"));
            if (!QStandardPaths::findExecutable("mkvextract").isEmpty())
                QCOMPARE(chapter_starts(output, top), QStringList{"00:00:02.000"});
        }

        // The batch the window saves holds every option, and opens into the same window.
        QCOMPARE(saved.mux.file_title, QString("text"));
        // The typed template is saved exactly as it was entered.
        QCOMPARE(saved.mux.file_title_text, QString("{name} #{n}"));
        QCOMPARE(saved.mux.extra_mkvmerge_options, QString("--no-date"));
        QVERIFY(saved.mux.name_own_audios.has_value());
        QCOMPARE(saved.chapters_delay, 1.5);
        QVERIFY(saved.subtitles.value(0).commentary && saved.subtitles.value(0).hearing_impaired);
        // The saved batch is written to disk so that both the second window and the command line
        // read it.
        write_batch_file(top + "/batch.json", saved);
        {
            // Resetting first means everything the second window shows comes from the file.
            reset_global_setting();
            MainWindow window;
            const BatchDescription read = read_batch_file(top + "/batch.json");
            QCOMPARE(read, saved);
            // An empty list means every value of the batch found its place in the window.
            QCOMPARE(put_batch_into_window(*window.tabs, read), QStringList{});
            QCOMPARE(window.tabs->mux_setting_tab->file_title_comboBox->currentText(), QString("Custom Text"));
            QCOMPARE(window.tabs->mux_setting_tab->extra_options_lineEdit->text(), QString("--no-date"));
            QCOMPARE(window.tabs->chapter_tab->delay_spinBox->value(), 1.5);
            QVERIFY(window.tabs->subtitle_tab->current_tab->more_flag_checkBoxes.at(2)->isChecked());
            // Saving from the refilled window must give the same batch, which closes the round
            // trip.
            QCOMPARE(batch_from_window(*window.tabs), saved);
        }

        // The command line on that file gives the tool the very same options files.
        QDir(top + "/out").removeRecursively();
        // The command line runs in top, with batch.json as a relative path and a second copying
        // tool whose copies go to cli-copies.
        const Finished run = CommandLine(top, write_copying_tool(top + "/cli-tool", top + "/cli-copies")).run({"batch.json"});
        QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
        // The job files of both runs must match byte for byte, and "--chapter-sync" in them shows
        // the delay reached mkvmerge.
        for (const QString name : {"1.json", "2.json"}) {
            const QByteArray from_window = read_bytes(top + "/window-copies/" + name);
            QVERIFY(from_window.contains("\"--chapter-sync\""));
            QCOMPARE(read_bytes(top + "/cli-copies/" + name), from_window);
        }
        // Ep2.mkv exists again because the command line run produced it, the out folder having
        // been removed before.
        QCOMPARE(title_of(top + "/out/Ep2.mkv"), QString("Ep2 #2"));

        // Options mkvmerge refuses stop the command line before any job, naming the key.
        QJsonObject bad = QJsonDocument::fromJson(read_bytes(top + "/batch.json")).object();
        // Only the extra options are changed, to a value mkvmerge itself refuses.
        QJsonObject bad_mux = bad.value("mux").toObject();
        bad_mux.insert("extra_mkvmerge_options", "--default-duration 0:abc");
        bad.insert("mux", bad_mux);
        write_bytes(top + "/bad.json", QJsonDocument(bad).toJson());
        // The real mkvmerge is used here so that its own refusal is what stops the run.
        const Finished refused = CommandLine(top, real_mkvmerge).run({"bad.json"});
        // Exit status 2, with the message naming the key and quoting mkvmerge's objection.
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.err.contains("mux.extra_mkvmerge_options: mkvmerge refuses them: 'abc'"), qPrintable(refused.err));
    }

    // The detail dialog edits the three flags of one file, and "Reset To Default" brings the tab's back.
    void detail_dialog_flags()
    {
        TrackInfoValues values;
        values.name = QStringList{"a.srt", "b.srt"};
        values.delay = {0.0, 0.0};
        values.language = QStringList{"English", "English"};
        values.track_name = QStringList{"", ""};
        values.set_default = {false, false};
        values.set_forced = {false, false};
        values.set_original = {false, false};
        // Only the first file starts as commentary.
        values.set_commentary = {true, false};
        values.set_hearing_impaired = {false, false};
        TrackInfoValues tab_values = values;
        // The tab's values differ from the files' own only in commentary, with {false, true}.
        tab_values.set_commentary = {false, true};
        SubtitleInfoDialog dialog(values, tab_values);
        QCOMPARE(dialog.more_flag_checkBoxes.size(), 3);
        // Index 1 is Commentary, shown for the first file.
        QVERIFY(dialog.more_flag_checkBoxes.at(1)->isChecked());
        dialog.files_comboBox->setCurrentIndex(1);
        // After switching to the second file, the boxes show its flags.
        QVERIFY(!dialog.more_flag_checkBoxes.at(1)->isChecked());
        dialog.more_flag_checkBoxes.at(0)->click();
        // Original and hearing impaired are ticked for the second file only.
        dialog.more_flag_checkBoxes.at(2)->click();
        QCOMPARE(dialog.current.set_original, (QList<bool>{false, true}));
        QCOMPARE(dialog.current.set_hearing_impaired, (QList<bool>{false, true}));
        // The first file's flags are untouched by the clicks.
        QCOMPARE(dialog.current.set_commentary, (QList<bool>{true, false}));
        // The reset applies only to the shown file, so file 1 takes the tab's values: original
        // false and commentary true. File 0 keeps its own commentary, giving {true, true}.
        dialog.reset_button->click();
        QCOMPARE(dialog.current.set_original, (QList<bool>{false, false}));
        QCOMPARE(dialog.current.set_commentary, (QList<bool>{true, true}));
        // The box now shows the second file's commentary after the reset.
        QVERIFY(dialog.more_flag_checkBoxes.at(1)->isChecked());
        // While a tool runs nothing can be edited.
        SubtitleInfoDialog busy(values, tab_values, false, false, true);
        for (QCheckBox *box : busy.more_flag_checkBoxes)
            QVERIFY(!box->isEnabled());
    }
};

// QTEST_MAIN makes the application object and runs the private slots. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMoreMuxOptions)
#include "test_more_mux_options.moc"
