/*
 * Drives the subtitle and audio tab sets and the chapter tab through their widgets, as a user
 * would, and checks both the widgets and the GlobalSetting maps they write. Each test builds one
 * widget tree with make_tab_set or make_chapters. Those helpers hand it to the owner pointer, show
 * it, and emit tab_clicked_signal as a tab switch does. init resets global settings and
 * DefaultOptions before every test; cleanup destroys the tree, flushes deferred deletes and drops
 * the folder chooser handler. Dialogs are answered ahead with answer_next_dialog, and
 * WindowRecorder proves that no window appeared.
 */
#include "TestSupport.h"
#include "TrackSourceTestTools.h"
#include "Startup/DefaultOptions.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/TrackSource/TrackOptionWidgets.h"
#include "Widgets/ClearFilesButton.h"
#include "Widgets/FolderChooser.h"
#include "Widgets/SourceButton.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

using namespace track_source_tools;

namespace {

using G = GlobalSetting;

// Writes the named files (16 bytes each) into a fresh folder.
QString folder_with(const QString &name, const QStringList &files)
{
    // The listing checks need these files to be non-empty, because write_file with a size of 0 is
    // how the tests make empty files that must stay out of a listing.
    const QString folder = make_folder(name);
    for (const QString &file : files)
        write_file(folder + QLatin1Char('/') + file);
    return folder;
}

// Gives the capitalised word used in combo entries, tooltips and dialog titles. Any kind other
// than "audio" yields "Subtitle", and only the two track kinds are passed here.
QString word_of(const QString &kind)
{
    return kind == QLatin1String("audio") ? QStringLiteral("Audio") : QStringLiteral("Subtitle");
}

// The default extension of a kind, and a second one of its list.
QString first_extension(const QString &kind) { return kind == QLatin1String("audio") ? "aac" : "ass"; }
// Returns an extension that is not in the default selection set up by init, so files using it are
// skipped until the user adds it. For example, Ep2.ac3 is absent from the audio row of
// listing_rule but is listed once the extensions are widened in
// reload_asks_before_replacing_the_list.
QString second_extension(const QString &kind) { return kind == QLatin1String("audio") ? "ac3" : "srt"; }

// Every per-tab map of a kind, by name.
QList<QPair<QString, std::function<bool(int)>>> per_tab_maps(const TrackSourceKind &kind)
{
    // Each entry pairs a name for the failure message with a contains-check on one per-tab map, so
    // a test can prove that no map still holds a removed tab's key. The lambdas capture kind by
    // reference, so the list is usable only while that TrackSourceKind lives, which is why callers
    // use it at once.
    return {
        {"files", [&kind](int key) { return kind.files_map->contains(key); }},
        {"paths", [&kind](int key) { return kind.paths_map->contains(key); }},
        {"tab enabled", [&kind](int key) { return kind.tab_enabled->contains(key); }},
        {"track name", [&kind](int key) { return kind.track_name->contains(key); }},
        {"delay", [&kind](int key) { return kind.delay->contains(key); }},
        {"set default", [&kind](int key) { return kind.set_default->contains(key); }},
        {"set forced", [&kind](int key) { return kind.set_forced->contains(key); }},
        {"set at top", [&kind](int key) { return kind.set_at_top->contains(key); }},
        {"language", [&kind](int key) { return kind.language->contains(key); }},
    };
}

} // namespace

// Holds exactly one widget tree under test at a time, owned by owner; manager and chapters are
// non-owning views into it and are set back to null by cleanup.
class TestTrackSources : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> owner;
    // Points into owner after make_tab_set and stays null in chapter tests, which only set
    // chapters.
    TrackTabManager *manager = nullptr;
    ChapterSelectionSetting *chapters = nullptr;

    // The raw pointer is taken before the move, because afterwards made is empty. Emitting
    // tab_clicked_signal after showing lets the manager refresh from global state; later tests
    // emit it again after changing JOB_QUEUE_EMPTY or the disabled flags for the same reason. A
    // failed exposure only warns, so the test goes on and fails on its own checks instead.
    TrackTabManager *make_tab_set(const QString &kind)
    {
        std::unique_ptr<TrackTabManager> made = make_manager(kind);
        manager = made.get();
        owner = std::move(made);
        if (!show_and_wait(manager))
            qWarning("tab set not exposed");
        emit manager->tab_clicked_signal(); // the main window's tab switch
        return manager;
    }

    // Chooses "New" in the drop-down, as the user does.
    void choose_new()
    {
        // The last combo entry is always "New" in a non-busy state, so selecting it appends a
        // source. Two calls from a fresh set give "#1", "#2", "#3" plus "New", as new_tabs checks.
        manager->tab_comboBox->setCurrentIndex(manager->tab_comboBox->count() - 1);
    }

    // Follows the current selection, so it names a different source after choose_new or
    // setCurrentIndex.
    TrackSourceFiles *shown_files() { return manager->current_tab->files; }

    // Uses the same ownership pattern as make_tab_set, replacing any earlier tree held by owner.
    ChapterSelectionSetting *make_chapters()
    {
        auto made = std::make_unique<ChapterSelectionSetting>();
        chapters = made.get();
        owner = std::move(made);
        if (!show_and_wait(chapters))
            qWarning("chapters not exposed");
        emit chapters->tab_clicked_signal();
        return chapters;
    }

    // The user's way of ticking or unticking the group box: Space on its title.
    void toggle_chapters() { QTest::keyClick(chapters->chapter_main_groupBox, Qt::Key_Space); }

