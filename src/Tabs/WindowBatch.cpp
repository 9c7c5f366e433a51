/*
 * Moves the window's state to and from a BatchDescription. batch_from_window reads the tabs and
 * global settings, saving each source as a folder, plus explicit file names only where listing
 * that folder would not give them back. check_batch_for_window checks a description against what
 * the folders list now, and throws BatchFileError with a key path such as "videos.files[2]".
 * put_batch_into_window fills the tabs through their own widgets in a fixed order, and returns
 * what it had to leave out. The anonymous helpers are grouped by these three stages.
 */
#include "Tabs/WindowBatch.h"
#include "Engine/BatchFile.h"
#include "Engine/ExtraOptions.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/AttachmentTab/AttachmentSelectionSetting.h"
#include "Tabs/AttachmentTab/Widgets/AttachmentSourceWidgets.h"
#include "Tabs/AttachmentTab/Widgets/AttachmentTable.h"
#include "Tabs/AttachmentTab/Widgets/DiscardOldAttachmentsCheckBox.h"
#include "Tabs/AudioTab/AudioTabManager.h"
#include "Tabs/ChapterTab/ChapterSelectionSetting.h"
#include "Tabs/FileListing.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/MuxSetting/Widgets/MakeThisTrackDefaultCheckBox.h"
#include "Tabs/MuxSetting/Widgets/MakeThisTrackDefaultComboBox.h"
#include "Tabs/MuxSetting/Widgets/OnlyKeepThoseTracksCheckBox.h"
#include "Tabs/MuxSetting/Widgets/TracksCheckableComboBox.h"
#include "Tabs/SubtitleTab/SubtitleTabManager.h"
#include "Tabs/TabsManager.h"
#include "Tabs/TrackSource/MatchingWidgets.h"
#include "Tabs/TrackSource/TrackOptionWidgets.h"
#include "Tabs/TrackSource/TrackSelectionSetting.h"
#include "Tabs/TrackSource/TrackSourceFiles.h"
#include "Tabs/VideoTab/VideoSelectionSetting.h"
#include "Tabs/VideoTab/Widgets/VideoDefaultDurationFPSComboBox.h"
#include "Tabs/VideoTab/Widgets/VideoSourceWidgets.h"
#include "Tabs/VideoTab/Widgets/VideoTable.h"
#include "Widgets/SourceLineEdit.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <optional>

using G = GlobalSetting;

