/*
 * Qt Test checks for the options dialog and the about dialog, run against global defaults that
 * each test sets up fresh. Before every test, init writes a sample set of defaults to the setting
 * file, then records both the static values and the file's bytes. Tests then drive the dialog's
 * widgets with real mouse clicks and compare the result with that record: Cancel must leave both
 * alone, OK must change both, and a failed write must leave the file as it was. Folder picking
 * goes through FolderChooser handlers that return scripted answers. Link clicks are captured by a
 * Browser object registered with QDesktopServices for https.
 */
#include "TestSupport.h"
#include "Startup/DefaultOptions.h"
#include "Startup/GlobalFiles.h"
#include "Startup/ProjectLinks.h"
#include "Startup/SettingFile.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/SettingTab/AboutButton.h"
#include "Tabs/SettingTab/AboutDialog.h"
#include "Tabs/SettingTab/DefaultDirectoryLayout.h"
#include "Tabs/SettingTab/DefaultDirectoryWidgets.h"
#include "Tabs/SettingTab/DefaultExtensionsLayout.h"
#include "Tabs/SettingTab/DefaultLanguageLayout.h"
#include "Tabs/SettingTab/ExtensionsCheckableComboBox.h"
#include "Tabs/SettingTab/LanguagesComboBox.h"
#include "Tabs/SettingTab/ProfileLabel.h"
#include "Tabs/SettingTab/SettingButton.h"
#include "Tabs/SettingTab/SettingDialog.h"
#include "Tabs/SettingTab/SettingTabWidget.h"
#include "Widgets/FolderChooser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

// Stands in for the desktop's browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    // Every URL passed to open, in arrival order; tests compare it with a one-element list, so a
    // second open also fails them.
    QList<QUrl> opened;
public slots:
    // QDesktopServices::setUrlHandler calls this slot by the name "open", so renaming it breaks
    // the routing.
    void open(const QUrl &url) { opened.append(url); }
};

namespace {
using D = DefaultOptions;

// Plain-value copy of the twelve DefaultOptions statics, so a test can snapshot, compare and
// restore the global state in one step.
struct Defaults {
    QString video_directory, subtitle_directory, audio_directory, chapter_directory, attachment_directory,
        destination_directory, subtitle_language, audio_language;
    QStringList video_extensions, subtitle_extensions, audio_extensions, chapter_extensions;

