// The window as start-up builds it against the same widgets built the plain way: the long
// drop-downs (languages, kept tracks, default track) with the same entries, order, tool
// tips, current entry, sizes and, once opened, rows; the tab corners where they were.
#include "TestSupport.h"
#include "MainWindow.h"
#include "Startup/DefaultOptions.h"
#include "Startup/PreDefined.h"
#include "Startup/SettingFile.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/MuxSetting/Widgets/MakeThisTrackDefaultComboBox.h"
#include "Tabs/MuxSetting/Widgets/TracksCheckableComboBox.h"
#include "Tabs/SettingTab/DefaultLanguageLayout.h"
#include "Tabs/SettingTab/LanguagesComboBox.h"
#include "Tabs/SettingTab/SettingDialog.h"
#include "Tabs/SettingTab/SettingTabWidget.h"
#include "Tabs/SubtitleTab/SubtitleTabManager.h"
#include "Tabs/AudioTab/AudioTabManager.h"
#include "Tabs/BatchButtons.h"
#include "Tabs/SettingTab/SettingButton.h"
#include "Tabs/TabsManager.h"
#include "Tabs/TrackSource/TrackOptionWidgets.h"
#include "Tabs/TrackSource/TrackSelectionSetting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
using G = GlobalSetting;
using D = DefaultOptions;

// Reads the tool tip of every row in row order. A row with no tool tip gives an empty string,
// since an empty QVariant converts to an empty QString, so expected lists can hold empty strings
// for rows that must carry none.
QStringList tool_tips(QComboBox *combo)
{
    QStringList result;
    for (int row = 0; row < combo->count(); ++row)
        result.append(combo->itemData(row, Qt::ToolTipRole).toString());
    return result;
}

// What an open list shows: its size, each row's place and the scroll ranges.
struct OpenLook {
    // Size of the popup's top-level window, which holds the view and its frame, not of the view
    // alone.
    QSize popup;
    // Rectangle of every row in the view's viewport coordinates, including rows scrolled out of
    // sight, so two lists match only if each row has the same place and size.
    QList<QRect> rows;
    int vertical_range = 0;
    int horizontal_range = 0;
    bool vertical_bar = false;
    QString describe() const
    {
        // Only the first and last rows are spelled out. rows.value gives an empty QRect for a
        // missing index, so an empty list prints zeros rather than failing.
        return QStringLiteral("popup %1x%2, %3 rows, first %4,%5 %6x%7, last %8,%9 %10x%11, ranges %12 %13")
            .arg(popup.width()).arg(popup.height()).arg(rows.size())
            .arg(rows.value(0).x()).arg(rows.value(0).y()).arg(rows.value(0).width()).arg(rows.value(0).height())
            .arg(rows.value(rows.size() - 1).x()).arg(rows.value(rows.size() - 1).y())
            .arg(rows.value(rows.size() - 1).width()).arg(rows.value(rows.size() - 1).height())
            .arg(vertical_range).arg(horizontal_range) + (vertical_bar ? ", scroll bar" : ", no scroll bar");
    }
    bool operator==(const OpenLook &o) const
    {
        return popup == o.popup && rows == o.rows && vertical_range == o.vertical_range &&
               horizontal_range == o.horizontal_range && vertical_bar == o.vertical_bar;
    }
};

OpenLook look_of_open(QComboBox *combo)
{
    // Must run while the popup is open, since the popup window's size and the scroll bar's
    // visibility only mean something then. visualRect is asked for every model row, not only the
    // visible ones.
    QAbstractItemView *view = combo->view();
    OpenLook look;
    look.popup = view->window()->size();
    for (int row = 0; row < combo->count(); ++row)
        look.rows.append(view->visualRect(combo->model()->index(row, 0)));
    look.vertical_range = view->verticalScrollBar()->maximum();
    look.horizontal_range = view->horizontalScrollBar()->maximum();
    look.vertical_bar = view->verticalScrollBar()->isVisible();
    return look;
}

