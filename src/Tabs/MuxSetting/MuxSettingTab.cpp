/*
 * Builds the Mux Setting tab and drives the job queue through its life. Widget edits are copied
 * straight into GlobalSetting's class-wide fields, and the control button moves through adding,
 * starting, pausing and resuming. Before JobQueueLayout runs, the tab checks for clashing output
 * names, the destination, outputs that would overwrite inputs and existing outputs. The layout's
 * pause, cancel and finished signals come back to paused_done, cancel_done and finished_all_jobs,
 * which restore the widgets and report a RunSummary. The queued videos' sizes are recorded when
 * the queue is set up, so the summary can compare them after the run.
 */
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/MuxSetting/Widgets/OwnTrackLanguageComboBox.h"
#include "Engine/BatchState.h"
#include "Engine/DestinationCheck.h"
#include "Engine/ExtraOptions.h"
#include "Startup/InitializeScreenResolution.h"
#include "Startup/PreDefined.h"
#include "Startup/DefaultOptions.h"
#include "Startup/GlobalFiles.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/Widgets/ConfirmOverwriteOutputs.h"
#include "Tabs/MuxSetting/Widgets/ControlQueueButton.h"
#include "Tabs/MuxSetting/Widgets/JobQueueLayout.h"
#include "Tabs/MuxSetting/Widgets/JobQueueTable.h"
#include "Tabs/MuxSetting/Widgets/MakeThisTrackDefaultCheckBox.h"
#include "Tabs/MuxSetting/Widgets/MakeThisTrackDefaultComboBox.h"
#include "Tabs/MuxSetting/Widgets/OnlyKeepThoseTracksCheckBox.h"
#include "Tabs/MuxSetting/Widgets/OptionsFile.h"
#include "Tabs/MuxSetting/Widgets/OutputSafety.h"
#include "Tabs/MuxSetting/Widgets/RunSummaryBar.h"
#include "Tabs/MuxSetting/Widgets/TracksCheckableComboBox.h"
#include "Widgets/ErrorDialog.h"
#include "Widgets/FolderChooser.h"
#include "Widgets/InfoDialog.h"
#include "Widgets/InvalidPathDialog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

namespace {
// Logs the reason before the modal invalid-path dialog opens; the title falls back to "Invalid
// Path" when none is passed.
void refuse_destination(const QString &log_text, const QString &message, const QString &title = QStringLiteral("Invalid Path"))
{
    write_to_log_file(log_text);
    InvalidPathDialog dialog(title, message);
    dialog.execute();
}

} // namespace

// Every widget is created before setup_more_options, setup_layouts and connect_signals run. The
// order matters: setup_layouts places the title, extra-option and track-name widgets that
// setup_more_options makes, and the tooltip hints are set last.
MuxSettingTab::MuxSettingTab(QWidget *parent) : QWidget(parent)
{
    mux_setting_groupBox = new QGroupBox(QStringLiteral("Mux Setting"));
    job_queue_groupBox = new QGroupBox(QStringLiteral("Job Queue"));
    destination_path_label = new QLabel(QStringLiteral("Videos Destination Folder :"));
    destination_path_lineEdit = new QLineEdit;
    destination_path_lineEdit->setPlaceholderText(QStringLiteral("Enter Destination Folder Path"));
    destination_path_lineEdit->setClearButtonEnabled(true);
    destination_path_button = new QPushButton;
    destination_path_button->setIcon(GlobalFiles::SelectFolderIcon);
    only_keep_those_audios_checkBox = new OnlyKeepThoseAudiosCheckBox;
    only_keep_those_subtitles_checkBox = new OnlyKeepThoseSubtitlesCheckBox;
    only_keep_those_audios_multi_choose_comboBox = new AudioTracksCheckableComboBox;
    only_keep_those_subtitles_multi_choose_comboBox = new SubtitleTracksCheckableComboBox;
    make_this_audio_default_checkBox = new MakeThisAudioDefaultCheckBox;
    make_this_subtitle_default_checkBox = new MakeThisSubtitleDefaultCheckBox;
    make_this_audio_default_comboBox = new MakeThisTrackDefaultComboBox;
    make_this_subtitle_default_comboBox = new MakeThisTrackDefaultComboBox;
    abort_on_errors_checkBox = new QCheckBox(QStringLiteral("Abort On Errors"));
    abort_on_errors_checkBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    keep_log_file_checkBox = new QCheckBox(QStringLiteral("Keep Log File"));
    jobs_at_once_label = new QLabel(QStringLiteral("Jobs at once"));
    jobs_at_once_spinBox = new QSpinBox;
    // The upper bound comes from most_jobs_at_once. setValue runs before connect_signals, so this
    // first value of one is not written into MUX_SETTING_JOBS_AT_ONCE here.
    jobs_at_once_spinBox->setRange(1, most_jobs_at_once());
    jobs_at_once_spinBox->setValue(1);
    jobs_at_once_spinBox->setToolTip(QStringLiteral("How many videos are muxed at the same time (up to one per "
                                                    "processor core)"));
    jobs_at_once_label->setToolTip(jobs_at_once_spinBox->toolTip());
    control_queue_button = new ControlQueueButton;
    clear_job_queue_button = new QPushButton(QStringLiteral("Clear All"));
    clear_job_queue_button->setIcon(GlobalFiles::CleanIcon);
    // Nothing is queued yet. add_to_queue_button_clicked, paused_done, cancel_done and
    // finished_all_jobs enable this button, and starting a run disables it again.
    clear_job_queue_button->setEnabled(false);
    job_queue_layout = new JobQueueLayout;
    run_summary_bar = new RunSummaryBar;
    setup_more_options();
    setup_layouts();
    connect_signals();
    setup_tool_tip_hint();
}

