/*
 * Turns job settings into JSON option files and reads the identification output back. Option files
 * are written by options_file_text and write_options_file as a JSON array of strings, one per
 * line. parse_video_tracks and identify_video_tracks sort the identified tracks by type. The other
 * functions derive option values: track choices, language codes, milliseconds, titles and per-slot
 * file paths. Failures are thrown as OptionsFileError.
 */
#include "Tabs/MuxSetting/Widgets/OptionsFile.h"
#include "Startup/AppPaths.h"
#include "Startup/PreDefined.h"
#include "Engine/GlobalState.h"
#include "Tabs/MuxSetting/Widgets/ExternalTools.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <cmath>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
QString json_string(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\b': out += QLatin1String("\\b"); break;
        case '\f': out += QLatin1String("\\f"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString line_break()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}
} // namespace

QString add_two_spaces()
{
    return QStringLiteral("  ");
}

QString add_double_quotation(const QString &text)
{
    return add_two_spaces() + json_string(text);
}

// Each element goes on its own line, indented two spaces and followed by a comma.
QString add_json_line(const QString &text)
{
    return line_break() + add_double_quotation(text) + QLatin1Char(',');
}

// Strips the sign and leading zeros so that "007", "+7" and "7" compare equal. The loop stops one
// short of the end, so "000" becomes "0" and "-0" gives "0" without a minus, while "-05" gives
// "-5".
QString delete_trailing_zero_string(const QString &text)
{
    QString digits = text.trimmed();
    bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative || digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    int start = 0;
    while (start < digits.size() - 1 && digits.at(start) == QLatin1Char('0'))
        ++start;
    digits = digits.mid(start);
    return (negative && digits != QLatin1String("0") ? QStringLiteral("-") : QString()) + digits;
}

// toLongLong gives 0 for text that is not a whole number, so such input yields "1".
QString increase_id_by_one(const QString &text)
{
    return QString::number(text.toLongLong() + 1);
}

QString change_file_extension_to_mkv(const QString &file_name)
{
    return file_name.left(file_name.lastIndexOf(QLatin1Char('.')) + 1) + QStringLiteral("mkv");
}

// Treats empty as absent: an empty string, false, 0, an empty array or object, null, or a missing
// key all give default_value. So "default_track": false reads as "no", while true reads as "true".
QVariant get_attribute(const QJsonObject &object, const QString &key, const QVariant &default_value)
{
    const QJsonValue value = object.value(key);
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString().isEmpty() ? default_value : QVariant(value.toString());
    case QJsonValue::Bool:
        return value.toBool() ? QVariant(true) : default_value;
    case QJsonValue::Double:
        return value.toDouble() == 0.0 ? default_value : value.toVariant();
    case QJsonValue::Array:
        return value.toArray().isEmpty() ? default_value : value.toVariant();
    case QJsonValue::Object:
        return value.toObject().isEmpty() ? default_value : value.toVariant();
    default:
        return default_value;
    }
}

QByteArray options_file_text(const QStringList &elements)
{
    QString text = QStringLiteral("[");
    for (const QString &element : elements)
        text += add_json_line(element);
    text.chop(1); // the last element's comma
    text += line_break() + QStringLiteral("]");
    return text.toUtf8();
}

void write_options_file(const QString &path, const QStringList &elements)
{
    // Read by the tool at once and rewritten for every job: no need to force it to disk.
    QFile file(path);
    const QByteArray text = options_file_text(elements);
    // Opening, a short write or a failed flush each end in the thrown error carrying Qt's error
    // string; QFile closes the file when it goes out of scope.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush())
        throw OptionsFileError(QStringLiteral("Can't write %1: %2").arg(path, file.errorString()).toStdString());
}

