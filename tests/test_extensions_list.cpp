/*
 * Drives the video-extensions checkable combo box and the DisabledHint wrapper through real mouse,
 * key and focus events on a shown window, then checks the text, tooltip, ticks and close_list
 * signal that result. Each test slot builds a fresh combo with shown_combo after init has reset
 * the global settings, and cleanup puts JOB_QUEUE_EMPTY back so that a busy-queue test cannot leak
 * into the next one. The helpers in the anonymous namespace click drop-down rows by their stored
 * extension. They also answer modal dialogs from a polling timer, so that a confirmation raised
 * while hidePopup runs is handled from the event loop. Data-driven tests pair a *_data slot with a
 * body that fetches the same columns by name.
 */
#include "TestSupport.h"
#include "Startup/InitializeScreenResolution.h"
#include "Startup/DefaultOptions.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/VideoTab/Widgets/VideoSourceWidgets.h"
#include "Widgets/DisabledHint.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
// Tooltips are compared against this text exactly, so any change to the wording that DisabledHint
// appends must be made here too.
const QString disabled_notice = QStringLiteral("<b>[Disabled]</b> because job queue has unfinished job(s)");
// Searched for with contains() in the dialog's joined label texts, so extra labels such as an
// informative text do not break the match.
const QString reload_message =
    QStringLiteral("Are you sure ?\nThis will reload all video files and will affect Matching in other tabs");

// Watches for modal dialogs while it lives: records each one and answers it
// ("Yes"/"No" press that button, "Escape" sends the key).
class ModalWatch
{
public:
    // The timer starts at once and polls every 20 ms, so the watch must be constructed before the
    // call that opens a dialog. Its scope bounds the watching, because the timer member dies with
    // the object that the lambda captures.
    explicit ModalWatch(const QString &answer) : answer(answer)
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // The same dialog stays the active modal for several ticks until the answer takes
            // effect. Recording only on a change logs each dialog once. QPointer turns null on
            // deletion, so a new dialog at a reused address is not skipped.
            if (!modal || modal == last)
                return;
            last = modal;
            titles.append(modal->windowTitle());
            // Non-empty label texts are joined with newlines into one message per dialog, so
            // titles and messages stay index-aligned.
            QStringList texts;
            for (QLabel *label : modal->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    texts.append(label->text());
            messages.append(texts.join(QLatin1Char('\n')));
            // Escape goes through the key rather than a button, exercising the dialog's reject
            // path.
            if (this->answer == QLatin1String("Escape")) {
                QTest::keyClick(modal, Qt::Key_Escape);
                return;
            }
            for (QPushButton *button : modal->findChildren<QPushButton *>())
                if (button->text() == this->answer) {
                    button->click();
                    return;
                }
            // No button carries the answer: closing the dialog keeps the test from hanging on it.
            modal->close();
        });
        timer.start();
    }

    QStringList titles;
    QStringList messages;

private:
    QString answer;
    QPointer<QWidget> last;
    QTimer timer;
};

// findData on Qt::UserRole yields row -1 for an unknown extension, which gives an invalid index
// that click_entry reports.
QModelIndex entry(QComboBox &combo, const QString &extension)
{
    const int row = combo.findData(extension, Qt::UserRole);
    return combo.model()->index(row, 0);
}

// Clicks an entry of the open drop-down as a user would.
void click_entry(QComboBox &combo, const QString &extension)
{
    const QModelIndex index = entry(combo, extension);
    QVERIFY2(index.isValid(), qPrintable(extension));
    // With 12 rows, the target may be scrolled out of the popup, and visualRect of a hidden row
    // would send the click to the wrong place.
    combo.view()->scrollTo(index);
    QTest::mouseClick(combo.view()->viewport(), Qt::LeftButton, {}, combo.view()->visualRect(index).center());
}

// The visibility of the popup's view stands for "list open" throughout these tests.
bool popup_open(QComboBox &combo) { return combo.view()->isVisible(); }
} // namespace

