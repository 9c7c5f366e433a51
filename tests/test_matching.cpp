/*
 * Tests reordering subtitle, audio and chapter files in the matching view beside the video list:
 * the five move buttons, the Ctrl shortcuts, selection mirrored into the video table, and the lock
 * while the job queue is busy. make_source writes files named after the given stems into a fresh
 * folder, shows a tab of that kind, and types the folder path in. From then on, source points at
 * the files object the other helpers read. check_order asserts that the table, the kind's global
 * file and path lists, the table's remembered list and the source's own list all hold the same
 * order. The row numbers must run from 1 upward. init sets default extensions and five videos;
 * cleanup destroys the owning widget.
 */
#include "TestSupport.h"
#include "TrackSourceTestTools.h"
#include "Startup/DefaultOptions.h"

#include <QLabel>
#include <QScrollBar>
#include <QtTest>

using namespace track_source_tools;

namespace {

using G = GlobalSetting;
// Five stems against five videos, so each file row has a video row beside it.
const QStringList five{"A", "B", "C", "D", "E"};

// Matches the extensions init allows for each kind. Any kind other than audio or chapter gets
// ".ass".
QString extension_of(const QString &kind)
{
    if (kind == QLatin1String("audio"))
        return QStringLiteral(".aac");
    if (kind == QLatin1String("chapter"))
        return QStringLiteral(".xml");
    return QStringLiteral(".ass");
}

// Upper-cases the first letter, so "audio" becomes "Audio"; the kind must not be empty.
QString word_of(const QString &kind)
{
    QString word = kind;
    word[0] = word[0].toUpper();
    return word;
}

QStringList with_extension(const QStringList &stems, const QString &extension)
{
    QStringList names;
    for (const QString &stem : stems)
        names.append(stem + extension);
    return names;
}

// Only whole selected rows count, in the selection model's order.
QList<int> selected_rows(QTableWidget *table)
{
    QList<int> rows;
    for (const QModelIndex &index : table->selectionModel()->selectedRows())
        rows.append(index.row());
    return rows;
}

} // namespace

class TestMatching : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> owner;
    // Both are set by make_source and read by check_order and the path checks.
    QString folder;
    QString extension;
    // Borrowed from the widget in owner; it stays valid only until cleanup resets owner.
    TrackSourceFiles *source = nullptr;

    // A shown source of this kind listing files named after the stems.
    TrackSourceFiles *make_source(const QString &kind, const QStringList &stems)
    {
        // A chapter source lives in a ChapterSelectionSetting, which the Space key on its group
        // box switches on. Other kinds use the current tab of a TrackTabManager. owner takes the
        // widget, so resetting it in cleanup deletes everything the source points into.
        extension = extension_of(kind);
        folder = make_folder(kind + "-matching");
        for (const QString &stem : stems)
            write_file(folder + "/" + stem + extension);
        if (kind == QLatin1String("chapter")) {
            auto chapters = std::make_unique<ChapterSelectionSetting>();
            ChapterSelectionSetting *tab = chapters.get();
            owner = std::move(chapters);
            if (!show_and_wait(tab))
                qWarning("chapters not exposed");
            emit tab->tab_clicked_signal();
            QTest::keyClick(tab->chapter_main_groupBox, Qt::Key_Space);
            source = tab->files;
        } else {
            std::unique_ptr<TrackTabManager> manager = make_manager(kind);
            TrackTabManager *tabs = manager.get();
            owner = std::move(manager);
            if (!show_and_wait(tabs))
                qWarning("tab set not exposed");
            emit tabs->tab_clicked_signal();
            source = tabs->current_tab->files;
        }
        // The path is typed rather than set, so the source reacts as it does to user input.
        type_path(source->source_lineEdit, folder);
        return source;
    }

    QTableWidget *file_table() const { return source->match_layout->file_table->table; }
    QTableWidget *video_table() const { return source->match_layout->video_table->table; }
    // Index 0 is up, 1 top, 2 move to, 3 bottom and 4 down, matching the tooltip lists below.
    MoveFileButton *button(int which) const { return source->match_layout->match_tools_layout->buttons.at(which); }

    // The user clicks a file row.
    void click_file_row(int row)
    {
        QTableWidget *table = file_table();
        // Scrolls first so the item's rectangle lies inside the viewport; a click at an off-screen
        // point would hit nothing.
        table->scrollToItem(table->item(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, 0)).center());
    }

    // Table, both global lists (parallel) and the order the table remembers all hold these stems.
    void check_order(const QStringList &stems)
    {
        const QStringList names = with_extension(stems, extension);
        QCOMPARE(table_names(file_table()), shown(names));
        QCOMPARE(source->kind.files(source->tab_index), names);
        QCOMPARE(source->kind.paths(source->tab_index), joined(folder, names));
        QCOMPARE(source->match_layout->file_table->current_files_list, names);
        QCOMPARE(source->files_names_list, names);
        // After any move the vertical header must be renumbered 1 to n, not carry the old numbers
        // along.
        QStringList numbers;
        for (int row = 0; row < file_table()->rowCount(); ++row)
            numbers.append(file_table()->verticalHeaderItem(row)->text());
        QCOMPARE(numbers.size(), stems.size());
        for (int row = 0; row < numbers.size(); ++row)
            QCOMPARE(numbers.at(row), QString::number(row + 1));
    }