namespace {
// ---- the tabs as a batch ----

// Dropped files are saved as one folder and names in it.
QString folder_of_dropped(const QStringList &paths, const QString &tab)
{
    // folder takes the first path's folder, and every later path's folder must be the same path,
    // or the batch is refused. An empty list returns an empty folder, which the callers treat as
    // no folder.
    QString folder;
    for (const QString &path : paths) {
        const QString own = folder_of(path);
        if (folder.isEmpty())
            folder = own;
        else if (!same_path(folder, own))
            throw BatchFileError(tab + QStringLiteral(": the files were dropped from several folders, and a batch "
                                                      "file holds one folder per source"));
    }
    return folder;
}

// Left out when they are just what listing the folder gives, so the batch lists it again.
std::optional<QStringList> names_unless_listed(const QString &folder, const std::optional<QStringList> &extensions,
                                               const QStringList &names)
{
    // Compared in order: a folder listing [a, b, c] with names [a, b, c] gives nullopt, while [a,
    // c] or [c, b, a] keep the names. A listing that throws also keeps them.
    try {
        if (list_folder_files(folder, extensions) == names)
            return std::nullopt;
    } catch (const std::exception &) {
    }
    return names;
}

QStringList ticked_names(const QStringList &names, const QList<bool> &ticks)
{
    // A tick missing past the end of ticks reads as false; names [a, b, c] with ticks [true,
    // false, true] give [a, c].
    QStringList ticked;
    for (int i = 0; i < names.size(); ++i)
        if (ticks.value(i))
            ticked << names.at(i);
    return ticked;
}

// Folder, extensions and files of a subtitle, audio or chapter source; no folder for an unused one.
std::optional<BatchSourceFiles> source_files_of(const TrackSourceFiles *files, const QString &tab)
{
    // Names come from the kind's per-tab list even for dropped files; only the folder depends on
    // is_drag_and_drop.
    const QStringList names = files->kind.files_of(files->tab_index);
    const QString folder = files->is_drag_and_drop
                               ? folder_of_dropped(files->kind.paths_of(files->tab_index), tab)
                               : files->folder_path;
    // A blank or whitespace-only folder means the tab is unused, and it is left out of the batch.
    if (folder.trimmed().isEmpty())
        return std::nullopt;
    BatchSourceFiles source;
    source.folder = folder;
    source.extensions = files->extensions_comboBox->currentData();
    source.files = names_unless_listed(folder, source.extensions, names);
    return source;
}

QList<BatchTrackSource> track_sources_of(const TrackTabManager *manager)
{
    const TrackSourceKind &kind = manager->kind;
    QList<BatchTrackSource> sources;
    // position counts the tabs for the error label, so the second tab gives "#2", while the
    // per-tab values are read by tab_index.
    for (int position = 0; position < manager->tabs.size(); ++position) {
        const TrackSelectionSetting *tab = manager->tabs.at(position);
        const std::optional<BatchSourceFiles> files =
            source_files_of(tab->files, QStringLiteral("%1 #%2").arg(kind.tab_name).arg(position + 1));
        // Skipped tabs shift the rest: if the first tab has no folder, the second becomes entry 0
        // of the batch.
        if (!files)
            continue;
        BatchTrackSource source;
        // Copies the folder, extensions and files into the base part of the track source.
        static_cast<BatchSourceFiles &>(source) = *files;
        const int index = tab->tab_index;
        source.language = kind.language->value(index);
        source.track_name = kind.track_name->value(index);
        source.delay = kind.delay->value(index);
        source.set_default = kind.set_default->value(index);
        source.set_forced = kind.set_forced->value(index);
        source.mux_at_top = kind.set_at_top->value(index);
        source.original = kind.set_original->value(index);
        source.commentary = kind.set_commentary->value(index);
        source.hearing_impaired = kind.set_hearing_impaired->value(index);
        // Left at its default when the kind has no character set or none is chosen.
        if (kind.character_set && !kind.character_set->value(index).isEmpty())
            source.character_set = kind.character_set->value(index);
        sources << source;
    }
    return sources;
}

std::optional<BatchKeepOnly> keep_only_of(const TracksKind &kind)
{
    // No rule when the keep-only box is off; otherwise the tracks and languages are taken as they
    // stand.
    if (!*kind.enabled_field)
        return std::nullopt;
    return BatchKeepOnly{*kind.tracks_field, *kind.languages_field};
}

std::optional<BatchMakeDefault> make_default_of(const MakeDefaultKind &kind)
{
    // A rule needs the box half or fully on and a chosen track. forced records the full state,
    // which put_make_default turns back into Checked versus PartiallyChecked.
    if (!(*kind.semi_enabled || *kind.full_enabled) || kind.default_track->isEmpty())
        return std::nullopt;
    return BatchMakeDefault{*kind.default_track, *kind.full_enabled};
}

// ---- checking a batch against the listings ----

void check_named_files(const QString &key, const QString &folder, const std::optional<QStringList> &extensions,
                       const std::optional<QStringList> &files)
{
    // An extension list left with no tick gets the default ones back.
    if (extensions && extensions->isEmpty())
        throw BatchFileError(key + QStringLiteral(".extensions: empty, and a tab lists by at least one extension"));
    // With no names, the batch relies on listing the folder, so nothing more is checked.
    if (!files)
        return;
    QStringList listed;
    try {
        // A folder that cannot be listed is reported under the key's .folder.
        listed = list_folder_files(folder, extensions);
    } catch (const std::exception &e) {
        throw BatchFileError(QStringLiteral("%1.folder: can't be listed: %2").arg(key, QString::fromLocal8Bit(e.what())));
    }
    QSet<QString> seen;
    for (int i = 0; i < files->size(); ++i) {
        const QString &name = files->at(i);
        const QString where = QStringLiteral("%1.files[%2]").arg(key).arg(i);
        // Repeats are found ignoring case, so "A.mkv" after "a.mkv" fails, but whether a name is
        // listed is checked with exact case.
        if (seen.contains(name.toLower()))
            throw BatchFileError(QStringLiteral("%1: \"%2\" is named twice").arg(where, name));
        seen.insert(name.toLower());
        if (!listed.contains(name)) {
            const QString rule = extensions ? QStringLiteral("empty, or not one of the extensions %1")
                                                  .arg(extensions->join(QStringLiteral(", ")))
                                            : QStringLiteral("empty");
            throw BatchFileError(QStringLiteral("%1: \"%2\" is not listed from its folder (%3)").arg(where, name, rule));
        }
    }
}

// ---- a batch into the tabs ----

QStringList paths_in(const QString &folder, const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths << QDir(folder).filePath(name);
    return paths;
}

bool same_names_in_any_order(QStringList a, QStringList b)
{
    // Sorted copies are compared, so [b, a] matches [a, b], but a name given twice never matches a
    // listing that has it once.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

bool in_listing_order(const QStringList &names, const QStringList &listed)
{
    // Checks that names appear in listed as a subsequence. Each search starts after the last
    // match, so [a, c] against [a, b, c] passes, while [c, a] fails because a is sought only after
    // c's index.
    int next = 0;
    for (const QString &name : names) {
        next = listed.indexOf(name, next);
        if (next < 0)
            return false;
        ++next;
    }
    return true;
}

// A folder typed into a path field and confirmed.
void type_folder(SourceLineEdit *line_edit, const QString &folder)
{
    line_edit->setText(folder);
    line_edit->check_new_path();
}

// Unticks, one click each, the rows whose file is not named.
void untick_others(CheckableFilesTable *table, const QStringList &listed, const QStringList &named)
{
    // Row i is taken to show listed[i]. The loop stops at the shorter of the two, and rows with no
    // item in column 0 are skipped.
    for (int row = 0; row < table->rowCount() && row < listed.size(); ++row)
        if (!named.contains(listed.at(row)) && table->item(row, 0))
            table->item(row, 0)->setCheckState(Qt::Unchecked);
}

QStringList listing(const QString &folder, const QStringList &extensions)
{
    // A folder that can't be listed counts as empty, which sends any named files down the drop
    // path in the callers.
    try {
        return list_folder_files(folder, extensions);
    } catch (const std::exception &) {
        return {};
    }
}

// A folder listed and, when the batch names its files, reordered with the Move To
// exchange; a list the folder cannot give (a part, or files the tab never lists
// together) is dropped onto the tab in its order instead.
void put_source_files(TrackSourceFiles *files, const BatchSourceFiles &source)
{
    // The extensions are chosen before the folder is listed or typed, so both use the batch's
    // extensions.
    files->clear_files();
    files->extensions_comboBox->choose_entries(source.extensions);
    // An empty folder leaves the tab cleared, with only its extensions set.
    if (source.folder.isEmpty())
        return;
    const QStringList listed = listing(source.folder, source.extensions);
    // Only the exact set of listed names can be reordered in place; a listing [a, b, c] with files
    // [a, c] is dropped instead.
    if (source.files && !same_names_in_any_order(*source.files, listed)) {
        files->update_files_with_drag_and_drop(paths_in(source.folder, *source.files));
        return;
    }
    type_folder(files->source_lineEdit, source.folder);
    if (!source.files)
        return;
    for (int position = 0; position < source.files->size(); ++position) {
        // The tab's current order is read again at each position because the previous exchange
        // changed it; a name already in place is left alone.
        const int from = files->kind.files_of(files->tab_index).indexOf(source.files->at(position));
        if (from >= 0 && from != position)
            files->match_layout->exchange_files(from, position);
    }
}

void put_track_source(TrackSelectionSetting *tab, const BatchTrackSource &source)
{
    put_source_files(tab->files, source);
    // A language the combo doesn't offer gives index -1, which leaves no language selected.
    tab->language_comboBox->setCurrentIndex(tab->language_comboBox->findText(source.language));
    tab->track_name_lineEdit->type_name(source.track_name);
    tab->delay_spinBox->enter_delay(source.delay);
    tab->set_default_checkBox->setChecked(source.set_default);
    tab->set_forced_checkBox->setChecked(source.set_forced);
    tab->mux_at_top_checkBox->setChecked(source.mux_at_top);
    // Flag boxes are matched by position to original, commentary and hearing impaired; any box
    // past the third gets false.
    const QList<bool> more_flags{source.original, source.commentary, source.hearing_impaired};
    for (int i = 0; i < tab->more_flag_checkBoxes.size(); ++i)
        tab->more_flag_checkBoxes.at(i)->setChecked(more_flags.value(i));
    // An unknown character set falls back to the first entry.
    if (tab->character_set_comboBox)
        tab->character_set_comboBox->setCurrentIndex(
            qMax(0, tab->character_set_comboBox->findText(source.character_set)));
}

// As many sources as the batch has (the first always stays), each set up in turn.
void put_track_sources(TrackTabManager *manager, QList<BatchTrackSource> sources,
                       const std::optional<BatchMakeDefault> &make_default)
{
    const TrackSourceKind &kind = manager->kind;
    // At least one tab always stays, even for a batch with no sources.
    const int wanted = qMax(1, sources.size());
    // Extra tabs are removed from the end by selecting the last one and deleting it.
    while (manager->tabs.size() > wanted) {
        manager->tab_comboBox->setCurrentIndex(manager->tabs.size() - 1);
        manager->delete_current_tab();
    }
    // Each selection of the "New" entry must add a tab, or this loop never ends.
    while (manager->tabs.size() < wanted)
        manager->tab_comboBox->setCurrentIndex(manager->tab_comboBox->findText(QStringLiteral("New")));
    if (sources.isEmpty()) {
        // An empty batch still fills the one remaining tab, with the default extensions and
        // language and no folder, so put_source_files leaves it cleared.
        BatchTrackSource unused;
        unused.extensions = kind.extensions.default_extensions();
        unused.language = kind.default_language();
        sources << unused;
    }
    for (int position = 0; position < wanted; ++position) {
        manager->tab_comboBox->setCurrentIndex(position);
        BatchTrackSource source = sources.at(position);
        // The make-default rule takes these over; asking the user here would only clear them again.
        if (make_default) {
            source.set_default = false;
            // A forced make-default rule clears set_forced; a half one keeps it.
            source.set_forced = source.set_forced && !make_default->forced;
        }
        put_track_source(manager->tabs.at(position), source);
    }
    manager->tab_comboBox->setCurrentIndex(0);
}

void put_videos(VideoSelectionSetting *tab, const BatchVideos &videos)
{
    tab->clear_files();
    tab->video_extensions_comboBox->choose_entries(videos.extensions);
    const QStringList listed = listing(videos.folder, videos.extensions);
    // Unlike the track sources, videos can be a subset. Files in listing order mean the folder is
    // typed and the other rows are unticked, as with [a, c] over [a, b, c], while [c, a] is
    // dropped in its own order.
    if (videos.files && !in_listing_order(*videos.files, listed)) {
        tab->update_files_with_drag_and_drop(paths_in(videos.folder, *videos.files));
    } else {
        type_folder(tab->video_source_lineEdit, videos.folder);
        // Rows are matched against the tab's own new listing, not the one read above.
        if (videos.files)
            untick_others(tab->table, tab->files_names_list, *videos.files);
    }
    VideoDefaultDurationFPSComboBox *fps = tab->video_default_duration_fps_comboBox;
    const int index = fps->findText(videos.default_duration_fps);
    // A text the combo lacks falls back to the first entry, which the combo stores as no forced
    // value.
    fps->setCurrentIndex(qMax(0, index));
}

void put_chapters(ChapterSelectionSetting *tab, const std::optional<BatchSourceFiles> &chapters, double delay)
{
    tab->chapter_main_groupBox->setChecked(false); // clears the tab
    if (!chapters)
        return;
    // Checked again only for a batch that has chapters, so an absent one leaves the tab unchecked.
    tab->chapter_main_groupBox->setChecked(true);
    put_source_files(tab->files, *chapters);
    tab->delay_spinBox->enter_delay(delay);
}

void put_attachments(AttachmentSelectionSetting *tab, const std::optional<BatchAttachments> &attachments)
{
    tab->attachment_options->setChecked(false); // clears the tab
    if (!attachments)
        return;
    tab->attachment_options->setChecked(true);
    // Attachments are never dropped: the folder is typed and the unnamed rows are unticked, so a
    // named file the folder doesn't list is ignored.
    if (!attachments->folder.isEmpty()) {
        type_folder(tab->attachment_source_lineEdit, attachments->folder);
        if (attachments->files)
            untick_others(tab->table, tab->files_names_list, *attachments->files);
    }
    // Set even when there is no folder.
    tab->discard_old_attachments_checkBox->setChecked(attachments->discard_old);
}

// The track rules are offered for MKV videos only.
bool rule_offered(const QCheckBox *box, const QString &key, QStringList &left_out)
{
    // A disabled box is noted in left_out under the key, and the rule is skipped.
    if (!box->isEnabled())
        left_out << key + QStringLiteral(": the videos are not all MKV files");
    return box->isEnabled();
}

// The kind's keep-only box ticked and its entries chosen in the drop-down.
void put_keep_only(QCheckBox *box, TracksCheckableComboBox *list, const std::optional<BatchKeepOnly> &keep,
                   const QString &key, QStringList &left_out)
{
    if (!keep || !rule_offered(box, key, left_out))
        return;
    box->setChecked(true);
    QStringList entries;
    // Track ids gain a "Track " prefix, so "2" becomes "Track 2", and the languages follow as they
    // are. Every entry that choose_entries returns as not chosen is noted.
    for (const QString &track : keep->tracks)
        entries << QStringLiteral("Track ") + track;
    entries += keep->languages;
    for (const QString &missing : list->choose_entries(entries))
        left_out << QStringLiteral("%1: the videos have no %2").arg(key, missing);
}

void put_make_default(QCheckBox *box, MakeThisTrackDefaultComboBox *list, const std::optional<BatchMakeDefault> &make,
                      const QString &key, QStringList &left_out)
{
    if (!make || !rule_offered(box, key, left_out))
        return;
    // A forced rule fully checks the box; a half one partially checks it.
    box->setCheckState(make->forced ? Qt::Checked : Qt::PartiallyChecked);
    const int index = list->findText(make->choice);
    // A choice the list lacks is noted, and the box stays set with the list's current entry.
    if (index < 0)
        left_out << QStringLiteral("%1: the videos have no %2").arg(key, make->choice);
    else
        list->setCurrentIndex(index);
}

// The track rules off first: while on, they hold the sources' default and forced boxes.
void switch_track_rules_off(MuxSettingTab *mux)
{
    mux->make_this_audio_default_checkBox->setCheckState(Qt::Unchecked);
    mux->make_this_subtitle_default_checkBox->setCheckState(Qt::Unchecked);
    mux->only_keep_those_audios_checkBox->setChecked(false);
    mux->only_keep_those_subtitles_checkBox->setChecked(false);
}

QStringList put_mux_setting(MuxSettingTab *mux, const BatchMux &batch)
{
    QStringList left_out;
    mux->destination_path_lineEdit->setText(batch.destination);
    put_keep_only(mux->only_keep_those_audios_checkBox, mux->only_keep_those_audios_multi_choose_comboBox,
                  batch.only_keep_audios, QStringLiteral("mux.only_keep_audios"), left_out);
    put_keep_only(mux->only_keep_those_subtitles_checkBox, mux->only_keep_those_subtitles_multi_choose_comboBox,
                  batch.only_keep_subtitles, QStringLiteral("mux.only_keep_subtitles"), left_out);
    put_make_default(mux->make_this_audio_default_checkBox, mux->make_this_audio_default_comboBox,
                     batch.make_default_audio, QStringLiteral("mux.make_default_audio"), left_out);
    put_make_default(mux->make_this_subtitle_default_checkBox, mux->make_this_subtitle_default_comboBox,
                     batch.make_default_subtitle, QStringLiteral("mux.make_default_subtitle"), left_out);
    mux->abort_on_errors_checkBox->setChecked(batch.abort_on_errors);
    // Clamped to the spin box maximum, so 12 with a maximum of 8 gives 8.
    mux->jobs_at_once_spinBox->setValue(std::min(batch.jobs_at_once, mux->jobs_at_once_spinBox->maximum()));
    mux->keep_log_file_checkBox->setChecked(batch.keep_log_file);
    // Written straight into the global state; no widget is set here.
    G::MUX_SETTING_IN_PLACE = batch.in_place;
    // An unknown title mode selects the first entry.
    mux->file_title_comboBox->setCurrentIndex(qMax(0, MuxSettingTab::file_title_modes().indexOf(batch.file_title)));
    mux->file_title_lineEdit->setText(batch.file_title_text);
    mux->extra_options_lineEdit->setText(batch.extra_mkvmerge_options);
    // Whatever take_extra_options refuses is noted, and the field is rewritten from the options
    // the global state kept.
    const QString refused = mux->take_extra_options(batch.extra_mkvmerge_options);
    if (!refused.isEmpty()) {
        left_out << QStringLiteral("mux.extra_mkvmerge_options: ") + refused;
        mux->extra_options_lineEdit->setText(join_options_text(G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS));
    }
    for (const auto &[rule, list, edit] :
         {std::make_tuple(&batch.name_own_audios, mux->name_own_audios_language_comboBox, mux->name_own_audios_lineEdit),
          std::make_tuple(&batch.name_own_subtitles, mux->name_own_subtitles_language_comboBox,
                          mux->name_own_subtitles_lineEdit)}) {
        // No rule selects the first language and empties the name; an unknown language also
        // selects the first entry.
        list->setCurrentIndex(*rule ? qMax(0, list->findText((*rule)->language)) : 0);
        edit->setText(*rule ? (*rule)->name : QString());
    }
    return left_out;
}
} // namespace

BatchDescription batch_from_window(const TabsManager &tabs)
{
    BatchDescription batch;
    const VideoSelectionSetting *videos = tabs.video_tab;
    // Dropped videos must share one folder; otherwise the tab's folder_path is used.
    const QString video_folder = videos->is_drag_and_drop
                                     ? folder_of_dropped(videos->files_names_absolute_list, QStringLiteral("Videos"))
                                     : videos->folder_path;
    if (video_folder.trimmed().isEmpty())
        throw BatchFileError(QStringLiteral("Videos: choose the video folder first"));
    batch.videos.folder = video_folder;
    batch.videos.extensions = videos->video_extensions_comboBox->currentData();
    // Only ticked names are stored, and none at all when they equal the folder listing in its
    // order, so a fully ticked folder saves just its folder.
    batch.videos.files = names_unless_listed(video_folder, batch.videos.extensions,
                                             ticked_names(videos->files_names_list, videos->files_names_checked_list));
    batch.videos.default_duration_fps = G::VIDEO_DEFAULT_DURATION_FPS;

    // Tabs without a folder are left out, as in track_sources_of.
    batch.subtitles = track_sources_of(tabs.subtitle_tab);
    batch.audios = track_sources_of(tabs.audio_tab);
    // Chapters count only when the chapter tab is enabled, and the delay only when there is a
    // chapter source.
    if (G::CHAPTER_ENABLED) {
        batch.chapters = source_files_of(tabs.chapter_tab->files, QStringLiteral("Chapters"));
        if (batch.chapters)
            batch.chapters_delay = G::CHAPTER_DELAY;
    }
    if (G::ATTACHMENT_ENABLED) {
        const AttachmentSelectionSetting *tab = tabs.attachment_tab;
        BatchAttachments attachments;
        attachments.folder = tab->is_drag_and_drop
                                 ? folder_of_dropped(tab->files_names_absolute_list, QStringLiteral("Attachments"))
                                 : tab->folder_path;
        // With no folder, the attachments entry still records discard_old; the listing the names
        // are compared against uses no extension filter.
        if (!attachments.folder.trimmed().isEmpty())
            attachments.files = names_unless_listed(attachments.folder, std::nullopt,
                                                    ticked_names(tab->files_names_list, tab->files_checked_list));
        attachments.discard_old = G::ATTACHMENT_DISCARD_OLD;
        batch.attachments = attachments;
    }

    BatchMux &mux = batch.mux;
    mux.destination = tabs.mux_setting_tab->destination_path_lineEdit->text();
    if (mux.destination.trimmed().isEmpty())
        throw BatchFileError(QStringLiteral("Mux Setting: enter the destination folder first"));
    mux.only_keep_audios = keep_only_of(TracksKind::audio());
    mux.only_keep_subtitles = keep_only_of(TracksKind::subtitle());
    mux.make_default_audio = make_default_of(MakeDefaultKind::audio());
    mux.make_default_subtitle = make_default_of(MakeDefaultKind::subtitle());
    mux.abort_on_errors = G::MUX_SETTING_ABORT_ON_ERRORS;
    mux.jobs_at_once = G::MUX_SETTING_JOBS_AT_ONCE;
    mux.keep_log_file = G::MUX_SETTING_KEEP_LOG_FILE;
    mux.in_place = G::MUX_SETTING_IN_PLACE;
    mux.file_title = G::MUX_SETTING_FILE_TITLE;
    // The title text is kept only for the "text" mode.
    mux.file_title_text = mux.file_title == QLatin1String("text") ? G::MUX_SETTING_FILE_TITLE_TEXT : QString();
    mux.extra_mkvmerge_options = join_options_text(G::MUX_SETTING_EXTRA_MKVMERGE_OPTIONS);
    // A name-own rule needs both a language and a name; if either is empty, the rule is dropped.
    if (!G::MUX_SETTING_NAME_OWN_AUDIOS_LANGUAGE.isEmpty() && !G::MUX_SETTING_NAME_OWN_AUDIOS_NAME.isEmpty())
        mux.name_own_audios = BatchNameOwnTracks{G::MUX_SETTING_NAME_OWN_AUDIOS_LANGUAGE, G::MUX_SETTING_NAME_OWN_AUDIOS_NAME};
    if (!G::MUX_SETTING_NAME_OWN_SUBTITLES_LANGUAGE.isEmpty() && !G::MUX_SETTING_NAME_OWN_SUBTITLES_NAME.isEmpty())
        mux.name_own_subtitles =
            BatchNameOwnTracks{G::MUX_SETTING_NAME_OWN_SUBTITLES_LANGUAGE, G::MUX_SETTING_NAME_OWN_SUBTITLES_NAME};
    return batch;
}

void check_batch_for_window(const BatchDescription &batch)
{
    // Sources are keyed by their batch index, so the second audio source is "audios[1]".
    check_named_files(QStringLiteral("videos"), batch.videos.folder, batch.videos.extensions, batch.videos.files);
    for (const auto &[key, sources] : {std::make_pair(QStringLiteral("subtitles"), &batch.subtitles),
                                       std::make_pair(QStringLiteral("audios"), &batch.audios)})
        for (int i = 0; i < sources->size(); ++i)
            check_named_files(QStringLiteral("%1[%2]").arg(key).arg(i), sources->at(i).folder,
                              sources->at(i).extensions, sources->at(i).files);
    if (batch.chapters)
        check_named_files(QStringLiteral("chapters"), batch.chapters->folder, batch.chapters->extensions,
                          batch.chapters->files);
    // Attachments are checked only when they have a folder, and with no extension filter.
    if (batch.attachments && !batch.attachments->folder.isEmpty())
        check_named_files(QStringLiteral("attachments"), batch.attachments->folder, std::nullopt,
                          batch.attachments->files);
}

QStringList put_batch_into_window(TabsManager &tabs, const BatchDescription &batch)
{
    // The tab shown now is visited again at the end.
    const int shown = tabs.currentIndex();
    tabs.visit_tab(tabs.tabs_ids["Mux Setting"]);
    // The mux rules are switched off before the sources are filled, and are set again only at the
    // end, after the videos are in.
    switch_track_rules_off(tabs.mux_setting_tab);
    tabs.visit_tab(tabs.tabs_ids["Video"]);
    put_videos(tabs.video_tab, batch.videos);
    tabs.visit_tab(tabs.tabs_ids["Subtitle"]);
    put_track_sources(tabs.subtitle_tab, batch.subtitles, batch.mux.make_default_subtitle);
    tabs.visit_tab(tabs.tabs_ids["Audio"]);
    put_track_sources(tabs.audio_tab, batch.audios, batch.mux.make_default_audio);
    tabs.visit_tab(tabs.tabs_ids["Chapter"]);
    put_chapters(tabs.chapter_tab, batch.chapters, batch.chapters_delay);
    tabs.visit_tab(tabs.tabs_ids["Attachment"]);
    put_attachments(tabs.attachment_tab, batch.attachments);
    tabs.visit_tab(tabs.tabs_ids["Mux Setting"]);
    const QStringList left_out = put_mux_setting(tabs.mux_setting_tab, batch.mux);
    tabs.visit_tab(shown);
    return left_out;
}