class TestExtensionsList : public QObject
{
    Q_OBJECT
private:
    // The combo reads DefaultOptions when it is constructed, so tests that set defaults must do so
    // before calling this. Exposure is awaited because clicks and elision need real geometry. A
    // timeout only warns, leaving later checks to fail.
    std::unique_ptr<VideoExtensionsCheckableComboBox> shown_combo()
    {
        auto combo = std::make_unique<VideoExtensionsCheckableComboBox>();
        combo->show();
        if (!QTest::qWaitForWindowExposed(combo.get(), 20000))
            qWarning("combo not exposed");
        return combo;
    }

private slots:
    void initTestCase()
    {
        prepare_application_state();
        // Fusion keeps the popup and line-edit geometry independent of the platform's native
        // style.
        QApplication::setStyle(QStringLiteral("Fusion"));
        // Widths follow the screen; offscreen's 800 pixels would cut "AVI, MKV" short.
        InitializeScreenResolution::screen_size = QSize(1366, 768);
    }
    void init() { reset_global_setting(); }
    void cleanup()
    {
        // cleanup runs even after a failed QVERIFY returns early, so a test that set the queue
        // busy cannot leave later tests disabled.
        GlobalSetting::JOB_QUEUE_EMPTY = true;
        reset_global_setting();
    }

    void construction_data()
    {
        QTest::addColumn<QStringList>("defaults");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ticked");
        QTest::newRow("MKV") << QStringList{"MKV"} << "MKV" << QStringList{"MKV"};
        // The defaults are given as MP4, AVI but shown as AVI, MP4: the text and data follow the
        // list's row order.
        QTest::newRow("list order, not the defaults' order") << QStringList{"MP4", "AVI"} << "AVI, MP4"
                                                             << QStringList{"AVI", "MP4"};
    }
    void construction()
    {
        QFETCH(QStringList, defaults);
        QFETCH(QString, text);
        QFETCH(QStringList, ticked);
        DefaultOptions::Default_Video_Extensions = defaults;
        auto combo = shown_combo();
        QCOMPARE(combo->lineEdit()->text(), text);
        QCOMPARE(combo->toolTip(), "<nobr>Extensions: [" + text + "]");
        QCOMPARE(combo->currentData(), ticked);
        // Kept in list order, as close_list emits it: comparing the two must not see a change
        // where there is none (that would reload the tab and reset its ticks).
        QCOMPARE(combo->current_extensions, ticked);
        // One row per supported extension, matching the twelve names used in
        // long_choice_is_elided.
        QCOMPARE(combo->count(), 12);
        QVERIFY(combo->lineEdit()->isReadOnly());
        QVERIFY(!combo->lineEdit()->font().italic());
        const QStandardItemModel *model = qobject_cast<QStandardItemModel *>(combo->model());
        QVERIFY(model);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QStandardItem *item = model->item(row);
            QCOMPARE(item->checkState() == Qt::Checked, ticked.contains(item->text()));
            // Rows are exactly enabled and checkable, never selectable or editable.
            QCOMPARE(item->flags(), Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        }
    }

    void ticking_shows_choice_in_list_order()
    {
        auto combo = shown_combo();
        QSignalSpy closed(combo.get(), &CheckableExtensionsComboBox::close_list);
        combo->showPopup();
        QVERIFY(popup_open(*combo));

        click_entry(*combo, "AVI");
        // A click ticks without closing, so several ticks can be made in one opening.
        QVERIFY(popup_open(*combo));
        // MKV is ticked by the reset defaults, and AVI sorts before it because of row order.
        QCOMPARE(combo->lineEdit()->text(), QString("AVI, MKV"));
        QCOMPARE(combo->toolTip(), QString("<nobr>Extensions: [AVI, MKV]"));
        // Ticking and then unticking WMV must leave the data unchanged and emit nothing while the
        // list stays open.
        click_entry(*combo, "WMV");
        click_entry(*combo, "WMV");
        QCOMPARE(combo->currentData(), (QStringList{"AVI", "MKV"}));
        QCOMPARE(closed.count(), 0);

        combo->hidePopup();
        QVERIFY(!popup_open(*combo));
        QCOMPARE(closed.count(), 1);
        // The first argument of the first emission is the list handed to listeners.
        QCOMPARE(closed.at(0).at(0).toStringList(), (QStringList{"AVI", "MKV"}));
        QCOMPARE(combo->current_extensions, (QStringList{"AVI", "MKV"}));
    }

