/*
 * Builds the Options content as three titled boxes and an information row: six default-directory
 * rows stacked vertically, four extension pickers in a two-by-two grid, and two language pickers
 * side by side. Each row is seeded with its starting value from DefaultOptions, and each picker
 * also gets its full list of choices from PreDefined. The pickers stay reachable through public
 * members; the constructor only lays them out and connects no signals.
 */
#include "Tabs/SettingTab/SettingTabWidget.h"
#include "Startup/DefaultOptions.h"
#include "Startup/GlobalFiles.h"
#include "Startup/PreDefined.h"
#include "Tabs/SettingTab/AboutButton.h"
#include "Tabs/SettingTab/DefaultDirectoryLayout.h"
#include "Tabs/SettingTab/DefaultExtensionsLayout.h"
#include "Tabs/SettingTab/DefaultLanguageLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace {
// Wraps a finished layout in a titled box; setLayout hands the layout to the box, so the caller
// keeps no ownership of it.
QGroupBox *group_box(const QString &title, QLayout *content)
{
    auto *box = new QGroupBox(title);
    box->setLayout(content);
    // The native look where the platform has it; the group box owns the style it is given.
    if (QStyleFactory::keys().contains(QStringLiteral("windowsvista"), Qt::CaseInsensitive)) {
        // Created only after the key check above, so the name is one the factory lists; parenting
        // the style to the box deletes it with the box, since setStyle does not take ownership.
        QStyle *style = QStyleFactory::create(QStringLiteral("windowsvista"));
        style->setParent(box);
        box->setStyle(style);
    }
    return box;
}
} // namespace

SettingTabWidget::SettingTabWidget(QWidget *parent) : QWidget(parent)
{
    using D = DefaultOptions;
    using P = PreDefined;
    // Each row gets its label text, trailing colon and space included, and the DefaultOptions
    // value it starts from.
    default_video_directory_layout = new DefaultDirectoryLayout(QStringLiteral("Videos Directory: "), D::Default_Video_Directory);
    default_subtitle_directory_layout =
        new DefaultDirectoryLayout(QStringLiteral("Subtitles Directory: "), D::Default_Subtitle_Directory);
    default_audio_directory_layout = new DefaultDirectoryLayout(QStringLiteral("Audios Directory: "), D::Default_Audio_Directory);
    default_chapter_directory_layout =
        new DefaultDirectoryLayout(QStringLiteral("Chapters Directory: "), D::Default_Chapter_Directory);
    default_attachment_directory_layout =
        new DefaultDirectoryLayout(QStringLiteral("Attachments Directory: "), D::Default_Attachment_Directory);
    default_destination_directory_layout =
        new DefaultDirectoryLayout(QStringLiteral("Destination Directory: "), D::Default_Destination_Directory);
    auto *directories = new QVBoxLayout;
    // The braced list fixes the top-to-bottom order of the directory rows; a new row must be added
    // both here and as a member.
    for (DefaultDirectoryLayout *row :
         {default_video_directory_layout, default_subtitle_directory_layout, default_audio_directory_layout,
          default_chapter_directory_layout, default_attachment_directory_layout, default_destination_directory_layout})
        directories->addLayout(row);

    default_video_extensions_layout = new DefaultExtensionsLayout(QStringLiteral("Video Extensions: "),
                                                                  P::AllVideosExtensions, D::Default_Video_Extensions);
    default_subtitle_extensions_layout = new DefaultExtensionsLayout(
        QStringLiteral("Subtitle Extensions: "), P::AllSubtitlesExtensions, D::Default_Subtitle_Extensions);
    default_audio_extensions_layout = new DefaultExtensionsLayout(QStringLiteral("Audio Extensions: "),
                                                                  P::AllAudiosExtensions, D::Default_Audio_Extensions);
    default_chapter_extensions_layout = new DefaultExtensionsLayout(
        QStringLiteral("Chapter Extensions: "), P::AllChapterExtensions, D::Default_Chapter_Extensions);
    auto *extensions = new QGridLayout;
    // Grid cells as row, column: video (0,0), subtitle (0,1), audio (1,0), chapter (1,1).
    extensions->addLayout(default_video_extensions_layout, 0, 0);
    extensions->addLayout(default_subtitle_extensions_layout, 0, 1);
    extensions->addLayout(default_audio_extensions_layout, 1, 0);
    extensions->addLayout(default_chapter_extensions_layout, 1, 1);

    default_subtitle_language_layout = new DefaultLanguageLayout(
        QStringLiteral("Subtitle Language: "), P::AllSubtitlesLanguages, D::Default_Subtitle_Language);
    default_audio_language_layout =
        new DefaultLanguageLayout(QStringLiteral("Audio Language: "), P::AllAudiosLanguages, D::Default_Audio_Language);
    auto *languages = new QGridLayout;
    languages->addLayout(default_subtitle_language_layout, 0, 0);
    languages->addLayout(default_audio_language_layout, 0, 1);

    auto *info_icon = new QLabel;
    info_icon->setPixmap(GlobalFiles::InfoIcon.pixmap(16, 16));
    about_button = new AboutButton;
    // The information row: a 16 by 16 icon, the note with stretch 1 taking the spare width, and
    // the About button held to the right.
    auto *information = new QHBoxLayout;
    information->addWidget(info_icon, 0);
    information->addWidget(new QLabel(QStringLiteral("Changes will apply on next launch")), 1);
    information->addWidget(about_button, 0, Qt::AlignRight);

    // Passing this installs the layout on the widget, which then owns the three boxes and the
    // information row added below, in this top-to-bottom order.
    auto *main_layout = new QVBoxLayout(this);
    main_layout->addWidget(group_box(QStringLiteral("Default Directories"), directories));
    main_layout->addWidget(group_box(QStringLiteral("Default Extensions"), extensions));
    main_layout->addWidget(group_box(QStringLiteral("Default Language"), languages));
    main_layout->addLayout(information);
}
