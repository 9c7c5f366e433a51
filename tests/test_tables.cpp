/*
 * Tests the project's table and tree widgets: URL drops, the colours of selected cells and rows,
 * the guard on the no-selection table, TableFixedHeaderWidget's header overlay and column width,
 * and the status cells with their icons and tool tips. Painting is checked by grabbing the
 * viewport and reading pixels, with the Fusion style set once in initTestCase. mean_with_highlight
 * models the blend the painting tests expect, and blend_with_highlight's own rows pin that blend
 * to concrete numbers.
 */
#include "TestSupport.h"
#include "Startup/GlobalFiles.h"
#include "Widgets/StatusCell.h"
#include "Widgets/StyleDelegateForQTableWidget.h"
#include "Widgets/TableFixedHeaderWidget.h"
#include "Widgets/TableWidget.h"
#include "Widgets/TableWidgetNoSelection.h"
#include "Widgets/TreeWidget.h"

#include <QDir>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QtTest>
#include <memory>

namespace {
// mean_with_highlight(white): (0xaa + 255) / 2 = 212, (0xed + 255) / 2 = 246 and (0xff + 255) / 2
// = 255.
const QColor light_blue_on_white(212, 246, 255);

// Integer mean of each channel with a fixed colour, rounding down; the result is always opaque, so
// for example black gives (85, 118, 127) with alpha 255.
QColor mean_with_highlight(const QColor &c)
{
    return QColor((0xaa + c.red()) / 2, (0xed + c.green()) / 2, (0xff + c.blue()) / 2);
}

// Renders the whole viewport to an image on each call, so the pixel reflects what is painted at
// that moment.
QColor pixel_at(QWidget *viewport, const QPoint &point)
{
    return viewport->grab().toImage().pixelColor(point);
}

// A point inside the cell, clear of its text (left) and of the grid line (right edge).
QPoint clear_of_text(const QRect &cell) { return QPoint(cell.right() - 5, cell.center().y()); }

// Sends enter, move and drop synchronously at the widget's centre and reports whether enter and
// move were accepted; whether the drop itself was accepted is not returned.
void send_drag(QWidget *target, QMimeData *data, bool &enter_accepted, bool &move_accepted)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    enter_accepted = enter.isAccepted();
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    move_accepted = move.isAccepted();
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// Sets the table's size, then places a new item with the same text in every cell; the table takes
// ownership of the items.
void fill(QTableWidget &table, int rows, int columns, const QString &text = QStringLiteral("x"))
{
    table.setRowCount(rows);
    table.setColumnCount(columns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            table.setItem(row, column, new QTableWidgetItem(text));
}

// Any kind not matched falls through to InfoWithOptionsCell, which the "info with options" row
// relies on.
std::unique_ptr<StatusCell> make_cell(const QString &kind, const QString &tip)
{
    if (kind == QLatin1String("ok"))
        return std::make_unique<OkCell>(tip);
    if (kind == QLatin1String("error"))
        return std::make_unique<ErrorCell>(tip);
    if (kind == QLatin1String("warning"))
        return std::make_unique<WarningCell>(tip);
    if (kind == QLatin1String("info"))
        return std::make_unique<InfoCell>(tip);
    return std::make_unique<InfoWithOptionsCell>(tip);
}
} // namespace

class TestTables : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepare_application_state();
        // Fusion is set once for all tests, so every pixel check compares against the same style's
        // painting.
        QApplication::setStyle(QStringLiteral("Fusion"));
    }

    void drop_emits_paths_in_natural_order()
    {
        const QString folder = make_folder(QStringLiteral("drop"));
        QList<QUrl> urls;
        // The URLs are given out of order; the drop must deliver them in natural order, so b2
        // comes before b10 and "a" comes first.
        for (const QString &name : {"b10.mkv", "b2.mkv", "a.mkv"})
            urls.append(QUrl::fromLocalFile(write_file(folder + QLatin1Char('/') + name)));
        TableWidget table;
        table.setAcceptDrops(true);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table, 20000));
        QSignalSpy dropped(&table, &TableWidget::drop_folder_and_files_signal);
        QMimeData data;
        data.setUrls(urls);

        bool enter_accepted = false, move_accepted = false;
        send_drag(table.viewport(), &data, enter_accepted, move_accepted);

        QVERIFY(enter_accepted);
        QVERIFY(move_accepted);
        QCOMPARE(dropped.count(), 1);
        // The paths come back with native separators.
        const QString native = QDir::toNativeSeparators(folder + QLatin1Char('/'));
        QCOMPARE(dropped.at(0).at(0).toStringList(),
                 (QStringList{native + "a.mkv", native + "b2.mkv", native + "b10.mkv"}));
    }

    void drag_without_urls_is_refused()
    {
        TableWidget table;
        table.setAcceptDrops(true);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table, 20000));
        QSignalSpy dropped(&table, &TableWidget::drop_folder_and_files_signal);
        QMimeData data;
        // Plain text that looks like a path but carries no URLs.
        data.setText(QStringLiteral("/tmp/a.mkv"));

        // The flags start true, so a refusal shows up as a change to false.
        bool enter_accepted = true, move_accepted = true;
        send_drag(table.viewport(), &data, enter_accepted, move_accepted);

        QVERIFY(!enter_accepted);
        QVERIFY(!move_accepted);
        QCOMPARE(dropped.count(), 0);
    }

    void blend_with_highlight_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("white") << QColor(Qt::white) << QColor(212, 246, 255);
        QTest::newRow("black") << QColor(Qt::black) << QColor(85, 118, 127);
        QTest::newRow("red") << QColor(255, 0, 0) << QColor(212, 118, 127);
        // (0xaa + 1) / 2 = 85, (0xed + 2) / 2 = 119 and (0xff + 3) / 2 = 129.
        QTest::newRow("odd sums round down") << QColor(1, 2, 3) << QColor(85, 119, 129);
        // The input's alpha is ignored, so a fully transparent black blends like opaque black.
        QTest::newRow("transparent input gives an opaque colour") << QColor(0, 0, 0, 0) << QColor(85, 118, 127);
    }
    void blend_with_highlight()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, expected);
        // The :: prefix calls the free function, not this slot of the same name.
        const QColor blended = ::blend_with_highlight(background);
        // Comparing rgba() checks alpha as well as the colour.
        QCOMPARE(blended.rgba(), expected.rgba());
    }

    void selected_cell_background_data()
    {
        QTest::addColumn<bool>("alternating");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("own_background");
        QTest::newRow("white base") << false << 1 << QColor();
        QTest::newRow("odd row with alternating colours") << true << 1 << QColor();
        QTest::newRow("even row with alternating colours") << true << 2 << QColor();
        QTest::newRow("item's own background") << false << 1 << QColor(255, 0, 0);
    }
    void selected_cell_background()
    {
        QFETCH(bool, alternating);
        QFETCH(int, row);
        QFETCH(QColor, own_background);

        TableWidget table;
        // Four rows, so that row + 1 exists even for row 2.
        fill(table, 4, 1);
        table.setColumnWidth(0, 150);
        table.setAlternatingRowColors(alternating);
        table.setFocusPolicy(Qt::NoFocus);
        if (own_background.isValid()) {
            // The next row gets the same background, so it shows how that colour paints when not
            // selected.
            table.item(row, 0)->setBackground(own_background);
            table.item(row + 1, 0)->setBackground(own_background);
        }
        table.resize(300, 250);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table, 20000));

        // The expected unselected background: the item's own colour, else AlternateBase on odd
        // rows when rows alternate, else Base.
        QColor background = table.palette().color(QPalette::Base);
        if (own_background.isValid())
            background = own_background;
        else if (alternating && row % 2 == 1)
            background = table.palette().color(QPalette::AlternateBase);
        // On the plain table the base must be white, which is what makes light_blue_on_white the
        // expected selection colour.
        if (!alternating && !own_background.isValid())
            QCOMPARE(background, QColor(Qt::white));

        table.selectRow(row);
        // There is one column, so selecting the row selects exactly that item.
        QCOMPARE(table.selectedItems(), QList<QTableWidgetItem *>{table.item(row, 0)});
        const QColor selected = pixel_at(table.viewport(), clear_of_text(table.visualItemRect(table.item(row, 0))));
        QCOMPARE(selected, mean_with_highlight(background));
        if (!alternating && !own_background.isValid())
            QCOMPARE(selected, light_blue_on_white);
        // The next row has the same own background but is not selected: painted as is.
        const QColor plain = pixel_at(table.viewport(), clear_of_text(table.visualItemRect(table.item(row + 1, 0))));
        QColor plain_expected = own_background.isValid() ? own_background : table.palette().color(QPalette::Base);
        // When rows alternate, the plain row takes AlternateBase if its own index is odd.
        if (!own_background.isValid() && alternating && (row + 1) % 2 == 1)
            plain_expected = table.palette().color(QPalette::AlternateBase);
        QCOMPARE(plain, plain_expected);
    }

    // The darkest text pixels of a selected cell are its text colour: glyph cores are fully covered.
    void selected_cell_text_colour_data()
    {
        QTest::addColumn<bool>("no_selection_table");
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("grey stays grey") << false << QColor("#787878") << QColor("#787878");
        QTest::newRow("no own colour is black") << false << QColor() << QColor(Qt::black);
        QTest::newRow("red stays red") << false << QColor(200, 0, 0) << QColor(200, 0, 0);
        QTest::newRow("no-selection table is always black") << true << QColor("#787878") << QColor(Qt::black);
    }
    void selected_cell_text_colour()
    {
        QFETCH(bool, no_selection_table);
        QFETCH(QColor, foreground);
        QFETCH(QColor, expected);

        std::unique_ptr<QTableWidget> table;
        if (no_selection_table)
            table = std::make_unique<TableWidgetNoSelection>();
        else
            table = std::make_unique<TableWidget>();
        // Large bold W glyphs leave enough fully covered pixels to measure.
        fill(*table, 2, 1, QStringLiteral("WWWW"));
        QFont big = table->font();
        big.setPixelSize(26);
        big.setBold(true);
        for (int row = 0; row < 2; ++row) {
            table->item(row, 0)->setFont(big);
            if (foreground.isValid())
                table->item(row, 0)->setForeground(foreground);
        }
        table->verticalHeader()->setDefaultSectionSize(44);
        table->setColumnWidth(0, 200);
        table->setFocusPolicy(Qt::NoFocus);
        table->resize(320, 200);
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.get(), 20000));
        // preventSelect is lowered only around selectRow, so the no-selection table can be given a
        // selection to paint.
        if (auto *no_selection = dynamic_cast<TableWidgetNoSelection *>(table.get()))
            no_selection->preventSelect = false;
        table->selectRow(0);
        if (auto *no_selection = dynamic_cast<TableWidgetNoSelection *>(table.get()))
            no_selection->preventSelect = true;
        QCOMPARE(table->selectedItems().size(), 1);

        const QImage image = table->viewport()->grab().toImage();
        // Shrunk inward so the sampled area stays off the cell's edges.
        const QRect cell = table->visualItemRect(table->item(0, 0)).adjusted(2, 2, -3, -3);
        // The part of the cell away from the text must be the plain selection blend.
        QCOMPARE(image.pixelColor(clear_of_text(cell)), light_blue_on_white);
        // Counts the pixels exactly equal to the expected colour and tracks the lowest RGB sum;
        // more than 10 exact pixels together with a darkest sum equal to the expected one mean the
        // text was painted in that colour and nothing darker.
        int exact = 0;
        int darkest = 255 * 3;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                darkest = qMin(darkest, c.red() + c.green() + c.blue());
                if (c == expected)
                    ++exact;
            }
        }
        QVERIFY2(exact > 10, qPrintable(QString::number(exact)));
        QCOMPARE(darkest, expected.red() + expected.green() + expected.blue());
    }

    void tree_selection_takes_background_of_first_columns()
    {
        TreeWidget tree;
        // TreeWidget's palette sets Highlight to fully transparent white.
        QCOMPARE(tree.palette().color(QPalette::Highlight).rgba(), QColor(255, 255, 255, 0).rgba());
        tree.setColumnCount(3);
        tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
        tree.setFocusPolicy(Qt::NoFocus);
        auto *red_first = new QTreeWidgetItem(&tree, {"a", "b", "c"});
        red_first->setBackground(0, QColor(255, 0, 0));
        red_first->setBackground(1, QColor(0, 0, 255));
        auto *green_second = new QTreeWidgetItem(&tree, {"a", "b", "c"});
        green_second->setBackground(1, QColor(0, 255, 0));
        auto *plain = new QTreeWidgetItem(&tree, {"a", "b", "c"});
        for (int column = 0; column < 3; ++column)
            tree.setColumnWidth(column, 90);
        tree.resize(400, 200);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree, 20000));
        for (QTreeWidgetItem *item : {red_first, green_second, plain})
            item->setSelected(true);

        auto sample = [&](QTreeWidgetItem *item, int column) {
            const QRect row = tree.visualItemRect(item);
            const QRect cell(tree.header()->sectionViewportPosition(column), row.top(), tree.columnWidth(column),
                             row.height());
            return pixel_at(tree.viewport(), clear_of_text(cell));
        };
        // Column 2 has no background of its own yet shows row one's first column, red; row two's
        // only colour, green in column 1, shows in column 2 and in column 0 as well.
        QCOMPARE(sample(red_first, 2), mean_with_highlight(QColor(255, 0, 0)));
        QCOMPARE(sample(green_second, 2), mean_with_highlight(QColor(0, 255, 0)));
        QCOMPARE(sample(green_second, 0), mean_with_highlight(QColor(0, 255, 0)));
        // A row with no backgrounds blends with white like the tables do.
        QCOMPARE(sample(plain, 1), light_blue_on_white);
    }

    void no_selection_table_ignores_clicks()
    {
        TableWidgetNoSelection table;
        fill(table, 3, 2);
        table.resize(300, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table, 20000));
        // NoUpdate makes (0, 0) current without selecting it.
        table.setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
        QCOMPARE(table.currentRow(), 0);
        QSignalSpy selection_changed(table.selectionModel(), &QItemSelectionModel::selectionChanged);

        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualItemRect(table.item(2, 1)).center());
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, table.visualItemRect(table.item(1, 1)).center());

        QVERIFY(table.selectedItems().isEmpty());
        QCOMPARE(table.currentRow(), 0);
        QCOMPARE(table.currentColumn(), 0);
        QCOMPARE(selection_changed.count(), 0);

        // The owner's own selection without lowering the guard changes nothing either.
        table.selectRow(2);
        QVERIFY(table.selectedItems().isEmpty());

        table.preventSelect = false;
        table.selectRow(1);
        table.preventSelect = true;
        // The row has two columns, so two items are selected.
        QCOMPARE(table.selectedItems().size(), 2);
        for (QTableWidgetItem *item : table.selectedItems())
            QCOMPARE(item->row(), 1);

        // A click with the guard raised moves neither the current row nor the selection.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualItemRect(table.item(2, 0)).center());
        QCOMPARE(table.currentRow(), 1);
        for (QTableWidgetItem *item : table.selectedItems())
            QCOMPARE(item->row(), 1);
    }

    void fixed_header_column_fits_widest_name()
    {
        auto *primary = new TableWidget;
        TableFixedHeaderWidget widget(primary, QStringLiteral("Video Name"));
        widget.resize(300, 250);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget, 20000));
        QCOMPARE(primary->horizontalHeaderItem(0)->text(), QString("Video Name"));
        QCOMPARE(widget.tableHeader->horizontalHeaderItem(0)->text(), QString("Video Name"));

        const QString long_name = QStringLiteral("A very long episode name ").repeated(6) + QStringLiteral(".mkv");
        fill(*primary, 3, 1, QStringLiteral("short.mkv"));
        QFont bigger = primary->font();
        bigger.setPointSize(bigger.pointSize() + 4);
        primary->item(1, 0)->setText(long_name);
        primary->item(1, 0)->setFont(bigger);
        // takeupdate and update_row_size are called after the contents change so the column is
        // sized again.
        widget.takeupdate();
        widget.update_row_size();

        // The expected column width is the widest text's advance in its own font plus 15.
        const int text_width = QFontMetrics(bigger).horizontalAdvance(long_name);
        // The long name is wider than the widget, so the table must show a horizontal scroll bar.
        QVERIFY(text_width > widget.width());
        QCOMPARE(primary->columnWidth(0), text_width + 15);
        QTRY_VERIFY_WITH_TIMEOUT(primary->horizontalScrollBar()->isVisible(), 20000);

        // Scrolling the names sideways leaves the header where it is.
        primary->horizontalScrollBar()->setValue(primary->horizontalScrollBar()->maximum());
        QVERIFY(primary->horizontalScrollBar()->value() > 0);
        widget.takeupdate();
        QCOMPARE(widget.tableHeader->horizontalScrollBar()->value(), 0);
        QCOMPARE(widget.tableHeader->horizontalHeader()->sectionViewportPosition(0), 0);
        QCOMPARE(widget.tableHeader->pos(), primary->pos());

        // Short names only: the column still covers the visible area.
        primary->item(1, 0)->setText(QStringLiteral("b.mkv"));
        widget.takeupdate();
        widget.update_row_size();
        // With only short names, the width is the header overlay's width plus 15.
        QCOMPARE(primary->columnWidth(0), widget.tableHeader->width() + 15);
    }

    void fixed_header_overlay_width()
    {
        auto *primary = new TableWidgetNoSelection;
        TableFixedHeaderWidget widget(primary, QStringLiteral("Subtitle Name"));
        fill(*primary, 60, 1, QStringLiteral("name.srt"));
        widget.resize(300, 250);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget, 20000));
        QTRY_VERIFY_WITH_TIMEOUT(primary->verticalScrollBar()->isVisible(), 20000);

        widget.takeupdate();
        QVERIFY(primary->verticalScrollBar()->width() > 0);
        // With the vertical scroll bar showing, the overlay is narrower than the table by the
        // bar's width and as tall as the real header.
        QCOMPARE(widget.tableHeader->width(), primary->width() - primary->verticalScrollBar()->width());
        QCOMPARE(widget.tableHeader->height(), primary->horizontalHeader()->height());

        primary->setEnabled(false);
        widget.takeupdate();
        // While the table is disabled, the overlay spans its full width even though the bar is
        // still shown.
        QCOMPARE(widget.tableHeader->width(), primary->width());

        primary->setEnabled(true);
        // With a single row the vertical bar goes away, and the overlay spans the full width
        // again.
        primary->setRowCount(1);
        QTRY_VERIFY_WITH_TIMEOUT(!primary->verticalScrollBar()->isVisible(), 20000);
        widget.takeupdate();
        QCOMPARE(widget.tableHeader->width(), primary->width());
    }

    void status_cells_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("icon");
        // updatable marks the kinds whose tool tip is changed afterwards; the error and warning
        // rows skip that part.
        QTest::addColumn<bool>("updatable");
        QTest::newRow("ok") << "ok" << GlobalFiles::TrueCheckIconPath << true;
        QTest::newRow("error") << "error" << GlobalFiles::ErrorIconPath << false;
        QTest::newRow("warning") << "warning" << GlobalFiles::WarningCheckIconPath << false;
        QTest::newRow("info") << "info" << GlobalFiles::InfoIconPath << true;
        QTest::newRow("info with options") << "info with options" << GlobalFiles::InfoSettingIconPath << true;
    }
    void status_cells()
    {
        QFETCH(QString, kind);
        QFETCH(QString, icon);
        QFETCH(bool, updatable);

        auto cell = make_cell(kind, QStringLiteral("Job 3 finished"));
        QCOMPARE(cell->toolTip(), QString("Job 3 finished"));
        // Tool tips stay visible for 10000 ms.
        QCOMPARE(cell->toolTipDuration(), 10000);
        QCOMPARE(cell->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QCOMPARE(cell->sizePolicy().verticalPolicy(), QSizePolicy::Ignored);
        QCOMPARE(cell->alignment(), Qt::AlignCenter);
        QVERIFY(!QPixmap(icon).isNull());
        // The pixmap is taken by value and compared as an image with the icon loaded from its
        // path.
        QCOMPARE(cell->pixmap(Qt::ReturnByValue).toImage(), QPixmap(icon).toImage());
        // An empty tip gives an empty tool tip.
        QCOMPARE(make_cell(kind, QString())->toolTip(), QString());

        if (updatable) {
            // Each updatable kind is reached through a cast to its own type before calling
            // update_tool_tip.
            if (auto *ok = dynamic_cast<OkCell *>(cell.get()))
                ok->update_tool_tip(QStringLiteral("Done in 3 s"));
            else if (auto *info = dynamic_cast<InfoCell *>(cell.get()))
                info->update_tool_tip(QStringLiteral("Done in 3 s"));
            else if (auto *options = dynamic_cast<InfoWithOptionsCell *>(cell.get()))
                options->update_tool_tip(QStringLiteral("Done in 3 s"));
            QCOMPARE(cell->toolTip(), QString("Done in 3 s"));
            // Changing the tip keeps the 10000 ms duration.
            QCOMPARE(cell->toolTipDuration(), 10000);
        }
    }
};

// QTEST_MAIN supplies main with a QApplication; the moc include that follows is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestTables)
#include "test_tables.moc"