    void nothing_ticked_brings_back_defaults()
    {
        auto combo = shown_combo();
        // The defaults as they stand when the list closes, not as they were at construction.
        DefaultOptions::Default_Video_Extensions = QStringList{"MP4"};
        QStringList ticked_when_emitted;
        QString text_when_emitted;
        // Connected before the spy and reading the combo's state inside the signal, so slots must
        // already see the restored ticks and text when close_list fires.
        connect(combo.get(), &CheckableExtensionsComboBox::close_list, this, [&] {
            ticked_when_emitted = combo->currentData();
            text_when_emitted = combo->lineEdit()->text();
        });
        QSignalSpy closed(combo.get(), &CheckableExtensionsComboBox::close_list);
        combo->showPopup();
        click_entry(*combo, "MKV");
        // Unticking the only ticked row empties the data while the list is open; the defaults
        // return only on closing.
        QVERIFY(combo->currentData().isEmpty());

        combo->hidePopup();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).toStringList(), QStringList{"MP4"});
        QCOMPARE(ticked_when_emitted, QStringList{"MP4"});
        QCOMPARE(text_when_emitted, QString("MP4"));
        QCOMPARE(combo->toolTip(), QString("<nobr>Extensions: [MP4]"));
    }

    void long_choice_is_elided()
    {
        auto combo = shown_combo();
        const QStringList all{"AVI", "MKV", "MP4", "M4V", "MOV", "MPEG", "OGG", "OGM", "H264", "H265", "WEBM", "WMV"};
        combo->setData(all);
        const QString shown = combo->lineEdit()->text();
        // The text ends in U+2026, the horizontal ellipsis.
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(shown.size() > 1);
        // Dropping the ellipsis must leave a prefix of the full comma-joined list.
        QVERIFY(all.join(", ").startsWith(shown.chopped(1)));
        QVERIFY(combo->lineEdit()->fontMetrics().horizontalAdvance(shown) <= combo->lineEdit()->width());
        // Only the line edit is shortened; the tooltip keeps every extension.
        QCOMPARE(combo->toolTip(), "<nobr>Extensions: [" + all.join(", ") + "]");
    }

    void confirmation_before_reload_data()
    {
        QTest::addColumn<QStringList>("files"); // name:size
        // An empty folder means the listing was handed in as absolute paths, as happens with drag
        // and drop.
        QTest::addColumn<QString>("folder");    // "folder", "blank" or "" (files came by drag and drop)
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("old_files");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QStringList>("emitted");

        // notes.txt is not a video extension and must never count toward the listing.
        const QStringList mkv_avi{"a.mkv:16", "c.avi:16", "notes.txt:16"};
        const QStringList both{"AVI", "MKV"};
        const QStringList mkv{"MKV"};
        // No .avi file exists, so ticking AVI changes nothing on disk: no question is asked and
        // both extensions are kept.
        QTest::newRow("no file has the new extension") << QStringList{"a.mkv:16", "b.mp4:16"} << "folder"
                                                       << QStringList{"a.mkv"} << true << "No" << false << both;
        QTest::newRow("listing changes, Yes") << mkv_avi << "folder" << QStringList{"a.mkv"} << true << "Yes"
                                              << true << both;
        // Answering No, like Escape below, takes the ticks back to MKV.
        QTest::newRow("listing changes, No") << mkv_avi << "folder" << QStringList{"a.mkv"} << true << "No"
                                             << true << mkv;
        QTest::newRow("listing changes, closed with Escape")
            << mkv_avi << "folder" << QStringList{"a.mkv"} << true << "Escape" << true << mkv;
        QTest::newRow("files from drag and drop") << mkv_avi << "" << QStringList{"a.mkv"} << true << "No"
                                                  << false << both;
        QTest::newRow("blank folder path") << mkv_avi << "blank" << QStringList{"a.mkv"} << true << "No" << false
                                           << both;
        // A zero-byte .avi file does not count as a change, so no question is asked.
        QTest::newRow("empty file never changes the listing")
            << QStringList{"a.mkv:16", "z.avi:0"} << "folder" << QStringList{"a.mkv"} << true << "No" << false
            << both;
        // With nothing listed and no old files, there is nothing to reload, so no question is
        // asked.
        QTest::newRow("nothing listed yet") << mkv_avi << "folder" << QStringList{} << false << "No" << false
                                            << both;
    }
    void confirmation_before_reload()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, folder);
        QFETCH(QStringList, listed);
        QFETCH(bool, old_files);
        QFETCH(QString, answer);
        QFETCH(bool, asks);
        QFETCH(QStringList, emitted);

        const QString path = make_folder(QStringLiteral("videos"));
        for (const QString &file : files)
            write_file(path + QLatin1Char('/') + file.section(':', 0, 0), file.section(':', 1).toLongLong());
        auto combo = shown_combo();
        if (folder == QLatin1String("folder"))
            combo->set_current_folder_path(path);
        else if (folder == QLatin1String("blank"))
            combo->set_current_folder_path(QStringLiteral("  "));
        // The drag-and-drop case gets absolute paths, and the other cases get bare names next to a
        // folder path.
        combo->set_current_files_list(folder.isEmpty() ? get_files_names_absolute_list(listed, path) : listed);
        combo->set_is_there_old_file(old_files);
        QSignalSpy closed(combo.get(), &CheckableExtensionsComboBox::close_list);

        combo->showPopup();
        click_entry(*combo, "AVI");
        {
            // Scoped so that the timer stops before the assertions that follow the block.
            ModalWatch watch(answer);
            combo->hidePopup();
            if (asks) {
                QCOMPARE(watch.titles, QStringList{"Change Video Files"});
                QVERIFY2(watch.messages.value(0).contains(reload_message), qPrintable(watch.messages.value(0)));
            } else {
                QCOMPARE(watch.titles, QStringList{});
            }
        }
        // Whatever the answer, exactly one close_list fires, and the data, the stored list and the
        // text all agree with it.
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).toStringList(), emitted);
        QCOMPARE(combo->currentData(), emitted);
        QCOMPARE(combo->current_extensions, emitted);
        QCOMPARE(combo->lineEdit()->text(), emitted.join(", "));
    }

    void line_edit_click_toggles_the_list()
    {
        auto combo = shown_combo();
        QSignalSpy closed(combo.get(), &CheckableExtensionsComboBox::close_list);
        const QPoint middle = combo->lineEdit()->rect().center();

        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton, {}, middle);
        QVERIFY(popup_open(*combo));
        // While the list is open, this flag makes the next line-edit click close the list instead
        // of reopening it.
        QVERIFY(combo->closeOnLineEditClick);

        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton, {}, middle);
        QVERIFY(!popup_open(*combo));
        QCOMPARE(closed.count(), 1);
        // The release of the click that closed the list comes right after: it must not reopen it.
        QTest::mouseRelease(combo->lineEdit(), Qt::LeftButton, {}, middle);
        QVERIFY(!popup_open(*combo));

        // The flag clears some time after closing; only then does a click reopen the list, so the
        // check polls for up to 20 s.
        QTRY_VERIFY_WITH_TIMEOUT(!combo->closeOnLineEditClick, 20000);
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton, {}, middle);
        QVERIFY(popup_open(*combo));
        combo->hidePopup();
        // Opening and closing the list must leave no selected text in the line edit.
        QVERIFY(combo->lineEdit()->selectedText().isEmpty());
    }

    void disabled_hint()
    {
        auto combo = shown_combo();
        const QString hint = QStringLiteral("<nobr>Extensions: [MKV]");
        GlobalSetting::JOB_QUEUE_EMPTY = false;

        combo->setEnabled(false);
        // The remembered hint already starts with <nobr>, and DisabledHint prefixes another one,
        // hence the doubled tag. The notice is also published in GlobalSetting::DISABLE_TOOLTIP.
        QCOMPARE(combo->toolTip(), QString("<nobr><nobr>Extensions: [MKV]<br>") + disabled_notice);
        QCOMPARE(GlobalSetting::DISABLE_TOOLTIP, disabled_notice);

        // No clicks get through while disabled.
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton, {}, combo->lineEdit()->rect().center());
        QVERIFY(!popup_open(*combo));

        // A tooltip set while disabled is shown as given, but re-enabling brings back the hint
        // remembered before disabling.
        combo->setToolTip(QStringLiteral("set during the run"));
        QCOMPARE(combo->toolTip(), QString("set during the run"));
        combo->setEnabled(true);
        QCOMPARE(combo->toolTip(), hint);

        // setDisabled takes the same path as setEnabled(false).
        combo->setDisabled(true);
        QCOMPARE(combo->toolTip(), "<nobr>" + hint + "<br>" + disabled_notice);
        combo->setDisabled(false);
        QCOMPARE(combo->toolTip(), hint);

        // With the queue empty a disabled widget keeps its plain hint.
        GlobalSetting::JOB_QUEUE_EMPTY = true;
        // The notice is added only while the job queue is not empty.
        combo->setEnabled(false);
        QCOMPARE(combo->toolTip(), hint);
    }

    void closed_list_shows_its_ticks_whatever_the_user_does_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("busy"); // disabled while the queue has unfinished jobs
        QTest::newRow("Enter") << "Enter" << false;
        QTest::newRow("arrow down") << "Down" << false;
        QTest::newRow("page down") << "PageDown" << false;
        QTest::newRow("mouse wheel") << "wheel down" << false;
        QTest::newRow("resize") << "wider" << false;
        QTest::newRow("resize while disabled") << "wider" << true;
    }
    void closed_list_shows_its_ticks_whatever_the_user_does()
    {
        QFETCH(QString, action);
        QFETCH(bool, busy);
        // Defaults are given out of row order to prove that none of the actions reorders or
        // retexts the closed list.
        DefaultOptions::Default_Video_Extensions = QStringList{"MKV", "AVI"};
        auto combo = shown_combo();
        const QString hint = QStringLiteral("<nobr>Extensions: [AVI, MKV]");
        if (busy) {
            GlobalSetting::JOB_QUEUE_EMPTY = false;
            combo->setEnabled(false);
        }
        QSignalSpy closed(combo.get(), &CheckableExtensionsComboBox::close_list);
        // Performs the named key, wheel or resize action on the combo while its list is closed.
        act_on_closed_list(combo.get(), action);

        QCOMPARE(combo->lineEdit()->text(), QString("AVI, MKV"));
        QCOMPARE(combo->currentData(), (QStringList{"AVI", "MKV"}));
        // A count still at 12 shows that no row was inserted by typing into the line edit.
        QCOMPARE(combo->count(), 12); // nothing added by typing
        QCOMPARE(combo->toolTip(), busy ? "<nobr>" + hint + "<br>" + disabled_notice : hint);
        // The list never opened, so no close_list may fire.
        QCOMPARE(closed.count(), 0);
        if (busy) {
            combo->setEnabled(true);
            QCOMPARE(combo->toolTip(), hint);
        }
    }

    void disabled_hint_without_remembered_hint()
    {
        // Nothing is remembered before disabling, so the disabled tooltip is the notice alone
        // after one <nobr>.
        DisabledHint<QPushButton> button;
        GlobalSetting::JOB_QUEUE_EMPTY = false;
        button.setDisabled(true);
        QCOMPARE(button.toolTip(), "<nobr>" + disabled_notice);
        button.setToolTip(QStringLiteral("during the run"));
        // A tooltip set during the disabled period is dropped on enabling; the remembered empty
        // hint comes back.
        button.setEnabled(true);
        QCOMPARE(button.toolTip(), QString());
        button.setToolTip(QStringLiteral("Choose a folder"));
        // A hint set while enabled is remembered and combined with the notice.
        button.setEnabled(false);
        QCOMPARE(button.toolTip(), "<nobr>Choose a folder<br>" + disabled_notice);
    }
};

// QTEST_MAIN builds the QApplication and runs the private slots in order. The .moc include is
// needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestExtensionsList)
#include "test_extensions_list.moc"