// Sets the hover hints of the track lists and the default-track check boxes.
// setup_enable_options_for_mkv_only_options calls this again after clearing the disabled-state
// tooltips.
void MuxSettingTab::setup_tool_tip_hint()
{
    only_keep_those_audios_multi_choose_comboBox->set_tool_tip_hint();
    only_keep_those_subtitles_multi_choose_comboBox->set_tool_tip_hint();
    make_this_audio_default_checkBox->set_tool_tip_hint_no_check();
    make_this_subtitle_default_checkBox->set_tool_tip_hint_no_check();
}

void MuxSettingTab::setup_layouts()
{
    // Column 0 holds the labels and the only-keep check boxes, and column 1 holds a row of tools
    // for each.
    auto *grid = new QGridLayout(mux_setting_groupBox);
    grid->addWidget(destination_path_label, 0, 0);
    grid->addWidget(destination_path_lineEdit, 0, 1);
    grid->addWidget(destination_path_button, 0, 2);
    first_tool_row = new QHBoxLayout;
    // The stretch factors 2:1:2 give the track list and the default combo twice the width of the
    // default check box; widgets with factor 0 keep their natural width.
    first_tool_row->addWidget(only_keep_those_audios_multi_choose_comboBox, 2);
    first_tool_row->addWidget(make_this_audio_default_checkBox, 1);
    first_tool_row->addWidget(make_this_audio_default_comboBox, 2);
    first_tool_row->addWidget(abort_on_errors_checkBox, 1);
    first_tool_row->addWidget(keep_log_file_checkBox, 0);
    first_tool_row->addWidget(jobs_at_once_label, 0);
    first_tool_row->addWidget(jobs_at_once_spinBox, 0);
    second_tool_row = new QHBoxLayout;
    second_tool_row->addWidget(only_keep_those_subtitles_multi_choose_comboBox, 2);
    second_tool_row->addWidget(make_this_subtitle_default_checkBox, 1);
    second_tool_row->addWidget(make_this_subtitle_default_comboBox, 2);
    second_tool_row->addWidget(control_queue_button, 0);
    second_tool_row->addWidget(clear_job_queue_button, 0);
    grid->addWidget(only_keep_those_audios_checkBox, 1, 0);
    grid->addWidget(only_keep_those_subtitles_checkBox, 2, 0);
    grid->addLayout(first_tool_row, 1, 1);
    grid->addLayout(second_tool_row, 2, 1);
    auto *title_row = new QHBoxLayout;
    title_row->addWidget(file_title_comboBox, 1);
    title_row->addWidget(file_title_lineEdit, 2);
    title_row->addSpacing(10);
    title_row->addWidget(new QLabel(QStringLiteral("Extra mkvmerge Options:")));
    title_row->addWidget(extra_options_lineEdit, 3);
    grid->addWidget(new QLabel(QStringLiteral("File Title:")), 3, 0);
    grid->addLayout(title_row, 3, 1);
    auto *names_row = new QHBoxLayout;
    names_row->addWidget(new QLabel(QStringLiteral("Audios of")));
    names_row->addWidget(name_own_audios_language_comboBox, 2);
    names_row->addWidget(name_own_audios_lineEdit, 2);
    names_row->addSpacing(10);
    names_row->addWidget(new QLabel(QStringLiteral("Subtitles of")));
    names_row->addWidget(name_own_subtitles_language_comboBox, 2);
    names_row->addWidget(name_own_subtitles_lineEdit, 2);
    grid->addWidget(new QLabel(QStringLiteral("Name Own Tracks:")), 4, 0);
    grid->addLayout(names_row, 4, 1);
    job_queue_groupBox->setLayout(job_queue_layout);
    // The summary bar sits at row 1, column 4 of the queue layout.
    job_queue_layout->addWidget(run_summary_bar, 1, 4);
    auto *main_layout = new QVBoxLayout(this);
    main_layout->addWidget(mux_setting_groupBox);
    main_layout->addWidget(job_queue_groupBox);
}

