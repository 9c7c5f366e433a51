#include "Tabs/ChapterTab/ChapterSelectionSetting.h"
#include "Startup/DefaultOptions.h"
#include "Tabs/TrackSource/MatchingWidgets.h"
#include "Tabs/TrackSource/TrackOptionWidgets.h"
#include "Tabs/TrackSource/TrackSourceFiles.h"
#include "Widgets/CheckableExtensionsComboBox.h"
#include "Widgets/ClearFilesButton.h"
#include "Widgets/SourceButton.h"
#include "Widgets/SourceLineEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

ChapterSelectionSetting::ChapterSelectionSetting(QWidget *parent) : GlobalSetting(parent)
{
    chapter_main_groupBox = new QGroupBox(QStringLiteral("Chapters"));
    chapter_main_groupBox->setCheckable(true);
    chapter_main_groupBox->setChecked(true);
    files = new TrackSourceFiles(TrackSourceKind::chapter(), 0, this);
    files->match_layout->disable_editable_widgets(); // drops come with the first showing
    delay_spinBox = TrackSourceKind::chapter().make_delay(0);
    auto *options = new QHBoxLayout;
    options->addWidget(files->extensions_comboBox);
    options->addWidget(new QLabel(QStringLiteral("Delay:")));
    options->addWidget(delay_spinBox);
    options->addStretch();
    auto *matching = new QGroupBox(QStringLiteral("Chapter Matching"));
    matching->setLayout(files->match_layout);
    auto *grid = new QGridLayout(chapter_main_groupBox);
    grid->addWidget(new QLabel(QStringLiteral("Chapter Source Folder:")), 0, 0);
    grid->addWidget(files->source_lineEdit, 0, 1);
    grid->addWidget(files->clear_button, 0, 2);
    grid->addWidget(files->source_button, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Chapter Extension:")), 1, 0);
    grid->addLayout(options, 1, 1, 1, 3);
    grid->addWidget(matching, 2, 0, 1, -1);
    auto *main_layout = new QVBoxLayout(this);
    main_layout->addWidget(chapter_main_groupBox);
    connect(chapter_main_groupBox, &QGroupBox::toggled, this, &ChapterSelectionSetting::activate_tab);
    connect(this, &ChapterSelectionSetting::tab_clicked_signal, this, &ChapterSelectionSetting::tab_clicked);
}

ChapterSelectionSetting::~ChapterSelectionSetting()
{
    // Children finishing their edits while they go must not reach a half-destroyed tab.
    chapter_main_groupBox->disconnect(this);
    files->source_lineEdit->disconnect(files);
}

void ChapterSelectionSetting::set_default_directory()
{
    files->set_default_directory();
    // A default folder that lists chapter files switches chapters on, so the queue
    // and the options files agree that they take part.
    if (!CHAPTER_FILES_LIST.isEmpty()) {
        emit activation_signal(true);
        CHAPTER_ENABLED = true;
    }
}

void ChapterSelectionSetting::activate_tab(bool on)
{
    if (on) {
        files->show_video_files_list();
    } else {
        files->match_layout->clear_tables();
        files->forget_files();
        files->current_extensions = DefaultOptions::Default_Chapter_Extensions;
        files->extensions_comboBox->setData(DefaultOptions::Default_Chapter_Extensions);
        files->extensions_comboBox->current_extensions = files->extensions_comboBox->currentData();
        CHAPTER_FILES_LIST.clear();
        CHAPTER_FILES_ABSOLUTE_PATH_LIST.clear();
        delay_spinBox->enter_delay(0.0);
        files->update_other_classes_variables();
    }
    emit activation_signal(on);
    CHAPTER_ENABLED = on;
}

void ChapterSelectionSetting::set_editing_enabled(bool enabled)
{
    files->set_editing_enabled(enabled);
    delay_spinBox->setEnabled(enabled);
    // Making the box tickable ticks it, which switches chapters on: read the choice first,
    // and leave a box that is already tickable alone.
    const bool chapters_on = CHAPTER_ENABLED;
    if (chapter_main_groupBox->isCheckable() != enabled)
        chapter_main_groupBox->setCheckable(enabled);
    if (!enabled)
        return;
    chapter_main_groupBox->setChecked(chapters_on);
    if (!chapters_on) {
        // Enabling the widgets one by one above overrode the unticked box: hand them back to
        // the box's own disabling, so that ticking it enables them again.
        const QSignalBlocker quiet(chapter_main_groupBox);
        chapter_main_groupBox->setChecked(true);
        chapter_main_groupBox->setChecked(false);
    }
}

void ChapterSelectionSetting::tab_clicked()
{
    if (chapter_main_groupBox->isChecked()) {
        files->show_files_list();
        files->show_video_files_list();
    }
    set_editing_enabled(JOB_QUEUE_EMPTY);
}

void ChapterSelectionSetting::showEvent(QShowEvent *event)
{
    GlobalSetting::showEvent(event);
    if (chapter_main_groupBox->isChecked())
        files->show_video_files_list();
}

void ChapterSelectionSetting::mousePressEvent(QMouseEvent *event)
{
    files->mouse_pressed_on_tab(event->buttons());
    GlobalSetting::mousePressEvent(event);
}
