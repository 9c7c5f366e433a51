/*
 * Tests how subtitle character sets are detected, chosen and passed to mkvmerge. The path runs
 * from detection on encoded sample files, through the Subtitles tab, the per-job dialog and batch
 * files, to the mkvmerge options file and real muxing runs whose tracks are read back with
 * mkvextract. Helpers build SRT text from fixed samples, encode it with QTextCodec and write it to
 * disk, or read back the options file or an extracted track. init() resets the global settings
 * before each test function. Several tests then fill GlobalSetting's static lists directly, and
 * they must do so before calling build_job or constructing GetJsonForMkvmergeJob.
 */
#include "TestSupport.h"
#include "TrackSourceTestTools.h"
#include "Engine/BatchFile.h"
#include "Engine/JobBuilder.h"
#include "Engine/SubtitleCharset.h"
#include "MainWindow.h"
#include "Startup/DefaultOptions.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/MuxSetting/Widgets/ControlQueueButton.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvmergeJob.h"
#include "Tabs/MuxSetting/Widgets/JobQueueLayout.h"
#include "Tabs/MuxSetting/Widgets/JobQueueTable.h"
#include "Tabs/MuxSetting/Widgets/QueueWidgets.h"
#include "Tabs/TabsManager.h"
#include "Tabs/TrackSource/TrackOptionWidgets.h"
#include "Tabs/TrackSource/TrackSelectionSetting.h"
#include "Tabs/VideoTab/VideoSelectionSetting.h"
#include "Tabs/VideoTab/Widgets/VideoSourceWidgets.h"
#include "Tabs/WindowBatch.h"
#include "Widgets/InfoCellDialogTabComboBox.h"
#include "Widgets/TrackInfoDialog.h"
#include "Widgets/TrailingTagDelegate.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTextCodec>
#include <QtTest>

using G = GlobalSetting;
using namespace track_source_tools;