// Most connections copy a widget's new value straight into a GlobalSetting field, so the
// class-wide state follows the last edit. The rest route the queue button's three signals and the
// queue layout's signals to this tab's handlers.
void MuxSettingTab::connect_signals()
{
    using G = GlobalSetting;
    connect(this, &MuxSettingTab::tab_clicked_signal, this, &MuxSettingTab::tab_clicked);
    connect(destination_path_button, &QPushButton::clicked, this, &MuxSettingTab::open_select_destination_folder_dialog);
    connect(only_keep_those_audios_checkBox, &QCheckBox::stateChanged, only_keep_those_audios_multi_choose_comboBox,
            &TracksCheckableComboBox::check_box_state_changed);
    connect(only_keep_those_subtitles_checkBox, &QCheckBox::stateChanged,
            only_keep_those_subtitles_multi_choose_comboBox, &TracksCheckableComboBox::check_box_state_changed);
    // The ticked languages and tracks are copied only when the list closes, not on every tick.
    connect(only_keep_those_audios_multi_choose_comboBox, &TracksCheckableComboBox::closeList, this, [this] {
        G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES = only_keep_those_audios_multi_choose_comboBox->languages;
        G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS = only_keep_those_audios_multi_choose_comboBox->tracks;
    });
    connect(only_keep_those_subtitles_multi_choose_comboBox, &TracksCheckableComboBox::closeList, this, [this] {
        G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES = only_keep_those_subtitles_multi_choose_comboBox->languages;
        G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_TRACKS = only_keep_those_subtitles_multi_choose_comboBox->tracks;
    });
    // Whenever the kept tracks change, addItems fills the matching default-track combo from them.
    connect(only_keep_those_audios_multi_choose_comboBox, &AudioTracksCheckableComboBox::audio_tracks_changed_signal,
            make_this_audio_default_comboBox, &MakeThisTrackDefaultComboBox::addItems);
    connect(only_keep_those_subtitles_multi_choose_comboBox,
            &SubtitleTracksCheckableComboBox::subtitle_tracks_changed_signal, make_this_subtitle_default_comboBox,
            &MakeThisTrackDefaultComboBox::addItems);
    // Audio and subtitle get the same handler. The cast lets both pairs use the base class's
    // disable_combo_box signal, and capturing list by value ties each lambda to its own combo.
    for (auto pair : {std::make_pair(static_cast<MakeThisTrackDefaultCheckBox *>(make_this_audio_default_checkBox),
                                     make_this_audio_default_comboBox),
                      std::make_pair(static_cast<MakeThisTrackDefaultCheckBox *>(make_this_subtitle_default_checkBox),
                                     make_this_subtitle_default_comboBox)}) {
        MakeThisTrackDefaultComboBox *list = pair.second;
        connect(pair.first, &MakeThisTrackDefaultCheckBox::disable_combo_box, this, [list](bool disable) {
            list->setDisabled(disable);
            // An index of -1 clears the selection. If a track was chosen, currentTextChanged fires
            // with an empty text and the stored default track is emptied by the connection below.
            if (disable)
                list->setCurrentIndex(-1);
        });
    }
    connect(make_this_audio_default_comboBox, &QComboBox::currentTextChanged, this,
            [](const QString &text) { G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK = text; });
    connect(make_this_subtitle_default_comboBox, &QComboBox::currentTextChanged, this,
            [](const QString &text) { G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK = text; });
    connect(abort_on_errors_checkBox, &QCheckBox::stateChanged, this,
            [](int state) { G::MUX_SETTING_ABORT_ON_ERRORS = state == Qt::Checked; });
    connect(keep_log_file_checkBox, &QCheckBox::stateChanged, this,
            [](int state) { G::MUX_SETTING_KEEP_LOG_FILE = state == Qt::Checked; });
    // QOverload picks the int form of valueChanged.
    connect(jobs_at_once_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [](int jobs) { G::MUX_SETTING_JOBS_AT_ONCE = jobs; });
    connect(control_queue_button, &ControlQueueButton::add_to_queue_clicked_signal, this,
            &MuxSettingTab::add_to_queue_button_clicked);
    connect(control_queue_button, &ControlQueueButton::start_multiplexing_clicked_signal, this,
            &MuxSettingTab::start_multiplexing_button_clicked);
    connect(control_queue_button, &ControlQueueButton::pause_multiplexing_clicked_signal, this,
            &MuxSettingTab::pause_multiplexing_button_clicked);
    connect(clear_job_queue_button, &QPushButton::clicked, this, &MuxSettingTab::clear_job_queue_button_clicked);
    connect(job_queue_layout, &JobQueueLayout::update_task_bar_progress_signal, this,
            &MuxSettingTab::update_task_bar_progress_signal);
    connect(job_queue_layout, &JobQueueLayout::paused_done_signal, this, &MuxSettingTab::paused_done);
    connect(job_queue_layout, &JobQueueLayout::cancel_done_signal, this, &MuxSettingTab::cancel_done);
    connect(job_queue_layout, &JobQueueLayout::finished_all_jobs_signal, this, &MuxSettingTab::finished_all_jobs);
    // An error pause takes the same path as a pause the user asked for.
    connect(job_queue_layout, &JobQueueLayout::pause_from_error_occurred_signal, this,
            &MuxSettingTab::pause_multiplexing_button_clicked);
    // The flag set here is read by paused_done, which then reports the ending as PausedOnError.
    connect(job_queue_layout, &JobQueueLayout::pause_from_error_occurred_signal, this,
            [this] { pausing_on_error = true; });
    // Each start clears the error flag and the previous summary, so a resumed run that later
    // pauses normally is not reported as an error pause.
    connect(this, &MuxSettingTab::start_muxing_signal, this, [this] {
        pausing_on_error = false;
        run_summary_bar->clear();
    });
}

// Maps file_title_comboBox's index to the stored mode, so its order must match the combo's four
// items: index 2 (Video File Name) gives "video_name".
const QStringList &MuxSettingTab::file_title_modes()
{
    static const QStringList modes{QStringLiteral("keep"), QStringLiteral("clear"), QStringLiteral("video_name"),
                                   QStringLiteral("text")};
    return modes;
}