VideoTracks parse_video_tracks(const QByteArray &json, bool need_attachments)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A parse error or a top-level value other than an object aborts the whole identification.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw OptionsFileError("the identification output is not a JSON object");
    const QJsonObject info = document.object();
    if (!info.value(QStringLiteral("tracks")).isArray())
        throw OptionsFileError("the identification output has no tracks");
    VideoTracks result;
    for (const QJsonValue value : info.value(QStringLiteral("tracks")).toArray()) {
        const QJsonObject track = value.toObject();
        const QJsonValue id = track.value(QStringLiteral("id"));
        const QJsonValue type = track.value(QStringLiteral("type"));
        const QJsonValue properties = track.value(QStringLiteral("properties"));
        // One malformed track fails the whole video rather than being skipped; tracks of any other
        // type are read and dropped.
        if (!id.isDouble() || !type.isString() || !properties.isObject())
            throw OptionsFileError("a track of the identification output lacks id, type or properties");
        const QJsonObject props = properties.toObject();
        SingleTrackData data;
        // The id is kept as decimal text, and chosen_default_track and own_tracks_to_name compare
        // against it as text.
        data.id = QString::number(id.toInt());
        data.is_default = get_attribute(props, QStringLiteral("default_track"), QStringLiteral("no")).toString();
        data.is_forced = get_attribute(props, QStringLiteral("forced_track"), QStringLiteral("no")).toString();
        // A missing or empty language reads as "eng".
        data.language = get_attribute(props, QStringLiteral("language"), QStringLiteral("eng")).toString();
        if (type.toString() == QLatin1String("video"))
            result.videos.append(data);
        else if (type.toString() == QLatin1String("audio"))
            result.audios.append(data);
        else if (type.toString() == QLatin1String("subtitles"))
            result.subtitles.append(data);
    }
    if (need_attachments) {
        if (!info.value(QStringLiteral("attachments")).isArray())
            throw OptionsFileError("the identification output has no attachments");
        // Only the number of attachments is kept.
        result.attachments = info.value(QStringLiteral("attachments")).toArray().size();
    }
    return result;
}

JobFiles JobFiles::for_slot(int slot)
{
    // Slot 0 keeps the base paths; slot n adds -(n+1) before the extension, so slot 1 turns
    // dir/job.json into dir/job-2.json and each slot gets its own files.
    auto numbered = [slot](const QString &path) {
        if (slot == 0)
            return path;
        const QFileInfo info(path);
        return info.dir().filePath(QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(slot + 1).arg(info.suffix()));
    };
    JobFiles files;
    files.mkvmerge_options = numbered(AppPaths::mkvmergeJsonJobFilePath);
    files.mkvpropedit_options = numbered(AppPaths::mkvpropeditJsonJobFilePath);
    files.identification = numbered(AppPaths::mkvmergeJsonInfoFilePath);
    return files;
}

VideoTracks identify_video_tracks(const QString &video_path, bool need_attachments, const JobFiles &files)
{
    const QString info_path = files.identification;
    QString failure;
    // A true identified skips running the identification, but the file at info_path is read either
    // way.
    if (!files.identified && !identify_video(video_path, info_path, &failure))
        throw OptionsFileError(failure.toStdString());
    QFile info(info_path);
    if (!info.open(QIODevice::ReadOnly))
        throw OptionsFileError(QStringLiteral("Can't read %1").arg(info_path).toStdString());
    return parse_video_tracks(info.readAll(), need_attachments);
}

QStringList attachment_elements(const QString &option)
{
    using G = GlobalState;
    QStringList elements;
    // value(i) gives false past the end of the checking list, so such paths are left out. Each
    // checked file adds the option and then its path, so two checked files give four elements.
    for (int i = 0; i < G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST.size(); ++i)
        if (G::ATTACHMENT_FILES_CHECKING_LIST.value(i))
            elements << option << G::ATTACHMENT_FILES_ABSOLUTE_PATH_LIST.at(i);
    return elements;
}

