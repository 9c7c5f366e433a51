/*
 * Drives the per-file track and chapter detail dialogs that open from job queue cells, and checks
 * what their edits do to the queued jobs. Each test fills GlobalSetting through set_videos and
 * set_tab, builds a JobQueueTable with setup_queue, and opens a dialog with a real double click or
 * with cell_double_clicked. A NextDialog made beforehand waits for that modal dialog, runs a
 * lambda that reads, edits and closes it, and the test then compares the captured values, the job
 * lists, the cell tool tips or the mkvmerge option elements. init and cleanup reset the global
 * settings, so no test sees another's tabs or flags. Some tests build a SubtitleInfoDialog
 * directly from two_subtitles and work on it without the queue.
 */
#include "TestSupport.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvmergeJob.h"
#include "Tabs/MuxSetting/Widgets/JobQueueTable.h"
#include "Widgets/ChapterInfoDialog.h"
#include "Widgets/InfoCellDialogTabComboBox.h"
#include "Widgets/StatusCell.h"
#include "Widgets/TrackInfoDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

using G = GlobalSetting;

namespace {
// Tool tip prefixes for the subtitle check boxes; the make-default rows append the "Disabled
// because" reason to them.
const QString subtitle_default_tip = "<nobr>set this subtitle to be the default subtitle track when play";
const QString subtitle_forced_tip = "<nobr>set this subtitle to be the forced subtitle track when play";

// Runs `act` on the next modal dialog of type D once it shows; `act` ends it.
// A dialog that never shows fails the test (`ran` stays false) instead of hanging it;
// the watch ends with the test function that made it.
template <typename D>
class NextDialog
{
public:
    // The 20 ms timer also fires inside the event loop a modal dialog runs, so poll sees the
    // dialog while the code that opened it is still waiting. This is why the watcher must exist
    // before the click that opens the dialog.
    explicit NextDialog(std::function<void(D *)> act, int timeout_ms = 20000) : act(std::move(act))
    {
        clock.start();
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this, timeout_ms] { poll(timeout_ms); });
        timer.start();
    }
    // Set before act runs, and read by the tests after the opening call has returned.
    bool ran = false;

private:
    // Runs in two phases. First it waits for a D to become the active modal widget and hands it to
    // act once. Then it waits until that dialog is hidden or deleted, and stops. Both phases fall
    // through to the timeout. With the default 20000 ms and a 20 ms interval, that is about 1000
    // polls before giving up.
    void poll(int timeout_ms)
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!ran) {
            // qobject_cast yields null for a null modal widget or a different class, so an
            // unrelated message box never triggers act.
            if (auto *dialog = qobject_cast<D *>(modal)) {
                ran = true;
                // A QPointer becomes null if the dialog is deleted after closing, so the `!shown`
                // test covers both a deleted and a hidden dialog.
                shown = dialog;
                act(dialog);
                // Returning here skips the timeout check for the tick that ran act.
                return;
            }
        } else if (!shown || !shown->isVisible()) {
            timer.stop();
            return;
        }
        // The clock runs from construction, not from when the dialog showed. The deadline covers
        // waiting for the dialog and waiting for it to close.
        if (clock.elapsed() > timeout_ms) {
            // Whatever is still open would hang the test: close it and let the checks fail.
            timer.stop();
            if (modal)
                modal->close();
        }
    }

    std::function<void(D *)> act;
    QPointer<D> shown;
    QTimer timer;
    QElapsedTimer clock;
};