// Builds the title, extra-option and own-track-name widgets and wires each edit into a
// GlobalSetting field.
void MuxSettingTab::setup_more_options()
{
    using G = GlobalSetting;
    file_title_comboBox = new DisabledHint<QComboBox>;
    file_title_comboBox->addItems({QStringLiteral("Keep"), QStringLiteral("Clear"), QStringLiteral("Video File Name"),
                                   QStringLiteral("Custom Text")});
    file_title_comboBox->setToolTip(QStringLiteral("<nobr>The title of every output file: the video's own (Keep), none "
                                                   "(Clear),<br>the video's file name without extension, or a text"));
    file_title_lineEdit = new DisabledHint<QLineEdit>;
    file_title_lineEdit->setPlaceholderText(QStringLiteral("Title, e.g. {name} - Part {n}"));
    file_title_lineEdit->setToolTip(QStringLiteral("<nobr>{name}: the video's file name without extension<br>{n}: the "
                                                   "job's number, as many digits as the last one's"));
    file_title_lineEdit->setClearButtonEnabled(true);
    // Starts disabled because the title mode starts at Keep; only the "text" mode enables it.
    file_title_lineEdit->setEnabled(false);
    extra_options_lineEdit = new DisabledHint<QLineEdit>;
    extra_options_lineEdit->setPlaceholderText(QStringLiteral("e.g. --no-date --disable-track-statistics-tags"));
    extra_options_lineEdit->setClearButtonEnabled(true);
    extra_options_lineEdit->setToolTip(
        QStringLiteral("<nobr>Options added to every mkvmerge run, after --ui-language and before the output.<br>"
                       "Quotes group words; options that read or write other files are refused.<br>"
                       "<b>Not used</b> when the videos are edited in place with mkvpropedit."));
    name_own_audios_language_comboBox = new OwnTrackLanguageComboBox(PreDefined::AllAudiosLanguages);
    name_own_subtitles_language_comboBox = new OwnTrackLanguageComboBox(PreDefined::AllAudiosLanguages);
    name_own_audios_lineEdit = new DisabledHint<QLineEdit>;
    name_own_subtitles_lineEdit = new DisabledHint<QLineEdit>;
    // One loop gives the audio and subtitle pairs the same setup, with the word filling %1 in
    // their tooltips.
    for (const auto &[list, edit, word] :
         {std::make_tuple(name_own_audios_language_comboBox, name_own_audios_lineEdit, QStringLiteral("audio")),
          std::make_tuple(name_own_subtitles_language_comboBox, name_own_subtitles_lineEdit, QStringLiteral("subtitle"))}) {
        list->setToolTip(QStringLiteral("<nobr>Every kept %1 track of the videos in this language gets the name beside").arg(word));
        edit->setPlaceholderText(QStringLiteral("Track Name"));
        // The minimum width is a twelfth of the screen width, e.g. 160 pixels on a screen 1920
        // pixels wide.
        edit->setMinimumWidth(screen_width() / 12);
        edit->setClearButtonEnabled(true);
        edit->setToolTip(QStringLiteral("<nobr>The name the videos' own %1 tracks of that language get").arg(word));
    }
    connect(file_title_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        // value() falls back to "keep" for an index outside the table, such as -1 when the combo
        // has no selection. Index 3 stores "text" and enables the title field.
        G::MUX_SETTING_FILE_TITLE = file_title_modes().value(index, QStringLiteral("keep"));
        file_title_lineEdit->setEnabled(G::MUX_SETTING_FILE_TITLE == QLatin1String("text"));
    });
    connect(file_title_lineEdit, &QLineEdit::textChanged, this,
            [](const QString &text) { G::MUX_SETTING_FILE_TITLE_TEXT = text; });
    // Extra options are checked when editing finishes rather than on every keystroke, because a
    // refusal opens a dialog.
    connect(extra_options_lineEdit, &QLineEdit::editingFinished, this, &MuxSettingTab::extra_options_edited);
    connect(name_own_audios_language_comboBox, &QComboBox::currentTextChanged, this,
            [](const QString &text) { G::MUX_SETTING_NAME_OWN_AUDIOS_LANGUAGE = text; });
    connect(name_own_subtitles_language_comboBox, &QComboBox::currentTextChanged, this,
            [](const QString &text) { G::MUX_SETTING_NAME_OWN_SUBTITLES_LANGUAGE = text; });
    connect(name_own_audios_lineEdit, &QLineEdit::textChanged, this,
            [](const QString &text) { G::MUX_SETTING_NAME_OWN_AUDIOS_NAME = text; });
    connect(name_own_subtitles_lineEdit, &QLineEdit::textChanged, this,
            [](const QString &text) { G::MUX_SETTING_NAME_OWN_SUBTITLES_NAME = text; });
}

void MuxSettingTab::set_more_options_enabled(bool enabled)
{
    // Each through its own type, so a disabled one tells why.
    file_title_comboBox->setEnabled(enabled);
    // Even when enabling, the title field stays off unless the mode is "text", so it never comes
    // on for a mode that ignores it.
    file_title_lineEdit->setEnabled(enabled && GlobalSetting::MUX_SETTING_FILE_TITLE == QLatin1String("text"));
    extra_options_lineEdit->setEnabled(enabled);
    name_own_audios_language_comboBox->setEnabled(enabled);
    name_own_audios_lineEdit->setEnabled(enabled);
    name_own_subtitles_language_comboBox->setEnabled(enabled);
    name_own_subtitles_lineEdit->setEnabled(enabled);
}