private slots:
    void initTestCase() { prepare_application_state(); }

    void init()
    {
        // Each extension list admits only the matching kind's files, so each folder yields exactly
        // the written stems.
        reset_global_setting();
        DefaultOptions::Default_Subtitle_Extensions = QStringList{"ASS"};
        DefaultOptions::Default_Audio_Extensions = QStringList{"AAC"};
        DefaultOptions::Default_Chapter_Extensions = QStringList{"XML"};
        G::VIDEO_FILES_LIST = QStringList{"v1.mkv", "v2.mkv", "v3.mkv", "v4.mkv", "v5.mkv"};
    }

    void cleanup()
    {
        owner.reset();
        source = nullptr;
        reset_global_setting();
    }

    // Top and bottom swap the selected file with the first or last one rather than shifting the
    // rest. For example, C at row 2 with top gives C, B, A, D, E. Edge rows and no selection leave
    // the order as it was.
    void move_buttons_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("button"); // up, top, (to), bottom, down
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("selected_after");
        const int up = 0, top = 1, bottom = 3, down = 4;
        QTest::newRow("top exchanges with the first") << "subtitle" << 2 << top << QStringList{"C", "B", "A", "D", "E"} << 0;
        QTest::newRow("bottom exchanges with the last") << "subtitle" << 1 << bottom << QStringList{"A", "E", "C", "D", "B"} << 4;
        QTest::newRow("up") << "subtitle" << 2 << up << QStringList{"A", "C", "B", "D", "E"} << 1;
        QTest::newRow("down") << "subtitle" << 2 << down << QStringList{"A", "B", "D", "C", "E"} << 3;
        QTest::newRow("up on the first row") << "subtitle" << 0 << up << five << 0;
        QTest::newRow("top on the first row") << "subtitle" << 0 << top << five << 0;
        QTest::newRow("down on the last row") << "subtitle" << 4 << down << five << 4;
        QTest::newRow("bottom on the last row") << "subtitle" << 4 << bottom << five << 4;
        QTest::newRow("up without selection") << "subtitle" << -1 << up << five << -1;
        QTest::newRow("top without selection") << "subtitle" << -1 << top << five << -1;
        QTest::newRow("bottom without selection") << "subtitle" << -1 << bottom << five << -1;
        QTest::newRow("down without selection") << "subtitle" << -1 << down << five << -1;
        QTest::newRow("audio top") << "audio" << 2 << top << QStringList{"C", "B", "A", "D", "E"} << 0;
        QTest::newRow("audio bottom") << "audio" << 1 << bottom << QStringList{"A", "E", "C", "D", "B"} << 4;
        QTest::newRow("chapter top") << "chapter" << 2 << top << QStringList{"C", "B", "A", "D", "E"} << 0;
        QTest::newRow("chapter down") << "chapter" << 3 << down << QStringList{"A", "B", "C", "E", "D"} << 4;
    }
    void move_buttons()
    {
        QFETCH(QString, kind);
        QFETCH(int, selected);
        QFETCH(int, button);
        QFETCH(QStringList, expected);
        QFETCH(int, selected_after);
        make_source(kind, five);
        check_order(five);
        if (selected >= 0)
            click_file_row(selected);
        // A row of -1 means no click, so nothing may be selected.
        QCOMPARE(selected_rows(file_table()), selected >= 0 ? QList<int>{selected} : QList<int>{});
        QTest::mouseClick(this->button(button), Qt::LeftButton);
        check_order(expected);
        const QList<int> rows = selected_after >= 0 ? QList<int>{selected_after} : QList<int>{};
        QCOMPARE(selected_rows(file_table()), rows);
        // The video table selects the same row as the file, which follows its moved file.
        QCOMPARE(selected_rows(video_table()), rows); // the video beside it goes along
    }

    // Move To also swaps. Selecting B (row 1) and choosing 4 gives A, D, C, B, E with row 3
    // selected. Choosing the file's own number, or cancelling, keeps the order and the selection.
    void move_to_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("stems");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("choice"); // 0: Cancel
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("selected_after");
        QTest::newRow("row 2 to 4") << "subtitle" << five << 1 << 4 << QStringList{"A", "D", "C", "B", "E"} << 3;
        QTest::newRow("own number") << "subtitle" << five << 1 << 2 << five << 1;
        QTest::newRow("cancelled") << "subtitle" << five << 1 << 0 << five << 1;
        QTest::newRow("audio last to first") << "audio" << five << 4 << 1 << QStringList{"E", "B", "C", "D", "A"} << 0;
        QTest::newRow("four chapters") << "chapter" << QStringList{"A", "B", "C", "D"} << 0 << 4
                                       << QStringList{"D", "B", "C", "A"} << 3;
    }
    void move_to()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, stems);
        QFETCH(int, selected);
        QFETCH(int, choice);
        QFETCH(QStringList, expected);
        QFETCH(int, selected_after);
        make_source(kind, stems);
        click_file_row(selected);

        QString title, message, extra;
        int minimum = -1, maximum = -1, start = -1;
        bool buttons_ok = false;
        // The handler runs when the dialog opens inside the button click. It records the dialog's
        // texts, the spin box range and its start value. Any other modal is closed so the test
        // cannot hang. Return accepts through OK, which must be the default button.
        auto handled = on_next_modal([&](QWidget *modal) {
            auto *dialog = qobject_cast<MoveToDialog *>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            title = dialog->windowTitle();
            message = dialog->message->text();
            extra = dialog->extra_message->text();
            minimum = dialog->spinBox->minimum();
            maximum = dialog->spinBox->maximum();
            start = dialog->spinBox->value();
            buttons_ok = dialog->yesButton->text() == "OK" && dialog->noButton->text() == "Cancel" &&
                         dialog->yesButton->isDefault();
            if (choice == 0) {
                dialog->noButton->click();
                return;
            }
            // Typing replaces the selected number.
            QTest::keyClicks(dialog->spinBox, QString::number(choice));
            QTest::keyClick(dialog->spinBox, Qt::Key_Return);
        });
        // Button 2 is Move To; the click blocks until the handler closes the dialog.
        QTest::mouseClick(button(2), Qt::LeftButton);
        QVERIFY(*handled);
        const QString word = word_of(kind);
        QCOMPARE(title, "Move " + word);
        QCOMPARE(message, "Move this " + kind + " to :");
        QCOMPARE(extra, "(this will replace " + kind + " in destination)");
        // Positions are 1-based: the range is 1 to the file count, and the spin box starts at the
        // selected row plus one.
        QCOMPARE(minimum, 1);
        QCOMPARE(maximum, stems.size());
        QCOMPARE(start, selected + 1);
        QVERIFY(buttons_ok);
        check_order(expected);
        QCOMPARE(selected_rows(file_table()), QList<int>{selected_after});
    }

    void selection_goes_with_the_video()
    {
        // A 300-character first name makes the video table scroll sideways. Eight files against
        // five videos leave rows 5 to 7 without a video.
        G::VIDEO_FILES_LIST = QStringList{QString(300, 'v') + "1.mkv", "v2.mkv", "v3.mkv", "v4.mkv", "v5.mkv"};
        make_source("subtitle", {"A", "B", "C", "D", "E", "F", "G", "H"});
        QTableWidget *videos = video_table();
        QCOMPARE(videos->rowCount(), 5);
        QCOMPARE(videos->item(0, 0)->text(), G::VIDEO_FILES_LIST.at(0)); // no leading blank
        QCOMPARE(source->match_layout->video_table->table->horizontalHeaderItem(0)->text(), QString("Video Name"));

        click_file_row(1);
        QCOMPARE(selected_rows(videos), QList<int>{1});
        // Row 6 has no video beside it, so the video selection must become empty rather than keep
        // the old row.
        click_file_row(6); // no seventh video
        QCOMPARE(selected_rows(file_table()), QList<int>{6});
        QVERIFY(selected_rows(videos).isEmpty());

        // The scroll range exists only after layout, so the test waits for it.
        QTRY_VERIFY_WITH_TIMEOUT(videos->horizontalScrollBar()->maximum() > 0, 20000);
        const int horizontal = videos->horizontalScrollBar()->maximum() / 2;
        videos->horizontalScrollBar()->setValue(horizontal);
        click_file_row(2);
        QCOMPARE(selected_rows(videos), QList<int>{2});
        // Following the file selection must not reset the sideways scroll.
        QCOMPARE(videos->horizontalScrollBar()->value(), horizontal);

        // The user cannot select in the video table.
        QTest::mouseClick(videos->viewport(), Qt::LeftButton, {}, videos->visualItemRect(videos->item(4, 0)).center());
        QCOMPARE(selected_rows(videos), QList<int>{2});
        QCOMPARE(selected_rows(file_table()), QList<int>{2});
        file_table()->clearSelection();
        QVERIFY(selected_rows(videos).isEmpty());
        QTest::mouseClick(videos->viewport(), Qt::LeftButton, {}, videos->visualItemRect(videos->item(3, 0)).center());
        QVERIFY(selected_rows(videos).isEmpty());

        // A right press on the tab itself drops the file selection.
        click_file_row(0);
        // The cast holds because a subtitle source made owner a TrackTabManager.
        QWidget *tab = static_cast<TrackTabManager *>(owner.get())->current_tab;
        QTest::mousePress(tab, Qt::RightButton, {}, QPoint(2, 2));
        QTest::mouseRelease(tab, Qt::RightButton, {}, QPoint(2, 2));
        QVERIFY(selected_rows(file_table()).isEmpty());
        QVERIFY(selected_rows(videos).isEmpty());
    }

    // Shortcuts act like the buttons on row 2 (C). For example, Ctrl+PgDown swaps C with the last
    // file, giving A, B, E, D, C. Ctrl+M, answered with 2, swaps C with B.
    void shortcuts_act_on_the_shown_tab_only_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("selected_after");
        QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << QStringList{"A", "C", "B", "D", "E"} << 1;
        QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << QStringList{"A", "B", "D", "C", "E"} << 3;
        QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << QStringList{"C", "B", "A", "D", "E"} << 0;
        QTest::newRow("Ctrl+PgDown") << int(Qt::Key_PageDown) << QStringList{"A", "B", "E", "D", "C"} << 4;
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << QStringList{"A", "C", "B", "D", "E"} << 1;
    }
    void shortcuts_act_on_the_shown_tab_only()
    {
        QFETCH(int, key);
        QFETCH(QStringList, expected);
        QFETCH(int, selected_after);
        make_source("subtitle", five);
        auto *tabs = static_cast<TrackTabManager *>(owner.get());
        TrackSourceFiles *first = source;
        // The second tab lists the same folder and gets row 2 selected while hidden. Switching
        // back shows the first tab, which must be the only one the shortcut touches.
        tabs->tab_comboBox->setCurrentIndex(1); // New
        TrackSourceFiles *second = tabs->current_tab->files;
        type_path(second->source_lineEdit, folder);
        second->match_layout->file_table->select_row(2);
        tabs->tab_comboBox->setCurrentIndex(0);
        // The window must be active before it can receive shortcuts, and focus must reach the file
        // table.
        QVERIFY(activate(tabs));
        click_file_row(2);
        QTRY_VERIFY_WITH_TIMEOUT(file_table()->hasFocus(), 20000);

        // Ctrl+M asks for the position: the second row.
        QSharedPointer<bool> handled;
        if (key == Qt::Key_M) {
            handled = on_next_modal([](QWidget *modal) {
                if (auto *dialog = qobject_cast<MoveToDialog *>(modal)) {
                    dialog->spinBox->setValue(2);
                    dialog->yesButton->click();
                } else {
                    modal->close();
                }
            });
        }
        QTest::keyClick(tabs, Qt::Key(key), Qt::ControlModifier);
        if (handled)
            QVERIFY(*handled);
        check_order(expected);
        QCOMPARE(selected_rows(file_table()), QList<int>{selected_after});
        // SUBTITLE_FILES_LIST is indexed by tab, so an unchanged entry 1 shows that the hidden
        // second tab kept its order.
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(1), with_extension(five, extension));
        QCOMPARE(table_names(second->match_layout->file_table->table), shown(with_extension(five, extension)));

        // Shown, the second tab takes the shortcuts and the first keeps its order.
        tabs->tab_comboBox->setCurrentIndex(1);
        // source is repointed so the helpers read the second tab. Ctrl+Up then moves its row 2
        // selected earlier, and entry 0 still holds the first tab's new order.
        source = second;
        QVERIFY(activate(tabs));
        QTest::keyClick(tabs, Qt::Key_Up, Qt::ControlModifier);
        check_order({"A", "C", "B", "D", "E"});
        QCOMPARE(G::SUBTITLE_FILES_LIST.value(0), with_extension(expected, extension));
        QCOMPARE(first->files_names_list, with_extension(expected, extension));
    }

    // Audio buttons carry no tooltip except Move To.
    void busy_queue_stops_reordering_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("subtitle") << "subtitle"
                                  << QStringList{"Move Sub Up (Ctrl+Up Arrow)", "Move Sub To Top (Ctrl+PageUp)", "Move To",
                                                 "Move Sub To Bottom (Ctrl+PageDown)", "Move Sub Down (Ctrl+Down Arrow)"};
        QTest::newRow("audio") << "audio" << QStringList{"", "", "Move To", "", ""};
        QTest::newRow("chapter") << "chapter"
                                 << QStringList{"Move Chapter Up (Ctrl+Up Arrow)", "Move Chapter To Top (Ctrl+PageUp)",
                                                "Move To", "Move Chapter To Bottom (Ctrl+PageDown)",
                                                "Move Chapter Down (Ctrl+Down Arrow)"};
    }
    // With the queue marked busy and the tab told through tab_clicked_signal, every button is
    // disabled. Each tooltip gains the disable notice, wrapped as shown. Clicks and all five
    // shortcuts change nothing, and no Move To dialog opens. Marking the queue free and
    // re-emitting restores the buttons and plain tooltips, so Ctrl+Up works again.
    void busy_queue_stops_reordering()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, tips);
        make_source(kind, five);
        for (int i = 0; i < tips.size(); ++i) {
            QCOMPARE(button(i)->toolTip(), tips.at(i));
            if (!tips.at(i).isEmpty())
                QCOMPARE(button(i)->toolTipDuration(), 3000);
        }
        QCOMPARE(source->match_layout->file_table->table->horizontalHeaderItem(0)->text(), word_of(kind) + " Name");

        G::JOB_QUEUE_EMPTY = false;
        if (kind == "chapter")
            emit static_cast<ChapterSelectionSetting *>(owner.get())->tab_clicked_signal();
        else
            emit static_cast<TrackTabManager *>(owner.get())->tab_clicked_signal();
        click_file_row(2);
        // Selecting a row still works while the queue is busy.
        QCOMPARE(selected_rows(file_table()), QList<int>{2}); // looking stays possible
        for (int i = 0; i < tips.size(); ++i) {
            QVERIFY(!button(i)->isEnabled());
            const QString expected_tip = tips.at(i).isEmpty() ? "<nobr>" + G::DISABLE_TOOLTIP
                                                              : "<nobr>" + tips.at(i) + "<br>" + G::DISABLE_TOOLTIP;
            QCOMPARE(button(i)->toolTip(), expected_tip);
            QTest::mouseClick(button(i), Qt::LeftButton);
        }
        QVERIFY(activate(owner.get()));
        for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_M})
            QTest::keyClick(owner.get(), Qt::Key(key), Qt::ControlModifier);
        // No Move To dialog may have opened, even for Ctrl+M.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        check_order(five);

        G::JOB_QUEUE_EMPTY = true;
        if (kind == "chapter")
            emit static_cast<ChapterSelectionSetting *>(owner.get())->tab_clicked_signal();
        else
            emit static_cast<TrackTabManager *>(owner.get())->tab_clicked_signal();
        for (int i = 0; i < tips.size(); ++i) {
            QVERIFY(button(i)->isEnabled());
            QCOMPARE(button(i)->toolTip(), tips.at(i));
        }
        click_file_row(2);
        QTest::keyClick(owner.get(), Qt::Key_Up, Qt::ControlModifier);
        check_order({"A", "C", "B", "D", "E"});
    }
};

QTEST_MAIN(TestMatching)
#include "test_matching.moc"
