/*
 * Declares the Options content widget, whose public members give other code direct access to each
 * default-directory, extension and language picker and to the About button.
 */
#pragma once
#include <QWidget>

class AboutButton;
class DefaultDirectoryLayout;
class DefaultExtensionsLayout;
class DefaultLanguageLayout;

// The Options dialog's content: default folders, extensions and languages, and About.
class SettingTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SettingTabWidget(QWidget *parent = nullptr);

    // Each pointer is set once by the constructor and owned through the widget's layout tree, not
    // deleted by this class; none is null after construction.
    DefaultDirectoryLayout *default_video_directory_layout;
    DefaultDirectoryLayout *default_subtitle_directory_layout;
    DefaultDirectoryLayout *default_audio_directory_layout;
    DefaultDirectoryLayout *default_chapter_directory_layout;
    DefaultDirectoryLayout *default_attachment_directory_layout;
    DefaultDirectoryLayout *default_destination_directory_layout;
    DefaultExtensionsLayout *default_video_extensions_layout;
    DefaultExtensionsLayout *default_subtitle_extensions_layout;
    DefaultExtensionsLayout *default_audio_extensions_layout;
    DefaultExtensionsLayout *default_chapter_extensions_layout;
    DefaultLanguageLayout *default_subtitle_language_layout;
    DefaultLanguageLayout *default_audio_language_layout;
    AboutButton *about_button;
};