// The parsed arguments are stored only when check_extra_options_text returns an empty refusal. On
// refusal the stored options stay as they were, and the refusal text goes back to the caller to
// show.
QString MuxSettingTab::take_extra_options(const QString &text)
{
    QStringList arguments;
    const QString refused = check_extra_options_text(text, &arguments);
    if (refused.isEmpty())
        GlobalSetting::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS = arguments;
    return refused;
}

void MuxSettingTab::extra_options_edited()
{
    // The options in force before this edit; they are used both to skip an unchanged text and to
    // restore the field after a refusal.
    const QStringList taken = GlobalSetting::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS;
    const QString text = extra_options_lineEdit->text();
    // Leaving the field again (the dialog below takes the focus) has nothing new to check.
    if (split_options_text(text).arguments == taken && split_options_text(text).error.isEmpty())
        return;
    const QString refused = take_extra_options(text);
    if (refused.isEmpty())
        return;
    write_to_log_file(QStringLiteral("Extra mkvmerge options refused: ") + refused);
    // The field returns to the last accepted options, joined back into text, before the dialog
    // opens. When the dialog takes the focus, the check above then finds nothing new and returns.
    extra_options_lineEdit->setText(join_options_text(taken));
    ErrorDialog dialog(QStringLiteral("Extra mkvmerge Options"),
                       QStringLiteral("These options can't be used:\n%1").arg(refused));
    dialog.execute();
}

void MuxSettingTab::set_default_directory()
{
    destination_path_lineEdit->setText(DefaultOptions::Default_Destination_Directory);
}

void MuxSettingTab::resizeEvent(QResizeEvent *event)
{
    // The queue layout recomputes its arrangement on every resize, before the base handler runs.
    job_queue_layout->update_layout();
    QWidget::resizeEvent(event);
}

void MuxSettingTab::paintEvent(QPaintEvent *event)
{
    // Runs on every paint so the subtitle row stays aligned under the audio row, even after the
    // layout moves widgets.
    align_tool_rows();
    QWidget::paintEvent(event);
}

void MuxSettingTab::align_tool_rows()
{
    // Each subtitle widget keeps its own y but takes the matching audio widget's x, width and
    // height, so the two tool rows line up in columns despite their different last widgets.
    only_keep_those_subtitles_multi_choose_comboBox->resize(only_keep_those_audios_multi_choose_comboBox->size());
    make_this_subtitle_default_checkBox->setGeometry(make_this_audio_default_checkBox->x(),
                                                     make_this_subtitle_default_checkBox->y(),
                                                     make_this_audio_default_checkBox->width(),
                                                     make_this_audio_default_checkBox->height());
    make_this_subtitle_default_comboBox->setGeometry(make_this_audio_default_comboBox->x(),
                                                     make_this_subtitle_default_comboBox->y(),
                                                     make_this_audio_default_comboBox->width(),
                                                     make_this_audio_default_comboBox->height());
    control_queue_button->move(abort_on_errors_checkBox->x(), control_queue_button->y());
    // The control button is placed under the abort check box, and the clear button 5 pixels to its
    // right.
    clear_job_queue_button->move(control_queue_button->geometry().right() + 5, clear_job_queue_button->y());
}

void MuxSettingTab::tab_clicked()
{
    // Refreshes what depends on the other tabs: which table columns show, whether the mkv-only
    // options are allowed, and the lists of tracks.
    job_queue_layout->show_necessary_table_columns();
    setup_enable_options_for_mkv_only_options();
    only_keep_those_audios_multi_choose_comboBox->refresh_tracks();
    only_keep_those_subtitles_multi_choose_comboBox->refresh_tracks();
}

void MuxSettingTab::setup_enable_options_for_mkv_only_options()
{
    // Does nothing while a queue exists, so widgets locked by add_to_queue_button_clicked stay
    // locked.
    if (!GlobalSetting::JOB_QUEUE_EMPTY)
        return;
    // With mkv-only videos the four check boxes are enabled, the disabled hints are cleared and
    // the normal hints are set again by setup_tool_tip_hint.
    if (GlobalSetting::VIDEO_SOURCE_MKV_ONLY) {
        only_keep_those_audios_checkBox->setEnabled(true);
        only_keep_those_subtitles_checkBox->setEnabled(true);
        make_this_audio_default_checkBox->setEnabled(true);
        make_this_subtitle_default_checkBox->setEnabled(true);
        only_keep_those_audios_checkBox->setToolTip(QString());
        only_keep_those_subtitles_checkBox->setToolTip(QString());
        make_this_audio_default_comboBox->setToolTip(QString());
        make_this_subtitle_default_comboBox->setToolTip(QString());
        setup_tool_tip_hint();
        return;
    }
    // The options are unticked as well as disabled, so none stays ticked while it cannot be
    // changed. The same explanatory hint then goes on all eight widgets.
    only_keep_those_audios_checkBox->setCheckState(Qt::Unchecked);
    only_keep_those_subtitles_checkBox->setCheckState(Qt::Unchecked);
    make_this_audio_default_checkBox->setCheckState(Qt::Unchecked);
    make_this_subtitle_default_checkBox->setCheckState(Qt::Unchecked);
    only_keep_those_audios_checkBox->setEnabled(false);
    only_keep_those_subtitles_checkBox->setEnabled(false);
    make_this_audio_default_checkBox->setEnabled(false);
    make_this_subtitle_default_checkBox->setEnabled(false);
    const QString hint = QStringLiteral("<b>[Disabled]</b> Only works when video files are Mkv only");
    only_keep_those_audios_checkBox->setToolTip(hint);
    only_keep_those_subtitles_checkBox->setToolTip(hint);
    only_keep_those_audios_multi_choose_comboBox->setToolTip(hint);
    only_keep_those_subtitles_multi_choose_comboBox->setToolTip(hint);
    make_this_audio_default_checkBox->setToolTip(hint);
    make_this_subtitle_default_checkBox->setToolTip(hint);
    make_this_audio_default_comboBox->setToolTip(hint);
    make_this_subtitle_default_comboBox->setToolTip(hint);
}