    // Brace initialisation fills the fields in declaration order, so the order of these twelve
    // values must match the fields above.
    static Defaults current()
    {
        return {D::Default_Video_Directory,      D::Default_Subtitle_Directory,    D::Default_Audio_Directory,
                D::Default_Chapter_Directory,    D::Default_Attachment_Directory,  D::Default_Destination_Directory,
                D::Default_Subtitle_Language,    D::Default_Audio_Language,        D::Default_Video_Extensions,
                D::Default_Subtitle_Extensions,  D::Default_Audio_Extensions,      D::Default_Chapter_Extensions};
    }
    // Writes every field back into the statics; used to reset to built_in and to simulate a fresh
    // launch before reading the file.
    void apply() const
    {
        D::Default_Video_Directory = video_directory;
        D::Default_Subtitle_Directory = subtitle_directory;
        D::Default_Audio_Directory = audio_directory;
        D::Default_Chapter_Directory = chapter_directory;
        D::Default_Attachment_Directory = attachment_directory;
        D::Default_Destination_Directory = destination_directory;
        D::Default_Subtitle_Language = subtitle_language;
        D::Default_Audio_Language = audio_language;
        D::Default_Video_Extensions = video_extensions;
        D::Default_Subtitle_Extensions = subtitle_extensions;
        D::Default_Audio_Extensions = audio_extensions;
        D::Default_Chapter_Extensions = chapter_extensions;
    }
    // Compares all twelve fields; QVERIFY on this checks the whole default state at once.
    bool operator==(const Defaults &o) const
    {
        return video_directory == o.video_directory && subtitle_directory == o.subtitle_directory &&
               audio_directory == o.audio_directory && chapter_directory == o.chapter_directory &&
               attachment_directory == o.attachment_directory && destination_directory == o.destination_directory &&
               subtitle_language == o.subtitle_language && audio_language == o.audio_language &&
               video_extensions == o.video_extensions && subtitle_extensions == o.subtitle_extensions &&
               audio_extensions == o.audio_extensions && chapter_extensions == o.chapter_extensions;
    }
};

// Empty folders, English for both languages and one extension per kind; cleanup restores these
// after every test.
const Defaults built_in{"", "", "", "", "", "", "English", "English", {"MKV"}, {"ASS"}, {"AAC"}, {"XML"}};

// A first-run-like set of values that differ from the built-in ones.
Defaults sample()
{
    // Every field differs from built_in, so a test can tell whether a value came from the dialog,
    // the file or the reset.
    return {"/media/videos", "/media/subs", "/media/audio", "/media/chapters", "/media/fonts", "/media/out",
            "Arabic", "Japanese", {"AVI", "MKV"}, {"ASS", "SRT"}, {"FLAC"}, {"XML"}};
}

// Whole setting file as bytes; if the open fails, readAll returns an empty array. Used for
// byte-for-byte comparison with the init snapshot.
QByteArray file_bytes()
{
    QFile file(GlobalFiles::SettingJsonInfoFilePath);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Same order as the Defaults directory fields, so row 0 is videos and row 5 is destination; the
// folder test relies on this index match.
QList<DefaultDirectoryLayout *> directory_rows(const SettingTabWidget *tab)
{
    return {tab->default_video_directory_layout,      tab->default_subtitle_directory_layout,
            tab->default_audio_directory_layout,      tab->default_chapter_directory_layout,
            tab->default_attachment_directory_layout, tab->default_destination_directory_layout};
}

// Opens the list and clicks the entry, as a user ticks it.
void click_entry(ExtensionsCheckableComboBox *box, const QString &text)
{
    // Only opens the list when it is hidden, so back-to-back calls tick several entries during one
    // open session.
    if (!box->view()->isVisible())
        box->showPopup();
    // Takes the first item whose text matches exactly; the combo box's model must be a
    // QStandardItemModel.
    const auto *model = qobject_cast<const QStandardItemModel *>(box->model());
    const QModelIndex index = model->findItems(text).value(0)->index();
    // Scrolls first so visualRect lies inside the viewport; otherwise an entry below the fold
    // would get a click outside the list.
    box->view()->scrollTo(index);
    // Clicks the middle of the entry's rectangle, in viewport coordinates.
    QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, Qt::NoModifier, box->view()->visualRect(index).center());
}

void show(QWidget *widget)
{
    // Waiting for exposure makes later synthetic clicks reach a mapped window; a QVERIFY failure
    // here returns only from this helper.
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
}

// Where a label's rich text shows the given visible text (one line, left aligned).
QPoint text_point(const QLabel *label, const QString &before, const QString &text)
{
    // Assumes the rich text uses the label's own font, sits on one line and has no indent.
    const QFontMetrics metrics(label->font());
    const QRect contents = label->contentsRect();
    // x is the prefix width plus half the link width, e.g. left 2, prefix 100 px, link 80 px gives
    // 142, the middle of the link.
    return QPoint(contents.left() + metrics.horizontalAdvance(before) + metrics.horizontalAdvance(text) / 2,
                  contents.center().y());
}
} // namespace

class TestSettingDialog : public QObject
{
    Q_OBJECT
    Defaults saved;
    // File content written by init; tests compare against it to prove nothing was written.
    QByteArray saved_bytes;

private slots:
    void initTestCase() { prepare_application_state(); }

