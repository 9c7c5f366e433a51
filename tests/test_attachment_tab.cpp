/*
 * GUI tests of the attachment tab. They drive its own widgets with keys and clicks, then check the
 * table, the total-size label and the GlobalSetting lists. initTestCase prepares the application
 * once. init resets the globals before each test, and cleanup destroys the tab, removes any folder
 * chooser handler and marks the job queue empty. Each test builds files with make_folder and
 * write_file, shows a new tab through make_tab and ticks the group box, then types, drops or
 * clicks. Dialogs are answered with answer_next_dialog or found with wait_for_window.
 */
#include "TestSupport.h"
#include "Startup/DefaultOptions.h"
#include "Startup/GlobalFiles.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/AttachmentTab/AttachmentSelectionSetting.h"
#include "Tabs/AttachmentTab/Widgets/AttachmentSourceWidgets.h"
#include "Tabs/AttachmentTab/Widgets/AttachmentTable.h"
#include "Tabs/AttachmentTab/Widgets/AttachmentsTotalSizeValueLabel.h"
#include "Tabs/AttachmentTab/Widgets/DiscardOldAttachmentsCheckBox.h"
#include "Tabs/GlobalSetting.h"
#include "Widgets/FolderChooser.h"

#include <QDir>
#include <QLabel>
#include <QScopedPointer>
#include <QtTest>

namespace {

using G = GlobalSetting;

// Titles of the windows that show while it lives.
} // namespace

// Every test works on the single tab held here; make_tab replaces the previous one.
class TestAttachmentTab : public QObject
{
    Q_OBJECT

    QScopedPointer<AttachmentSelectionSetting> tab;

    AttachmentSelectionSetting *make_tab()
    {
        // reset deletes any earlier tab before the new one is shown.
        tab.reset(new AttachmentSelectionSetting);
        tab->show();
        tab->activateWindow();
        // A tab that is never exposed only produces a warning, and the test carries on.
        if (!QTest::qWaitForWindowExposed(tab.data()))
            qWarning("tab not exposed");
        return tab.data();
    }

    // The user's way of ticking or unticking the group box: Space on its title.
    void toggle_group_box()
    {
        // The key goes straight to the group box, which toggles its check state as a user's Space
        // would.
        QTest::keyClick(tab->attachment_options, Qt::Key_Space);
    }