// Locks the track options and the more-options fields while a queue exists. The destination,
// abort, log and jobs widgets are handled by disable_muxing_setting, since they stay editable
// between queueing and starting.
void MuxSettingTab::disable_editable_widgets()
{
    only_keep_those_audios_checkBox->setEnabled(false);
    only_keep_those_subtitles_checkBox->setEnabled(false);
    only_keep_those_audios_multi_choose_comboBox->setEnabled(false);
    only_keep_those_subtitles_multi_choose_comboBox->setEnabled(false);
    make_this_audio_default_checkBox->setEnabled(false);
    make_this_subtitle_default_checkBox->setEnabled(false);
    make_this_audio_default_comboBox->setEnabled(false);
    make_this_subtitle_default_comboBox->setEnabled(false);
    set_more_options_enabled(false);
}

// The check boxes are re-enabled unconditionally, but each dependent list or combo only when its
// box is ticked. A partly checked default-track box also counts as on.
void MuxSettingTab::enable_editable_widgets()
{
    only_keep_those_audios_checkBox->setEnabled(true);
    only_keep_those_subtitles_checkBox->setEnabled(true);
    make_this_audio_default_checkBox->setEnabled(true);
    make_this_subtitle_default_checkBox->setEnabled(true);
    only_keep_those_audios_multi_choose_comboBox->setEnabled(only_keep_those_audios_checkBox->isChecked());
    only_keep_those_subtitles_multi_choose_comboBox->setEnabled(only_keep_those_subtitles_checkBox->isChecked());
    make_this_audio_default_comboBox->setEnabled(make_this_audio_default_checkBox->checkState() != Qt::Unchecked);
    make_this_subtitle_default_comboBox->setEnabled(make_this_subtitle_default_checkBox->checkState() != Qt::Unchecked);
    set_more_options_enabled(true);
}

void MuxSettingTab::disable_muxing_setting()
{
    // These five run settings are locked only while jobs run; enable_muxing_setting lists the same
    // five, and the two lists must be kept in step.
    for (QWidget *widget : std::initializer_list<QWidget *>{destination_path_lineEdit, destination_path_button,
                                                            abort_on_errors_checkBox, keep_log_file_checkBox,
                                                            jobs_at_once_spinBox})
        widget->setEnabled(false);
}

void MuxSettingTab::enable_muxing_setting()
{
    for (QWidget *widget : std::initializer_list<QWidget *>{destination_path_lineEdit, destination_path_button,
                                                            abort_on_errors_checkBox, keep_log_file_checkBox,
                                                            jobs_at_once_spinBox})
        widget->setEnabled(true);
}

void MuxSettingTab::change_global_LogFilePath()
{
    // Points the class-wide log path at a new file name in the merge-logs folder. Adding to the
    // queue and cancelling both call this, so the next run writes to a new log.
    GlobalFiles::MuxingLogFilePath = get_file_name_absolute_path(new_muxing_log_name(), GlobalFiles::MergeLogsFolderPath);
}

// Two videos such as Ep1.mp4 and Ep1.avi would both become Ep1.mkv.
bool MuxSettingTab::check_output_name_clashes()
{
    // Each group holds videos that map to one output. The line shows them with the first one's
    // .mkv name, e.g. "Ep1.mp4, Ep1.avi → Ep1.mkv". The log gets every line but the dialog only
    // first_few of them, and false stops the queue from being set up.
    const QList<QStringList> clashes = output_name_clashes(GlobalSetting::VIDEO_FILES_LIST);
    if (clashes.isEmpty())
        return true;
    QStringList lines;
    for (const QStringList &videos : clashes)
        lines << QStringLiteral("%1 \u2192 %2").arg(videos.join(QStringLiteral(", ")),
                                                  change_file_extension_to_mkv(videos.first()));
    write_to_log_file(QStringLiteral("Videos with the same output name: ") + lines.join(QStringLiteral("; ")));
    ErrorDialog dialog(QStringLiteral("Same Output Name"),
                       QStringLiteral("These videos would be written to the same file:\n%1\n"
                                      "Untick all but one of each, or rename them.")
                           .arg(first_few(lines)));
    dialog.execute();
    return false;
}

