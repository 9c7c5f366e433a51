/*
 * Reads and writes the settings JSON that backs the DefaultOptions statics. keys_in_order maps
 * each key name to one text or list field. The writer and the reader both walk that one table, so
 * its order fixes the order in the file and the order of the checks. The writer builds the text by
 * hand, calling json_ascii_string once per key and per list item.
 */
#include "Startup/SettingFile.h"
#include "Startup/DefaultOptions.h"
#include "Startup/GlobalFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Exactly one of text and list is non-null; setting_file_text and read_setting_file choose the
// branch by text alone.
struct Key {
    const char *name;
    QString *text = nullptr;
    QStringList *list = nullptr;
};

// The pointers go to static fields, so they stay valid after the vector is returned; a new key
// needs one entry here to be both written and read.
std::vector<Key> keys_in_order()
{
    using D = DefaultOptions;
    return {
        {"Default_Video_Directory", &D::Default_Video_Directory, nullptr},
        {"Default_Video_Extensions", nullptr, &D::Default_Video_Extensions},
        {"Default_Subtitle_Directory", &D::Default_Subtitle_Directory, nullptr},
        {"Default_Subtitle_Extensions", nullptr, &D::Default_Subtitle_Extensions},
        {"Default_Subtitle_Language", &D::Default_Subtitle_Language, nullptr},
        {"Default_Audio_Directory", &D::Default_Audio_Directory, nullptr},
        {"Default_Audio_Extensions", nullptr, &D::Default_Audio_Extensions},
        {"Default_Audio_Language", &D::Default_Audio_Language, nullptr},
        {"Default_Chapter_Directory", &D::Default_Chapter_Directory, nullptr},
        {"Default_Chapter_Extensions", nullptr, &D::Default_Chapter_Extensions},
        {"Default_Attachment_Directory", &D::Default_Attachment_Directory, nullptr},
        {"Default_Destination_Directory", &D::Default_Destination_Directory, nullptr},
    };
}

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

} // namespace

QByteArray json_ascii_string(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (u >= 0x20 && u < 0x7f)
                out += static_cast<char>(u);
            else
                out += QByteArray("\\u") + QByteArray::number(u, 16).rightJustified(4, '0');
        }
    }
    out += '"';
    return out;
}

QByteArray setting_file_text()
{
    QByteArray out = "{";
    bool first = true;
    for (const Key &key : keys_in_order()) {
        if (!first)
            out += ", ";
        first = false;
        out += json_ascii_string(QString::fromLatin1(key.name)) + ": ";
        if (key.text) {
            out += json_ascii_string(*key.text);
        } else {
            // A list is written inline, e.g. ["MKV", "MP4"]; an empty list gives [].
            out += '[';
            for (int i = 0; i < key.list->size(); ++i) {
                if (i)
                    out += ", ";
                out += json_ascii_string(key.list->at(i));
            }
            out += ']';
        }
    }
    out += '}';
    return out;
}

void write_setting_file()
{
    // The working folder path is set before the write, whether or not the write then succeeds.
    GlobalFiles::TempFolderPath = create_temp_folder_path();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write never leaves a half-written settings file.
    QSaveFile file(GlobalFiles::SettingJsonInfoFilePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(setting_file_text()) < 0 || !file.commit())
        fail(QStringLiteral("Can't write %1: %2").arg(GlobalFiles::SettingJsonInfoFilePath, file.errorString()));
}

void read_setting_file()
{
    const QString path = GlobalFiles::SettingJsonInfoFilePath;
    if (!QFileInfo(path).isFile()) {
        // With no file, the current defaults stay in effect and are saved as the new file; a
        // directory at that path also lands here, and the write then fails.
        write_setting_file();
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Can't read %1: %2").arg(path, file.errorString()));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("%1 is not valid JSON: %2 at offset %3").arg(path, error.errorString()).arg(error.offset));
    if (!document.isObject())
        fail(QStringLiteral("%1 does not hold a JSON object").arg(path));
    const QJsonObject object = document.object();
    // Keys that are not in the table are ignored.
    for (const Key &key : keys_in_order()) {
        const QString name = QString::fromLatin1(key.name);
        if (!object.contains(name))
            fail(QStringLiteral("Missing key '%1' in %2").arg(name, path));
        const QJsonValue value = object.value(name);
        if (key.text) {
            if (!value.isString())
                fail(QStringLiteral("Key '%1' in %2 must be a text").arg(name, path));
            *key.text = value.toString();
            continue;
        }
        if (!value.isArray())
            fail(QStringLiteral("Key '%1' in %2 must be a list of texts").arg(name, path));
        // The list is built whole before it is assigned, so a bad item leaves that field as it
        // was.
        QStringList list;
        for (const QJsonValue item : value.toArray()) {
            if (!item.isString())
                fail(QStringLiteral("Key '%1' in %2 must be a list of texts").arg(name, path));
            list.append(item.toString());
        }
        *key.list = list;
    }
}