// A real double click on a queue cell.
void double_click_cell(JobQueueTable &table, int row, int column)
{
    // The table is shown and exposed before visualRect is read, and scrollTo brings the cell into
    // the viewport. This way the cell's center is a real on-screen point for the mouse events.
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QModelIndex index = table.model()->index(row, column);
    table.scrollTo(index);
    const QRect cell = table.visualRect(index);
    // A user's double click: press and release, then the second press that Qt reports as the double click.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// One source tab of a kind, as the tab would have written it.
struct TabSetting {
    QStringList files;
    double delay = 0.0;
    QString language = QStringLiteral("English");
    QString track_name;
    bool set_default = false;
    bool set_forced = false;
};

// Fills one tab slot of the SUBTITLE_* lists, or of the AUDIO_* lists for any kind other than
// "Subtitle". It marks the kind and the tab enabled, and always clears SET_AT_TOP. Absolute paths
// are the folder joined with each file name, in the same order as the names.
void set_tab(const QString &kind, int tab, const QString &folder, const TabSetting &setting)
{
    QStringList paths;
    for (const QString &file : setting.files)
        paths.append(QDir(folder).filePath(file));
    if (kind == QLatin1String("Subtitle")) {
        G::SUBTITLE_ENABLED = true;
        G::SUBTITLE_TAB_ENABLED[tab] = true;
        G::SUBTITLE_FILES_LIST[tab] = setting.files;
        G::SUBTITLE_FILES_ABSOLUTE_PATH_LIST[tab] = paths;
        G::SUBTITLE_DELAY[tab] = setting.delay;
        G::SUBTITLE_LANGUAGE[tab] = setting.language;
        G::SUBTITLE_TRACK_NAME[tab] = setting.track_name;
        G::SUBTITLE_SET_DEFAULT[tab] = setting.set_default;
        G::SUBTITLE_SET_FORCED[tab] = setting.set_forced;
        G::SUBTITLE_SET_AT_TOP[tab] = false;
    } else {
        G::AUDIO_ENABLED = true;
        G::AUDIO_TAB_ENABLED[tab] = true;
        G::AUDIO_FILES_LIST[tab] = setting.files;
        G::AUDIO_FILES_ABSOLUTE_PATH_LIST[tab] = paths;
        G::AUDIO_DELAY[tab] = setting.delay;
        G::AUDIO_LANGUAGE[tab] = setting.language;
        G::AUDIO_TRACK_NAME[tab] = setting.track_name;
        G::AUDIO_SET_DEFAULT[tab] = setting.set_default;
        G::AUDIO_SET_FORCED[tab] = setting.set_forced;
        G::AUDIO_SET_AT_TOP[tab] = false;
    }
}

// Keeps the three video lists parallel, one entry per name, with a fixed size text. The tests then
// index queue rows by video position: Ep01 is row 0, Ep02 is row 1.
void set_videos(const QString &folder, const QStringList &names)
{
    G::VIDEO_FILES_LIST = names;
    G::VIDEO_FILES_ABSOLUTE_PATH_LIST.clear();
    G::VIDEO_FILES_SIZE_LIST.clear();
    for (const QString &name : names) {
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST.append(QDir(folder).filePath(name));
        G::VIDEO_FILES_SIZE_LIST.append(QStringLiteral("1.0 MB"));
    }
}

// The five edited lists of one kind of a job, and the file names.
TrackInfoValues job_tracks(const SingleJobData &job, const QString &kind)
{
    // The braces fill TrackInfoValues from the job in the order name, delay, language, track name,
    // default flag, forced flag. Any kind other than "Subtitle" reads the audio lists.
    if (kind == QLatin1String("Subtitle"))
        return {job.subtitle_name,       job.subtitle_delay,       job.subtitle_language,
                job.subtitle_track_name, job.subtitle_set_default, job.subtitle_set_forced};
    return {job.audio_name, job.audio_delay, job.audio_language, job.audio_track_name, job.audio_set_default,
            job.audio_set_forced};
}

bool same(const TrackInfoValues &a, const TrackInfoValues &b)
{
    // Delays are compared with exact ==, which works here because the expected values are copied
    // or typed, not computed.
    return a.name == b.name && a.delay == b.delay && a.language == b.language && a.track_name == b.track_name &&
           a.set_default == b.set_default && a.set_forced == b.set_forced;
}

// The value that follows `option` in the options-file part of the given input file.
QString option_for_input(const QStringList &elements, const QString &input, const QString &option)
{
    const int at = elements.indexOf(input);
    for (int i = at - 1; i > 0 && elements.at(i) != QLatin1String(")"); --i)
        if (elements.at(i - 1) == option)
            return elements.at(i);
    return QStringLiteral("<none>");
}

void type_delay_and_return(QDoubleSpinBox *spin, const QString &text)
{
    // Focus and selectAll make the typed text replace the spin box's contents instead of being
    // inserted into them.
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
    // Return commits the typed text. In a dialog it also presses the default button, which the
    // callers rely on to accept.
    QTest::keyClick(spin, Qt::Key_Return);
}

TrackInfoValues two_subtitles()
{
    // Two files that differ in every field, so a write to the wrong index shows up. a.srt has 0.5
    // s, English, "Full" and the default flag; b.srt has -1.0 s, Arabic, "Signs" and the forced
    // flag.
    return {{"a.srt", "b.srt"}, {0.5, -1.0}, {"English", "Arabic"}, {"Full", "Signs"}, {true, false}, {false, true}};
}
} // namespace