void MuxSettingTab::add_to_queue_button_clicked()
{
    // The name check comes before setup_queue, so nothing is queued while two videos would share
    // an output.
    if (!check_output_name_clashes())
        return;
    job_queue_layout->setup_queue();
    remember_queued_sizes();
    enable_muxing_setting();
    // JOB_QUEUE_EMPTY is read after setup_queue and remember_queued_sizes have run. With jobs
    // queued, editing is locked, the button offers to start and a fresh log name is chosen; with
    // none, editing is restored. Either way listeners hear queue_state_changed_signal.
    if (!GlobalSetting::JOB_QUEUE_EMPTY) {
        disable_editable_widgets();
        control_queue_button->set_state_start_multiplexing();
        clear_job_queue_button->setEnabled(true);
        change_global_LogFilePath();
    } else {
        enable_editable_widgets();
        setup_enable_options_for_mkv_only_options();
    }
    emit queue_state_changed_signal();
}

// No job may write over one of its own inputs, whatever the spelling of the folders.
bool MuxSettingTab::check_outputs_against_inputs()
{
    // Every queued job is checked against the destination. Any clash blocks the start, the full
    // list goes to the log and the dialog shows only the first few.
    const QStringList clashes =
        inputs_overwritten_by_outputs(job_queue_layout->table->data->all(), GlobalSetting::DESTINATION_FOLDER_PATH);
    if (clashes.isEmpty())
        return true;
    write_to_log_file(QStringLiteral("Outputs would overwrite inputs: ") + clashes.join(QStringLiteral("; ")));
    InvalidPathDialog dialog(QStringLiteral("Invalid Path"),
                             QStringLiteral("The output would overwrite its own source:\n%1").arg(first_few(clashes)));
    dialog.execute();
    return false;
}

// Asked once, before any job runs: never in the middle of a run.
bool MuxSettingTab::confirm_overwriting_existing_outputs()
{
    const QStringList existing =
        existing_output_names(job_queue_layout->table->data->all(), GlobalSetting::DESTINATION_FOLDER_PATH);
    // With no output already present the run goes ahead without asking; otherwise only a "Yes"
    // answer lets it start, and any other result cancels the start.
    if (existing.isEmpty())
        return true;
    ConfirmOverwriteOutputs dialog(existing);
    dialog.execute();
    return dialog.result == QLatin1String("Yes");
}

bool MuxSettingTab::is_there_any_setting()
{
    // Used to refuse a start that would change nothing.
    return any_setting_to_apply();
}

bool MuxSettingTab::check_destination_path()
{
    // A verdict that carries log text is logged through refuse_destination; one without log text
    // only shows the dialog.
    const DestinationVerdict verdict = verify_destination(destination_path_lineEdit->text());
    if (!verdict.passed()) {
        if (verdict.log_text.isEmpty()) {
            InvalidPathDialog dialog(verdict.title, verdict.message);
            dialog.execute();
        } else {
            refuse_destination(verdict.log_text, verdict.message, verdict.title);
        }
        // On refusal the field returns to the last accepted DESTINATION_FOLDER_PATH. On success
        // both the class-wide path and the field take the verdict's folder.
        destination_path_lineEdit->setText(GlobalSetting::DESTINATION_FOLDER_PATH);
        return false;
    }
    GlobalSetting::DESTINATION_FOLDER_PATH = verdict.folder;
    destination_path_lineEdit->setText(verdict.folder);
    return true;
}

void MuxSettingTab::open_select_destination_folder_dialog()
{
    const QString chosen = FolderChooser::choose_folder(this, QStringLiteral("Choose Destination Folder"),
                                                        GlobalSetting::LAST_DIRECTORY_PATH);
    // An empty or all-blank result from the chooser changes nothing.
    if (chosen.trimmed().isEmpty())
        return;
    const QString folder = normalise_path(chosen);
    // A folder that holds source videos is refused before anything is stored. Otherwise the field,
    // the chooser's next starting folder and the destination all take it.
    if (is_video_source_folder(folder)) {
        InvalidPathDialog dialog(QStringLiteral("Invalid Path"),
                                 QStringLiteral("Some Source and destination videos are in the same folder"));
        dialog.execute();
        return;
    }
    destination_path_lineEdit->setText(folder);
    GlobalSetting::LAST_DIRECTORY_PATH = folder;
    GlobalSetting::DESTINATION_FOLDER_PATH = folder;
}

void MuxSettingTab::setup_log_file()
{
    QFile log(GlobalFiles::MuxingLogFilePath);
    // Opening with Truncate empties the log, creating the file if it is missing; a failed open is
    // ignored.
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        log.close();
}

void MuxSettingTab::start_multiplexing_button_clicked()
{
    // The checks run in a fixed order and the first failure ends the start: a setting to apply, a
    // usable destination, no output over an input, then consent to overwrite existing outputs.
    if (!is_there_any_setting()) {
        InfoDialog dialog(QStringLiteral("No Setting Selected"), QStringLiteral("You haven't select any setting to apply"));
        dialog.execute();
        return;
    }
    if (!check_destination_path() || !check_outputs_against_inputs() || !confirm_overwriting_existing_outputs())
        return;
    // The log is emptied only when the button reads START, so resuming a paused run keeps adding
    // to the same log.
    if (control_queue_button->state == QLatin1String("START"))
        setup_log_file();
    control_queue_button->set_state_pause_multiplexing();
    disable_muxing_setting();
    job_queue_layout->start_muxing();
    // Through the lambda in connect_signals, this clears pausing_on_error and the summary bar. The
    // clear button is then locked while jobs run.
    emit start_muxing_signal();
    clear_job_queue_button->setEnabled(false);
}