    // Select-all and Backspace empty the field first, so the typed text replaces any old path;
    // Return hands the path to the tab.
    void type_path(const QString &text)
    {
        auto *edit = tab->attachment_source_lineEdit;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // cover.jpg (1500 B), font.ttf (3000 B), an empty notes.txt and a sub-folder with a file.
    QString make_attachment_folder(const QString &name)
    {
        // The tests expect only cover.jpg and font.ttf to be listed. The empty notes.txt and the
        // sub-folder's file are left out, which gives 1500 + 3000 = 4500 bytes in all.
        const QString folder = make_folder(name);
        write_file(folder + "/font.ttf", 3000);
        write_file(folder + "/cover.jpg", 1500);
        write_file(folder + "/notes.txt", 0);
        QDir(folder).mkdir("sub");
        write_file(folder + "/sub/inner.png", 10);
        return folder;
    }

    // The three global lists stay parallel, in table order: names, absolute paths built as
    // folder/name, and tick states.
    void check_globals(const QString &folder, const QStringList &names, const QList<bool> &ticks)
    {
        QCOMPARE(G::ATTACHMENT_FILES_LIST, names);
        QStringList paths;
        for (const QString &name : names)
            paths.append(folder + "/" + name);
        QCOMPARE(G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST, paths);
        QCOMPARE(G::ATTACHMENT_FILES_CHECKING_LIST, ticks);
    }

    QString total_text() const { return tab->attachment_total_size_value_label->text(); }

private slots:
    void initTestCase() { prepare_application_state(); }

    // The tab writes to GlobalSetting, so the globals are reset before every test.
    void init() { reset_global_setting(); }

    void cleanup()
    {
        tab.reset();
        // An empty handler removes any chooser stub a test installed. JOB_QUEUE_EMPTY goes back to
        // true because the busy-queue test sets it false.
        FolderChooser::set_handler({});
        G::JOB_QUEUE_EMPTY = true;
    }

    void folder_listing_and_ticks()
    {
        const QString folder = make_attachment_folder("fonts");
        make_tab();
        // Created after make_tab, so only the toggle's emission is counted.
        QSignalSpy activation(tab.data(), &AttachmentSelectionSetting::activation_signal);
        QCOMPARE(total_text(), QString("0.0 B"));
        toggle_group_box();
        QCOMPARE(activation.count(), 1);
        QCOMPARE(activation.at(0).at(0).toBool(), true);
        QVERIFY(G::ATTACHMENT_ENABLED);

        type_path(folder);
        QCOMPARE(table_names(tab->table), (QStringList{" cover.jpg", " font.ttf"}));
        QCOMPARE(table_ticks(tab->table), (QList<bool>{true, true}));
        // Sizes are divided by 1024: 1500/1024 ≈ 1.46 shows as 1.5 KB, 3000/1024 ≈ 2.93 as 2.9 KB,
        // and the 4500 total ≈ 4.39 as 4.4 KB.
        QCOMPARE(tab->table->item(0, 1)->text(), QString("1.5 KB"));
        QCOMPARE(tab->table->item(1, 1)->text(), QString("2.9 KB"));
        QCOMPARE(total_text(), get_readable_filesize(4500));
        QCOMPARE(total_text(), QString("4.4 KB"));
        check_globals(folder, {"cover.jpg", "font.ttf"}, {true, true});
        QCOMPARE(G::LAST_DIRECTORY_PATH, folder);

        tab->table->item(0, 0)->setCheckState(Qt::Unchecked);
        // Both cells of an unticked row turn grey (#787878), while ticked rows stay black.
        QCOMPARE(row_colour(tab->table, 0), QString("#787878"));
        QCOMPARE(row_colour(tab->table, 1), QString("#000000"));
        check_globals(folder, {"cover.jpg", "font.ttf"}, {false, true});
        // The total counts ticked files only: 3000 B for font.ttf alone.
        QCOMPARE(total_text(), get_readable_filesize(3000));

        tab->table->item(1, 0)->setCheckState(Qt::Unchecked);
        QCOMPARE(total_text(), QString("0.0 B"));
        tab->table->item(0, 0)->setCheckState(Qt::Checked);
        QCOMPARE(row_colour(tab->table, 0), QString("#000000"));
        check_globals(folder, {"cover.jpg", "font.ttf"}, {true, false});
        QCOMPARE(total_text(), QString("1.5 KB"));
    }

    void unticking_the_group_box_resets_the_tab()
    {
        const QString folder = make_attachment_folder("reset");
        make_tab();
        toggle_group_box();
        type_path(folder);
        // The discard-old box is ticked here so the untick below can be shown to clear it too.
        tab->discard_old_attachments_checkBox->click();
        QVERIFY(G::ATTACHMENT_DISCARD_OLD);
        QVERIFY(tab->attachment_source_lineEdit->isEnabled());

        QSignalSpy activation(tab.data(), &AttachmentSelectionSetting::activation_signal);
        toggle_group_box();
        QCOMPARE(activation.count(), 1);
        QCOMPARE(activation.at(0).at(0).toBool(), false);
        QVERIFY(!G::ATTACHMENT_ENABLED);
        QCOMPARE(tab->table->rowCount(), 0);
        QCOMPARE(tab->attachment_source_lineEdit->text(), QString());
        QCOMPARE(total_text(), QString("0.0 B"));
        QVERIFY(!tab->discard_old_attachments_checkBox->isChecked());
        QVERIFY(!G::ATTACHMENT_DISCARD_OLD);
        QVERIFY(G::ATTACHMENT_FILES_LIST.isEmpty());
        QVERIFY(G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST.isEmpty());
        QVERIFY(G::ATTACHMENT_FILES_CHECKING_LIST.isEmpty());
        QVERIFY(!tab->attachment_source_lineEdit->isEnabled()); // the box disables its contents

        // Ticked again, the tab starts empty and the same folder is listed anew.
        toggle_group_box();
        // Re-ticking does not bring back the old folder; typing it again lists the same two files.
        QCOMPARE(tab->table->rowCount(), 0);
        type_path(folder);
        QCOMPARE(tab->table->rowCount(), 2);
    }

    void source_button_replaces_without_asking()
    {
        const QString first = make_attachment_folder("first");
        const QString second = make_folder("second");
        write_file(second + "/sub.ass", 700);
        make_tab();
        toggle_group_box();
        type_path(first);

        // The stub records the chooser's caption and starting folder, then returns second as the
        // user's choice.
        QString caption, start;
        FolderChooser::set_handler([&](QWidget *, const QString &c, const QString &s) {
            caption = c;
            start = s;
            return second;
        });
        // The recorder proves that no confirmation shows, even though a list was already present.
        WindowRecorder recorder;
        tab->attachment_source_button->click();
        QVERIFY2(recorder.shown.isEmpty(), qPrintable(recorder.shown.join(", ")));
        QCOMPARE(caption, QString("Choose Attachment Folder"));
        QCOMPARE(start, first);
        QCOMPARE(tab->attachment_source_lineEdit->text(), second);
        QCOMPARE(table_names(tab->table), QStringList{" sub.ass"});
        check_globals(second, {"sub.ass"}, {true});
        QCOMPARE(total_text(), QString("700.0 B"));
        QCOMPARE(G::LAST_DIRECTORY_PATH, second);

        // A cancelled chooser keeps the list.
        FolderChooser::set_handler([](QWidget *, const QString &, const QString &) { return QString(); });
        tab->attachment_source_button->click();
        QCOMPARE(table_names(tab->table), QStringList{" sub.ass"});
        QCOMPARE(tab->attachment_source_lineEdit->text(), second);

        // So does an invalid typed path, after telling the user.
        auto answer = answer_next_dialog("OK");
        type_path(second + "/nowhere");
        QVERIFY(answer->answered);
        QCOMPARE(answer->title, QString("Invalid Path"));
        QCOMPARE(tab->attachment_source_lineEdit->text(), second);
        QCOMPARE(tab->table->rowCount(), 1);
    }

    void clear_button()
    {
        make_tab();
        toggle_group_box();
        WindowRecorder recorder;
        // Clearing an empty table asks nothing.
        tab->attachment_clear_button->click();
        QVERIFY(recorder.shown.isEmpty());

        const QString folder = make_attachment_folder("clear");
        type_path(folder);
        // Declining the confirmation keeps both rows.
        auto declined = answer_next_dialog("No");
        tab->attachment_clear_button->click();
        QVERIFY(declined->answered);
        QCOMPARE(tab->table->rowCount(), 2);

        auto accepted = answer_next_dialog("Yes");
        tab->attachment_clear_button->click();
        QVERIFY(accepted->answered);
        QCOMPARE(accepted->title, QString("Clear Attachment Files"));
        QVERIFY(accepted->text.contains("Are you sure ?\nThis will clear all attachment files"));
        QCOMPARE(tab->table->rowCount(), 0);
        QCOMPARE(tab->attachment_source_lineEdit->text(), QString());
        QCOMPARE(total_text(), QString("0.0 B"));
        QVERIFY(G::ATTACHMENT_FILES_LIST.isEmpty());
        QVERIFY(G::ATTACHMENT_FILES_CHECKING_LIST.isEmpty());
        QVERIFY(G::ATTACHMENT_ENABLED); // clearing leaves the box ticked
    }

    void drop_appends_and_skips_duplicate_names()
    {
        const QString folder = make_attachment_folder("listed");
        const QString other = make_folder("other");
        // COVER.JPG equals cover.jpg only when case is ignored, so it is skipped as a duplicate.
        // The empty empty.bin is left out, as empty files are in a typed folder.
        write_file(other + "/COVER.JPG", 100);
        write_file(other + "/extra.bin", 200);
        write_file(other + "/empty.bin", 0);
        // Named zloose so that sorting places it after other: extra.bin from other is added first,
        // and the loose extra.BIN becomes the duplicate.
        const QString loose = make_folder("zloose");
        write_file(loose + "/extra.BIN", 300); // same name as a file of the dropped folder
        make_tab();
        toggle_group_box();
        type_path(folder);
        // font.ttf is unticked to show that appending keeps earlier tick states.
        tab->table->item(1, 0)->setCheckState(Qt::Unchecked);

        emit tab->table->drop_folder_and_files_signal(sort_names_like_windows({other, loose + "/extra.BIN"}));
        QWidget *warning = wait_for_window("Duplicate files names");
        QVERIFY(warning);
        QStringList texts;
        for (QLabel *label : warning->findChildren<QLabel *>())
            texts.append(label->text());
        QVERIFY2(texts.contains("One or more files have the same name with the old files will be skipped:\n"
                                "COVER.JPG\nextra.BIN"),
                 qPrintable(texts.join(" | ")));
        warning->close();

        // Only extra.bin is appended. With font.ttf unticked, the total is cover.jpg plus
        // extra.bin, 1500 + 200 bytes.
        QCOMPARE(table_names(tab->table), (QStringList{" cover.jpg", " font.ttf", " extra.bin"}));
        QCOMPARE(table_ticks(tab->table), (QList<bool>{true, false, true}));
        QCOMPARE(G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST,
                 (QStringList{folder + "/cover.jpg", folder + "/font.ttf", other + "/extra.bin"}));
        QCOMPARE(G::ATTACHMENT_FILES_CHECKING_LIST, (QList<bool>{true, false, true}));
        QCOMPARE(tab->attachment_source_lineEdit->text(), QString("[Drag & Drop Files]"));
        QCOMPARE(total_text(), get_readable_filesize(1500 + 200));
        // A drop leaves LAST_DIRECTORY_PATH at the typed folder.
        QCOMPARE(G::LAST_DIRECTORY_PATH, folder);

        // A path that is no file and no folder: nothing of that drop is added.
        emit tab->table->drop_folder_and_files_signal({loose + "/extra.BIN", loose + "/gone.bin"});
        QCOMPARE(tab->table->rowCount(), 3);

        // Leaving the line edit in drag-and-drop mode keeps the dropped list.
        QTest::keyClick(tab->attachment_source_lineEdit, Qt::Key_Return);
        QCOMPARE(tab->attachment_source_lineEdit->text(), QString("[Drag & Drop Files]"));
        QCOMPARE(tab->table->rowCount(), 3);
    }

    void busy_queue_disables_editing_but_not_ticks()
    {
        const QString folder = make_attachment_folder("busy");
        make_tab();
        toggle_group_box();
        type_path(folder);

        // With jobs queued, tab_clicked_signal makes the tab read-only. The group box stops being
        // checkable, and the editing widgets are disabled with the notice appended to their
        // tooltips.
        G::JOB_QUEUE_EMPTY = false;
        emit tab->tab_clicked_signal();
        QVERIFY(!tab->attachment_options->isCheckable());
        const QString notice = G::DISABLE_TOOLTIP;
        const QList<QWidget *> editing{tab->attachment_source_lineEdit, tab->attachment_source_button,
                                       tab->attachment_clear_button, tab->discard_old_attachments_checkBox};
        for (QWidget *widget : editing) {
            QVERIFY2(!widget->isEnabled(), widget->metaObject()->className());
            QVERIFY2(widget->toolTip().startsWith("<nobr>") && widget->toolTip().endsWith(notice),
                     qPrintable(widget->toolTip()));
        }
        QCOMPARE(tab->attachment_clear_button->toolTip(), "<nobr>Clear Files<br>" + notice);
        QVERIFY(!tab->table->acceptDrops());
        QVERIFY(tab->table->isEnabled());
        // Ticks stay editable while busy and still update the globals and the total.
        QVERIFY(tab->table->item(0, 0)->flags() & Qt::ItemIsUserCheckable);
        tab->table->item(0, 0)->setCheckState(Qt::Unchecked);
        QCOMPARE(G::ATTACHMENT_FILES_CHECKING_LIST, (QList<bool>{false, true}));
        QCOMPARE(total_text(), get_readable_filesize(3000));

        // The queue is done: editable again, the box still ticked and the list kept.
        G::JOB_QUEUE_EMPTY = true;
        QSignalSpy activation(tab.data(), &AttachmentSelectionSetting::activation_signal);
        emit tab->tab_clicked_signal();
        QVERIFY(tab->attachment_options->isCheckable());
        QVERIFY(tab->attachment_options->isChecked());
        QVERIFY(G::ATTACHMENT_ENABLED);
        for (QWidget *widget : editing)
            QVERIFY(widget->isEnabled());
        QCOMPARE(tab->attachment_clear_button->toolTip(), QString("Clear Files"));
        QVERIFY(tab->table->acceptDrops());
        QCOMPARE(G::ATTACHMENT_FILES_CHECKING_LIST, (QList<bool>{false, true}));
        QCOMPARE(tab->table->rowCount(), 2);
        // Every activation emitted on re-enabling must report true.
        for (const QList<QVariant> &emitted : activation)
            QVERIFY(emitted.at(0).toBool());
    }

    void default_folder_at_start_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("folder with files") << "with files" << QStringList{"cover.jpg", "font.ttf"};
        QTest::newRow("folder without files") << "empty" << QStringList{};
        // An empty path means no default folder.
        QTest::newRow("no default folder") << "" << QStringList{};
    }
    void default_folder_at_start()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, listed);
        QString path;
        if (folder == QLatin1String("with files"))
            path = make_attachment_folder("default");
        else if (folder == QLatin1String("empty"))
            path = make_folder("default-empty");
        DefaultOptions::Default_Attachment_Directory = path;
        make_tab();
        QSignalSpy activation(tab.data(), &AttachmentSelectionSetting::activation_signal);
        tab->set_default_directory();
        // The first showing of the tab, as the tab manager does it.
        emit tab->tab_clicked_signal();
        // The results below must hold after both emissions.
        emit tab->tab_clicked_signal();

        // Files of the default folder are attached: the box is ticked and keeps them.
        const bool active = !listed.isEmpty();
        QCOMPARE(tab->attachment_options->isChecked(), active);
        QCOMPARE(G::ATTACHMENT_ENABLED, active);
        // With no emission the value counts as false; otherwise the last emission must match
        // active.
        QCOMPARE(activation.isEmpty() ? false : activation.last().at(0).toBool(), active);
        QStringList names;
        QList<bool> ticks;
        for (const QString &name : listed) {
            names.append(" " + name);
            ticks.append(true);
        }
        QCOMPARE(table_names(tab->table), names);
        check_globals(path, listed, ticks);
        // 4500 = 1500 + 3000 for cover.jpg and font.ttf.
        QCOMPARE(total_text(), active ? get_readable_filesize(4500) : QString("0.0 B"));
        QCOMPARE(tab->attachment_source_lineEdit->text(), active ? path : QString());
        // The field is enabled only when the box got ticked, since the box disables its contents.
        QCOMPARE(tab->attachment_source_lineEdit->isEnabled(), active);

        // Unticking still clears them.
        if (active) {
            toggle_group_box();
            QVERIFY(!G::ATTACHMENT_ENABLED);
            QCOMPARE(tab->table->rowCount(), 0);
            QVERIFY(G::ATTACHMENT_FILES_LIST.isEmpty());
        }
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs each private slot as a test.
QTEST_MAIN(TestAttachmentTab)
#include "test_attachment_tab.moc"