class TestDetailDialogs : public QObject
{
    Q_OBJECT
    QString folder;

private slots:
    void initTestCase()
    {
        // Runs once. Every test builds its absolute paths under this "sources" folder.
        prepare_application_state();
        folder = make_folder(QStringLiteral("sources"));
    }

    // Resetting before and after each test function and data row stops globals such as MUXING_ON
    // or the tab lists from leaking into the next one.
    void init() { reset_global_setting(); }
    void cleanup() { reset_global_setting(); }

    void kind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("subtitle") << "Subtitle";
        QTest::newRow("audio") << "Audio";
    }

    // Reuses the subtitle and audio rows of kind_data.
    void edit_reaches_only_that_file_of_that_job_data() { kind_data(); }
    void edit_reaches_only_that_file_of_that_job()
    {
        QFETCH(QString, kind);
        // Two videos and two tabs of two files each give row 1 (Ep02) the files A2 and B2. Its
        // dialog lists one entry per tab, and entry #2 is B2.
        const QString extension = kind == QLatin1String("Subtitle") ? ".srt" : ".aac";
        // A real video file, put into row 1's job below before its options are built.
        const QString video = copy_media(QStringLiteral("mkv"), QDir(folder).filePath("Ep02.mkv"));
        set_videos(folder, {"Ep01.mkv", "Ep02.mkv"});
        set_tab(kind, 0, folder, {{"A1" + extension, "A2" + extension}, 0.25, "English", "Main", false, false});
        set_tab(kind, 1, folder, {{"B1" + extension, "B2" + extension}, 0.0, "Japanese", "Other", false, false});
        G::DESTINATION_FOLDER_PATH = make_folder(QStringLiteral("out"));
        JobQueueTable table;
        table.resize(1000, 300);
        table.show();
        table.setup_queue();
        // Row 0 as built, kept to show that editing row 1 leaves it untouched.
        const SingleJobData first_job = table.data->at(0);
        // column_ids maps the kind name to its queue column.
        const int column = table.column_ids[kind];

        QStringList shown_entries, shown_names;
        QString hint;
        // The lambda captures by reference, so everything it records is checked only after the
        // dialog has closed.
        NextDialog<TrackInfoDialog> next([&](TrackInfoDialog *dialog) {
            shown_entries = combo_texts(dialog->files_comboBox);
            hint = dialog->files_comboBox->toolTip();
            shown_names.append(dialog->name_label->text());
            // Switching the picker to entry #2 moves the name label from A2 to B2, and the
            // following edits apply to index 1 only.
            dialog->files_comboBox->setCurrentIndex(1);
            shown_names.append(dialog->name_label->text());
            dialog->language_comboBox->setCurrentIndex(dialog->language_comboBox->findText("French"));
            type_delay_and_return(dialog->delay_spin, "2.5"); // Return presses "OK"
        });
        double_click_cell(table, 1, column);
        QVERIFY(next.ran);

        QCOMPARE(shown_entries, (QStringList{kind + " #1", kind + " #2"}));
        QCOMPARE(hint, kind + "s Groups");
        QCOMPARE(shown_names, (QStringList{"A2" + extension, "B2" + extension}));
        const TrackInfoValues second = job_tracks(table.data->at(1), kind);
        // Only index 1 changed: 0.25 stays for A2, and the typed 2.5 lands on B2.
        QCOMPARE(second.delay, (QList<double>{0.25, 2.5}));
        QCOMPARE(second.language, (QStringList{"English", "French"}));
        QCOMPARE(second.track_name, (QStringList{"Main", "Other"}));
        QVERIFY(same(job_tracks(table.data->at(0), kind), job_tracks(first_job, kind)));
        // The source tabs keep their own settings.
        if (kind == QLatin1String("Subtitle")) {
            // QList::value(1) reads the second tab's own setting, which the dialog must not write
            // back to.
            QCOMPARE(G::SUBTITLE_DELAY.value(1), 0.0);
            QCOMPARE(G::SUBTITLE_LANGUAGE.value(1), QStringLiteral("Japanese"));
        } else {
            QCOMPARE(G::AUDIO_DELAY.value(1), 0.0);
            QCOMPARE(G::AUDIO_LANGUAGE.value(1), QStringLiteral("Japanese"));
        }

        // The job's next options file carries the new values for that file only.
        SingleJobData job = table.data->at(1);
        job.video_name_absolute = video;
        const QStringList elements = GetJsonForMkvmergeJob(job).elements();
        const QString edited = QDir(folder).filePath("B2" + extension);
        const QString untouched = QDir(folder).filePath("A2" + extension);
        // Delays appear in milliseconds: 2.5 s becomes "0:2500" and 0.25 s becomes "0:250". French
        // and English appear as "fre" and "eng".
        QCOMPARE(option_for_input(elements, edited, "--sync"), QStringLiteral("0:2500"));
        QCOMPARE(option_for_input(elements, edited, "--language"), QStringLiteral("0:fre"));
        QCOMPARE(option_for_input(elements, untouched, "--sync"), QStringLiteral("0:250"));
        QCOMPARE(option_for_input(elements, untouched, "--language"), QStringLiteral("0:eng"));
    }

    void one_default_and_one_forced_per_job_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::newRow("default") << false;
        QTest::newRow("forced") << true;
    }
    // File 0 starts with both flags. Ticking the box on file 1 moves that flag, giving {false,
    // true}, and unticking it on file 1 leaves {false, false}. Each row tests one box while the
    // other flag must stay {true, false}.
    void one_default_and_one_forced_per_job()
    {
        QFETCH(bool, forced);
        TrackInfoValues values = two_subtitles();
        values.set_default = {true, false};
        values.set_forced = {true, false};
        // Built directly from the same values for both arguments, without a queue.
        SubtitleInfoDialog dialog(values, values);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCheckBox *box = forced ? dialog.set_forced_checkBox : dialog.set_default_checkBox;
        QVERIFY(box->isChecked());
        dialog.files_comboBox->setCurrentIndex(1);
        QVERIFY(!box->isChecked());
        box->click();
        const QList<bool> expected{false, true};
        QCOMPARE(forced ? dialog.current.set_forced : dialog.current.set_default, expected);
        // The other flag is left alone.
        QCOMPARE(forced ? dialog.current.set_default : dialog.current.set_forced, (QList<bool>{true, false}));
        dialog.files_comboBox->setCurrentIndex(0);
        QVERIFY(!box->isChecked());
        // Unticking leaves every file without the flag.
        dialog.files_comboBox->setCurrentIndex(1);
        box->click();
        QCOMPARE(forced ? dialog.current.set_forced : dialog.current.set_default, (QList<bool>{false, false}));
    }

    void cancel_or_close_changes_nothing_data()
    {
        QTest::addColumn<bool>("close_window");
        QTest::newRow("Cancel") << false;
        QTest::newRow("window closed") << true;
    }
    // Edits every field and then leaves by Cancel or by closing the window. The job lists and the
    // cell's tool tip must match the values captured before the dialog opened.
    void cancel_or_close_changes_nothing()
    {
        QFETCH(bool, close_window);
        set_videos(folder, {"Ep01.mkv"});
        set_tab("Subtitle", 0, folder, {{"A1.srt"}, 1.0, "English", "Main", false, false});
        set_tab("Subtitle", 1, folder, {{"B1.srt"}, 0.0, "Arabic", "", false, false});
        JobQueueTable table;
        table.setup_queue();
        const SingleJobData before = table.data->at(0);
        const QString tool_tip = table.cellWidget(0, table.column_ids["Subtitle"])->toolTip();

        QString state = "unset", edited_name;
        NextDialog<TrackInfoDialog> next([&](TrackInfoDialog *dialog) {
            QTest::keyClicks(dialog->track_name_lineEdit, " edited");
            dialog->set_default_checkBox->click();
            dialog->set_forced_checkBox->click();
            dialog->language_comboBox->setCurrentIndex(0);
            // setValue does not emit editingFinished, so the test emits it the way a user's commit
            // would.
            dialog->delay_spin->setValue(9.0);
            emit dialog->delay_spin->editingFinished();
            // Read before leaving, to prove the dialog's working copy really changed and that the
            // unchanged job means the edit was discarded.
            edited_name = dialog->current.track_name.value(0);
            QPointer<TrackInfoDialog> guard(dialog);
            if (close_window)
                dialog->close();
            else
                dialog->cancel_button->click();
            // If the dialog were gone after closing, state would stay "unset" and the comparison
            // below would fail.
            if (guard)
                state = dialog->state;
        });
        // Called directly instead of by mouse, so the table is never shown.
        table.cell_double_clicked(0, table.column_ids["Subtitle"]);
        QVERIFY(next.ran);
        QCOMPARE(edited_name, QStringLiteral("Main edited"));
        QCOMPARE(state, QStringLiteral("no"));
        QVERIFY(same(job_tracks(table.data->at(0), "Subtitle"), job_tracks(before, "Subtitle")));
        QCOMPARE(table.cellWidget(0, table.column_ids["Subtitle"])->toolTip(), tool_tip);
    }

    void reset_takes_the_tabs_current_settings()
    {
        set_videos(folder, {"Ep01.mkv"});
        set_tab("Subtitle", 0, folder, {{"A1.srt"}, 0.0, "English", "Main", true, false});
        set_tab("Subtitle", 1, folder, {{"B1.srt"}, 0.5, "Arabic", "Signs", false, false});
        JobQueueTable table;
        table.setup_queue();
        // The tab changed after the job was built (the run had finished and the tabs were free again).
        G::SUBTITLE_DELAY[1] = -3.25;
        G::SUBTITLE_LANGUAGE[1] = "German";
        G::SUBTITLE_TRACK_NAME[1] = "Songs";
        G::SUBTITLE_SET_DEFAULT[1] = true;
        G::SUBTITLE_SET_FORCED[1] = true;

        QString shown_language, shown_track_name;
        double shown_delay = 0;
        bool shown_default = false, shown_forced = false;
        NextDialog<TrackInfoDialog> next([&](TrackInfoDialog *dialog) {
            dialog->files_comboBox->setCurrentIndex(1);
            // The typed text must be overwritten by the reset that follows.
            QTest::keyClicks(dialog->track_name_lineEdit, "-typed");
            QTest::mouseClick(dialog->reset_button, Qt::LeftButton);
            shown_language = dialog->language_comboBox->currentText();
            shown_delay = dialog->delay_spin->value();
            shown_track_name = dialog->track_name_lineEdit->text();
            shown_default = dialog->set_default_checkBox->isChecked();
            shown_forced = dialog->set_forced_checkBox->isChecked();
            dialog->ok_button->click();
        });
        table.cell_double_clicked(0, table.column_ids["Subtitle"]);
        QVERIFY(next.ran);
        QCOMPARE(shown_language, QStringLiteral("German"));
        QCOMPARE(shown_delay, -3.25);
        QCOMPARE(shown_track_name, QStringLiteral("Songs"));
        QVERIFY(shown_default && shown_forced);
        const SingleJobData job = table.data->at(0);
        QCOMPARE(job.subtitle_delay, (QList<double>{0.0, -3.25}));
        QCOMPARE(job.subtitle_language, (QStringList{"English", "German"}));
        QCOMPARE(job.subtitle_track_name, (QStringList{"Main", "Songs"}));
        // Resetting #2 to default took the flag from #1.
        QCOMPARE(job.subtitle_set_default, (QList<bool>{false, true}));
        QCOMPARE(job.subtitle_set_forced, (QList<bool>{false, true}));
        QCOMPARE(job.subtitle_name, (QStringList{"A1.srt", "B1.srt"}));
    }

    // MUXING_ON is set after the queue is built. The editors in the dialog are locked, but the
    // picker still lets the user browse the files.
    void running_tool_locks_the_editors()
    {
        set_videos(folder, {"Ep01.mkv"});
        set_tab("Audio", 0, folder, {{"A1.aac"}, 0.5, "English", "Main", false, false});
        set_tab("Audio", 1, folder, {{"B1.aac"}, 0.0, "Arabic", "", false, false});
        JobQueueTable table;
        table.setup_queue();
        const SingleJobData before = table.data->at(0);
        G::MUXING_ON = true;

        QList<bool> editors_enabled;
        bool picker_enabled = false;
        QString default_tip;
        QString state;
        NextDialog<TrackInfoDialog> next([&](TrackInfoDialog *dialog) {
            // The order of this list matches the six expected false values checked below.
            for (QWidget *editor : QList<QWidget *>{dialog->track_name_lineEdit, dialog->language_comboBox,
                                                    dialog->delay_spin, dialog->set_default_checkBox,
                                                    dialog->set_forced_checkBox, dialog->reset_button})
                editors_enabled.append(editor->isEnabled());
            picker_enabled = dialog->files_comboBox->isEnabled();
            default_tip = dialog->set_default_checkBox->toolTip();
            QTest::keyClicks(dialog->track_name_lineEdit, "ignored");
            dialog->files_comboBox->setCurrentIndex(1);
            QPointer<TrackInfoDialog> guard(dialog);
            // OK still reports "yes", yet the typed text is not stored: the job's audio lists stay
            // equal to the ones captured before.
            dialog->ok_button->click();
            if (guard)
                state = dialog->state;
        });
        table.cell_double_clicked(0, table.column_ids["Audio"]);
        QVERIFY(next.ran);
        QCOMPARE(editors_enabled, (QList<bool>{false, false, false, false, false, false}));
        QVERIFY(picker_enabled);
        QVERIFY(default_tip.contains("<br><b>Disabled</b> because option <b>make this audio default</b>"));
        QCOMPARE(state, QStringLiteral("yes"));
        QVERIFY(same(job_tracks(table.data->at(0), "Audio"), job_tracks(before, "Audio")));
    }

    // Three rows: the default box is disabled in all of them, and the forced box only in "subtitle
    // fully". Each disabled box gets its reason appended to its usual tool tip.
    void make_default_rule_disables_the_boxes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("forced_disabled");
        QTest::addColumn<QString>("default_tip");
        QTest::addColumn<QString>("forced_tip");
        const QString audio_default = "<nobr>set this audio to be the default audio track when play";
        const QString audio_forced = "<nobr>set this audio to be the forced audio track when play";
        QTest::newRow("subtitle partly")
            << "Subtitle" << false
            << subtitle_default_tip + "<br><b>Disabled</b> because option <b>make this subtitle default</b> is "
                                      "enabled on mux setting tab "
            << subtitle_forced_tip;
        QTest::newRow("subtitle fully")
            << "Subtitle" << true
            << subtitle_default_tip + "<br><b>Disabled</b> because option <b>make this subtitle default</b> is "
                                      "enabled on mux setting tab "
            << subtitle_forced_tip + "<br><b>Disabled</b> because option <b>make this subtitle default and "
                                     "forced</b> is enabled on mux setting tab ";
        QTest::newRow("audio partly")
            << "Audio" << false
            << audio_default + "<br><b>Disabled</b> because option <b>make this audio default</b> is enabled on "
                               "mux setting tab "
            << audio_forced;
    }
    void make_default_rule_disables_the_boxes()
    {
        QFETCH(QString, kind);
        QFETCH(bool, forced_disabled);
        QFETCH(QString, default_tip);
        QFETCH(QString, forced_tip);
        set_videos(folder, {"Ep01.mkv"});
        set_tab(kind, 0, folder, {{"A1.x"}, 0.0, "English", "", false, false});
        if (kind == QLatin1String("Subtitle")) {
            G::SUBTITLE_SET_DEFAULT_DISABLED = true;
            G::SUBTITLE_SET_FORCED_DISABLED = forced_disabled;
        } else {
            G::AUDIO_SET_DEFAULT_DISABLED = true;
            G::AUDIO_SET_FORCED_DISABLED = forced_disabled;
        }
        JobQueueTable table;
        table.setup_queue();

        // default_enabled and others_enabled start at the values that fail their checks, so these
        // checks pass only if the lambda recorded the real state.
        bool default_enabled = true, forced_enabled = false, others_enabled = false;
        QString shown_default_tip, shown_forced_tip, title;
        int duration = 0;
        NextDialog<TrackInfoDialog> next([&](TrackInfoDialog *dialog) {
            title = dialog->windowTitle();
            default_enabled = dialog->set_default_checkBox->isEnabled();
            forced_enabled = dialog->set_forced_checkBox->isEnabled();
            others_enabled = dialog->delay_spin->isEnabled() && dialog->reset_button->isEnabled();
            shown_default_tip = dialog->set_default_checkBox->toolTip();
            shown_forced_tip = dialog->set_forced_checkBox->toolTip();
            duration = dialog->set_default_checkBox->toolTipDuration();
            dialog->cancel_button->click();
        });
        table.cell_double_clicked(0, table.column_ids[kind]);
        QVERIFY(next.ran);
        QCOMPARE(title, kind + " Info");
        QVERIFY(!default_enabled);
        QCOMPARE(forced_enabled, !forced_disabled);
        QVERIFY(others_enabled);
        QCOMPARE(shown_default_tip, default_tip);
        QCOMPARE(shown_forced_tip, forced_tip);
        // The tool tip is expected to stay visible for 12000 ms.
        QCOMPARE(duration, 12000);
    }

    // Each row gives the typed text and the delay the dialog should keep for file 0. "1.2345"
    // keeps 1.234 and "-0.00049" keeps 0.0.
    void typed_delay_keeps_three_decimals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("four decimals") << "1.2345" << 1.234;
        QTest::newRow("negative, five decimals") << "-0.00049" << 0.0;
        QTest::newRow("three decimals") << "12.125" << 12.125;
    }
    void typed_delay_keeps_three_decimals()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        SubtitleInfoDialog dialog(two_subtitles(), two_subtitles());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        type_delay_and_return(dialog.delay_spin, typed);
        QCOMPARE(dialog.current.delay.value(0), stored);
        // The stored delay must equal what the spin box shows, not the raw typed text.
        QCOMPARE(dialog.current.delay.value(0), dialog.delay_spin->value());
        // File 1 keeps its -1.0.
        QCOMPARE(dialog.current.delay.value(1), -1.0);
        QCOMPARE(dialog.state, QStringLiteral("yes")); // Return pressed the default button
    }

    // Clearing and typing are stored for the shown file only. Showing another file's name when the
    // picker switches must not be stored as an edit, and neither language nor delay may change.
    void track_name_stores_only_user_edits()
    {
        SubtitleInfoDialog dialog(two_subtitles(), two_subtitles());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The clear button is the user's edit too.
        auto *clear = dialog.track_name_lineEdit->findChild<QToolButton *>();
        QVERIFY(clear);
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(dialog.current.track_name, (QStringList{"", "Signs"}));
        dialog.files_comboBox->setCurrentIndex(1);
        QCOMPARE(dialog.track_name_lineEdit->text(), QStringLiteral("Signs"));
        // The typed "!" goes after the displayed "Signs", so the stored name becomes "Signs!".
        QTest::keyClicks(dialog.track_name_lineEdit, "!");
        QCOMPARE(dialog.current.track_name, (QStringList{"", "Signs!"}));
        QCOMPARE(dialog.current.language, (QStringList{"English", "Arabic"}));
        QCOMPARE(dialog.current.delay, (QList<double>{0.5, -1.0}));
    }

    // Tab 0 has one file for two videos, so row 1's job holds only B2 from the second tab. Reset
    // must take the second tab's 0.75 s and Arabic, even though B2 is the dialog's first entry.
    void single_file_from_second_tab_rebuilds_the_tool_tip()
    {
        set_videos(folder, {"Ep01.mkv", "Ep02.mkv"});
        set_tab("Subtitle", 0, folder, {{"A1.srt"}, 0.0, "English", "Main", false, false});
        set_tab("Subtitle", 1, folder, {{"B1.srt", "B2.srt"}, 0.75, "Arabic", "Signs", false, false});
        JobQueueTable table;
        table.setup_queue();
        const int column = table.column_ids["Subtitle"];
        const QString multiple = table.cellWidget(0, column)->toolTip();

        double reset_delay = 0;
        QString reset_language;
        NextDialog<TrackInfoDialog> next([&](TrackInfoDialog *dialog) {
            dialog->delay_spin->setValue(4.0);
            QTest::mouseClick(dialog->reset_button, Qt::LeftButton); // the second tab's values
            reset_delay = dialog->current.delay.value(0);
            reset_language = dialog->current.language.value(0);
            dialog->set_default_checkBox->click();
            type_delay_and_return(dialog->delay_spin, "1.5");
        });
        table.cell_double_clicked(1, column);
        QVERIFY(next.ran);
        QCOMPARE(reset_delay, 0.75);
        QCOMPARE(reset_language, QStringLiteral("Arabic"));
        // A job with one file gets a tool tip listing that file's values, rebuilt from the
        // accepted edits: 1.5 s and the default flag now ticked.
        QCOMPARE(table.cellWidget(1, column)->toolTip(),
                 QStringLiteral("Subtitle Name: B2.srt\nSubtitle Delay: 1.5s\nSubtitle Language: Arabic\n"
                                "Subtitle Track Name: Signs\nSet Default: True\nSet Forced: False\n"
                                "Double click for more details"));

        // A job with two files keeps "Multiple Subtitles" after OK.
        NextDialog<TrackInfoDialog> next_ok([](TrackInfoDialog *dialog) { dialog->ok_button->click(); });
        // Row 0 has A1 and B1, so after OK its tool tip must stay the "Multiple" text captured
        // before.
        table.cell_double_clicked(0, column);
        QVERIFY(next_ok.ran);
        QCOMPARE(table.cellWidget(0, column)->toolTip(), multiple);
    }

    void cells_without_files_warn_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("subtitle") << "Subtitle" << "Subtitle Info" << "No subtitle found!";
        QTest::newRow("audio") << "Audio" << "Audio Info" << "No audio found!";
        QTest::newRow("chapter") << "Chapter" << "Chapter Info" << "No chapter found!";
    }
    // With only videos set, no row has subtitles, audio or chapters. The double click must bring
    // up a message box with the row's title and text, which the helper answers with "OK".
    void cells_without_files_warn()
    {
        QFETCH(QString, column);
        QFETCH(QString, title);
        QFETCH(QString, message);
        set_videos(folder, {"Ep01.mkv"});
        JobQueueTable table;
        table.resize(1000, 300);
        table.show();
        table.setup_queue();
        auto answer = answer_next_dialog(QStringLiteral("OK"), 20000);
        double_click_cell(table, 0, table.column_ids[column]);
        QVERIFY(answer->answered);
        QCOMPARE(answer->title, title);
        QCOMPARE(answer->text, message);
    }

    void chapter_cell_shows_the_chapter_name()
    {
        // The chapter lists run parallel to the videos. Row 1 must show the second name, including
        // its space.
        set_videos(folder, {"Ep01.mkv", "Ep02.mkv"});
        G::CHAPTER_FILES_LIST = QStringList{"Ep01.xml", "Ep02 chapters.xml"};
        G::CHAPTER_FILES_ABSOLUTE_PATH_LIST = QStringList{folder + "/Ep01.xml", folder + "/Ep02 chapters.xml"};
        JobQueueTable table;
        table.resize(1000, 300);
        table.show();
        table.setup_queue();
        QString title, name;
        NextDialog<ChapterInfoDialog> next([&](ChapterInfoDialog *dialog) {
            title = dialog->windowTitle();
            name = dialog->chapter_name_label->text();
            QTest::keyClick(dialog, Qt::Key_Return); // "OK" is the default button
        });
        double_click_cell(table, 1, table.column_ids["Chapter"]);
        QVERIFY(next.ran);
        QCOMPARE(title, QStringLiteral("Chapter Info"));
        QCOMPARE(name, QStringLiteral("Ep02 chapters.xml"));
        // After Return, no modal widget may be left open.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void picker_line_opens_and_closes_the_list()
    {
        SubtitleInfoDialog dialog(two_subtitles(), two_subtitles());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        InfoCellDialogTabComboBox *picker = dialog.files_comboBox;
        // The picker's line edit is read-only and centered, and selectAll must leave no text
        // selected.
        QVERIFY(picker->lineEdit()->isReadOnly());
        QCOMPARE(picker->lineEdit()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        picker->lineEdit()->selectAll();
        QVERIFY(!picker->lineEdit()->hasSelectedText());
        QTest::mouseClick(picker->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(picker->view()->isVisible(), 20000);
        QVERIFY(picker->closeOnLineEditClick);
        // A click on the line while the list is open closes it, and the guard holds
        // for a moment so that this click's release cannot open it again.
        QTest::mouseClick(picker->lineEdit(), Qt::LeftButton);
        QVERIFY(!picker->view()->isVisible());
        QVERIFY(picker->closeOnLineEditClick);
        QTRY_VERIFY_WITH_TIMEOUT(!picker->closeOnLineEditClick, 20000);
        QTest::mouseClick(picker->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(picker->view()->isVisible(), 20000);
        // Choosing an entry shows that file.
        picker->view()->setCurrentIndex(picker->model()->index(1, 0));
        // Return on the chosen row closes the list and makes b.srt, index 1, the shown file.
        QTest::keyClick(picker->view(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!picker->view()->isVisible(), 20000);
        QCOMPARE(dialog.name_label->text(), QStringLiteral("b.srt"));
        QCOMPARE(dialog.current_index, 1);
    }
};

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDetailDialogs)
#include "test_detail_dialogs.moc"