QString language_code(const QString &display_name)
{
    // A display name missing from the table is an error rather than an empty code.
    if (!PreDefined::ISO_639_2_LANGUAGES.contains(display_name))
        throw OptionsFileError(QStringLiteral("Unknown language \"%1\"").arg(display_name).toStdString());
    return PreDefined::ISO_639_2_LANGUAGES.value(display_name);
}

int chosen_default_track(const QString &choice, const QList<SingleTrackData> &tracks)
{
    // A choice containing "Track" is read as a number after its first space, so "Track 03" gives
    // "3", which is matched against the track ids. Otherwise the choice is a language and the
    // first track with that code wins. -1 means no track matches.
    if (choice.contains(QLatin1String("Track"))) {
        const QString id = delete_trailing_zero_string(choice.mid(choice.indexOf(QLatin1Char(' ')) + 1));
        for (int i = 0; i < tracks.size(); ++i)
            if (tracks.at(i).id == id)
                return i;
        return -1;
    }
    const QString code = language_code(choice);
    for (int i = 0; i < tracks.size(); ++i)
        if (tracks.at(i).language == code)
            return i;
    return -1;
}

QList<int> own_tracks_to_name(const MuxKindSettings &settings, const QList<SingleTrackData> &tracks)
{
    QList<int> named;
    // Naming needs both a language and a name; if either is empty, no track is named.
    if (settings.own_name_language.isEmpty() || settings.own_name.isEmpty())
        return named;
    const QString code = language_code(settings.own_name_language);
    QStringList kept_codes;
    for (const QString &language : settings.only_keep_languages)
        kept_codes << language_code(language);
    for (int i = 0; i < tracks.size(); ++i) {
        const SingleTrackData &track = tracks.at(i);
        if (track.language != code)
            continue;
        // A track the keep rule drops gets no name: there is nothing left to name.
        if (settings.only_keep_enabled) {
            // A track is kept if its language is on the keep list or its id equals any listed
            // number once leading zeros are stripped.
            bool kept = kept_codes.contains(track.language);
            for (const QString &number : settings.only_keep_tracks)
                kept = kept || delete_trailing_zero_string(number) == track.id;
            if (!kept)
                continue;
        }
        named << i;
    }
    return named;
}

QString milliseconds_text(double seconds)
{
    // The product is truncated toward zero: 1.2345 s gives "1234", and -0.0015 s gives "-1".
    return QString::number(static_cast<long long>(std::trunc(1000.0 * seconds)));
}

std::optional<QString> file_title_of(const SingleJobData &job)
{
    // Any mode other than the three handled gives nullopt, which differs from the empty string
    // that "clear" returns.
    const QString mode = GlobalState::MUX_SETTING_FILE_TITLE;
    if (mode == QLatin1String("clear"))
        return QString();
    const int dot = job.video_name.lastIndexOf(QLatin1Char('.'));
    // The extension after the last dot is dropped; a name with no dot is used whole.
    const QString name = dot < 0 ? job.video_name : job.video_name.left(dot);
    if (mode == QLatin1String("video_name"))
        return name;
    if (mode != QLatin1String("text"))
        return std::nullopt;
    // The number is zero-padded to the digit count of the larger of batch size and job number, so
    // job 7 of 120 gives "007".
    const int width = QString::number(qMax(job.jobs_in_batch, job.job_number)).size();
    const QString number = QStringLiteral("%1").arg(job.job_number, width, 10, QLatin1Char('0'));
    // One pass, so a name that holds "{n}" stays as it is.
    const QString text = GlobalState::MUX_SETTING_FILE_TITLE_TEXT;
    QString title;
    // Scans left to right, replacing each {name} and {n}; any other text, braces included, is
    // copied one character at a time.
    for (int i = 0; i < text.size();) {
        if (QStringView(text).mid(i, 6) == QLatin1String("{name}")) {
            title += name;
            i += 6;
        } else if (QStringView(text).mid(i, 3) == QLatin1String("{n}")) {
            title += number;
            i += 3;
        } else {
            title += text.at(i++);
        }
    }
    return title;
}