    // Order matters: the sample is applied and written before the snapshot, so saved and
    // saved_bytes both describe the sample values.
    void init()
    {
        reset_global_setting();
        sample().apply();
        write_setting_file();
        saved = Defaults::current();
        saved_bytes = file_bytes();
        // Clears any chooser a previous test left behind; tests that need one set their own.
        FolderChooser::set_handler({});
    }

    void cleanup()
    {
        FolderChooser::set_handler({});
        // Restores built_in rather than the sample; the next init applies the sample again.
        built_in.apply();
    }

    void options_button_opens_the_dialog()
    {
        SettingButton button;
        // The text has a leading space, which separates it from the icon.
        QCOMPARE(button.text(), QStringLiteral(" Options"));
        QCOMPARE(button.iconSize(), QSize(18, 18));
        QVERIFY(!button.icon().isNull());
        // The next dialog that appears is answered with Cancel, waiting up to 20000 ms; it opens
        // during the click, so answered is checked afterwards.
        auto answer = answer_next_dialog(QStringLiteral("Cancel"), 20000);
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(answer->answered);
        QCOMPARE(answer->title, QStringLiteral("Options"));
        QVERIFY(answer->text.contains("Changes will apply on next launch"));
    }

    void opening_shows_the_current_defaults()
    {
        SettingDialog dialog;
        const SettingTabWidget *tab = dialog.setting_tab_widget;
        // A freshly built dialog reports "No" until OK succeeds.
        QCOMPARE(dialog.result, QStringLiteral("No"));
        QStringList folders, labels;
        for (const DefaultDirectoryLayout *row : directory_rows(tab)) {
            folders.append(row->line_edit->text());
            labels.append(row->label->text());
            // Folders are read-only text; they change only through the row's buttons.
            QVERIFY(row->line_edit->isReadOnly());
        }
        QCOMPARE(folders, (QStringList{"/media/videos", "/media/subs", "/media/audio", "/media/chapters",
                                       "/media/fonts", "/media/out"}));
        QCOMPARE(labels, (QStringList{"Videos Directory: ", "Subtitles Directory: ", "Audios Directory: ",
                                      "Chapters Directory: ", "Attachments Directory: ", "Destination Directory: "}));
        QCOMPARE(tab->default_video_extensions_layout->extensions_checkable_comboBox->currentData(),
                 (QStringList{"AVI", "MKV"}));
        QCOMPARE(tab->default_subtitle_extensions_layout->extensions_checkable_comboBox->currentData(),
                 (QStringList{"ASS", "SRT"}));
        QCOMPARE(tab->default_audio_extensions_layout->extensions_checkable_comboBox->currentData(),
                 QStringList{"FLAC"});
        QCOMPARE(tab->default_chapter_extensions_layout->extensions_checkable_comboBox->currentData(),
                 QStringList{"XML"});
        // The video list offers 12 entries, while currentData returns only the ticked ones.
        QCOMPARE(tab->default_video_extensions_layout->extensions_checkable_comboBox->count(), 12);
        // The tooltip wraps the ticked list in nobr so it stays on one line.
        QCOMPARE(tab->default_audio_extensions_layout->extensions_checkable_comboBox->toolTip(),
                 QStringLiteral("<nobr>Extensions: [FLAC]"));
        QCOMPARE(tab->default_subtitle_language_layout->languages_comboBox->currentText(), QStringLiteral("Arabic"));
        QCOMPARE(tab->default_audio_language_layout->languages_comboBox->currentText(), QStringLiteral("Japanese"));
        // Each language entry carries its own text as its tooltip.
        QCOMPARE(tab->default_audio_language_layout->languages_comboBox->itemData(0, Qt::ToolTipRole).toString(),
                 tab->default_audio_language_layout->languages_comboBox->itemText(0));
    }

