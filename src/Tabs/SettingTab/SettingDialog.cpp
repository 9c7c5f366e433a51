/*
 * Shows the settings tab widget above centred OK and Cancel buttons. OK sets result to "Yes" and
 * calls save_new_settings, which copies each row's folder, ticked extensions or language into
 * DefaultOptions and then calls write_setting_file. The dialog accepts only when that returns
 * without throwing. A failure is logged and shown in an ErrorDialog while the dialog stays open.
 * Cancel sets result to "No" and rejects.
 */
#include "Tabs/SettingTab/SettingDialog.h"
#include "Startup/DefaultOptions.h"
#include "Startup/GlobalFiles.h"
#include "Startup/InitializeScreenResolution.h"
#include "Startup/MainApplication.h"
#include "Startup/SettingFile.h"
#include "Tabs/SettingTab/DefaultDirectoryLayout.h"
#include "Tabs/SettingTab/DefaultDirectoryWidgets.h"
#include "Tabs/SettingTab/DefaultExtensionsLayout.h"
#include "Tabs/SettingTab/DefaultLanguageLayout.h"
#include "Tabs/SettingTab/ExtensionsCheckableComboBox.h"
#include "Tabs/SettingTab/LanguagesComboBox.h"
#include "Tabs/SettingTab/SettingTabWidget.h"
#include "Widgets/ErrorDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <exception>
#include <typeinfo>

SettingDialog::SettingDialog(QWidget *parent) : FixedSizeDialog(parent)
{
    setWindowTitle(QStringLiteral("Options"));
    setWindowIcon(GlobalFiles::SettingIcon);
    // Example: a 1920-pixel-wide screen gives 1920 / 1.9 = 1010.5, truncated to 1010.
    setMinimumWidth(static_cast<int>(screen_width() / 1.9));

    setting_tab_widget = new SettingTabWidget;
    ok_button = new QPushButton(QStringLiteral("OK"));
    cancel_button = new QPushButton(QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    // Stretches 3, 2, 2, 3 centre the two buttons at equal widths.
    buttons->addWidget(new QLabel, 3);
    buttons->addWidget(ok_button, 2);
    buttons->addWidget(cancel_button, 2);
    buttons->addWidget(new QLabel, 3);
    auto *main_layout = new QGridLayout(this);
    main_layout->setContentsMargins(10, 10, 10, 10);
    main_layout->addWidget(setting_tab_widget, 0, 0);
    main_layout->addLayout(buttons, 1, 0);
    // Neither row takes extra height.
    main_layout->setRowStretch(0, 0);
    main_layout->setRowStretch(1, 0);

    connect(ok_button, &QPushButton::clicked, this, &SettingDialog::ok_clicked);
    connect(cancel_button, &QPushButton::clicked, this, [this] {
        // Resets result because a failed save has already set it to "Yes".
        result = QStringLiteral("No");
        reject();
    });
}

void SettingDialog::ok_clicked()
{
    // Set before saving, so after a failed save result stays "Yes" until Cancel or another OK.
    result = QStringLiteral("Yes");
    try {
        save_new_settings();
    } catch (const std::exception &failure) {
        // The new defaults already hold in memory; the user may retry or cancel.
        const QString reason = QString::fromLocal8Bit(failure.what());
        logger_exception(typeid(failure).name(), reason);
        ErrorDialog dialog(QStringLiteral("Options Not Saved"),
                           QStringLiteral("The options could not be saved for the next start:\n") + reason, this);
        dialog.execute();
        return;
    }
    accept();
}

// Each lambda reads one kind of row. Attachment and destination rows give only a folder, with no
// extensions or language. The file is written last, after every DefaultOptions value has been
// replaced, so a write failure still leaves the new values in memory.
void SettingDialog::save_new_settings()
{
    const SettingTabWidget *tab = setting_tab_widget;
    // An empty text means the row was cleared.
    auto directory = [](const DefaultDirectoryLayout *row) { return row->line_edit->text(); };
    auto extensions = [](const DefaultExtensionsLayout *row) { return row->extensions_checkable_comboBox->currentData(); };
    auto language = [](const DefaultLanguageLayout *row) { return row->languages_comboBox->currentText(); };
    using D = DefaultOptions;
    D::Default_Video_Directory = directory(tab->default_video_directory_layout);
    D::Default_Video_Extensions = extensions(tab->default_video_extensions_layout);
    D::Default_Subtitle_Directory = directory(tab->default_subtitle_directory_layout);
    D::Default_Subtitle_Extensions = extensions(tab->default_subtitle_extensions_layout);
    D::Default_Subtitle_Language = language(tab->default_subtitle_language_layout);
    D::Default_Audio_Directory = directory(tab->default_audio_directory_layout);
    D::Default_Audio_Extensions = extensions(tab->default_audio_extensions_layout);
    D::Default_Audio_Language = language(tab->default_audio_language_layout);
    D::Default_Chapter_Directory = directory(tab->default_chapter_directory_layout);
    D::Default_Chapter_Extensions = extensions(tab->default_chapter_extensions_layout);
    D::Default_Attachment_Directory = directory(tab->default_attachment_directory_layout);
    D::Default_Destination_Directory = directory(tab->default_destination_directory_layout);
    write_setting_file();
}
