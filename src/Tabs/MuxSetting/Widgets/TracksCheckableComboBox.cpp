/*
 * Builds a checkable drop-down for choosing which of the source videos' own audio or subtitle
 * tracks to keep, by track number and by language. tracks_entries_of_videos reads each video's
 * cached media information and returns header-separated entries of one track type. refresh_tracks
 * passes those entries to addItems when they differ from current_list. updateText turns the ticked
 * rows into tracks and languages and shows a summary. check_box_state_changed copies those lists
 * into the GlobalSetting fields that the TracksKind points at, or clears them.
 */
#include "Tabs/MuxSetting/Widgets/TracksCheckableComboBox.h"
#include "Startup/InitializeScreenResolution.h"
#include "Startup/MainApplication.h"
#include "Startup/PreDefined.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/VideoTab/Widgets/MediaInfoCache.h"
#include "Widgets/LongDropDown.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace {
// Header rows: is_header matches these exact texts, so addItems makes them centred labels that
// cannot be ticked.
const QString tracks_header = QStringLiteral("---Tracks---");
const QString languages_header = QStringLiteral("---Languages---");

// Only the two exact texts: "Sign Languages" is a language, not a header.
bool is_header(const QString &text)
{
    return text == tracks_header || text == languages_header;
}

// Callers catch this as std::exception; refresh_tracks logs it and keeps the old list.
[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

// Reads the cache file from media_info_file_path and returns its "tracks" array. It throws when
// the file cannot be opened. It also throws when the contents are not a JSON object or "tracks" is
// not an array, which includes unparsable text.
QJsonArray cached_tracks(const QString &video_path)
{
    const QString cache_path = media_info_file_path(video_path);
    QFile cache(cache_path);
    if (!cache.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Can't read %1 for %2").arg(cache_path, video_path));
    const QJsonDocument document = QJsonDocument::fromJson(cache.readAll());
    const QJsonValue tracks = document.object().value(QStringLiteral("tracks"));
    // document.object() on a non-object gives an empty object, so tracks is undefined and this
    // check still catches it.
    if (!document.isObject() || !tracks.isArray())
        fail(QStringLiteral("%1 holds no tracks for %2").arg(cache_path, video_path));
    return tracks.toArray();
}
} // namespace

// The audio kind: track type "audio", the predefined starting entries, its empty-selection hint,
// and pointers to the audio keep-settings in GlobalSetting.
TracksKind TracksKind::audio()
{
    using G = GlobalSetting;
    return {QStringLiteral("audio"), PreDefined::AllAudiosTracks,
            QStringLiteral("Discard All audio tracks from the source file<br>"
                           "this option will lead to output video with NO audios "),
            &G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED, &G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS,
            &G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES};
}

TracksKind TracksKind::subtitle()
{
    using G = GlobalSetting;
    return {QStringLiteral("subtitles"), PreDefined::AllSubtitlesTracks,
            QStringLiteral("Discard All subtitle tracks from the source file<br>"
                           "this option will lead to output video with NO old subtitles<br>"
                           "[the new subtitle file will exists] "),
            &G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED, &G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_TRACKS,
            &G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES};
}

// Example: a video with audio tracks 1 and 12 in two languages yields ids "1" and "12", padded to
// "01" and "12". The result is "---Tracks---", "Track 01", "Track 12", "---Languages---", then the
// two sorted display names. Tracks of other types are skipped.
QStringList tracks_entries_of_videos(const QStringList &video_paths, const QString &track_type)
{
    QStringList ids;
    QStringList names;
    for (const QString &video : video_paths) {
        for (const QJsonValue value : cached_tracks(video)) {
            const QJsonObject track = value.toObject();
            if (track.value(QStringLiteral("type")).toString() != track_type)
                continue;
            // The id goes through toVariant().toLongLong(), so a JSON number becomes integer text;
            // a missing id becomes "0".
            const QString id = QString::number(track.value(QStringLiteral("id")).toVariant().toLongLong());
            // A track without a language counts as "und". A code absent from ISO_639_2_SYMBOLS
            // shows as "Undetermined".
            const QString code = track.value(QStringLiteral("properties"))
                                     .toObject()
                                     .value(QStringLiteral("language"))
                                     .toString(QStringLiteral("UND"))
                                     .toLower();
            const QString name = PreDefined::ISO_639_2_SYMBOLS.value(code, QStringLiteral("Undetermined"));
            // Ids and names are de-duplicated across all videos, so a track number shared by
            // several videos appears once.
            if (!ids.contains(id))
                ids.append(id);
            if (!names.contains(name))
                names.append(name);
        }
    }
    // Single-digit ids get a leading zero, so "3" becomes "03" and sorts before "10" in text
    // order.
    for (QString &id : ids)
        if (id.size() == 1)
            id.prepend(QLatin1Char('0'));
    // Text order, as the ids are shown: "100" comes before "11".
    std::sort(ids.begin(), ids.end());
    std::sort(names.begin(), names.end());

    QStringList entries;
    // A section appears only when it has rows, so no matching tracks gives an empty list.
    if (!ids.isEmpty()) {
        entries.append(tracks_header);
        for (const QString &id : ids)
            entries.append(QStringLiteral("Track ") + id);
    }
    if (!names.isEmpty()) {
        entries.append(languages_header);
        entries += names;
    }
    return entries;
}

// Width is bounded between a twelfth and a quarter of the screen width.
TracksCheckableComboBox::TracksCheckableComboBox(const TracksKind &tracks_kind, QWidget *parent)
    : LongDropDown<CheckableComboBox>(parent), empty_selection_hint_string(tracks_kind.empty_selection_hint), kind(tracks_kind)
{
    lay_out_rows_alike(this);
    addItems(kind.entries);
    setMinimumWidth(screen_width() / 12);
    setMaximumWidth(screen_width() / 4);
    // Stays disabled until check_box_state_changed receives Qt::Checked.
    setEnabled(false);
}

// Replaces every row. Headers get only Qt::ItemIsEnabled, so they are neither selectable nor
// checkable. Every other text becomes a checkable entry.
void TracksCheckableComboBox::addItems(const QStringList &texts)
{
    entries_model->clear();
    for (const QString &text : texts) {
        if (is_header(text)) {
            auto *header = new QStandardItem(text);
            header->setFlags(Qt::ItemIsEnabled);
            header->setTextAlignment(Qt::AlignCenter);
            entries_model->appendRow(header);
        } else {
            add_checkable_entry(text, true);
        }
    }
    // No row is shown as current, leaving the line edit for the summary text.
    setCurrentIndex(-1);
    // refresh_tracks compares against this to avoid rebuilding an unchanged list, which would drop
    // the user's ticks.
    current_list = texts;
    tracks.clear();
    languages.clear();
    show_empty_selection();
}

// Italic "Discard All" text, with the kind's hint as the tooltip.
void TracksCheckableComboBox::show_empty_selection()
{
    QFont font = lineEdit()->font();
    font.setItalic(true);
    lineEdit()->setFont(font);
    lineEdit()->setText(empty_selection_string);
    hint = empty_selection_hint_string;
    show_own_hint(hint);
}

// Scans every row. A ticked row containing "Track" contributes the text after its first space, so
// "Track 07" gives "07". Any other ticked row is kept only if ISO_639_2_LANGUAGES contains it.
void TracksCheckableComboBox::updateText()
{
    QStringList ticked_tracks;
    QStringList ticked_languages;
    for (int row = 0; row < entries_model->rowCount(); ++row) {
        const QStandardItem *item = entries_model->item(row);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString text = item->text();
        if (text.contains(QLatin1String("Track")))
            ticked_tracks.append(text.section(QLatin1Char(' '), 1));
        else if (PreDefined::ISO_639_2_LANGUAGES.contains(text))
            ticked_languages.append(text);
    }
    tracks = ticked_tracks;
    languages = ticked_languages;

    // Example: tracks 01 and 03 plus one language show as "Tracks: [01, 03],Languages: [name]".
    // The hint puts the two parts on separate lines with "<br>".
    const QString tracks_part =
        tracks.isEmpty() ? QString() : QStringLiteral("Tracks: [") + tracks.join(QStringLiteral(", ")) + "]";
    const QString languages_part = languages.isEmpty() ? QString()
                                                       : QStringLiteral("Languages: [") +
                                                             languages.join(QStringLiteral(", ")) + "]";
    if (tracks_part.isEmpty() && languages_part.isEmpty()) {
        show_empty_selection();
        return;
    }
    const bool both = !tracks_part.isEmpty() && !languages_part.isEmpty();
    const QString text = both ? tracks_part + "," + languages_part : tracks_part + languages_part;
    QFont font = lineEdit()->font();
    font.setItalic(false);
    lineEdit()->setFont(font);
    // The text is elided to the line edit's current width, which is why resizeEvent recomputes it.
    lineEdit()->setText(lineEdit()->fontMetrics().elidedText(text, Qt::ElideRight, lineEdit()->width()));
    hint = both ? tracks_part + "<br>" + languages_part : tracks_part + languages_part;
    show_own_hint(hint);
}

// Recomputes the elided summary for the new width before the base resize handling.
void TracksCheckableComboBox::resizeEvent(QResizeEvent *event)
{
    updateText();
    QComboBox::resizeEvent(event);
}

// Refreshes the summary from the final ticks before closeList is emitted.
void TracksCheckableComboBox::popup_closed()
{
    updateText();
    emit closeList();
}

void TracksCheckableComboBox::set_tool_tip_hint()
{
    setToolTip(hint);
    // The tooltip stays for 12000 ms, that is 12 seconds.
    setToolTipDuration(12000);
}

// Checked enables the box and copies the current tracks and languages into the kind's settings.
// Any other state disables it and clears them. The copy is taken at this moment only.
void TracksCheckableComboBox::check_box_state_changed(int state)
{
    if (state == Qt::Checked) {
        setEnabled(true);
        set_tool_tip_hint();
        *kind.enabled_field = true;
        *kind.languages_field = languages;
        *kind.tracks_field = tracks;
    } else {
        setEnabled(false);
        *kind.enabled_field = false;
        kind.languages_field->clear();
        kind.tracks_field->clear();
    }
}

// Rebuilds from GlobalSetting::VIDEO_FILES_ABSOLUTE_PATH_LIST.
void TracksCheckableComboBox::refresh_tracks()
{
    QStringList entries;
    try {
        // One unreadable video discards the entries of all videos for this refresh.
        entries = tracks_entries_of_videos(GlobalSetting::VIDEO_FILES_ABSOLUTE_PATH_LIST, kind.track_type);
    } catch (const std::exception &e) {
        // An unreadable cache leaves the list as it was; the log says which video.
        logger_exception(typeid(e).name(), QString::fromLocal8Bit(e.what()));
        return;
    }
    // An unchanged list keeps the current ticks and the settings.
    if (entries == current_list)
        return;
    addItems(entries);
    tracks_changed(entries);
    // addItems has already emptied tracks and languages, so the settings are cleared to match.
    kind.languages_field->clear();
    kind.tracks_field->clear();
}