    void cancel_changes_nothing_data()
    {
        // One run backs out with the Cancel button, the other by closing the window.
        QTest::addColumn<bool>("close_window");
        QTest::newRow("Cancel") << false;
        QTest::newRow("window closed") << true;
    }
    // Changes a folder by clearing it and by choosing one, ticks an extension and picks a
    // language, then backs out; statics and file must match the init snapshot.
    void cancel_changes_nothing()
    {
        QFETCH(bool, close_window);
        FolderChooser::set_handler([](QWidget *, const QString &, const QString &) { return QStringLiteral("/tmp"); });
        SettingDialog dialog;
        show(&dialog);
        const SettingTabWidget *tab = dialog.setting_tab_widget;
        QTest::mouseClick(tab->default_video_directory_layout->clear_button, Qt::LeftButton);
        QTest::mouseClick(tab->default_audio_directory_layout->source_button, Qt::LeftButton);
        click_entry(tab->default_video_extensions_layout->extensions_checkable_comboBox, "MP4");
        tab->default_video_extensions_layout->extensions_checkable_comboBox->hidePopup();
        tab->default_subtitle_language_layout->languages_comboBox->setCurrentIndex(0);
        // Confirms the chosen folder really reached the widget, so the unchanged-state checks
        // below test something.
        QCOMPARE(tab->default_audio_directory_layout->line_edit->text(), QStringLiteral("/tmp"));
        if (close_window)
            dialog.close();
        else
            QTest::mouseClick(dialog.cancel_button, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result, QStringLiteral("No"));
        // Edits live only in the widgets until OK; backing out must not touch the statics.
        QVERIFY(Defaults::current() == saved);
        QCOMPARE(file_bytes(), saved_bytes);
    }

    void ok_stores_the_defaults_and_the_file()
    {
        // Set before the dialog is built so it starts with MP4 ticked; ticking MKV then yields
        // "MKV, MP4", list order rather than click order.
        D::Default_Video_Extensions = QStringList{"MP4"};
        const QString chosen = make_folder(QStringLiteral("Vidéos chosen"));
        QString caption, start_folder;
        // The chooser must start here, as the start_folder check confirms.
        GlobalSetting::LAST_DIRECTORY_PATH = QStringLiteral("/last/place");
        FolderChooser::set_handler([&](QWidget *, const QString &text, const QString &start) {
            caption = text;
            start_folder = start;
            // The trailing slash is dropped and separators made native before storing, as the
            // destination check shows.
            return chosen + QStringLiteral("/");
        });
        SettingDialog dialog;
        show(&dialog);
        const SettingTabWidget *tab = dialog.setting_tab_widget;
        // Ticked after MP4, stored in entry order.
        ExtensionsCheckableComboBox *videos = tab->default_video_extensions_layout->extensions_checkable_comboBox;
        click_entry(videos, "MKV");
        videos->hidePopup();
        QCOMPARE(videos->lineEdit()->text(), QStringLiteral("MKV, MP4"));
        QTest::mouseClick(tab->default_subtitle_directory_layout->clear_button, Qt::LeftButton);
        QTest::mouseClick(tab->default_destination_directory_layout->source_button, Qt::LeftButton);
        tab->default_audio_language_layout->languages_comboBox->setCurrentIndex(
            tab->default_audio_language_layout->languages_comboBox->findText("French"));
        QTest::mouseClick(dialog.ok_button, Qt::LeftButton);

        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result, QStringLiteral("Yes"));
        QCOMPARE(caption, QStringLiteral("Choose Video Folder"));
        QCOMPARE(start_folder, QStringLiteral("/last/place"));
        QCOMPARE(D::Default_Video_Extensions, (QStringList{"MKV", "MP4"}));
        // A cleared row is stored as an empty string and written as "" in the JSON.
        QCOMPARE(D::Default_Subtitle_Directory, QString());
        QCOMPARE(D::Default_Destination_Directory, QDir::toNativeSeparators(chosen));
        QCOMPARE(D::Default_Audio_Language, QStringLiteral("French"));
        // Rows that were not touched keep their sample value.
        QCOMPARE(D::Default_Video_Directory, QStringLiteral("/media/videos"));
        // The file must match setting_file_text() for the new statics exactly, not just contain
        // the changed keys.
        QCOMPARE(file_bytes(), setting_file_text());
        QVERIFY(file_bytes().contains("\"Default_Video_Extensions\": [\"MKV\", \"MP4\"]"));
        QVERIFY(file_bytes().contains("\"Default_Subtitle_Directory\": \"\","));