// Opens the list, reads what it shows, then what a full layout of the same rows gives.
void compare_open_with_full_layout(QComboBox *combo, OpenLook *shown = nullptr)
{
    // QTRY_VERIFY retries until the view is visible or times out; on failure the check returns
    // from this helper early, leaving the rest undone.
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    const OpenLook opened = look_of_open(combo);
    auto *list = qobject_cast<QListView *>(combo->view());
    QVERIFY(list);
    // With uniform item sizes the view would size every row from one row, so the comparison would
    // not test each entry's own layout.
    QVERIFY(!list->uniformItemSizes());
    // Forces a fresh layout of all rows while the popup is still open. If the popup had shown a
    // partial or stale layout, the look read next would differ from the one read on opening.
    list->doItemsLayout();
    QVERIFY(look_of_open(combo) == opened);
    combo->hidePopup();
    QTRY_VERIFY(!combo->view()->isVisible());
    if (shown)
        *shown = opened;
}

// The plain way the language lists were built: one entry at a time, its name as tool tip.
QComboBox *plain_language_list(QComboBox *beside, const QStringList &entries, int current)
{
    // Sharing the tested list's parent gives the plain list the same inherited font, palette and
    // style sheets.
    auto *plain = new QComboBox(beside->parentWidget());
    for (const QString &entry : entries) {
        plain->addItem(entry);
        plain->setItemData(plain->count() - 1, entry, Qt::ToolTipRole);
    }
    plain->setMaxVisibleItems(8);
    plain->setSizeAdjustPolicy(beside->sizeAdjustPolicy());
    plain->setMinimumContentsLength(beside->minimumContentsLength());
    // combobox-popup: 0 asks for a plain drop-down list instead of the style's own popup, which
    // some styles place over the current item and for which maxVisibleItems is ignored.
    plain->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    plain->setMinimumWidth(beside->minimumWidth());
    // Same current row and same geometry, so both popups open at the same spot and scroll to the
    // same row.
    plain->setCurrentIndex(current);
    plain->setGeometry(beside->geometry());
    plain->show();
    return plain;
}
} // namespace

// Each test function builds a fresh MainWindow into window. QPointer turns null if that window is
// deleted elsewhere, so cleanup's delete then does nothing.
class TestStartupLook : public QObject
{
    Q_OBJECT

    QPointer<MainWindow> window;

private slots:
    void initTestCase()
    {
        prepare_application_state();
        // Keeps the test's event loop from ending when a window or dialog closes between test
        // functions.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        // Runs before each test function and each data row, so one row's defaults never reach the
        // next. Both defaults go back to English, which the choice test relies on when it expects
        // lists to start on English.
        reset_global_setting();
        D::Default_Subtitle_Language = QStringLiteral("English");
        D::Default_Audio_Language = QStringLiteral("English");
    }

    // Runs after each test function and data row; when no window was made, data() is null and
    // delete does nothing.
    void cleanup() { delete window.data(); }

