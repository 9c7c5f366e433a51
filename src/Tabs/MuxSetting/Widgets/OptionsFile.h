#pragma once
#include "Tabs/MuxSetting/Widgets/SingleJobData.h"
#include "Tabs/MuxSetting/Widgets/SingleTrackData.h"
#include "Tabs/MuxSetting/Widgets/TrackKindSettings.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <stdexcept>

// What both options-file builders share: the file layout, small text rules and
// the reading of the video's identification.

// A job whose options file cannot be built; the engine fails the job with it.
class OptionsFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

QString add_two_spaces();
QString add_double_quotation(const QString &text);
QString add_json_line(const QString &text);
QString delete_trailing_zero_string(const QString &text);
QString increase_id_by_one(const QString &text);
QString change_file_extension_to_mkv(const QString &file_name);
// The key's value, or the default when missing, empty, zero or false.
QVariant get_attribute(const QJsonObject &object, const QString &key, const QVariant &default_value);

// The file: "[", one line per element (two blanks, the element as a JSON string,
// a comma but on the last), "]" without a final line break.
QByteArray options_file_text(const QStringList &elements);
void write_options_file(const QString &path, const QStringList &elements);

struct VideoTracks {
    QList<SingleTrackData> videos;
    QList<SingleTrackData> audios;
    QList<SingleTrackData> subtitles;
    int attachments = 0;
};

// Where one job's options and identification files go. A job running alone uses
// the application's usual names; jobs running beside it get numbered ones, so no
// two running jobs share a file.
struct JobFiles {
    QString mkvmerge_options;
    QString mkvpropedit_options;
    QString identification;
    // The identification file already holds this job's video (identified ahead).
    bool identified = false;

    static JobFiles for_slot(int slot);
};

// Identifies the video into the identification file (unless it is there already)
// and reads its tracks back.
VideoTracks identify_video_tracks(const QString &video_path, bool need_attachments,
                                  const JobFiles &files = JobFiles::for_slot(0));
// Splits identification output by track type; throws OptionsFileError when malformed.
VideoTracks parse_video_tracks(const QByteArray &json, bool need_attachments);

// The ticked attachment files, each behind the tool's option ("--attach-file", "--add-attachment").
QStringList attachment_elements(const QString &option);

// Display name to ISO 639-2 code; throws OptionsFileError for an unknown name.
QString language_code(const QString &display_name);

// The track that "make this track default" chooses: by "Track NN" or by language.
// Returns its position in `tracks`, or -1 when the video has no such track.
int chosen_default_track(const QString &choice, const QList<SingleTrackData> &tracks);

// The video's own tracks that the naming rule names: of its language, and kept.
QList<int> own_tracks_to_name(const MuxKindSettings &settings, const QList<SingleTrackData> &tracks);

// Seconds as whole milliseconds, truncated toward zero ("500", "-1250").
QString milliseconds_text(double seconds);

// The title the output gets: none to set (keep the video's), "" (cleared), or a text.
std::optional<QString> file_title_of(const SingleJobData &job);