private slots:
    // Runs once before all tests, unlike init, which runs before each one.
    void initTestCase() { prepare_application_state(); }

    // Sets the per-test baseline. With no default directories, a new tab set starts with nothing
    // listed. Each kind gets one upper-case default extension, which is why tests compare
    // extension data with "ASS", "AAC" or "XML", and why .ac3 and .srt files stay out until the
    // user adds them. Both languages default to "English", the value a new source writes into its
    // language map.
    void init()
    {
        reset_global_setting();
        DefaultOptions::Default_Subtitle_Directory.clear();
        DefaultOptions::Default_Audio_Directory.clear();
        DefaultOptions::Default_Chapter_Directory.clear();
        DefaultOptions::Default_Subtitle_Extensions = QStringList{"ASS"};
        DefaultOptions::Default_Audio_Extensions = QStringList{"AAC"};
        DefaultOptions::Default_Chapter_Extensions = QStringList{"XML"};
        DefaultOptions::Default_Subtitle_Language = QStringLiteral("English");
        DefaultOptions::Default_Audio_Language = QStringLiteral("English");
    }

    // The order matters. The tree is destroyed first and the deferred-delete flush follows, so
    // deleteLater calls made during teardown run now and not inside the next test. Resetting the
    // chooser handler drops lambdas that capture a finished test's locals by reference, such as
    // the counter in reload_asks_before_replacing_the_list.
    void cleanup()
    {
        owner.reset();
        manager = nullptr;
        chapters = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FolderChooser::set_handler({});
        reset_global_setting();
    }

    // ---- tab sets ----

    void new_tabs_data()
    {
        // Three other data functions reuse these rows, so a row added here runs in those tests
        // too.
        QTest::addColumn<QString>("kind");
        QTest::newRow("subtitle") << "subtitle";
        QTest::newRow("audio") << "audio";
    }
    // Traces the combo through adding sources. A fresh set has one source, and its delete button
    // is hidden because the first source can never be removed. Two "New" picks give sources keyed
    // 0, 1 and 2, with the last one selected and shown alone.
    void new_tabs()
    {
        QFETCH(QString, kind);
        const QString word = word_of(kind);
        make_tab_set(kind);
        QCOMPARE(combo_texts(manager->tab_comboBox), (QStringList{word + " #1", "New"}));
        QCOMPARE(manager->tab_comboBox->currentText(), word + " #1");
        QCOMPARE(manager->tab_comboBox->toolTip(), word + "s Groups");
        QVERIFY(!manager->tab_delete_button->isVisible());

        choose_new();
        choose_new();
        QCOMPARE(combo_texts(manager->tab_comboBox), (QStringList{word + " #1", word + " #2", word + " #3", "New"}));
        QCOMPARE(manager->tab_comboBox->currentIndex(), 2);
        // tabs_indices holds the stable key of each source in combo order; the same keys index the
        // global per-tab maps, as the files_map check below shows.
        QCOMPARE(manager->tabs_indices, (QList<int>{0, 1, 2}));
        QCOMPARE(manager->current_tab, manager->tabs.at(2));
        QCOMPARE(manager->current_tab_index, 2);
        QVERIFY(manager->tabs.at(2)->isVisible());
        QVERIFY(!manager->tabs.at(0)->isVisible());
        QVERIFY(manager->tab_delete_button->isVisible());
        QCOMPARE(manager->kind.files_map->keys(), (QList<int>{0, 1, 2}));
        // A new source writes the default language for its kind from DefaultOptions into its own
        // key.
        QCOMPARE(manager->kind.language->value(2), QString("English"));

        // The first source has no trash button; every other has one.
        manager->tab_comboBox->setCurrentIndex(0);
        QVERIFY(manager->tabs.at(0)->isVisible());
        QCOMPARE(manager->current_tab_index, 0);
        QVERIFY(!manager->tab_delete_button->isVisible());
        manager->tab_comboBox->setCurrentIndex(1);
        QVERIFY(manager->tabs.at(1)->isVisible());
        QVERIFY(manager->tab_delete_button->isVisible());
    }

    void deleting_keeps_other_indexes_data() { new_tabs_data(); }
    // Removes the middle of three sources. Keys {0,1,2} become {0,2}, while combo labels are
    // renumbered by position, so key 2 is now shown as "#2". The next new source gets key 3, not
    // the freed key 1, and the third source keeps its files and options under key 2.
    void deleting_keeps_other_indexes()
    {
        QFETCH(QString, kind);
        const QString word = word_of(kind);
        const QString ext = first_extension(kind);
        const QString folder = folder_with(kind + "-third", {"Ep1." + ext, "Ep2." + ext});
        make_tab_set(kind);
        choose_new();
        choose_new();
        // The third source lists files and has options of its own.
        TrackSelectionSetting *third = manager->current_tab;
        type_path(third->files->source_lineEdit, folder);
        QTest::keyClicks(third->track_name_lineEdit, "Signs");
        third->mux_at_top_checkBox->click();
        third->set_forced_checkBox->click();

        manager->tab_comboBox->setCurrentIndex(1);
        QSignalSpy activation(manager, &TrackTabManager::activation_signal);
        WindowRecorder recorder;
        // The removed source lists no files, so it is deleted without a confirmation question; the
        // recorder confirms that no window opened.
        manager->tab_delete_button->click(); // no files listed: no question
        QVERIFY2(recorder.shown.isEmpty(), qPrintable(recorder.shown.join(", ")));
        QCOMPARE(combo_texts(manager->tab_comboBox), (QStringList{word + " #1", word + " #2", "New"}));
        // After a removal the selection falls back to the first source, which again hides the
        // delete button.
        QCOMPARE(manager->tab_comboBox->currentIndex(), 0);
        QCOMPARE(manager->current_tab, manager->tabs.at(0));
        QCOMPARE(manager->current_tab_index, 0);
        QVERIFY(manager->tabs.at(0)->isVisible());
        QVERIFY(!manager->tab_delete_button->isVisible());
        QCOMPARE(manager->tabs_indices, (QList<int>{0, 2}));
        QVERIFY(!activation.isEmpty());
        // The activation argument says whether any source of the kind still lists files. It is
        // true here only because key 2 lists two files, which also keeps the kind enabled.
        QCOMPARE(activation.last().at(0).toBool(), true); // the third source still lists files
        QVERIFY(*manager->kind.enabled);

        // Deferred deletes are flushed before checking the maps, so any work done while the
        // removed tab's widgets are destroyed has already run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto &map : per_tab_maps(manager->kind))
            QVERIFY2(!map.second(1), qPrintable(map.first));
        QCOMPARE(manager->kind.files_map->value(2), (QStringList{"Ep1." + ext, "Ep2." + ext}));
        QCOMPARE(manager->kind.paths_map->value(2), joined(folder, {"Ep1." + ext, "Ep2." + ext}));
        QCOMPARE(manager->kind.track_name->value(2), QString("Signs"));
        QVERIFY(manager->kind.set_at_top->value(2));
        QVERIFY(manager->kind.set_forced->value(2));
        QVERIFY(manager->kind.tab_enabled->value(2));

        // "#2" is now the source with index 2; a new source gets index 3.
        manager->tab_comboBox->setCurrentIndex(1);
        // Combo position 1 now maps to key 2, and its table shows the files typed into the third
        // source earlier.
        QCOMPARE(manager->current_tab_index, 2);
        QCOMPARE(table_names(manager->current_tab->files->match_layout->file_table->table),
                 shown({"Ep1." + ext, "Ep2." + ext}));
        choose_new();
        QCOMPARE(manager->tabs_indices, (QList<int>{0, 2, 3}));
        QCOMPARE(manager->current_tab_index, 3);
        QCOMPARE(combo_texts(manager->tab_comboBox), (QStringList{word + " #1", word + " #2", word + " #3", "New"}));
        QCOMPARE(manager->tab_comboBox->currentIndex(), 2);
    }

    // Covers a source with files listed, which asks before removal. "No" leaves the tab and its
    // map entries untouched. "Yes" removes it and leaves only key 0, so SUBTITLE_ENABLED drops and
    // activation reports false.
    void deleting_a_tab_with_files_asks()
    {
        const QString folder = folder_with("ask", {"Ep1.ass"});
        make_tab_set("subtitle");
        choose_new();
        type_path(shown_files()->source_lineEdit, folder);
        manager->current_tab->set_default_checkBox->click();
        QVERIFY(G::SUBTITLE_ENABLED);
        QVERIFY(G::SUBTITLE_SET_DEFAULT.value(1));

        // The answer is arranged before the click because the question is modal; the returned
        // record is filled in when the dialog is answered.
        auto declined = answer_next_dialog("No");
        manager->tab_delete_button->click();
        QVERIFY(declined->answered);
        QCOMPARE(declined->title, QString("Remove Tab"));
        QVERIFY2(declined->text.contains("Are you sure ?\nThis will remove current tab"), qPrintable(declined->text));
        QCOMPARE(manager->tabs.size(), 2);
        QCOMPARE(manager->current_tab_index, 1);
        // After the declined question, key 1 still lists the typed folder's file.
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(1), QStringList{"Ep1.ass"});

        QSignalSpy activation(manager, &TrackTabManager::activation_signal);
        auto accepted = answer_next_dialog("Yes");
        manager->tab_delete_button->click();
        QVERIFY(accepted->answered);
        QCOMPARE(manager->tabs_indices, QList<int>{0});
        // The remaining source lists nothing, so the kind is switched off.
        QVERIFY(!G::SUBTITLE_ENABLED);
        QVERIFY(!activation.isEmpty());
        QCOMPARE(activation.last().at(0).toBool(), false);
        // No subtitle source asks for a default track any more.
        for (int key : G::SUBTITLE_SET_DEFAULT.keys())
            QVERIFY(!G::SUBTITLE_SET_DEFAULT.value(key));
    }

    void busy_queue_freezes_the_tab_set_data() { new_tabs_data(); }
    // With the job queue busy, a fresh showing removes the "New" entry and disables delete. The
    // DISABLE_TOOLTIP notice is added to delete's tooltip. The combo stays enabled so the user can
    // still look through sources, but each source's editing widgets are frozen. A later showing
    // with an empty queue restores "New", the plain tooltip and the widgets.
    void busy_queue_freezes_the_tab_set()
    {
        QFETCH(QString, kind);
        const QString word = word_of(kind);
        make_tab_set(kind);
        choose_new();
        G::JOB_QUEUE_EMPTY = false;
        emit manager->tab_clicked_signal();
        QCOMPARE(combo_texts(manager->tab_comboBox), (QStringList{word + " #1", word + " #2"}));
        QVERIFY(!manager->tab_delete_button->isEnabled());
        QCOMPARE(manager->tab_delete_button->toolTip(), "<nobr>Remove Tab<br>" + G::DISABLE_TOOLTIP);
        QVERIFY(manager->tab_comboBox->isEnabled());
        QVERIFY(!manager->current_tab->files->source_lineEdit->isEnabled());

        // Looking at the other sources still works; their widgets are frozen too.
        manager->tab_comboBox->setCurrentIndex(0);
        QCOMPARE(manager->current_tab, manager->tabs.at(0));
        QVERIFY(manager->tabs.at(0)->isVisible());
        QVERIFY(!manager->current_tab->files->source_lineEdit->isEnabled());
        QVERIFY(!manager->current_tab->delay_spinBox->isEnabled());
        QCOMPARE(manager->tabs.size(), 2);

        // The queue state is read only when the tab is shown, so the signal is emitted again after
        // clearing it.
        G::JOB_QUEUE_EMPTY = true;
        emit manager->tab_clicked_signal();
        QCOMPARE(combo_texts(manager->tab_comboBox), (QStringList{word + " #1", word + " #2", "New"}));
        QVERIFY(manager->tab_delete_button->isEnabled());
        QCOMPARE(manager->tab_delete_button->toolTip(), QString("Remove Tab"));
        QVERIFY(manager->current_tab->files->source_lineEdit->isEnabled());
    }

    // Both managers live at once here. They are owned by local unique_ptrs rather than owner, so
    // they are destroyed when the test returns and before cleanup runs. It checks that audio keys
    // and subtitle keys are separate even when they share a number, such as 1.
    void audio_and_subtitle_maps_are_independent()
    {
        const QString folder = folder_with("independent", {"Ep1.ass"});
        auto subtitles = std::make_unique<SubtitleTabManager>();
        auto audios = std::make_unique<AudioTabManager>();
        QVERIFY(show_and_wait(subtitles.get()));
        QVERIFY(show_and_wait(audios.get()));
        subtitles->tab_comboBox->setCurrentIndex(1); // New: subtitle index 1
        type_path(subtitles->current_tab->files->source_lineEdit, folder);
        subtitles->current_tab->set_default_checkBox->click();
        audios->tab_comboBox->setCurrentIndex(1);
        audios->current_tab->set_default_checkBox->click();
        audios->tab_comboBox->setCurrentIndex(2);
        QCOMPARE(audios->tabs_indices, (QList<int>{0, 1, 2}));
        audios->current_tab->set_default_checkBox->click();
        // Ticking default on audio key 2 cleared audio key 1's entry: the tests expect at most one
        // default source per kind, while subtitle key 1 keeps its own tick.
        QCOMPARE(G::AUDIO_SET_DEFAULT.value(1), false);
        QCOMPARE(G::AUDIO_SET_DEFAULT.value(2), true);
        QCOMPARE(G::SUBTITLE_SET_DEFAULT.value(1), true);

        audios->tab_comboBox->setCurrentIndex(1);
        // Audio key 1 lists no files, so this removal asks nothing.
        audios->tab_delete_button->click(); // "Audio #2", index 1
        // Combo labels are renumbered, so audio key 2 is now shown as "Audio #2".
        QCOMPARE(combo_texts(audios->tab_comboBox), (QStringList{"Audio #1", "Audio #2", "New"}));
        QVERIFY(!G::AUDIO_FILES_LIST.contains(1));
        QCOMPARE(G::SUBTITLE_FILES_LIST.keys(), (QList<int>{0, 1}));
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(1), QStringList{"Ep1.ass"});
        QVERIFY(G::SUBTITLE_SET_DEFAULT.value(1));
        QVERIFY(G::SUBTITLE_ENABLED);
        // No audio source lists files, so audio stays off while subtitles stay on.
        QVERIFY(!G::AUDIO_ENABLED);

        // Choosing the last entry adds subtitle key 2, unaffected by the audio removal.
        subtitles->tab_comboBox->setCurrentIndex(subtitles->tab_comboBox->count() - 1);
        QCOMPARE(subtitles->tabs_indices, (QList<int>{0, 1, 2}));
        QCOMPARE(combo_texts(subtitles->tab_comboBox), (QStringList{"Subtitle #1", "Subtitle #2", "Subtitle #3", "New"}));
    }

    // ---- one source tab ----

    void listing_rule_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("empty_files");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("subtitle") << "subtitle" << QStringList{"Ep10.ass", "Ep2.ass", "Ep1.ASS", "notes.txt", "README"}
                                  << QStringList{"Ep3.ass"} << QStringList{"Ep1.ASS", "Ep2.ass", "Ep10.ass"};
        QTest::newRow("audio") << "audio" << QStringList{"Ep1.aac", "Ep2.ac3", "Ep10.aac"} << QStringList{"Ep3.aac"}
                               << QStringList{"Ep1.aac", "Ep10.aac"};
    }
    // Checks which folder entries are listed. Extensions match case-insensitively (Ep1.ASS matches
    // ASS), while empty files, directories, other extensions and names without one are skipped.
    // Names sort naturally, so Ep2 comes before Ep10. In the audio row only AAC is selected, so
    // Ep2.ac3 is dropped, leaving Ep1.aac and Ep10.aac.
    void listing_rule()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, files);
        QFETCH(QStringList, empty_files);
        QFETCH(QStringList, expected);
        const QString folder = folder_with(kind + "-listing", files);
        for (const QString &name : empty_files)
            write_file(folder + "/" + name, 0);
        // A directory named like a matching file must not be listed.
        QDir(folder).mkdir("Ep0." + first_extension(kind)); // a folder with a matching name
        make_tab_set(kind);
        QSignalSpy activation(manager, &TrackTabManager::activation_signal);
        TrackSourceFiles *source = shown_files();
        type_path(source->source_lineEdit, folder);

        QCOMPARE(source->source_lineEdit->text(), folder);
        QCOMPARE(table_names(source->match_layout->file_table->table), shown(expected));
        QCOMPARE(manager->kind.files_map->value(0), expected);
        QCOMPARE(manager->kind.paths_map->value(0), joined(folder, expected));
        QVERIFY(manager->kind.tab_enabled->value(0));
        QVERIFY(*manager->kind.enabled);
        QVERIFY(!activation.isEmpty());
        QCOMPARE(activation.last().at(0).toBool(), true);
        // A listed folder becomes the last used directory.
        QCOMPARE(G::LAST_DIRECTORY_PATH, folder);
        // The delete button is told that files are listed, so removing this source would ask
        // first.
        QCOMPARE(manager->tab_delete_button->is_there_old_files, true);
    }

    // Default and forced each belong to one source of a kind. Ticking them on the second source
    // clears the first source's entries, and showing the first source again shows its boxes
    // unticked from the global maps. Mux-at-top is per source and may be set on several.
    void set_default_and_forced_belong_to_one_tab()
    {
        make_tab_set("subtitle");
        TrackSelectionSetting *first = manager->current_tab;
        first->set_default_checkBox->click();
        first->set_forced_checkBox->click();
        first->mux_at_top_checkBox->click();
        QVERIFY(G::SUBTITLE_SET_DEFAULT.value(0));
        QVERIFY(G::SUBTITLE_SET_FORCED.value(0));

        choose_new();
        TrackSelectionSetting *second = manager->current_tab;
        QVERIFY(!second->set_default_checkBox->isChecked());
        second->set_default_checkBox->click();
        second->set_forced_checkBox->click();
        second->mux_at_top_checkBox->click();
        QCOMPARE(G::SUBTITLE_SET_DEFAULT.value(0), false);
        QCOMPARE(G::SUBTITLE_SET_DEFAULT.value(1), true);
        QCOMPARE(G::SUBTITLE_SET_FORCED.value(0), false);
        QCOMPARE(G::SUBTITLE_SET_FORCED.value(1), true);

        // Shown again, the first tab shows the global state and leaves the second's flags alone.
        manager->tab_comboBox->setCurrentIndex(0);
        QVERIFY(!first->set_default_checkBox->isChecked());
        QVERIFY(!first->set_forced_checkBox->isChecked());
        QVERIFY(first->mux_at_top_checkBox->isChecked());
        QCOMPARE(G::SUBTITLE_SET_DEFAULT.value(1), true);
        QCOMPARE(G::SUBTITLE_SET_FORCED.value(1), true);
        // Any number of tabs may mux at top.
        QVERIFY(G::SUBTITLE_SET_AT_TOP.value(0));
        QVERIFY(G::SUBTITLE_SET_AT_TOP.value(1));
        manager->tab_comboBox->setCurrentIndex(1);
        QVERIFY(second->set_default_checkBox->isChecked());
        QVERIFY(second->mux_at_top_checkBox->isChecked());

        // Unticking clears only its own entry.
        second->set_default_checkBox->click();
        QCOMPARE(G::SUBTITLE_SET_DEFAULT.value(1), false);
        QCOMPARE(G::SUBTITLE_SET_DEFAULT.value(0), false);
    }

    void flags_disabled_by_the_mux_setting_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<QString>("enabled_tip");
        QTest::addColumn<QString>("disabled_tip");
        QTest::newRow("subtitle default")
            << "subtitle" << false << "<nobr>set the new subtitle to be the default subtitle track when play"
            << "<nobr>set the new subtitle to be the default subtitle track when play<br><b>Disabled</b> because option "
               "<b>make this subtitle default</b> is enabled on mux setting tab ";
        QTest::newRow("subtitle forced")
            << "subtitle" << true << "<nobr>set the new subtitle to be the forced subtitle track when play"
            << "<nobr>set the new subtitle to be the forced subtitle track when play<br><b>Disabled</b> because option "
               "<b>make this subtitle default and forced</b> is enabled on mux setting tab ";
        QTest::newRow("audio default")
            << "audio" << false << "<nobr>set the new audio to be the default audio track when play"
            << "<nobr>set the new audio to be the default audio track when play<br><b>Disabled</b> because option "
               "<b>make this audio default</b> is enabled on mux setting tab ";
        QTest::newRow("audio forced")
            << "audio" << true << "<nobr>set the new audio to be the forced audio track when play"
            << "<nobr>set the new audio to be the forced audio track when play<br><b>Disabled</b> because option "
               "<b>make this audio default and forced</b> is enabled on mux setting tab ";
    }
    // Emulates the Mux Setting option by clearing the map entry and raising the disabled flag,
    // then showing the tab again. The box is then unticked, disabled and explains why in its
    // tooltip. Lowering the flag and showing again re-enables it with the plain tooltip.
    void flags_disabled_by_the_mux_setting()
    {
        QFETCH(QString, kind);
        QFETCH(bool, forced);
        QFETCH(QString, enabled_tip);
        QFETCH(QString, disabled_tip);
        make_tab_set(kind);
        TrackFlagCheckBox *box =
            forced ? manager->current_tab->set_forced_checkBox : manager->current_tab->set_default_checkBox;
        TabMap<bool> &flags = forced ? *manager->kind.set_forced : *manager->kind.set_default;
        bool &disabled = forced ? *manager->kind.forced_disabled : *manager->kind.default_disabled;
        QCOMPARE(box->toolTip(), enabled_tip);
        box->click();
        QVERIFY(flags.value(0));

        // The Mux Setting option takes over: it clears the entry and sets the disabled flag.
        flags[0] = false;
        // This is a reference into the kind's shared flag, so the assignment changes what the
        // manager reads on its next showing.
        disabled = true;
        emit manager->tab_clicked_signal();
        QVERIFY(!box->isChecked());
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->toolTip(), disabled_tip);
        // The longer explanation stays visible for 12000 ms.
        QCOMPARE(box->toolTipDuration(), 12000);

        disabled = false;
        emit manager->tab_clicked_signal();
        QVERIFY(box->isEnabled());
        QCOMPARE(box->toolTip(), enabled_tip);
    }

    // The delay map is written only when editing finishes. Typing 1.5 writes nothing until Return.
    // One Up step moves the box from 1.5 to 2.0, a step of 0.5, but writes only on Enter. Two Down
    // steps give 1.0, which is written only when focus leaves.
    void delay_written_when_editing_finishes()
    {
        make_tab_set("subtitle");
        // The window must be active before the spin box can take keyboard focus; focus changes
        // arrive through events, hence the waiting checks.
        QVERIFY(activate(manager));
        TrackDelayDoubleSpinBox *delay = manager->current_tab->delay_spinBox;
        delay->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(delay->hasFocus(), 20000);
        delay->selectAll();
        QTest::keyClicks(delay, "1.5");
        QCOMPARE(G::SUBTITLE_DELAY.value(0), 0.0);
        QTest::keyClick(delay, Qt::Key_Return);
        QCOMPARE(G::SUBTITLE_DELAY.value(0), 1.5);

        QTest::keyClick(delay, Qt::Key_Up); // the arrow step writes nothing yet
        QCOMPARE(delay->value(), 2.0);
        QCOMPARE(G::SUBTITLE_DELAY.value(0), 1.5);
        QTest::keyClick(delay, Qt::Key_Enter);
        QCOMPARE(G::SUBTITLE_DELAY.value(0), 2.0);

        QTest::keyClick(delay, Qt::Key_Down);
        QTest::keyClick(delay, Qt::Key_Down);
        QCOMPARE(G::SUBTITLE_DELAY.value(0), 2.0);
        manager->current_tab->track_name_lineEdit->setFocus(); // focus leaves the field
        QTRY_COMPARE_WITH_TIMEOUT(G::SUBTITLE_DELAY.value(0), 1.0, 20000);
    }

    // The language is written on any index change, and its tooltip shows the chosen name. The
    // track name is written only for user edits, so setText leaves the map alone. The line edit's
    // visible clear button empties the text and writes an empty name, keeping the key in the map.
    void track_name_and_language_written_on_user_edits()
    {
        make_tab_set("subtitle");
        TrackSelectionSetting *tab = manager->current_tab;
        QCOMPARE(G::SUBTITLE_LANGUAGE.value(0), QString("English"));
        QCOMPARE(tab->language_comboBox->currentText(), QString("English"));
        const int japanese = tab->language_comboBox->findText("Japanese");
        QVERIFY(japanese >= 0);
        tab->language_comboBox->setCurrentIndex(japanese);
        QCOMPARE(G::SUBTITLE_LANGUAGE.value(0), QString("Japanese"));
        QCOMPARE(tab->language_comboBox->toolTip(), QString("Japanese"));

        QLineEdit *name = tab->track_name_lineEdit;
        QCOMPARE(name->placeholderText(), QString("Subtitle Track Name"));
        QTest::keyClicks(name, "Signs");
        QCOMPARE(G::SUBTITLE_TRACK_NAME.value(0), QString("Signs"));
        // setText does not count as a user edit, so the stored name stays "Signs".
        name->setText("set by the program"); // not an edit of the user
        QCOMPARE(G::SUBTITLE_TRACK_NAME.value(0), QString("Signs"));
        name->setText("Signs");

        QToolButton *clear = nullptr;
        // Picks the visible tool button among the line edit's children, which is its clear button
        // once the text is non-empty.
        for (QToolButton *button : name->findChildren<QToolButton *>())
            if (button->isVisible())
                clear = button;
        QVERIFY(clear);
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(name->text(), QString());
        QCOMPARE(G::SUBTITLE_TRACK_NAME.value(0), QString());
        QVERIFY(G::SUBTITLE_TRACK_NAME.contains(0));
    }

    // Crosses both kinds with the three ways of changing the source, giving six rows.
    void reload_asks_before_replacing_the_list_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        for (const QString kind : {"subtitle", "audio"})
            for (const QString how : {"path field", "source button", "extensions"})
                QTest::newRow(qPrintable(kind + " " + how)) << kind << how;
    }
    // Each way of changing a listed source asks before reloading. A "No" keeps the folder, the
    // user's reordered pairing and the extension selection. For the source button it asks before
    // the chooser opens, so the chooser is never called. A "Yes" applies the change, with Ep3 of
    // the second extension joining once extensions are widened.
    void reload_asks_before_replacing_the_list()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        const QString word = word_of(kind);
        const QString ext = first_extension(kind);
        const QString other_ext = second_extension(kind);
        const QString folder = folder_with(kind + "-reload", {"Ep1." + ext, "Ep2." + ext, "Ep10." + ext, "Ep3." + other_ext});
        const QString other = folder_with(kind + "-other", {"Other." + ext});
        make_tab_set(kind);
        TrackSourceFiles *source = shown_files();
        type_path(source->source_lineEdit, folder);
        // The user pairs differently: the first file one row down.
        source->match_layout->file_table->select_row(0);
        // This match tool button moves the selected row, turning the natural order Ep1, Ep2, Ep10
        // into Ep2, Ep1, Ep10, as compared below.
        source->match_layout->match_tools_layout->buttons.at(4)->click();
        const QStringList reordered{"Ep2." + ext, "Ep1." + ext, "Ep10." + ext};
        QCOMPARE(manager->kind.files_map->value(0), reordered);

        int chooser_calls = 0;
        QString caption, start;
        // Stands in for the folder dialog, records its caption and start folder, and always picks
        // the second folder. It captures locals by reference, which cleanup's handler reset makes
        // harmless after the test.
        FolderChooser::set_handler([&](QWidget *, const QString &c, const QString &s) {
            ++chooser_calls;
            caption = c;
            start = s;
            return other;
        });
        auto act = [&] {
            if (how == "path field")
                type_path(source->source_lineEdit, other);
            else if (how == "source button")
                source->source_button->click();
            else
                choose_extensions(source->extensions_comboBox, {ext.toUpper(), other_ext.toUpper()});
        };

        auto declined = answer_next_dialog("No");
        act();
        QVERIFY(declined->answered);
        QCOMPARE(declined->title, "Change " + word + " Files");
        QVERIFY2(declined->text.contains("Are you sure ?\nThis will reload all " + kind +
                                         " files and will affect current matching"),
                 qPrintable(declined->text));
        // The question comes before the folder dialog, so a declined reload never opens the
        // chooser.
        QCOMPARE(chooser_calls, 0);
        QCOMPARE(source->source_lineEdit->text(), folder);
        QCOMPARE(table_names(source->match_layout->file_table->table), shown(reordered));
        QCOMPARE(manager->kind.files_map->value(0), reordered);
        QCOMPARE(manager->kind.paths_map->value(0), joined(folder, reordered));
        // The declined extension change also puts the combo's selection back to the single default
        // extension.
        QCOMPARE(source->extensions_comboBox->currentData(), QStringList{ext.toUpper()});

        if (how == "path field") {
            // Finishing an edit on the current folder lists it again, in natural order, without asking.
            WindowRecorder recorder;
            // Entering the current folder again reloads it without a question and resets the
            // pairing to natural order.
            type_path(source->source_lineEdit, folder);
            QVERIFY2(recorder.shown.isEmpty(), qPrintable(recorder.shown.join(", ")));
            QCOMPARE(manager->kind.files_map->value(0), (QStringList{"Ep1." + ext, "Ep2." + ext, "Ep10." + ext}));
        }

        auto accepted = answer_next_dialog("Yes");
        act();
        QVERIFY(accepted->answered);
        if (how == "extensions") {
            // Widening to both extensions lists all four files in natural order, so Ep3 of the
            // second extension sits between Ep2 and Ep10.
            const QStringList all{"Ep1." + ext, "Ep2." + ext, "Ep3." + other_ext, "Ep10." + ext};
            QCOMPARE(manager->kind.files_map->value(0), all);
            QCOMPARE(table_names(source->match_layout->file_table->table), shown(all));
            return;
        }
        if (how == "source button") {
            QCOMPARE(chooser_calls, 1);
            QCOMPARE(caption, "Choose " + word + " Folder");
            // The chooser starts at the folder currently listed.
            QCOMPARE(start, folder);
        }
        QCOMPARE(source->source_lineEdit->text(), other);
        QCOMPARE(manager->kind.files_map->value(0), QStringList{"Other." + ext});
        QCOMPARE(manager->kind.paths_map->value(0), joined(other, {"Other." + ext}));
        QCOMPARE(G::LAST_DIRECTORY_PATH, other);
    }

    // Clearing with nothing listed asks nothing. A path that is not a folder reports "Invalid
    // Path", puts the previous folder back in the field and keeps the list. A declined clear keeps
    // everything. An accepted clear empties the field, the table and both maps, and switches the
    // tab and the kind off.
    void invalid_path_and_clear_button()
    {
        const QString folder = folder_with("clearing", {"Ep1.ass", "Ep2.ass"});
        make_tab_set("subtitle");
        TrackSourceFiles *source = shown_files();
        WindowRecorder recorder;
        source->clear_button->click(); // nothing listed: nothing to ask
        QVERIFY(recorder.shown.isEmpty());

        type_path(source->source_lineEdit, folder);
        auto invalid = answer_next_dialog("OK");
        type_path(source->source_lineEdit, folder + "/nowhere");
        QVERIFY(invalid->answered);
        QCOMPARE(invalid->title, QString("Invalid Path"));
        QVERIFY(invalid->text.contains("Please Enter a Valid Path"));
        QCOMPARE(source->source_lineEdit->text(), folder);
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(0), (QStringList{"Ep1.ass", "Ep2.ass"}));

        auto declined = answer_next_dialog("No");
        source->clear_button->click();
        QVERIFY(declined->answered);
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(0), (QStringList{"Ep1.ass", "Ep2.ass"}));

        QSignalSpy activation(manager, &TrackTabManager::activation_signal);
        auto accepted = answer_next_dialog("Yes");
        source->clear_button->click();
        QVERIFY(accepted->answered);
        QCOMPARE(accepted->title, QString("Clear Subtitle Files"));
        QVERIFY(accepted->text.contains("Are you sure ?\nThis will clear all subtitle files"));
        QCOMPARE(source->source_lineEdit->text(), QString());
        QCOMPARE(source->match_layout->file_table->table->rowCount(), 0);
        QVERIFY(G::SUBTITLE_FILES_LIST.value(0).isEmpty());
        QVERIFY(G::SUBTITLE_FILES_ABSOLUTE_PATH_LIST.value(0).isEmpty());
        QVERIFY(!G::SUBTITLE_TAB_ENABLED.value(0));
        QVERIFY(!G::SUBTITLE_ENABLED);
        QCOMPARE(activation.last().at(0).toBool(), false);
    }

    // Drops add to a folder listing. A dropped folder is expanded with the same filters, so
    // skip.srt and the empty file are left out. Names already listed are skipped
    // case-insensitively (EP1.ASS against Ep1.ass), and so are names repeated within one drop. The
    // copy of new.ass from the dropped folder is kept and the loose one is reported. The warning
    // is non-modal, so it is waited for and closed.
    void drop_appends_and_skips_duplicate_names()
    {
        const QString folder = folder_with("listed", {"Ep1.ass", "Ep2.ass"});
        const QString dropped = folder_with("dropped", {"EP1.ASS", "new.ass", "skip.srt"});
        write_file(dropped + "/empty.ass", 0);
        const QString loose = folder_with("loose", {"new.ass", "z.ass"});
        make_tab_set("subtitle");
        TrackSourceFiles *source = shown_files();
        type_path(source->source_lineEdit, folder);

        // Gives the drop an order like a file manager's, which decides which duplicate is met
        // first.
        drop(source, sort_names_like_windows({dropped, loose + "/new.ass", loose + "/z.ass"}));
        QWidget *warning = wait_for_window("Duplicate files names", 20000);
        QVERIFY(warning);
        QStringList texts;
        for (QLabel *label : warning->findChildren<QLabel *>())
            texts.append(label->text());
        QVERIFY2(texts.contains("One or more files have the same name with the old files will be skipped:\n"
                                "EP1.ASS\nnew.ass"),
                 qPrintable(texts.join(" | ")));
        QVERIFY(!warning->isModal());
        warning->close();

        const QStringList names{"Ep1.ass", "Ep2.ass", "new.ass", "z.ass"};
        QCOMPARE(table_names(source->match_layout->file_table->table), shown(names));
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(0), names);
        QCOMPARE(G::SUBTITLE_FILES_ABSOLUTE_PATH_LIST.value(0),
                 (QStringList{folder + "/Ep1.ass", folder + "/Ep2.ass", dropped + "/new.ass", loose + "/z.ass"}));
        // The field switches to drag-and-drop mode, and the last used directory stays at the typed
        // folder.
        QCOMPARE(source->source_lineEdit->text(), QString("[Drag & Drop Files]"));
        QVERIFY(source->is_drag_and_drop);
        QCOMPARE(G::LAST_DIRECTORY_PATH, folder);

        // Finishing an edit in drag-and-drop mode keeps the dropped list.
        QTest::keyClick(source->source_lineEdit, Qt::Key_Return);
        QCOMPARE(source->source_lineEdit->text(), QString("[Drag & Drop Files]"));
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(0), names);

        // A dropped path that does not exist: nothing of that drop is added.
        drop(source, {loose + "/z.ass", loose + "/gone.ass"});
        // z.ass is already listed, so only gone.ass could change the list; its absence keeps the
        // list unchanged.
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(0), names);
    }

    // Dropped files are re-filtered when the extensions change, without a question because no
    // folder is listed. Narrowing to ASS removes b.srt. Widening again does not bring it back, as
    // the later checks show. A further drop then appends after the remaining files.
    void dropped_files_refiltered_by_extensions()
    {
        const QString folder = folder_with("refilter", {"a.ass", "b.srt", "c.ass", "d.srt"});
        make_tab_set("subtitle");
        TrackSourceFiles *source = shown_files();
        choose_extensions(source->extensions_comboBox, {"ASS", "SRT"});
        drop(source, {folder + "/a.ass", folder + "/b.srt", folder + "/c.ass"});
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(0), (QStringList{"a.ass", "b.srt", "c.ass"}));

        WindowRecorder recorder; // no folder: nothing to confirm
        choose_extensions(source->extensions_comboBox, {"ASS"});
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(0), (QStringList{"a.ass", "c.ass"}));
        QCOMPARE(G::SUBTITLE_FILES_ABSOLUTE_PATH_LIST.value(0), joined(folder, {"a.ass", "c.ass"}));
        QCOMPARE(source->source_lineEdit->text(), QString("[Drag & Drop Files]"));
        choose_extensions(source->extensions_comboBox, {"ASS", "SRT"});
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(0), (QStringList{"a.ass", "c.ass"}));
        QVERIFY2(recorder.shown.isEmpty(), qPrintable(recorder.shown.join(", ")));

        drop(source, {folder + "/d.srt"});
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(0), (QStringList{"a.ass", "c.ass", "d.srt"}));
        QCOMPARE(table_names(source->match_layout->file_table->table), shown({"a.ass", "c.ass", "d.srt"}));
    }

    void busy_queue_disables_every_editing_widget_data() { new_tabs_data(); }
    // A busy queue disables every editing widget of a source and its table's drop target. Each
    // tooltip is wrapped as "<nobr>" plus the original text plus DISABLE_TOOLTIP. When the queue
    // empties, each original tooltip comes back exactly and the listed file is still there.
    void busy_queue_disables_every_editing_widget()
    {
        QFETCH(QString, kind);
        const QString folder = folder_with(kind + "-busy", {"Ep1." + first_extension(kind)});
        make_tab_set(kind);
        TrackSelectionSetting *tab = manager->current_tab;
        type_path(tab->files->source_lineEdit, folder);
        const QString notice = G::DISABLE_TOOLTIP;
        const QList<QWidget *> editing{tab->files->source_lineEdit, tab->files->source_button,
                                       tab->files->extensions_comboBox, tab->language_comboBox,
                                       tab->track_name_lineEdit, tab->delay_spinBox,
                                       tab->set_default_checkBox, tab->set_forced_checkBox,
                                       tab->files->clear_button, tab->mux_at_top_checkBox};
        // The enabled tooltips are recorded first, so the restored ones can be compared text for
        // text.
        QStringList enabled_tips;
        for (QWidget *widget : editing)
            enabled_tips.append(widget->toolTip());

        G::JOB_QUEUE_EMPTY = false;
        emit manager->tab_clicked_signal();
        for (QWidget *widget : editing) {
            QVERIFY2(!widget->isEnabled(), widget->metaObject()->className());
            QVERIFY2(widget->toolTip().startsWith("<nobr>") && widget->toolTip().endsWith(notice),
                     qPrintable(QString(widget->metaObject()->className()) + ": " + widget->toolTip()));
        }
        QCOMPARE(tab->files->clear_button->toolTip(), "<nobr>Clear Files<br>" + notice);
        QCOMPARE(tab->delay_spinBox->toolTip(), "<nobr>" + word_of(kind) + " Delay in second(s)<br>" + notice);
        QCOMPARE(tab->files->source_lineEdit->toolTip(), "<nobr>" + notice);
        QVERIFY(!tab->files->match_layout->file_table->table->acceptDrops());

        G::JOB_QUEUE_EMPTY = true;
        emit manager->tab_clicked_signal();
        for (int i = 0; i < editing.size(); ++i) {
            QVERIFY2(editing.at(i)->isEnabled(), editing.at(i)->metaObject()->className());
            QCOMPARE(editing.at(i)->toolTip(), enabled_tips.at(i));
        }
        QVERIFY(tab->files->match_layout->file_table->table->acceptDrops());
        QCOMPARE(manager->kind.files_map->value(0).size(), 1);
    }

    // set_default_directory lists the default folder in natural order and switches subtitles on. A
    // default path that is no longer a folder gives one "Invalid Path" message and lists nothing.
    void default_folder_listed_at_start()
    {
        const QString folder = folder_with("default-subtitles", {"Ep2.ass", "Ep1.ass"});
        DefaultOptions::Default_Subtitle_Directory = folder;
        make_tab_set("subtitle");
        manager->set_default_directory();
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(0), (QStringList{"Ep1.ass", "Ep2.ass"}));
        QCOMPARE(manager->current_tab->files->source_lineEdit->text(), folder);
        QVERIFY(G::SUBTITLE_ENABLED);

        // A default that is no folder any more is reported once.
        cleanup();
        // Running the per-test reset by hand gives the second half a fresh tab set and fresh
        // globals within the same test.
        init();
        DefaultOptions::Default_Subtitle_Directory = folder + "/gone";
        make_tab_set("subtitle");
        auto invalid = answer_next_dialog("OK");
        manager->set_default_directory();
        QVERIFY(invalid->answered);
        QCOMPARE(invalid->title, QString("Invalid Path"));
        QVERIFY(G::SUBTITLE_FILES_LIST.value(0).isEmpty());
    }

    // ---- chapters ----

    void chapter_listing_and_unticking()
    {
        // The chapter tab lists like the track tabs, with an empty file and a non-XML file left
        // out, and shows the video list beside it. Unticking its group box clears the list, the
        // field and both tables, keeps the XML extension and disables the contents. Ticking again
        // refills only the video table.
        const QString folder = folder_with("chapters", {"Ep10.xml", "Ep2.xml", "Ep1.XML", "notes.txt"});
        write_file(folder + "/Ep3.xml", 0);
        // The video table is filled from this list each time chapters are ticked, so it holds
        // three rows after re-ticking.
        G::VIDEO_FILES_LIST = QStringList{"v1.mkv", "v2.mkv", "v3.mkv"};
        make_chapters();
        QVERIFY(!chapters->chapter_main_groupBox->isChecked()); // follows CHAPTER_ENABLED when shown
        QVERIFY(!G::CHAPTER_ENABLED);
        QSignalSpy activation(chapters, &ChapterSelectionSetting::activation_signal);
        // Each tick or untick emits activation once, carrying the new state.
        toggle_chapters();
        QVERIFY(chapters->chapter_main_groupBox->isChecked());
        QVERIFY(G::CHAPTER_ENABLED);
        QCOMPARE(activation.count(), 1);
        QCOMPARE(activation.last().at(0).toBool(), true);

        TrackSourceFiles *source = chapters->files;
        type_path(source->source_lineEdit, folder);
        const QStringList expected{"Ep1.XML", "Ep2.xml", "Ep10.xml"};
        QCOMPARE(table_names(source->match_layout->file_table->table), shown(expected));
        QCOMPARE(table_names(source->match_layout->video_table->table), (QStringList{"v1.mkv", "v2.mkv", "v3.mkv"}));
        QCOMPARE(G::CHAPTER_FILES_LIST, expected);
        QCOMPARE(G::CHAPTER_FILES_ABSOLUTE_PATH_LIST, joined(folder, expected));
        QCOMPARE(G::LAST_DIRECTORY_PATH, folder);

        toggle_chapters();
        QVERIFY(!chapters->chapter_main_groupBox->isChecked());
        QCOMPARE(activation.count(), 2);
        QCOMPARE(activation.last().at(0).toBool(), false);
        QVERIFY(!G::CHAPTER_ENABLED);
        QCOMPARE(source->match_layout->file_table->table->rowCount(), 0);
        QCOMPARE(source->match_layout->video_table->table->rowCount(), 0);
        QVERIFY(G::CHAPTER_FILES_LIST.isEmpty());
        QVERIFY(G::CHAPTER_FILES_ABSOLUTE_PATH_LIST.isEmpty());
        QCOMPARE(source->source_lineEdit->text(), QString());
        QCOMPARE(source->extensions_comboBox->currentData(), QStringList{"XML"});
        QVERIFY(!source->source_lineEdit->isEnabled()); // the unticked box disables its contents

        // Showing the tab again keeps it unticked.
        emit chapters->tab_clicked_signal();
        QVERIFY(!chapters->chapter_main_groupBox->isChecked());
        QVERIFY(!G::CHAPTER_ENABLED);
        QCOMPARE(activation.last().at(0).toBool(), false);

        // Re-ticking restores the videos but no chapter files, since unticking forgot them.
        toggle_chapters();
        QVERIFY(G::CHAPTER_ENABLED);
        QCOMPARE(source->match_layout->file_table->table->rowCount(), 0);
        QCOMPARE(source->match_layout->video_table->table->rowCount(), 3);
        emit chapters->tab_clicked_signal();
        QVERIFY(chapters->chapter_main_groupBox->isChecked());
    }

    // Unticking and ticking again leaves drag-and-drop mode and forgets earlier drops. The next
    // drop therefore starts a new list holding only three.xml, both in the global lists and in the
    // source's own record of dropped paths.
    void chapter_unticking_forgets_dropped_files()
    {
        const QString folder = folder_with("chapter-drops", {"one.xml", "two.xml", "three.xml"});
        make_chapters();
        toggle_chapters();
        TrackSourceFiles *source = chapters->files;
        drop(source, {folder + "/one.xml", folder + "/two.xml"});
        QCOMPARE(G::CHAPTER_FILES_LIST, (QStringList{"one.xml", "two.xml"}));
        toggle_chapters();
        toggle_chapters();
        QVERIFY(!source->is_drag_and_drop);
        QCOMPARE(source->source_lineEdit->text(), QString());
        drop(source, {folder + "/three.xml"});
        QCOMPARE(G::CHAPTER_FILES_LIST, QStringList{"three.xml"});
        // What a change of extensions would re-filter holds only the file dropped since.
        QCOMPARE(source->files_names_absolute_list_with_dropped_files, QStringList{folder + "/three.xml"});
        QCOMPARE(G::CHAPTER_FILES_ABSOLUTE_PATH_LIST, QStringList{folder + "/three.xml"});
        QCOMPARE(source->source_lineEdit->text(), QString("[Drag & Drop Files]"));
    }

    // A busy queue makes the group box uncheckable and disables the source widgets, tables and
    // match buttons. Chapters stay enabled and keep their list, so every activation sent meanwhile
    // says true. Once the queue empties, the box is checkable again and keeps the tick state it
    // had before, ticked or unticked.
    void chapter_busy_queue_hides_the_tick_box()
    {
        const QString folder = folder_with("chapter-busy", {"Ep1.xml"});
        make_chapters();
        toggle_chapters();
        TrackSourceFiles *source = chapters->files;
        type_path(source->source_lineEdit, folder);

        G::JOB_QUEUE_EMPTY = false;
        QSignalSpy activation(chapters, &ChapterSelectionSetting::activation_signal);
        emit chapters->tab_clicked_signal();
        QVERIFY(!chapters->chapter_main_groupBox->isCheckable());
        const QList<QWidget *> editing{source->source_lineEdit, source->source_button, source->extensions_comboBox,
                                       source->clear_button};
        for (QWidget *widget : editing) {
            QVERIFY2(!widget->isEnabled(), widget->metaObject()->className());
            QVERIFY2(widget->toolTip().endsWith(G::DISABLE_TOOLTIP), qPrintable(widget->toolTip()));
        }
        QVERIFY(!source->match_layout->file_table->table->acceptDrops());
        for (MoveFileButton *button : source->match_layout->match_tools_layout->buttons)
            QVERIFY(!button->isEnabled());
        QVERIFY(G::CHAPTER_ENABLED);
        QCOMPARE(G::CHAPTER_FILES_LIST, QStringList{"Ep1.xml"});

        G::JOB_QUEUE_EMPTY = true;
        emit chapters->tab_clicked_signal();
        QVERIFY(chapters->chapter_main_groupBox->isCheckable());
        QVERIFY(chapters->chapter_main_groupBox->isChecked());
        QVERIFY(G::CHAPTER_ENABLED);
        for (QWidget *widget : editing)
            QVERIFY(widget->isEnabled());
        QCOMPARE(G::CHAPTER_FILES_LIST, QStringList{"Ep1.xml"});
        QCOMPARE(table_names(source->match_layout->file_table->table), shown({"Ep1.xml"}));
        // No showing during or after the busy state reported chapters as off.
        for (const QList<QVariant> &emitted : activation)
            QVERIFY(emitted.at(0).toBool());

        // An unticked box comes back unticked after a busy queue.
        toggle_chapters();
        G::JOB_QUEUE_EMPTY = false;
        emit chapters->tab_clicked_signal();
        QVERIFY(!chapters->chapter_main_groupBox->isCheckable());
        G::JOB_QUEUE_EMPTY = true;
        emit chapters->tab_clicked_signal();
        QVERIFY(chapters->chapter_main_groupBox->isCheckable());
        QVERIFY(!chapters->chapter_main_groupBox->isChecked());
        QVERIFY(!G::CHAPTER_ENABLED);
    }

    void chapter_unticked_box_keeps_its_contents_disabled_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("shown again, never ticked") << "";
        QTest::newRow("unticked by the user, shown again") << "tick untick";
        QTest::newRow("unticked, then a busy queue ended") << "tick untick busy";
    }
    // Whatever happened before, an unticked box keeps its source widgets disabled across repeated
    // showings. Typing a path or clicking the source button lists nothing, even though the chooser
    // handler would return a valid folder. Ticking the box re-enables them and listing works
    // again.
    void chapter_unticked_box_keeps_its_contents_disabled()
    {
        QFETCH(QString, before);
        const QString folder = folder_with("chapter-off", {"Ep1.xml", "Ep2.xml"});
        // The handler returns a real folder, so a click reaching the button would list files; the
        // empty list shows it did not.
        FolderChooser::set_handler([folder](QWidget *, const QString &, const QString &) { return folder; });
        make_chapters();
        if (before.contains("tick untick")) {
            toggle_chapters();
            toggle_chapters();
        }
        if (before.contains("busy")) {
            G::JOB_QUEUE_EMPTY = false;
            emit chapters->tab_clicked_signal();
            G::JOB_QUEUE_EMPTY = true;
        }
        // The second showing checks that the disabled state survives more than one refresh.
        emit chapters->tab_clicked_signal();
        emit chapters->tab_clicked_signal();

        TrackSourceFiles *source = chapters->files;
        QVERIFY(!chapters->chapter_main_groupBox->isChecked());
        const QList<QWidget *> editing{source->source_lineEdit, source->source_button, source->extensions_comboBox,
                                       source->clear_button};
        for (QWidget *widget : editing)
            QVERIFY2(!widget->isEnabled(), widget->metaObject()->className());
        // Nothing can be listed while chapters are off, so the queue pairs no chapter file.
        type_path(source->source_lineEdit, folder);
        QTest::mouseClick(source->source_button, Qt::LeftButton);
        QVERIFY(G::CHAPTER_FILES_LIST.isEmpty());
        QCOMPARE(source->match_layout->file_table->table->rowCount(), 0);

        // Ticking the box gives the user the widgets back.
        toggle_chapters();
        QVERIFY(G::CHAPTER_ENABLED);
        for (QWidget *widget : editing)
            QVERIFY2(widget->isEnabled(), widget->metaObject()->className());
        type_path(source->source_lineEdit, folder);
        QCOMPARE(G::CHAPTER_FILES_LIST, (QStringList{"Ep1.xml", "Ep2.xml"}));
    }

    // The tree is built by hand so that no tab_clicked_signal runs before set_default_directory.
    // Listing the default folder switches chapters on with one activation, and the first showing
    // afterwards keeps the box ticked and the list intact.
    void chapter_default_folder_switches_chapters_on()
    {
        const QString folder = folder_with("default-chapters", {"Ep1.xml"});
        DefaultOptions::Default_Chapter_Directory = folder;
        auto made = std::make_unique<ChapterSelectionSetting>();
        chapters = made.get();
        owner = std::move(made);
        QVERIFY(show_and_wait(chapters));
        QSignalSpy activation(chapters, &ChapterSelectionSetting::activation_signal);
        chapters->set_default_directory();
        QVERIFY(G::CHAPTER_ENABLED);
        QCOMPARE(activation.count(), 1);
        QCOMPARE(activation.last().at(0).toBool(), true);
        emit chapters->tab_clicked_signal(); // the first showing keeps the list
        QVERIFY(chapters->chapter_main_groupBox->isChecked());
        QCOMPARE(G::CHAPTER_FILES_LIST, QStringList{"Ep1.xml"});
        QVERIFY(G::CHAPTER_ENABLED);
    }
};

// QTEST_MAIN creates the application object and runs the private slots in order; the moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTrackSources)
#include "test_track_sources.moc"