    // Each language list of the window and of the Options dialog, with the default it starts on.
    void language_lists_match_plain_lists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("default_language");
        QTest::addColumn<QString>("current");
        // Five lists with three rows each, plus the two naming lists below, give seventeen rows.
        for (const QString list : {"subtitle tab", "audio tab", "second subtitle tab", "options subtitle",
                                   "options audio"}) {
            // Each list gets a known name, the Undetermined name and an unknown one. For the
            // unknown name the Options audio list is also expected on the subtitle list's first
            // entry, while the index check later looks that text up in the audio entries, so both
            // language lists must begin with the same entry.
            QTest::newRow(qPrintable(list + " Japanese")) << list << "Japanese"
                                                         << "Japanese";
            QTest::newRow(qPrintable(list + " Undetermined")) << list << "Undetermined"
                                                             << "Undetermined";
            // A hand-edited name the list lacks: the tabs show none, the Options dialog its first entry.
            QTest::newRow(qPrintable(list + " unknown"))
                << list << "Elvish" << (list.startsWith("options") ? PreDefined::AllSubtitlesLanguages.first() : "");
        }
        // The naming rule's lists start on no language whatever the defaults.
        QTest::newRow("own audio names") << "own audio names" << "Japanese" << "";
        // For the naming lists the expected text is empty, which is the empty first entry they are
        // given, so the expected index is 0. For an unknown name in a tab, the empty text is in no
        // entry and the expected index is -1, meaning nothing chosen.
        QTest::newRow("own subtitle names") << "own subtitle names" << "Japanese" << "";
    }
    void language_lists_match_plain_lists()
    {
        QFETCH(QString, list);
        QFETCH(QString, default_language);
        QFETCH(QString, current);
        D::Default_Subtitle_Language = default_language;
        D::Default_Audio_Language = default_language;
        window = new MainWindow;
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        std::unique_ptr<SettingDialog> dialog;
        QComboBox *combo = nullptr;
        QStringList entries = PreDefined::AllSubtitlesLanguages;
        if (list == "subtitle tab") {
            combo = window->tabs->subtitle_tab->current_tab->language_comboBox;
        } else if (list == "audio tab") {
            combo = window->tabs->audio_tab->current_tab->language_comboBox;
            entries = PreDefined::AllAudiosLanguages;
        } else if (list == "second subtitle tab") {
            window->tabs->subtitle_tab->create_new_tab();
            combo = window->tabs->subtitle_tab->tabs.last()->language_comboBox;
        } else if (list.startsWith("own")) {
            MuxSettingTab *mux = window->tabs->mux_setting_tab;
            combo = list == "own audio names" ? mux->name_own_audios_language_comboBox
                                              : mux->name_own_subtitles_language_comboBox;
            // Both naming lists are expected to hold the audio languages behind one empty entry.
            entries = QStringList{QString()} + PreDefined::AllAudiosLanguages;
        } else {
            // The dialog is owned here and destroyed when the function returns, before cleanup
            // deletes the window.
            dialog = std::make_unique<SettingDialog>();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            SettingTabWidget *tab = dialog->setting_tab_widget;
            combo = list == "options subtitle" ? tab->default_subtitle_language_layout->languages_comboBox
                                               : tab->default_audio_language_layout->languages_comboBox;
            if (list == "options audio")
                entries = PreDefined::AllAudiosLanguages;
        }
        // Only the window's lists need their tab brought to the front, since the dialog was shown
        // above. QTRY_VERIFY then waits until the list is on screen.
        if (!dialog)
            window->tabs->setCurrentIndex(list.startsWith("own") ? 5 : list == "audio tab" ? 2 : 1);
        QTRY_VERIFY(combo->isVisible());

        QCOMPARE(combo_texts(combo), entries);
        QCOMPARE(tool_tips(combo), entries);
        QCOMPARE(combo->currentText(), current);
        // The plain list takes the tested list's index, so the next check also ties that index to
        // where the expected text stands in entries.
        QComboBox *plain = plain_language_list(combo, entries, combo->currentIndex());
        QCOMPARE(combo->currentIndex(), entries.indexOf(current));
        // Equal size hints mean the start-up list reserves the same width and height as one filled
        // entry by entry with the same size policy and minimum contents length.
        QCOMPARE(combo->sizeHint(), plain->sizeHint());
        QCOMPARE(combo->minimumSizeHint(), plain->minimumSizeHint());

        OpenLook shown;
        RUN(compare_open_with_full_layout(combo, &shown));
        OpenLook plain_shown;
        RUN(compare_open_with_full_layout(plain, &plain_shown));
        QVERIFY2(shown == plain_shown, qPrintable(shown.describe() + " against " + plain_shown.describe()));

        // A style change while closed (a bigger font) is shown when it opens again.
        QFont bigger = combo->font();
        // Six points larger on both lists. The plain list then copies the tested list's geometry
        // again so both popups still open from the same place.
        bigger.setPointSize(bigger.pointSize() + 6);
        combo->setFont(bigger);
        plain->setFont(bigger);
        plain->setGeometry(combo->geometry());
        RUN(compare_open_with_full_layout(combo, &shown));
        RUN(compare_open_with_full_layout(plain, &plain_shown));
        QVERIFY2(shown == plain_shown, qPrintable(shown.describe() + " against " + plain_shown.describe()));
        QCOMPARE(combo_texts(combo), entries);
        QCOMPARE(combo->currentText(), current);
    }

    // The lists of the videos' own tracks (empty until videos are chosen): the entries they
    // are given, in order, with their tool tips, nothing chosen, and every row laid out in
    // full once opened, for the full list and for a video's few entries.
    void track_lists_open_with_every_row_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("keep audio tracks") << "keep audio tracks";
        QTest::newRow("keep subtitle tracks") << "keep subtitle tracks";
        QTest::newRow("default audio track") << "default audio track";
        QTest::newRow("default subtitle track") << "default subtitle track";
    }
    void track_lists_open_with_every_row()
    {
        QFETCH(QString, list);
        window = new MainWindow;
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        MuxSettingTab *mux = window->tabs->mux_setting_tab;
        window->tabs->setCurrentWidget(mux);
        QComboBox *combo = nullptr;
        std::function<void(const QStringList &)> replace;
        if (list.startsWith("keep")) {
            // The cast gives both branches of the conditional one pointer type.
            TracksCheckableComboBox *keep = list.contains("audio")
                                                ? static_cast<TracksCheckableComboBox *>(
                                                      mux->only_keep_those_audios_multi_choose_comboBox)
                                                : mux->only_keep_those_subtitles_multi_choose_comboBox;
            combo = keep;
            // Each lambda calls addItems through its subclass pointer, so the subclass's own
            // addItems, where it declares one, is the one used.
            replace = [keep](const QStringList &entries) { keep->addItems(entries); };
        } else {
            MakeThisTrackDefaultComboBox *chosen = list.contains("audio") ? mux->make_this_audio_default_comboBox
                                                                          : mux->make_this_subtitle_default_comboBox;
            combo = chosen;
            replace = [chosen](const QStringList &entries) { chosen->addItems(entries); };
        }
        QTRY_VERIFY(combo->isVisible());
        QCOMPARE(combo->count(), 0);
        combo->setEnabled(true);
        const QStringList videos_entries{"---Tracks---", "Track 01", "Track 02", "---Languages---", "English",
                                         "Japanese"};
        // The full list goes in first, then a video's few entries. The entries must match exactly
        // after the second call too, so replace has to drop the first rows rather than add to
        // them. Heading rows starting with --- expect an empty tool tip.
        for (const QStringList &entries : {PreDefined::AllSubtitlesTracks, videos_entries}) {
            replace(entries);
            QCOMPARE(combo_texts(combo), entries);
            QCOMPARE(combo->currentIndex(), -1);
            QStringList tips;
            for (const QString &entry : entries)
                tips.append(entry.startsWith("---") ? QString() : entry);
            QCOMPARE(tool_tips(combo), tips);
            RUN(compare_open_with_full_layout(combo));
            RUN(compare_open_with_full_layout(combo)); // and again after closing
        }
    }

    // The corner buttons sit 2 px above where the style puts them, as a style sheet once put them.
    void tab_corners_where_they_were()
    {
        window = new MainWindow;
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        TabsManager *tabs = window->tabs;
        QWidget *left = tabs->cornerWidget(Qt::TopLeftCorner);
        QWidget *right = tabs->cornerWidget(Qt::TopRightCorner);
        const QList<QRect> shown{left->geometry(), right->geometry(), tabs->tabBar()->geometry()};
        QVERIFY(shown.at(0).top() < shown.at(2).bottom());

        // On the plain application style the corners drop 2 px; QTRY_COMPARE waits for the layout
        // pass that moves them.
        tabs->setStyle(QApplication::style());
        QTRY_COMPARE(left->geometry().top(), shown.at(0).top() + 2);
        QCOMPARE(right->geometry().top(), shown.at(1).top() + 2);
        // The corner rules put both corners back exactly and leave the tab bar where it was.
        tabs->setStyleSheet(QStringLiteral("QTabWidget::right-corner{bottom: 2px;}QTabWidget::left-corner{bottom: 2px;}"));
        QTRY_COMPARE(left->geometry(), shown.at(0));
        QCOMPARE(right->geometry(), shown.at(1));
        QCOMPARE(tabs->tabBar()->geometry(), shown.at(2));
    }

    // One list's choice is its own, though the lists share their entries; the Options
    // dialog's choice is saved, read back, and new tabs start on it.
    void choices_stay_apart_and_round_trip()
    {
        window = new MainWindow;
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        TrackTabManager *subtitles = window->tabs->subtitle_tab;
        subtitles->create_new_tab();
        QComboBox *first = subtitles->tabs.at(0)->language_comboBox;
        QComboBox *second = subtitles->tabs.at(1)->language_comboBox;
        QComboBox *audio = window->tabs->audio_tab->current_tab->language_comboBox;
        first->setCurrentIndex(first->findText("Japanese"));
        audio->setCurrentIndex(audio->findText("French"));
        QCOMPARE(first->currentText(), QString("Japanese"));
        QCOMPARE(second->currentText(), QString("English"));
        QCOMPARE(audio->currentText(), QString("French"));
        // SUBTITLE_LANGUAGE and AUDIO_LANGUAGE are looked up with each tab's entry in tabs_indices
        // and hold that tab's own choice.
        QCOMPARE(G::SUBTITLE_LANGUAGE.value(subtitles->tabs_indices.at(0)), QString("Japanese"));
        QCOMPARE(G::SUBTITLE_LANGUAGE.value(subtitles->tabs_indices.at(1)), QString("English"));
        QCOMPARE(G::AUDIO_LANGUAGE.value(window->tabs->audio_tab->tabs_indices.at(0)), QString("French"));

        {
            // Scoped so the dialog is destroyed before the settings are read back.
            SettingDialog dialog;
            QComboBox *subtitle_default =
                dialog.setting_tab_widget->default_subtitle_language_layout->languages_comboBox;
            QComboBox *audio_default = dialog.setting_tab_widget->default_audio_language_layout->languages_comboBox;
            QCOMPARE(subtitle_default->currentText(), QString("English"));
            subtitle_default->setCurrentIndex(subtitle_default->findText("Arabic"));
            audio_default->setCurrentIndex(audio_default->findText("Korean"));
            QCOMPARE(first->currentText(), QString("Japanese"));
            dialog.save_new_settings();
        }
        // Cleared so the values checked next can only have come from the file.
        D::Default_Subtitle_Language.clear();
        D::Default_Audio_Language.clear();
        read_setting_file();
        QCOMPARE(D::Default_Subtitle_Language, QString("Arabic"));
        QCOMPARE(D::Default_Audio_Language, QString("Korean"));
        SettingDialog again;
        QCOMPARE(again.setting_tab_widget->default_subtitle_language_layout->languages_comboBox->currentText(),
                 QString("Arabic"));
        QCOMPARE(again.setting_tab_widget->default_audio_language_layout->languages_comboBox->currentText(),
                 QString("Korean"));
        subtitles->create_new_tab();
        QCOMPARE(subtitles->tabs.last()->language_comboBox->currentText(), QString("Arabic"));
        QCOMPARE(first->currentText(), QString("Japanese"));
    }
};

QTEST_MAIN(TestStartupLook)
#include "test_startup_look.moc"