        // The next launch reads every value back.
        const Defaults stored = Defaults::current();
        // Resetting to built_in before reading proves the values come back from the file, not from
        // leftover statics.
        built_in.apply();
        read_setting_file();
        QVERIFY(Defaults::current() == stored);
    }

    void folder_button_of_each_row_data()
    {
        // Twelve generated rows (each folder row chosen and cancelled) plus two whitespace cases.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        const QString untouched[] = {"/media/videos", "/media/subs", "/media/audio",
                                     "/media/chapters", "/media/fonts", "/media/out"};
        for (int row = 0; row < 6; ++row) {
            // The double slash, the dot segment and the trailing slash are all removed, so
            // "/data//new/./place/" becomes "/data/new/place".
            QTest::addRow("row %d chosen", row) << row << "/data//new/./place/" << "/data/new/place";
            // An empty answer counts as cancel and keeps the sample folder.
            QTest::addRow("row %d cancelled", row) << row << "" << untouched[row];
        }
        // An answer of only spaces is also treated as cancel, on the audio row.
        QTest::newRow("blank answer") << 2 << "   " << "/media/audio";
        // A trailing space inside a real path is kept, not trimmed, on the attachments row.
        QTest::newRow("folder ending in a blank") << 4 << "/data/Season 1 " << "/data/Season 1 ";
    }
    void folder_button_of_each_row()
    {
        QFETCH(int, row);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        QStringList captions;
        FolderChooser::set_handler([&](QWidget *, const QString &caption, const QString &) {
            captions.append(caption);
            return answer;
        });
        SettingDialog dialog;
        show(&dialog);
        // Index into directory_rows, which matches the Defaults field order used at the end.
        DefaultDirectoryLayout *layout = directory_rows(dialog.setting_tab_widget).at(row);
        QTest::mouseClick(layout->source_button, Qt::LeftButton);
        QCOMPARE(captions, QStringList{"Choose Video Folder"});
        QCOMPARE(layout->line_edit->text(), QDir::toNativeSeparators(expected));
        // Stored as shown, blanks and all.
        QTest::mouseClick(dialog.ok_button, Qt::LeftButton);
        const Defaults stored = Defaults::current();
        const QStringList folders{stored.video_directory,      stored.subtitle_directory,
                                  stored.audio_directory,      stored.chapter_directory,
                                  stored.attachment_directory, stored.destination_directory};
        // After OK, the static for that row holds exactly the text the row showed.
        QCOMPARE(folders.at(row), QDir::toNativeSeparators(expected));
    }

    void unticking_every_extension_brings_back_the_starting_ticks()
    {
        // The dialog takes its starting ticks from the statics when it is built.
        SettingDialog dialog;
        show(&dialog);
        // Later changes of the defaults do not move the dialog's starting point.
        D::Default_Video_Extensions = QStringList{"WMV"};
        ExtensionsCheckableComboBox *videos =
            dialog.setting_tab_widget->default_video_extensions_layout->extensions_checkable_comboBox;
        // Counts close_list emissions; ticking and closing must emit none.
        QSignalSpy closed(videos, &CheckableExtensionsComboBox::close_list);
        click_entry(videos, "AVI");
        click_entry(videos, "MKV");
        // Both sample ticks are removed, so nothing is ticked while the list is open.
        QVERIFY(videos->currentData().isEmpty());
        QVERIFY(videos->view()->isVisible()); // ticking keeps the list open
        videos->hidePopup();
        // Closing the list with nothing ticked puts back the ticks the dialog started with, and
        // the text and tooltip follow.
        QCOMPARE(videos->currentData(), (QStringList{"AVI", "MKV"}));
        QCOMPARE(videos->lineEdit()->text(), QStringLiteral("AVI, MKV"));
        QCOMPARE(videos->toolTip(), QStringLiteral("<nobr>Extensions: [AVI, MKV]"));
        QCOMPARE(closed.count(), 0);
    }

    void failed_write_is_reported_and_logged_and_the_dialog_stays_open()
    {
        const QString real_path = GlobalFiles::SettingJsonInfoFilePath;
        // A folder where the file should be: nothing can be written there.
        GlobalFiles::SettingJsonInfoFilePath = make_folder(QStringLiteral("setting-is-a-folder"));
        // Removes the old log so the check below sees only this test's entries.
        QFile::remove(GlobalFiles::AppLogFilePath);
        SettingDialog dialog;
        show(&dialog);
        dialog.setting_tab_widget->default_subtitle_language_layout->languages_comboBox->setCurrentIndex(0);
        const QString first_language =
            dialog.setting_tab_widget->default_subtitle_language_layout->languages_comboBox->currentText();
        // Taken before the real path is restored, so the message can be matched against it.
        const QString unwritable = GlobalFiles::SettingJsonInfoFilePath;
        auto error = answer_next_dialog("OK");
        QTest::mouseClick(dialog.ok_button, Qt::LeftButton);
        // Restored right after the click, so an early-returning QVERIFY below cannot leave later
        // tests with the broken path.
        GlobalFiles::SettingJsonInfoFilePath = real_path;

        // The user is told which file could not be written, and why.
        QVERIFY(error->answered);
        QCOMPARE(error->title, QStringLiteral("Options Not Saved"));
        QVERIFY2(error->text.contains(unwritable + ": "), qPrintable(error->text));
        // The text after "path: " is the reason, which must be non-blank.
        const QString reason = error->text.section(unwritable + ": ", 1);
        QVERIFY2(!reason.trimmed().isEmpty(), qPrintable(error->text));
        // The dialog stays open so the user can retry or cancel.
        QVERIFY(dialog.isVisible());
        // The static already holds the newly chosen language even though the file was not written.
        QCOMPARE(D::Default_Subtitle_Language, first_language);
        QFile log(GlobalFiles::AppLogFilePath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("setting-is-a-folder"));
        // The failed write left the real setting file unchanged.
        QCOMPARE(file_bytes(), saved_bytes);
        QTest::mouseClick(dialog.cancel_button, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }

    void about_button_opens_the_about_dialog()
    {
        SettingDialog dialog;
        AboutButton *button = dialog.setting_tab_widget->about_button;
        QCOMPARE(button->text(), QStringLiteral(" About"));
        QCOMPARE(button->toolTip(), QStringLiteral("About Us"));
        auto answer = answer_next_dialog(QStringLiteral("OK"), 20000);
        // click() emits the signal without a mouse event; the answered dialog opens inside this
        // call.
        button->click();
        QVERIFY(answer->answered);
        QCOMPARE(answer->title, QStringLiteral("About Quendle"));
        QVERIFY(answer->text.contains("Version: 2.1"));
        QVERIFY(answer->text.contains("Contact me on:"));
        // One whole line of the text must equal the application name exactly.
        QVERIFY(answer->text.split('\n').contains("Quendle"));
    }

    void about_dialog_shows_the_largest_application_icon()
    {
        // The icon file's images, small to large.
        QImageReader reader(GlobalFiles::AppIconPath);
        QList<QImage> images;
        // do-while reads the first image before jumping, because jumpToNextImage returns false on
        // a single-image file.
        do
            images.append(reader.read());
        while (reader.jumpToNextImage());
        // The file must hold several sizes, or the largest-versus-smallest comparison below proves
        // nothing.
        QVERIFY(images.size() > 1);
        QImage largest = images.first();
        // Keeps the widest image; ties keep the earlier one.
        for (const QImage &image : images)
            if (image.width() > largest.width())
                largest = image;
        // At least 175 px tall, so the comparison below uses a downscaled copy of this image.
        QVERIFY(largest.height() >= 175);

        AboutDialog dialog;
        show(&dialog);
        QImage shown;
        // Picks the label whose pixmap is 175 px tall; if several match, the last one wins.
        for (QLabel *label : dialog.findChildren<QLabel *>())
            if (!label->pixmap(Qt::ReturnByValue).isNull() && label->pixmap(Qt::ReturnByValue).height() == 175)
                shown = label->pixmap(Qt::ReturnByValue).toImage();
        QVERIFY(!shown.isNull());
        // Converting both to ARGB32 means only the pixels are compared, not the storage format.
        const auto argb = [](const QImage &image) { return image.convertToFormat(QImage::Format_ARGB32); };
        QCOMPARE(argb(shown), argb(largest.scaledToHeight(175, Qt::SmoothTransformation)));
        // Must also differ from the smallest image scaled up, proving the largest source was used.
        QVERIFY(argb(shown) != argb(images.first().scaledToHeight(175, Qt::SmoothTransformation)));
    }

    void about_links_open_in_the_browser_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("address");
        QTest::newRow("home page") << "home" << ProjectLinks::HomePage;
        QTest::newRow("issues page") << "issues" << ProjectLinks::IssuesPage;
    }
    void about_links_open_in_the_browser()
    {
        QFETCH(QString, which);
        QFETCH(QString, address);
        Browser browser;
        // Routes https URLs opened through QDesktopServices to browser.open.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        AboutDialog dialog;
        show(&dialog);
        const bool home = which == QLatin1String("home");
        QLabel *label = home ? dialog.home_page_label : dialog.issues_page_label;
        const QString before = home ? "Check for updates on: " : "you can report issues on the ";
        const QString visible = home ? "Our Home Page" : "issues page";
        // The home label ends with a space after the link; the issues label does not.
        QCOMPARE(label->text(), before + QStringLiteral("<a href=\"%1\">%2</a>").arg(address, visible) +
                                    (home ? " " : ""));
        // The click point comes from font metrics, since QLabel exposes no link geometry.
        const QPoint on_link = text_point(label, before, visible);
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, on_link);
        // Polls for up to 20000 ms because the link may open after the click has returned.
        QTRY_COMPARE_WITH_TIMEOUT(browser.opened, QList<QUrl>{QUrl(address)}, 20000);
        // Unset before browser is destroyed, so no later https open is routed to a dead object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(dialog.ok_button, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }

    void profile_labels_open_their_pages_data()
    {
        QTest::addColumn<bool>("telegram");
        QTest::addColumn<QString>("address");
        QTest::newRow("twitter") << false << ProjectLinks::TwitterPage;
        QTest::newRow("telegram") << true << ProjectLinks::TelegramPage;
    }
    void profile_labels_open_their_pages()
    {
        QFETCH(bool, telegram);
        QFETCH(QString, address);
        Browser browser;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        AboutDialog dialog;
        show(&dialog);
        // Both fields are reached through their ProfileLabel base.
        ProfileLabel *label = telegram ? static_cast<ProfileLabel *>(dialog.telegram_label)
                                       : static_cast<ProfileLabel *>(dialog.twitter_label);
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(label->toolTip(), address);
        QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
        // Press alone must open the page; the release comes only after the check.
        QTest::mousePress(label, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(browser.opened, QList<QUrl>{QUrl(address)}, 20000);
        QTest::mouseRelease(label, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QVERIFY(dialog.isVisible());
        dialog.close();
        QVERIFY(!dialog.isVisible());
    }
};

// Builds the application and runs each private slot as a test, with init and cleanup around each
// one; the moc include is needed because the Q_OBJECT classes are declared in this file.
QTEST_MAIN(TestSettingDialog)
#include "test_setting_dialog.moc"