void MuxSettingTab::pause_multiplexing_button_clicked()
{
    // Only asks the layout to pause. The button shows its pausing state until paused_done_signal
    // arrives, and paused_done reads that state.
    job_queue_layout->pause_muxing();
    control_queue_button->set_state_pausing_multiplexing();
}

void MuxSettingTab::paused_done()
{
    // Without a pause asked for, the run stopped at the in-place question.
    const bool asked_to_pause = control_queue_button->state == QLatin1String("PAUSING");
    // The button is re-enabled so the run can be resumed, and the queue can be cleared while it is
    // paused.
    control_queue_button->set_state_resume_multiplexing();
    control_queue_button->setEnabled(true);
    clear_job_queue_button->setEnabled(true);
    emit update_task_bar_paused_signal();
    // An error pause comes first, then a pause the user asked for; a stop with neither is reported
    // as Cancelled.
    report_run_end(pausing_on_error ? RunSummary::Ending::PausedOnError
                   : asked_to_pause ? RunSummary::Ending::Paused
                                    : RunSummary::Ending::Cancelled);
}

void MuxSettingTab::cancel_done()
{
    // The queue stays, so editing stays locked while the run settings unlock. The button goes back
    // to START, and a fresh log name means the next start writes a new log.
    disable_editable_widgets();
    enable_muxing_setting();
    control_queue_button->set_state_start_multiplexing();
    clear_job_queue_button->setEnabled(true);
    change_global_LogFilePath();
    report_run_end(RunSummary::Ending::Cancelled);
}

void MuxSettingTab::finished_all_jobs()
{
    // The queue is marked empty before widgets are re-enabled, because
    // setup_enable_options_for_mkv_only_options returns early while JOB_QUEUE_EMPTY is false.
    GlobalSetting::JOB_QUEUE_EMPTY = true;
    enable_editable_widgets();
    enable_muxing_setting();
    setup_enable_options_for_mkv_only_options();
    control_queue_button->set_state_start_multiplexing();
    // Nothing is left to start, so the control button is disabled; clearing stays available.
    control_queue_button->setEnabled(false);
    clear_job_queue_button->setEnabled(true);
    emit update_task_bar_clear_signal();
    report_run_end(RunSummary::Ending::Finished);
    emit queue_state_changed_signal();
    // The log is copied last, after the summary has been reported and listeners told of the empty
    // queue.
    check_if_want_to_keep_log_file();
}

void MuxSettingTab::check_if_want_to_keep_log_file()
{
    // Copies the run's log into the destination only when Keep Log File is ticked.
    if (!keep_log_file_checkBox->isChecked())
        return;
    const QString source = GlobalFiles::MuxingLogFilePath;
    const QString target =
        get_file_name_absolute_path(QFileInfo(source).fileName(), GlobalSetting::DESTINATION_FOLDER_PATH);
    // An existing copy is removed first, because QFile::copy does not overwrite an existing
    // target.
    QFile::remove(target);
    QString failure;
    if (!QFile::copy(source, target)) {
        failure = QStringLiteral("Can't copy %1 to %2").arg(source, target);
    } else {
        // Keep the log's time stamps on the copy.
        const QFileInfo info(source);
        QFile copy(target);
        // The time stamps are applied only if the copy opens, and a failure there is silent: only
        // a failed copy is logged and shown in the permission dialog.
        if (copy.open(QIODevice::ReadWrite)) {
            copy.setFileTime(info.lastRead(), QFileDevice::FileAccessTime);
            copy.setFileTime(info.lastModified(), QFileDevice::FileModificationTime);
        }
    }
    if (!failure.isEmpty()) {
        write_to_log_file(failure);
        ErrorDialog dialog(QStringLiteral("Permission Denied"),
                           QStringLiteral("Can't save log file, Quendle lacks write permissions on Destination folder"));
        dialog.execute();
    }
}

void MuxSettingTab::clear_job_queue_button_clicked()
{
    // Returns the tab to its state before queueing: no jobs, no summary, the button back to
    // adding, every widget editable and the mkv-only rule applied again.
    job_queue_layout->clear_queue();
    run_summary_bar->clear();
    control_queue_button->set_state_add_to_queue();
    clear_job_queue_button->setEnabled(false);
    enable_editable_widgets();
    enable_muxing_setting();
    setup_enable_options_for_mkv_only_options();
    emit update_task_bar_clear_signal();
    emit queue_state_changed_signal();
}

void MuxSettingTab::remember_queued_sizes()
{
    // Taken now: an edit in place changes the videos themselves.
    run_summary_bar->clear();
    queued_sizes.clear();
    const JobList &jobs = *job_queue_layout->table->data;
    // One size per job in queue order, so summarise_run can match sizes to jobs by index. A file
    // that cannot be read gives a QFileInfo size of 0.
    for (int n = 0; n < jobs.size(); ++n)
        queued_sizes << QFileInfo(jobs.at(n).video_name_absolute).size();
}

void MuxSettingTab::report_run_end(RunSummary::Ending ending)
{
    // The summary is built from the jobs, the sizes taken at queue time, the destination and the
    // way the run ended. It is then shown in the bar and emitted to listeners.
    const RunSummary summary = summarise_run(*job_queue_layout->table->data, queued_sizes,
                                             GlobalSetting::DESTINATION_FOLDER_PATH, ending);
    run_summary_bar->show_summary(summary);
    emit run_ended_signal(summary);
}