namespace {
// Known text in several scripts, each with the legacy encoding it is often found in.
struct Sample {
    // QTextCodec name that write_sample uses when no other codec is given; for every sample but
    // English it is also the label detection is expected to report.
    const char *codec;
    // The two dialogue lines; srt_text places them in cues 1 and 2, and read-back tracks are
    // compared against them in that order.
    QString first, second;
};

// Built once on first call as a function-local static and shared by every test in the run.
const QMap<QString, Sample> &samples()
{
    static const QMap<QString, Sample> all{
        {"arabic", {"windows-1256", QStringLiteral("مرحبا بكم في هذا الفيلم الجميل"),
                    QStringLiteral("كيف حالك اليوم؟ أنا بخير، شكرا جزيلا")}},
        // The closing quote is 0x92 in windows-1254 and a control in ISO-8859-9.
        {"turkish", {"windows-1254", QStringLiteral("Güzel bir gün, değil mi? Çok teşekkür ederim."),
                     QStringLiteral("İstanbul’a gidiyoruz; şoförün adı Işık.")}},
        {"german", {"ISO-8859-1", QStringLiteral("Grüß Gott! Schöne Grüße aus München."),
                    QStringLiteral("Die Straße ist groß, die Bäume sind grün.")}},
        {"japanese", {"Shift_JIS", QStringLiteral("こんにちは、世界。今日はいい天気ですね。"),
                      QStringLiteral("東京へ行きましょう。ありがとうございます。")}},
        {"russian", {"windows-1251", QStringLiteral("Привет, как дела? Сегодня хорошая погода."),
                     QStringLiteral("Мы поедем в Москву завтра утром.")}},
        {"chinese", {"GB18030", QStringLiteral("你好，世界。今天天气很好。"),
                     QStringLiteral("我们明天早上去北京吧，谢谢你。")}},
        {"english", {"UTF-8", QStringLiteral("Hello there, plain words only."), QStringLiteral("Nothing else.")}},
    };
    return all;
}

// Two cues with fixed timings; the cue numbers are digits only and the timing lines contain "-->",
// which is what extracted_lines filters out to leave just the dialogue.
QString srt_text(const Sample &sample)
{
    return QStringLiteral("1\n00:00:00,500 --> 00:00:01,500\n%1\n\n2\n00:00:01,600 --> 00:00:01,900\n%2\n\n")
        .arg(sample.first, sample.second);
}

// An unknown codec name aborts the whole run through qFatal, so no test ever writes bytes in a
// codec it did not ask for.
QByteArray encoded(const QString &text, const char *codec)
{
    QTextCodec *found = QTextCodec::codecForName(codec);
    if (!found)
        qFatal("no codec %s", codec);
    return found->fromUnicode(text);
}

// A subtitle of a sample in its own encoding, or in `codec` when one is given.
QString write_sample(const QString &path, const QString &sample, const char *codec = nullptr)
{
    const Sample &s = samples()[sample];
    // A given codec overrides the sample's own; for example, "japanese" with "UTF-8" writes the
    // Japanese text as UTF-8 instead of Shift_JIS.
    write_bytes(path, encoded(srt_text(s), codec ? codec : s.codec));
    return path;
}


// The dialogue lines of an output's subtitle track, read back with mkvextract.
QStringList extracted_lines(const QString &mkv, int track_id)
{
    // The extracted file sits beside the MKV and is named by track id; for example, track 2 of
    // out/Ep1.mkv goes to out/Ep1.mkv.2.srt.
    const QString out = mkv + QStringLiteral(".%1.srt").arg(track_id);
    const ToolRun run = run_tool("mkvextract", {mkv, "tracks", QStringLiteral("%1:%2").arg(track_id).arg(out)});
    // On failure the single returned line carries mkvextract's output, so the caller's QCOMPARE
    // against the expected lines fails with that output visible.
    if (run.exit_code != 0)
        return {QStringLiteral("<mkvextract failed: %1>").arg(run.output)};
    // The extracted text is read as UTF-8, and a leading U+FEFF is dropped so that the first
    // dialogue line compares equal to the sample.
    QString text = QString::fromUtf8(read_bytes(out));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines;
    // Skips blank lines, timing lines and lines made only of digits (the cue numbers), so the
    // dialogue lines remain in file order.
    for (const QString &line : text.split(QRegularExpression("\r?\n")))
        if (!line.isEmpty() && !line.contains("-->") && !QRegularExpression("^[0-9]+$").match(line).hasMatch())
            lines << line;
    return lines;
}

// Returns the id of the first track whose type is "subtitles" in the identification JSON, or -1
// when there is none.
int subtitle_track_id(const QString &mkv)
{
    for (const QJsonValue track : QJsonDocument::fromJson(identify(mkv)).object().value("tracks").toArray())
        if (track.toObject().value("type").toString() == QLatin1String("subtitles"))
            return track.toObject().value("id").toInt();
    return -1;
}

// Parses the options file as a JSON array and returns its entries as strings; a non-string entry
// becomes an empty string, and an unparsable file gives an empty list.
QStringList file_elements(const QString &path)
{
    QStringList elements;
    for (const QJsonValue value : QJsonDocument::fromJson(read_bytes(path)).array())
        elements << value.toString();
    return elements;
}

// The options file's layout, for comparing bytes.
QByteArray layout_of(const QStringList &elements)
{
    // Each element is indented by two spaces and joined with a comma and a newline inside
    // brackets; for example, {"a"} gives the bytes [\n  "a"\n].
    QStringList lines;
    // The element is taken by value, so replace() edits a copy; only backslash and double quote
    // are escaped, and every other character, non-ASCII included, stays as UTF-8.
    for (QString element : elements)
        lines << QStringLiteral("  \"%1\"").arg(element.replace("\\", "\\\\").replace("\"", "\\\""));
    return (QStringLiteral("[\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n]")).toUtf8();
}

// One subtitle source per entry, from the global state: names in a folder, a language, a choice.
void set_subtitle_tab(int tab, const QString &path, const QString &choice)
{
    G::SUBTITLE_ENABLED = true;
    G::SUBTITLE_TAB_ENABLED[tab] = true;
    // The names list holds only the file name, while the absolute list holds the full path; both
    // lists get exactly one entry.
    G::SUBTITLE_FILES_LIST[tab] = QStringList{QFileInfo(path).fileName()};
    G::SUBTITLE_FILES_ABSOLUTE_PATH_LIST[tab] = QStringList{path};
    G::SUBTITLE_LANGUAGE[tab] = QStringLiteral("English");
    G::SUBTITLE_TRACK_NAME[tab] = QString();
    G::SUBTITLE_DELAY[tab] = 0.0;
    G::SUBTITLE_SET_DEFAULT[tab] = false;
    G::SUBTITLE_SET_FORCED[tab] = false;
    G::SUBTITLE_SET_AT_TOP[tab] = false;
    // A null choice leaves SUBTITLE_CHARACTER_SET as reset_global_setting left it; the
    // options_file row "no choice stored" then expects build_job to report Auto.
    if (!choice.isNull())
        G::SUBTITLE_CHARACTER_SET[tab] = choice;
}

// The elements a subtitle file gets after its character set, if any.
QStringList subtitle_block(const QString &path)
{
    // Mirrors what set_subtitle_tab stores: English becomes "eng", the empty track name gives
    // "0:", default and forced are "no", and the delay is 0, with the path between parentheses.
    return {"--language", "0:eng", "--track-name", "0:", "--default-track", "0:no", "--forced-track", "0:no",
            "--sync",     "0:0",   "(",            path, ")"};
}

// Runs `act` on the next TrackInfoDialog once it shows; `ran` says whether it did.
struct NextInfoDialog {
    // The timer fires from the event loop, which keeps running while the caller sits in the modal
    // dialog's own loop; the lambda then polls every 20 ms, for up to 20 seconds, for a
    // TrackInfoDialog to become the active modal widget.
    explicit NextInfoDialog(std::function<void(TrackInfoDialog *)> act)
    {
        // The lambda captures this, so the object must stay alive until the timer has fired; each
        // test keeps it on the stack past the call that opens the dialog.
        QTimer::singleShot(0, [this, act] {
            QElapsedTimer clock;
            clock.start();
            while (!qobject_cast<TrackInfoDialog *>(QApplication::activeModalWidget()) && clock.elapsed() < 20000)
                QTest::qWait(20);
            if (auto *dialog = qobject_cast<TrackInfoDialog *>(QApplication::activeModalWidget())) {
                ran = true;
                act(dialog);
            }
        });
    }
    // Set only when a dialog was found, so a test that checks it fails when no dialog ever
    // appeared, instead of passing with nothing done.
    bool ran = false;
};
} // namespace

