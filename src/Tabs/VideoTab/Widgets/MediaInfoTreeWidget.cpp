/*
 * Builds a one-column tree of the listed videos from their cached identification JSON. For each
 * path in the global video list it opens the cache file and requires tracks, attachments and
 * chapters arrays. It sorts the tracks into video, audio and subtitle rows, then adds the
 * non-empty groups and a chapter count under a row named after the file. Any unreadable or
 * malformed file throws std::runtime_error out of the constructor.
 */
#include "Tabs/VideoTab/Widgets/MediaInfoTreeWidget.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/Widgets/SingleTrackData.h"
#include "Tabs/VideoTab/Widgets/MediaInfoCache.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

// A string is kept, a number is printed with QString::number, and anything else or empty text
// gives fallback. A missing language gives "UND", and a numeric 2 gives "2".
QString property_text(const QJsonObject &properties, const char *key, const QString &fallback)
{
    const QJsonValue value = properties.value(QLatin1String(key));
    QString text = value.isString() ? value.toString() : value.isDouble() ? QString::number(value.toDouble()) : QString();
    return text.isEmpty() ? fallback : text;
}

// Being present and an array is enough; an empty array passes.
QJsonArray required_array(const QJsonObject &object, const char *key, const QString &file)
{
    if (!object.value(QLatin1String(key)).isArray())
        fail(QStringLiteral("%1 holds no \"%2\"").arg(file, QLatin1String(key)));
    return object.value(QLatin1String(key)).toArray();
}

void add_group(QTreeWidgetItem *video_row, const QString &title, const QStringList &rows)
{
    // An empty list adds no group at all; two audio rows give the title "Audios (2)".
    if (rows.isEmpty())
        return;
    auto *group = new QTreeWidgetItem(video_row, {QStringLiteral("%1 (%2)").arg(title).arg(rows.size())});
    for (const QString &row : rows)
        new QTreeWidgetItem(group, {row});
}

} // namespace

MediaInfoTreeWidget::MediaInfoTreeWidget(QWidget *parent) : TreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setFocusPolicy(Qt::ClickFocus);
    setup_info();
}

void MediaInfoTreeWidget::setup_info()
{
    const QStringList videos = GlobalSetting::VIDEO_FILES_ABSOLUTE_PATH_LIST;
    for (const QString &video : videos) {
        const QString cache_path = media_info_file_path(video);
        QFile cache(cache_path);
        // One bad file aborts the whole tree, even after other videos were added.
        if (!cache.open(QIODevice::ReadOnly))
            fail(QStringLiteral("Can't read %1 for %2").arg(cache_path, video));
        const QJsonDocument document = QJsonDocument::fromJson(cache.readAll());
        if (!document.isObject())
            fail(QStringLiteral("%1 is not a JSON object").arg(cache_path));
        const QJsonObject info = document.object();
        const QJsonArray tracks = required_array(info, "tracks", cache_path);
        const QJsonArray attachments = required_array(info, "attachments", cache_path);
        const QJsonArray chapters = required_array(info, "chapters", cache_path);

        QStringList video_rows, audio_rows, subtitle_rows, attachment_rows;
        for (const QJsonValue value : tracks) {
            const QJsonObject track = value.toObject();
            const QJsonObject properties = track.value(QStringLiteral("properties")).toObject();
            SingleTrackData data;
            data.codec = track.value(QStringLiteral("codec")).toString();
            // A missing id reads as 0.
            data.id = QString::number(track.value(QStringLiteral("id")).toInt());
            data.language = property_text(properties, "language", QStringLiteral("UND"));
            data.track_name = property_text(properties, "track_name", QStringLiteral("Unnamed"));
            const QString row = QStringLiteral("Track Id: %1 | Name: %2 | Language: %3 | Codec: %4")
                                    .arg(data.id, data.track_name, data.language.toUpper(), data.codec);
            const QString type = track.value(QStringLiteral("type")).toString();
            // Track types other than these three are not shown.
            if (type == QLatin1String("video"))
                video_rows.append(row);
            else if (type == QLatin1String("audio"))
                audio_rows.append(row);
            else if (type == QLatin1String("subtitles"))
                subtitle_rows.append(row);
        }
        // Each attachment is shown only by its file_name; a missing one gives an empty row.
        for (const QJsonValue value : attachments)
            attachment_rows.append(value.toObject().value(QStringLiteral("file_name")).toString());

        auto *video_row = new QTreeWidgetItem(this, {QFileInfo(video).fileName()});
        add_group(video_row, QStringLiteral("Videos"), video_rows);
        add_group(video_row, QStringLiteral("Audios"), audio_rows);
        add_group(video_row, QStringLiteral("Subtitles"), subtitle_rows);
        add_group(video_row, QStringLiteral("Attachments"), attachment_rows);
        if (!chapters.isEmpty()) {
            // Only the last chapters entry is read. Going through QVariant prints num_entries
            // whether it is stored as a number or as a string.
            const QJsonValue entries = chapters.last().toObject().value(QStringLiteral("num_entries"));
            new QTreeWidgetItem(video_row, {QStringLiteral("Chapters - Number of Entries: %1")
                                                .arg(entries.toVariant().toString())});
        }
    }
    // Every video starts folded to its name row.
    collapseAll();
}