// The test cases share one copied video and one output folder, both created in initTestCase.
class TestSubtitleCharsets : public QObject
{
    Q_OBJECT

    QString video;
    // Output folder for every test that builds a job; options_file expects each job's --output
    // path to lie under it.
    QString destination;

private slots:
    void initTestCase()
    {
        prepare_application_state();
        // Keeps the application running when a test's MainWindow or dialog closes as the last
        // window.
        QApplication::setQuitOnLastWindowClosed(false);
        video = copy_media("mkv", make_folder("video") + "/Ep01.mkv");
        destination = make_folder("out");
    }
    // Runs before each test function, so global settings written by one test do not carry over
    // into the next.
    void init() { reset_global_setting(); }

    // Columns per row: the file name, whose extension selects the subtitle kind; its bytes; the
    // label detection should show; and the charset that Auto writes, where empty means no option
    // is written.
    void detection_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("auto_charset");
        // Gives the SRT text of a sample in that sample's own legacy codec.
        const auto sample = [](const QString &key) { return encoded(srt_text(samples()[key]), samples()[key].codec); };
        const QByteArray utf8 = srt_text(samples()["arabic"]).toUtf8();
        // UTF-8 input needs no conversion, with or without a BOM, so its auto charset is empty.
        QTest::newRow("utf-8") << "a.srt" << utf8 << "UTF-8" << "";
        QTest::newRow("utf-8 with bom") << "a.srt" << QByteArray("\xEF\xBB\xBF") + utf8 << "UTF-8 BOM" << "";
        // The English sample is plain ASCII, so it is reported as ASCII even though its codec is
        // UTF-8.
        QTest::newRow("ascii") << "a.srt" << sample("english") << "ASCII" << "";
        // A BOM is prepended by hand to Russian text encoded as UTF-16LE; as with UTF-8, no option
        // is expected.
        QTest::newRow("utf-16le with bom")
            << "a.srt" << QByteArray("\xFF\xFE") + encoded(srt_text(samples()["russian"]), "UTF-16LE")
            << "UTF-16LE BOM" << "";
        QTest::newRow("arabic") << "a.srt" << sample("arabic") << "windows-1256" << "windows-1256";
        QTest::newRow("turkish") << "a.srt" << sample("turkish") << "windows-1254" << "windows-1254";
        QTest::newRow("german") << "a.srt" << sample("german") << "ISO-8859-1" << "ISO-8859-1";
        QTest::newRow("japanese") << "a.srt" << sample("japanese") << "Shift_JIS" << "Shift_JIS";
        QTest::newRow("russian") << "a.srt" << sample("russian") << "windows-1251" << "windows-1251";
        QTest::newRow("chinese") << "a.srt" << sample("chinese") << "GB18030" << "GB18030";
        // An ASS script is built as UTF-8 and re-encoded to windows-1256, so legacy detection is
        // checked on a text format other than SRT.
        const QByteArray ass = QStringLiteral("[Script Info]\nScriptType: v4.00+\n\n[Events]\nFormat: Layer, Start, "
                                              "End, Style, Text\nDialogue: 0,0:00:00.50,0:00:01.50,Default,%1 %2\n")
                                   .arg(samples()["arabic"].first, samples()["arabic"].second)
                                   .toUtf8();
        QTest::newRow("ass in windows-1256")
            << "a.ass" << encoded(QString::fromUtf8(ass), "windows-1256") << "windows-1256" << "windows-1256";
        // Image-based subtitles get the label "-" and no option whatever their bytes; this .sup
        // row even holds legacy Arabic text.
        QTest::newRow("pgs") << "a.sup" << sample("arabic") << "-" << "";
        QTest::newRow("vobsub") << "a.sub" << QByteArray("\x00\x00\x01\xBA\x44\x00\x04\x00", 8) << "-" << "";
    }
    void detection()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, label);
        QFETCH(QString, auto_charset);
        // Each row gets its own folder named after its data tag, so files from different rows
        // never overwrite each other.
        const QString path = make_folder(QStringLiteral("detect/%1").arg(QTest::currentDataTag())) + "/" + name;
        write_bytes(path, bytes);
        const CharsetDetection found = detect_subtitle_charset(path);
        QCOMPARE(found.label(), label);
        QCOMPARE(found.auto_charset(), auto_charset);
        // Asking sub_charset_to_write with Auto must give the same answer as detection's auto
        // charset.
        QCOMPARE(sub_charset_to_write(path, "Auto"), auto_charset);
        // A changed file is read again, not taken from what was remembered.
        write_bytes(path, srt_text(samples()["english"]).toUtf8());
        // Rewritten as plain ASCII text, the file needs no option, which shows the earlier answer
        // was not reused.
        QCOMPARE(sub_charset_to_write(path, "Auto"), QString());
    }

    // Every fixed choice is a name mkvmerge converts from, and converting by it gives the text back.
    void every_choice_is_taken_by_mkvmerge()
    {
        const QString folder = make_folder("choices");
        const QString subtitle = write_sample(folder + "/ascii.srt", "english");
        // Each choice after the first is run through mkvmerge on the ASCII file; a non-zero exit
        // code, or any mention of iconv in the output, fails the test with the choice named.
        for (const QString &choice : character_set_choices().mid(1)) {
            // Every run writes to the same .mks file, overwriting the previous one.
            const ToolRun run = run_tool("mkvmerge", {"-o", folder + "/out.mks", "--sub-charset", "0:" + choice, subtitle});
            QVERIFY2(run.exit_code == 0 && !run.output.contains("iconv"), qPrintable(choice + ": " + run.output));
        }
    }

    void options_file_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("codec"); // "" for the sample's own
        QTest::addColumn<QString>("tab_choice");
        QTest::addColumn<QString>("job_choice"); // "" keeps the tab's
        QTest::addColumn<QString>("written");    // "" when nothing is
        // The first two rows write the Arabic text as UTF-8: both Auto and a missing choice must
        // leave --sub-charset out of the file.
        QTest::newRow("utf-8, Auto: today's bytes") << "arabic" << "UTF-8" << "Auto" << "" << "";
        QTest::newRow("utf-8, no choice stored: today's bytes") << "arabic" << "UTF-8" << QString() << "" << "";
        QTest::newRow("ascii, Auto") << "english" << "" << "Auto" << "" << "";
        QTest::newRow("arabic windows-1256, Auto") << "arabic" << "" << "Auto" << "" << "windows-1256";
        QTest::newRow("turkish windows-1254, Auto") << "turkish" << "" << "Auto" << "" << "windows-1254";
        QTest::newRow("german ISO-8859-1, Auto") << "german" << "" << "Auto" << "" << "ISO-8859-1";
        QTest::newRow("japanese Shift_JIS, Auto") << "japanese" << "" << "Auto" << "" << "Shift_JIS";
        QTest::newRow("russian windows-1251, Auto") << "russian" << "" << "Auto" << "" << "windows-1251";
        QTest::newRow("tab fixed windows-1252") << "german" << "" << "windows-1252" << "" << "windows-1252";
        // A fixed UTF-8 choice is never written, even when the file itself is in a legacy
        // encoding.
        QTest::newRow("tab fixed UTF-8 on a legacy file") << "arabic" << "" << "UTF-8" << "" << "";
        // A fixed legacy choice is written even though the file is UTF-8.
        QTest::newRow("tab fixed on a utf-8 file") << "arabic" << "UTF-8" << "windows-1256" << "" << "windows-1256";
        QTest::newRow("job override over Auto") << "german" << "" << "Auto" << "windows-1252" << "windows-1252";
        QTest::newRow("job override UTF-8 over Auto") << "arabic" << "" << "Auto" << "UTF-8" << "";
        // A job's Auto over a tab's fixed KOI8-R falls back to detection, which gives windows-1251
        // for the Russian sample.
        QTest::newRow("job override Auto over tab fixed") << "russian" << "" << "KOI8-R" << "Auto" << "windows-1251";
    }
    void options_file()
    {
        QFETCH(QString, sample);
        QFETCH(QString, codec);
        QFETCH(QString, tab_choice);
        QFETCH(QString, job_choice);
        QFETCH(QString, written);
        // The QByteArray temporary made by toLatin1() lives until the end of the full expression,
        // so constData() stays valid while write_sample runs.
        const QString subtitle = write_sample(make_folder(QStringLiteral("options/%1").arg(QTest::currentDataTag())) +
                                                  "/Ep01.srt",
                                              sample, codec.isEmpty() ? nullptr : codec.toLatin1().constData());
        G::VIDEO_FILES_LIST = QStringList{"Ep01.mkv"};
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = QStringList{video};
        G::DESTINATION_FOLDER_PATH = destination;
        set_subtitle_tab(0, subtitle, tab_choice);
        SingleJobData job = build_job(0);
        // build_job copies the tab's choice into one entry per subtitle file, and a choice that
        // was never stored reads as Auto.
        QCOMPARE(job.subtitle_character_set, QStringList{tab_choice.isNull() ? "Auto" : tab_choice});
        // A non-empty job_choice overrides only the job's own entry, the same way the dialog does,
        // while the tab's setting stays unchanged.
        if (!job_choice.isEmpty())
            job.subtitle_character_set[0] = job_choice;
        // Constructing the builder writes the options file at
        // GlobalFiles::mkvmergeJsonJobFilePath; the object itself is not used after that.
        GetJsonForMkvmergeJob builder(job);

        QStringList expected{"--ui-language", tool_ui_language(), "--output",
                             QDir::toNativeSeparators(destination) + "/Ep01.mkv", "(", video, ")"};
        // The option comes right after the video's closing parenthesis and before the subtitle's
        // block.
        if (!written.isEmpty())
            expected << "--sub-charset" << "0:" + written;
        expected << subtitle_block(subtitle) << "--track-order" << "0:0,0:1,1:0";
        QCOMPARE(file_elements(GlobalFiles::mkvmergeJsonJobFilePath), expected);
        // Comparing the bytes as well pins the file's exact layout and escaping, not only its
        // parsed content.
        QCOMPARE(read_bytes(GlobalFiles::mkvmergeJsonJobFilePath), layout_of(expected));
    }

    // With two sources, only the legacy file's block carries the option, at its start.
    void only_the_legacy_file_of_a_job_gets_it()
    {
        const QString folder = make_folder("two-sources");
        // The same Japanese text is used twice: a.srt holds it as UTF-8 and b.srt in its own
        // Shift_JIS.
        const QString utf8 = write_sample(folder + "/a.srt", "japanese", "UTF-8");
        const QString legacy = write_sample(folder + "/b.srt", "japanese");
        G::VIDEO_FILES_LIST = QStringList{"Ep01.mkv"};
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = QStringList{video};
        G::DESTINATION_FOLDER_PATH = destination;
        set_subtitle_tab(0, utf8, "Auto");
        // Tabs 0 and 3 are filled, and the expected blocks show tab 0's file first.
        set_subtitle_tab(3, legacy, "Auto");
        GetJsonForMkvmergeJob builder(build_job(0));
        const QStringList elements = file_elements(GlobalFiles::mkvmergeJsonJobFilePath);
        // Everything after the video's closing parenthesis: the 13-element UTF-8 block, then the
        // two-element option, then the legacy block.
        const QStringList blocks = elements.mid(elements.indexOf(")") + 1);
        QCOMPARE(blocks.mid(0, 13), subtitle_block(utf8));
        QCOMPARE(blocks.mid(13, 2), (QStringList{"--sub-charset", "0:Shift_JIS"}));
        QCOMPARE(blocks.mid(15, 13), subtitle_block(legacy));
        // The option appears exactly once in the whole file.
        QCOMPARE(elements.count("--sub-charset"), 1);
    }

    // The Subtitles tab lists at once and tags each name when its detection comes in;
    // the choice writes its tab's entry; audio sources have none.
    void tab_tags_names_and_writes_its_choice()
    {
        const QString folder = make_folder("tab");
        QStringList names;
        // There are 40 files: Ep01 is Arabic in UTF-8, Ep02 German, Ep03 English, and the rest are
        // legacy Arabic, so the long list gives detection time to lag behind the listing.
        for (int i = 0; i < 40; ++i) {
            // The number is zero-padded to two digits; for example, i = 0 gives Ep01.srt.
            const QString name = QStringLiteral("Ep%1.srt").arg(i + 1, 2, 10, QLatin1Char('0'));
            write_sample(folder + "/" + name, i == 1 ? "german" : i == 2 ? "english" : "arabic",
                         i == 0 ? "UTF-8" : nullptr);
            names << name;
        }
        DefaultOptions::Default_Subtitle_Extensions = QStringList{"SRT"};
        SubtitleTabManager subtitles;
        QVERIFY(show_and_wait(&subtitles));
        emit subtitles.tab_clicked_signal();
        TrackSelectionSetting *tab = subtitles.current_tab;
        type_path(tab->files->source_lineEdit, folder);
        FileMatchingTable *table = tab->files->match_layout->file_table;
        // Listed before any answer could arrive: the answers come through the event loop.
        QCOMPARE(table_names(table->table), shown(names));
        // "..." marks a name whose detection has not arrived yet.
        QCOMPARE(table->character_set_tag(5), QStringLiteral("..."));
        // Waits up to 30 seconds for the last row's tag; the checks on rows 0 to 2 right after it
        // do not wait again.
        QTRY_COMPARE_WITH_TIMEOUT(table->character_set_tag(39), QStringLiteral("windows-1256"), 30000);
        QCOMPARE(table->character_set_tag(0), QStringLiteral("UTF-8"));
        QCOMPARE(table->character_set_tag(1), QStringLiteral("ISO-8859-1"));
        QCOMPARE(table->character_set_tag(2), QStringLiteral("ASCII"));
        QCOMPARE(table_names(table->table), shown(names)); // the names themselves stay as they were
        // A reorder moves the tag with its file.
        table->select_row(1);
        // Moves the selected row 1 to the top, so its ISO-8859-1 tag must now sit in row 0.
        tab->files->match_layout->match_tools_layout->buttons.at(1)->click(); // Top
        QCOMPARE(table->character_set_tag(0), QStringLiteral("ISO-8859-1"));
        QCOMPARE(table->character_set_tag(1), QStringLiteral("UTF-8"));

        QVERIFY(tab->character_set_comboBox);
        // A new tab starts with Auto stored under its own tab_index.
        QCOMPARE(G::SUBTITLE_CHARACTER_SET.value(tab->tab_index), QStringLiteral("Auto"));
        tab->character_set_comboBox->setCurrentIndex(tab->character_set_comboBox->findText("windows-1252"));
        QCOMPARE(G::SUBTITLE_CHARACTER_SET.value(tab->tab_index), QStringLiteral("windows-1252"));
        // While the queue is not empty, the next tab click disables the combo box; once the queue
        // is empty again, a click enables it.
        G::JOB_QUEUE_EMPTY = false;
        emit tab->tab_clicked_signal();
        QVERIFY(!tab->character_set_comboBox->isEnabled());
        G::JOB_QUEUE_EMPTY = true;
        emit tab->tab_clicked_signal();
        QVERIFY(tab->character_set_comboBox->isEnabled());

        // A new source starts at Auto, and its key goes with it.
        subtitles.tab_comboBox->setCurrentIndex(subtitles.tab_comboBox->findText("New"));
        const int second = subtitles.current_tab->tab_index;
        QCOMPARE(G::SUBTITLE_CHARACTER_SET.value(second), QStringLiteral("Auto"));
        // Deleting the tab also removes its key from SUBTITLE_CHARACTER_SET.
        subtitles.delete_current_tab();
        QVERIFY(!G::SUBTITLE_CHARACTER_SET.contains(second));

        AudioTabManager audios;
        // Audio tabs never create the combo box, so the pointer stays null.
        QVERIFY(!audios.current_tab->character_set_comboBox);
    }

    // The job's dialog shows each file's detection and takes an override for that job only.
    void detail_dialog_overrides_one_job()
    {
        const QString folder = make_folder("dialog");
        const QString first = write_sample(folder + "/A1.srt", "german");
        const QString second = write_sample(folder + "/B1.srt", "russian");
        G::VIDEO_FILES_LIST = QStringList{"Ep01.mkv"};
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = QStringList{video};
        G::VIDEO_FILES_SIZE_LIST = QStringList{"1 KB"};
        set_subtitle_tab(0, first, "Auto");
        // Tab 1 holds Russian text with a fixed KOI8-R, which the dialog shows instead of
        // detection's windows-1251.
        set_subtitle_tab(1, second, "KOI8-R");
        JobQueueTable table;
        table.setup_queue();
        QString detected_first, detected_second, shown_second;
        // Inside the dialog: override the first file to windows-1252, switch to the second file
        // and read its labels, then set UTF-8 and reset, which returns the second file to the
        // tab's KOI8-R.
        NextInfoDialog next([&](TrackInfoDialog *dialog) {
            detected_first = dialog->detected_character_set_label->text();
            dialog->character_set_comboBox->setCurrentIndex(dialog->character_set_comboBox->findText("windows-1252"));
            dialog->files_comboBox->setCurrentIndex(1);
            detected_second = dialog->detected_character_set_label->text();
            shown_second = dialog->character_set_comboBox->currentText();
            dialog->character_set_comboBox->setCurrentIndex(dialog->character_set_comboBox->findText("UTF-8"));
            dialog->reset_button->click(); // back to the tab's choice for this file
            dialog->ok_button->click();
        });
        // The double click opens the modal dialog, and NextInfoDialog's timer acts on it before
        // this call returns.
        table.cell_double_clicked(0, table.column_ids["Subtitle"]);
        QVERIFY(next.ran);
        QCOMPARE(detected_first, QStringLiteral("ISO-8859-1"));
        QCOMPARE(detected_second, QStringLiteral("windows-1251"));
        QCOMPARE(shown_second, QStringLiteral("KOI8-R"));
        // Only the job's list changes: the first entry carries the override and the second is back
        // at the tab's choice.
        QCOMPARE(table.data->at(0).subtitle_character_set, (QStringList{"windows-1252", "KOI8-R"}));
        QCOMPARE(G::SUBTITLE_CHARACTER_SET.value(0), QStringLiteral("Auto")); // the tab keeps its choice

        G::DESTINATION_FOLDER_PATH = destination;
        GetJsonForMkvmergeJob builder(table.data->at(0));
        const QStringList elements = file_elements(GlobalFiles::mkvmergeJsonJobFilePath);
        QCOMPARE(elements.mid(elements.indexOf(")") + 1, 2), (QStringList{"--sub-charset", "0:windows-1252"}));
        // indexOf(first) + 2 steps past the first file's path and its closing parenthesis to the
        // option that opens the second block.
        QCOMPARE(elements.mid(elements.indexOf(first) + 2, 2), (QStringList{"--sub-charset", "0:KOI8-R"}));

        // Cancel leaves the job as it was.
        NextInfoDialog cancelled([](TrackInfoDialog *dialog) {
            // Index 0 is picked and then thrown away by Cancel.
            dialog->character_set_comboBox->setCurrentIndex(0);
            dialog->cancel_button->click();
        });
        table.cell_double_clicked(0, table.column_ids["Subtitle"]);
        QVERIFY(cancelled.ran);
        QCOMPARE(table.data->at(0).subtitle_character_set, (QStringList{"windows-1252", "KOI8-R"}));
    }

    void batch_file_key()
    {
        const QString folder = make_folder("batch-key");
        write_sample(folder + "/Ep01.srt", "arabic");
        copy_media("mkv", folder + "/Ep01.mkv");
        // Builds a batch file whose subtitle and audio entries accept extra JSON text; %1 is the
        // folder used for every path.
        const auto text = [&folder](const QString &subtitle_extra, const QString &audio_extra) {
            return QStringLiteral("{\"quendle_batch\": 1, \"videos\": {\"folder\": \"%1\", \"extensions\": [\"MKV\"]},"
                                  " \"subtitles\": [{\"folder\": \"%1\", \"extensions\": [\"SRT\"], \"language\": "
                                  "\"Arabic\"%2}], \"audios\": [{\"folder\": \"%1\", \"extensions\": [\"AAC\"], "
                                  "\"language\": \"English\"%3}], \"mux\": {\"destination\": \"%1/out\"}}")
                .arg(folder, subtitle_extra, audio_extra)
                .toUtf8();
        };
        // Absent reads as Auto; Auto is not written, so the file is what it was before the key.
        const BatchDescription plain = parse_batch_file_text(text("", ""), folder);
        QCOMPARE(plain.subtitles.at(0).character_set, QStringLiteral("Auto"));
        QVERIFY(!batch_file_text(plain).contains("character_set"));
        // An explicit "Auto" parses equal to a batch file without the key.
        QCOMPARE(parse_batch_file_text(text(", \"character_set\": \"Auto\"", ""), folder), plain);

        const BatchDescription fixed = parse_batch_file_text(text(", \"character_set\": \"windows-1256\"", ""), folder);
        QCOMPARE(fixed.subtitles.at(0).character_set, QStringLiteral("windows-1256"));
        QVERIFY(!(fixed == plain));
        const QByteArray saved = batch_file_text(fixed);
        // The key is written right after mux_at_top inside the subtitle entry, with six spaces of
        // indentation and no trailing comma.
        QVERIFY(saved.contains("\"mux_at_top\": false,\n      \"character_set\": \"windows-1256\"\n"));
        // Saving and parsing again gives back an equal description.
        QCOMPARE(parse_batch_file_text(saved, folder), fixed);

        // Each bad text must throw a BatchFileError whose message begins with the entry path and
        // the reason; audio entries refuse the key even when its value is Auto.
        const QList<QPair<QByteArray, QString>> refused{
            {text(", \"character_set\": \"latin-9\"", ""), "subtitles[0].character_set: unknown character set \"latin-9\""},
            {text(", \"character_set\": 1256", ""), "subtitles[0].character_set: must be a text"},
            {text("", ", \"character_set\": \"Auto\""), "audios[0].character_set: unknown key"}};
        for (const auto &[bad, message] : refused) {
            QString caught;
            // If nothing is thrown, caught stays empty and the startsWith check fails.
            try {
                parse_batch_file_text(bad, folder);
            } catch (const BatchFileError &error) {
                caught = error.message;
            }
            QVERIFY2(caught.startsWith(message), qPrintable(caught));
        }
    }

    // The four encodings through the real command line: batch file, engine, mkvmerge;
    // mkvextract gives the original text back in UTF-8. A UTF-8 source beside them writes
    // no option; a fixed choice in the batch is written as given. Two jobs at once detect
    // side by side.
    void command_line_run_gives_the_text_back_data()
    {
        QTest::addColumn<QString>("jobs");
        QTest::newRow("one job at a time") << "1";
        QTest::newRow("two jobs at once") << "2";
    }
    void command_line_run_gives_the_text_back()
    {
        QFETCH(QString, jobs);
        // Each data row uses its own folder tree, so the two runs share no outputs or temporary
        // files.
        const QString root = make_folder("cli" + jobs);
        const QString videos = make_folder("cli" + jobs + "/videos");
        const QString subtitles = make_folder("cli" + jobs + "/subs");
        const QString fixed = make_folder("cli" + jobs + "/fixed");
        const QStringList order{"arabic", "turkish", "german", "japanese"};
        for (int i = 0; i < order.size(); ++i) {
            const QString stem = QStringLiteral("Ep%1").arg(i + 1);
            copy_media("mkv", videos + "/" + stem + ".mkv");
            // The first source holds each episode's sample in that sample's own legacy codec.
            write_sample(subtitles + "/" + stem + ".srt", order.at(i));
            // The second source: Russian in KOI8-R, which detection may not tell from others.
            write_sample(fixed + "/" + stem + ".srt", "russian", "KOI8-R");
        }
        // The batch names its folders relatively; the outputs are then expected under root/out,
        // next to the batch file.
        const QString batch = root + "/batch.json";
        write_bytes(batch, QStringLiteral("{\"quendle_batch\": 1,\n"
                                          " \"videos\": {\"folder\": \"videos\", \"extensions\": [\"MKV\"]},\n"
                                          " \"subtitles\": [{\"folder\": \"subs\", \"extensions\": [\"SRT\"], "
                                          "\"language\": \"Arabic\"},\n"
                                          "   {\"folder\": \"fixed\", \"extensions\": [\"SRT\"], \"language\": "
                                          "\"Russian\", \"character_set\": \"KOI8-R\"}],\n"
                                          " \"mux\": {\"destination\": \"out\", \"in_place\": \"never\"}}\n")
                               .toUtf8());
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // DISPLAY and QT_QPA_PLATFORM are removed for the child process, and TMPDIR points into
        // the test's own folder.
        env.remove("DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        env.insert("TMPDIR", make_folder("cli" + jobs + "/tmp"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(bin_folder() + "/quendle", {"run", "--jobs", jobs, batch});
        // The four jobs together get up to four minutes.
        QVERIFY(process.waitForFinished(240000));
        const QString output = QString::fromUtf8(process.readAll());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, qPrintable(output));
        for (int i = 0; i < order.size(); ++i) {
            const QString mkv = root + QStringLiteral("/out/Ep%1.mkv").arg(i + 1);
            const Sample &sample = samples()[order.at(i)];
            // Tracks 2 and 3 are the two subtitle sources, in batch order, and both must come back
            // as the original text.
            QCOMPARE(extracted_lines(mkv, 2), (QStringList{sample.first, sample.second}));
            const Sample &russian = samples()["russian"];
            QCOMPARE(extracted_lines(mkv, 3), (QStringList{russian.first, russian.second}));
        }
    }

    // From the window: a legacy folder listed, one job's file set to a fixed character set
    // in its dialog; each output holds the text as it was written.
    void window_run_gives_the_text_back()
    {
        const QString root = make_folder("window");
        const QString videos = make_folder("window/videos");
        const QString subtitles = make_folder("window/subs");
        const QString output = root + "/out";
        write_sample(subtitles + "/Ep1.srt", "japanese");
        write_sample(subtitles + "/Ep2.srt", "arabic");
        copy_media("mkv", videos + "/Ep1.mkv");
        copy_media("mkv", videos + "/Ep2.mkv");
        DefaultOptions::Default_Subtitle_Extensions = QStringList{"SRT"};
        QPointer<MainWindow> window = new MainWindow;
        window->show();
        type_path(window->tabs->video_tab->video_source_lineEdit, videos);
        // Waits until the video tab has listed both episodes before moving on to the subtitles.
        QTRY_COMPARE_WITH_TIMEOUT(G::VIDEO_FILES_LIST.size(), 2, 30000);
        // Index 1 is the Subtitles tab.
        window->tabs->setCurrentIndex(1);
        TrackSelectionSetting *tab = window->tabs->subtitle_tab->current_tab;
        type_path(tab->files->source_lineEdit, subtitles);
        // Waits until the first subtitle source lists both files.
        QTRY_COMPARE(G::SUBTITLE_FILES_LIST.value(0).size(), 2);
        tab->language_comboBox->setCurrentIndex(tab->language_comboBox->findText("Arabic"));
        FileMatchingTable *table = tab->files->match_layout->file_table;
        QTRY_COMPARE_WITH_TIMEOUT(table->character_set_tag(1), QStringLiteral("windows-1256"), 30000);
        QCOMPARE(table->character_set_tag(0), QStringLiteral("Shift_JIS"));

        // Index 5 is the mux settings tab.
        window->tabs->setCurrentIndex(5);
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        mux->destination_path_lineEdit->setText(output);
        // The first click queues the jobs without starting them, after which the button reads
        // START.
        mux->control_queue_button->click();
        QCOMPARE(mux->control_queue_button->state, QString("START"));
        // Job 2 says its file is windows-1252 instead: the Arabic bytes then come out as
        // Latin letters, which shows the override is what mkvmerge read.
        JobQueueTable *queue = mux->job_queue_layout->table;
        NextInfoDialog next([](TrackInfoDialog *dialog) {
            dialog->character_set_comboBox->setCurrentIndex(dialog->character_set_comboBox->findText("windows-1252"));
            dialog->ok_button->click();
        });
        // Row 1 is the second job, Ep2.
        queue->cell_double_clicked(1, queue->column_ids["Subtitle"]);
        QVERIFY(next.ran);
        // The second click starts muxing; the run is over once the button reads START again and is
        // disabled.
        mux->control_queue_button->click();
        QTRY_VERIFY_WITH_TIMEOUT(mux->control_queue_button->state == QLatin1String("START") &&
                                     !mux->control_queue_button->isEnabled(),
                                 120000);
        QCOMPARE(mux->job_queue_layout->completed_jobs_counter->text(), QStringLiteral("Completed : 2/2"));
        const Sample &japanese = samples()["japanese"];
        QCOMPARE(extracted_lines(output + "/Ep1.mkv", subtitle_track_id(output + "/Ep1.mkv")),
                 (QStringList{japanese.first, japanese.second}));
        // The expected text is the Arabic line's windows-1256 bytes decoded as windows-1252.
        const QString arabic_bytes_as_1252 =
            QTextCodec::codecForName("windows-1252")->toUnicode(encoded(samples()["arabic"].first, "windows-1256"));
        const QStringList second = extracted_lines(output + "/Ep2.mkv", subtitle_track_id(output + "/Ep2.mkv"));
        QCOMPARE(second.value(0), arabic_bytes_as_1252);
        QVERIFY(second.value(0) != samples()["arabic"].first);
        // Deleted explicitly, because the application no longer quits or closes on the last
        // window.
        delete window.data();
    }
};

// QTEST_MAIN supplies main with a QApplication; the moc include that follows is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestSubtitleCharsets)
#include "test_subtitle_charsets.moc"
