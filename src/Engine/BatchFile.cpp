/*
 * Converts a BatchDescription to the batch JSON text and parses that text back, checking every
 * value. Writing builds a tree of Node values in a fixed key order and renders it with write_node,
 * because a QJsonObject would sort its keys. Absent optional parts become null or are left out, so
 * older batches keep the same bytes. Reading goes through ObjectReader, which refuses unknown keys
 * and wrong types, and the section readers throw BatchFileError at the first fault with a dotted
 * path such as "mux.jobs_at_once" or "subtitles[1].language". Relative folders and the destination
 * are resolved against base_folder, which read_batch_file sets to the batch file's own folder.
 */
#include "Engine/BatchFile.h"
#include "Engine/ExtraOptions.h"
#include "Engine/SubtitleCharset.h"
#include "Startup/PreDefined.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
// ---- writing: keys in the order given, two-space indentation ----

struct Node {
    // One value of the output tree; write_node reads only the member that matches kind: literal
    // for Literal, items for Array, members for Object, and none for Null.
    enum Kind { Null, Literal, Array, Object } kind = Null;
    QString literal; // a number, true/false or an escaped string, as written
    QList<Node> items;
    // Object members as key/value pairs, written in the order they were appended, which is what
    // fixes the key order of the file.
    QList<QPair<QString, Node>> members;
};

// Returns the text as a quoted JSON string with Qt's own escaping: the text is wrapped in a
// one-element compact array and the brackets are cut off, so a"b becomes "a\"b" with its quotes.
// Object keys go through it too.
QString escaped(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

Node literal(const QString &text)
{
    Node node;
    node.kind = Node::Literal;
    node.literal = text;
    return node;
}
Node text_node(const QString &text) { return literal(escaped(text)); }
Node flag_node(bool flag) { return literal(flag ? QStringLiteral("true") : QStringLiteral("false")); }
// Shortest text that reads back to the same double, e.g. 0.5 gives "0.5" and 250 gives "250", so
// whole delays carry no trailing zeros.
Node number_node(double value) { return literal(QString::number(value, 'g', QLocale::FloatingPointShortest)); }
Node texts_node(const QStringList &texts)
{
    Node node;
    node.kind = Node::Array;
    for (const QString &text : texts)
        node.items << text_node(text);
    return node;
}
Node object_node(const QList<QPair<QString, Node>> &members)
{
    Node node;
    node.kind = Node::Object;
    node.members = members;
    return node;
}

// Appends node to out. The opening bracket goes wherever the caller has got to, each child line is
// indented by two spaces per depth, and the closing bracket takes the outer indentation. An object
// with one member "a": 1 at depth 0 becomes "{\n  \"a\": 1\n}". Empty lists and objects stay on
// one line as [] and {}.
void write_node(const Node &node, int depth, QString &out)
{
    const QString inner(2 * (depth + 1), QLatin1Char(' '));
    const QString outer(2 * depth, QLatin1Char(' '));
    switch (node.kind) {
    case Node::Null:
        out += QStringLiteral("null");
        return;
    case Node::Literal:
        out += node.literal;
        return;
    case Node::Array:
        if (node.items.isEmpty()) {
            out += QStringLiteral("[]");
            return;
        }
        out += QStringLiteral("[\n");
        for (int i = 0; i < node.items.size(); ++i) {
            out += inner;
            write_node(node.items.at(i), depth + 1, out);
            // A comma follows every element except the last, because JSON forbids a trailing
            // comma.
            out += i + 1 < node.items.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
        }
        out += outer + QLatin1Char(']');
        return;
    case Node::Object:
        if (node.members.isEmpty()) {
            out += QStringLiteral("{}");
            return;
        }
        out += QStringLiteral("{\n");
        for (int i = 0; i < node.members.size(); ++i) {
            out += inner + escaped(node.members.at(i).first) + QStringLiteral(": ");
            write_node(node.members.at(i).second, depth + 1, out);
            out += i + 1 < node.members.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
        }
        out += outer + QLatin1Char('}');
        return;
    }
}

// Members shared by every file source. files is written only when the batch names its files;
// without it, the whole folder is listed by extension when the batch is applied. The reader tells
// the two cases apart through ObjectReader::has.
QList<QPair<QString, Node>> source_members(const BatchSourceFiles &source)
{
    QList<QPair<QString, Node>> members{{QStringLiteral("folder"), text_node(source.folder)},
                                        {QStringLiteral("extensions"), texts_node(source.extensions)}};
    if (source.files)
        members.append({QStringLiteral("files"), texts_node(*source.files)});
    return members;
}

Node track_source_node(const BatchTrackSource &source)
{
    // Key order here is the order the file shows: the source members first, then the track
    // settings, then the optional flags and character set.
    QList<QPair<QString, Node>> members = source_members(source);
    members << qMakePair(QStringLiteral("language"), text_node(source.language))
            << qMakePair(QStringLiteral("track_name"), text_node(source.track_name))
            << qMakePair(QStringLiteral("delay"), number_node(source.delay))
            << qMakePair(QStringLiteral("set_default"), flag_node(source.set_default))
            << qMakePair(QStringLiteral("set_forced"), flag_node(source.set_forced))
            << qMakePair(QStringLiteral("mux_at_top"), flag_node(source.mux_at_top));
    // Written only when ticked, so a batch without them reads as before.
    for (const auto &[key, flag] : {std::make_pair("original", source.original),
                                    std::make_pair("commentary", source.commentary),
                                    std::make_pair("hearing_impaired", source.hearing_impaired)})
        if (flag)
            members << qMakePair(QString::fromLatin1(key), flag_node(true));
    // Auto is left out, so a batch that leaves it alone reads as it did before the key.
    if (source.character_set != auto_character_set())
        members << qMakePair(QStringLiteral("character_set"), text_node(source.character_set));
    return object_node(members);
}

Node track_sources_node(const QList<BatchTrackSource> &sources)
{
    Node node;
    node.kind = Node::Array;
    for (const BatchTrackSource &source : sources)
        node.items << track_source_node(source);
    return node;
}

// An unset rule becomes a Null node, so the key is still written, holding null; the reader's has()
// treats null as absent and gives std::nullopt back. make_default_node below works the same way.
Node keep_only_node(const std::optional<BatchKeepOnly> &keep)
{
    if (!keep)
        return Node();
    return object_node({{QStringLiteral("tracks"), texts_node(keep->tracks)},
                        {QStringLiteral("languages"), texts_node(keep->languages)}});
}

Node name_own_tracks_node(const std::optional<BatchNameOwnTracks> &rule)
{
    if (!rule)
        return Node();
    return object_node({{QStringLiteral("language"), text_node(rule->language)},
                        {QStringLiteral("name"), text_node(rule->name)}});
}

Node make_default_node(const std::optional<BatchMakeDefault> &make)
{
    if (!make)
        return Node();
    return object_node({{QStringLiteral("choice"), text_node(make->choice)},
                        {QStringLiteral("forced"), flag_node(make->forced)}});
}

// ---- reading: every fault named by its key ----

QString key_path(const QString &path, const QString &key)
{
    // Joins a dotted path for messages. An empty path gives the key alone, so root keys read
    // "videos" and nested ones read "mux.destination".
    return path.isEmpty() ? key : path + QLatin1Char('.') + key;
}

// Every reading fault ends here, with a message shaped "where: problem", e.g. "videos.folder:
// empty".
[[noreturn]] void refuse(const QString &where, const QString &problem)
{
    throw BatchFileError(where + QStringLiteral(": ") + problem);
}

// Wraps one JSON object together with its dotted path. The constructor refuses a non-object and
// any key not in allowed, so a misspelled key fails instead of being ignored. The getters return a
// default for a missing key but refuse a present key of the wrong type.
class ObjectReader
{
public:
    ObjectReader(const QJsonValue &value, const QString &where, const QStringList &allowed) : path(where)
    {
        if (!value.isObject())
            refuse(path, QStringLiteral("must be an object"));
        object = value.toObject();
        for (const QString &key : object.keys())
            if (!allowed.contains(key))
                refuse(key_path(path, key), QStringLiteral("unknown key"));
    }

    // A key holding null counts as absent here. text, flag, number and texts go by contains
    // instead, so they refuse a null value as the wrong type.
    bool has(const QString &key) const { return object.contains(key) && !object.value(key).isNull(); }
    QString where(const QString &key) const { return key_path(path, key); }
    QJsonValue value(const QString &key) const { return object.value(key); }

    // required turns a missing key into a refusal. An empty string is accepted, so callers that
    // need content check isEmpty themselves.
    QString text(const QString &key, bool required) const
    {
        if (!object.contains(key)) {
            if (required)
                refuse(where(key), QStringLiteral("missing"));
            return QString();
        }
        if (!object.value(key).isString())
            refuse(where(key), QStringLiteral("must be a text"));
        return object.value(key).toString();
    }
    bool flag(const QString &key) const
    {
        if (!object.contains(key))
            return false;
        if (!object.value(key).isBool())
            refuse(where(key), QStringLiteral("must be true or false"));
        return object.value(key).toBool();
    }
    // A missing key gives 0.0, which becomes the default delay. Any JSON number is accepted,
    // negatives and fractions included.
    double number(const QString &key) const
    {
        if (!object.contains(key))
            return 0.0;
        if (!object.value(key).isDouble())
            refuse(where(key), QStringLiteral("must be a number"));
        return object.value(key).toDouble();
    }
    // Every element must be a string; the first one that is not is named by its index, e.g.
    // "videos.extensions[2]". A missing optional key gives an empty list.
    QStringList texts(const QString &key, bool required) const
    {
        if (!object.contains(key)) {
            if (required)
                refuse(where(key), QStringLiteral("missing"));
            return QStringList();
        }
        if (!object.value(key).isArray())
            refuse(where(key), QStringLiteral("must be a list of texts"));
        QStringList list;
        const QJsonArray array = object.value(key).toArray();
        for (int i = 0; i < array.size(); ++i) {
            if (!array.at(i).isString())
                refuse(QStringLiteral("%1[%2]").arg(where(key)).arg(i), QStringLiteral("must be a text"));
            list << array.at(i).toString();
        }
        return list;
    }

private:
    QJsonObject object;
    QString path;
};

// Reads the required folder key and refuses an empty one. A relative folder is resolved against
// base_folder when one is given; with an empty base_folder it stays relative to the working
// directory. With must_exist, a path that is not an existing directory is refused.
QString folder_of(const ObjectReader &reader, const QString &base_folder, bool must_exist)
{
    QString folder = reader.text(QStringLiteral("folder"), true);
    if (folder.isEmpty())
        refuse(reader.where(QStringLiteral("folder")), QStringLiteral("empty"));
    if (QFileInfo(folder).isRelative() && !base_folder.isEmpty())
        folder = QDir(base_folder).filePath(folder);
    if (must_exist && !QFileInfo(folder).isDir())
        refuse(reader.where(QStringLiteral("folder")), QStringLiteral("no such folder \"%1\"").arg(folder));
    return folder;
}

// Returns std::nullopt when files is absent or null, which means the whole folder is used; an
// empty list stays an empty list. Each named file must exist inside folder, so folder must already
// be the resolved path from folder_of.
std::optional<QStringList> files_of(const ObjectReader &reader, const QString &folder)
{
    if (!reader.has(QStringLiteral("files")))
        return std::nullopt;
    const QStringList files = reader.texts(QStringLiteral("files"), false);
    for (int i = 0; i < files.size(); ++i)
        if (!QFileInfo(QDir(folder).filePath(files.at(i))).isFile())
            refuse(QStringLiteral("%1[%2]").arg(reader.where(QStringLiteral("files"))).arg(i),
                   QStringLiteral("no file \"%1\" in %2").arg(files.at(i), folder));
    return files;
}

// Each extension must match an entry of known exactly, since QStringList::contains compares
// case-sensitively by default.
QStringList extensions_of(const ObjectReader &reader, const QStringList &known)
{
    const QStringList extensions = reader.texts(QStringLiteral("extensions"), true);
    for (int i = 0; i < extensions.size(); ++i)
        if (!known.contains(extensions.at(i)))
            refuse(QStringLiteral("%1[%2]").arg(reader.where(QStringLiteral("extensions"))).arg(i),
                   QStringLiteral("unknown extension \"%1\"").arg(extensions.at(i)));
    return extensions;
}

void check_language(const QString &where, const QString &language)
{
    if (!PreDefined::ISO_639_2_LANGUAGES.contains(language))
        refuse(where, QStringLiteral("unknown language \"%1\"").arg(language));
}

// folder is read before files because each listed file is checked inside the resolved folder.
// Every source folder must exist.
void read_source(const ObjectReader &reader, const QString &base_folder, const QStringList &known_extensions,
                 BatchSourceFiles &source)
{
    source.folder = folder_of(reader, base_folder, true);
    source.extensions = extensions_of(reader, known_extensions);
    source.files = files_of(reader, source.folder);
}

// Reads the subtitles or audios list, and each element becomes one source in the same order. A
// missing or null list gives no sources. has_character_set admits the character_set key, so in the
// audios list that key is refused as unknown.
QList<BatchTrackSource> track_sources(const QJsonValue &value, const QString &key, const QString &base_folder,
                                      const QStringList &known_extensions, bool has_character_set)
{
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        refuse(key, QStringLiteral("must be a list"));
    QList<BatchTrackSource> sources;
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        // Names the element for messages, e.g. "subtitles[0]", so nested faults read
        // "subtitles[0].language".
        const QString where = QStringLiteral("%1[%2]").arg(key).arg(i);
        QStringList keys{"folder",     "extensions", "files",    "language",   "track_name",      "delay",
                         "set_default", "set_forced", "mux_at_top", "original", "commentary", "hearing_impaired"};
        if (has_character_set)
            keys << QStringLiteral("character_set");
        const ObjectReader reader(array.at(i), where, keys);
        BatchTrackSource source;
        read_source(reader, base_folder, known_extensions, source);
        // language is required and must be an ISO 639-2 code from the predefined list. track_name
        // may be missing and then stays empty.
        source.language = reader.text(QStringLiteral("language"), true);
        check_language(reader.where(QStringLiteral("language")), source.language);
        source.track_name = reader.text(QStringLiteral("track_name"), false);
        source.delay = reader.number(QStringLiteral("delay"));
        source.set_default = reader.flag(QStringLiteral("set_default"));
        source.set_forced = reader.flag(QStringLiteral("set_forced"));
        source.mux_at_top = reader.flag(QStringLiteral("mux_at_top"));
        source.original = reader.flag(QStringLiteral("original"));
        source.commentary = reader.flag(QStringLiteral("commentary"));
        source.hearing_impaired = reader.flag(QStringLiteral("hearing_impaired"));
        // Without the key, the source keeps whatever character_set BatchTrackSource starts with.
        // With the key, the value must be one of character_set_choices(), and the message lists
        // the choices after the first.
        if (reader.has(QStringLiteral("character_set"))) {
            source.character_set = reader.text(QStringLiteral("character_set"), false);
            if (!character_set_choices().contains(source.character_set))
                refuse(reader.where(QStringLiteral("character_set")),
                       QStringLiteral("unknown character set \"%1\"; \"Auto\" or one of %2")
                           .arg(source.character_set, character_set_choices().mid(1).join(QStringLiteral(", "))));
        }
        sources << source;
    }
    return sources;
}

// Absent or null gives std::nullopt, which the writer turns back into null. Both lists may be
// missing, and then they are empty.
std::optional<BatchKeepOnly> keep_only(const ObjectReader &mux, const QString &key)
{
    if (!mux.has(key))
        return std::nullopt;
    const ObjectReader reader(mux.value(key), mux.where(key), {"tracks", "languages"});
    BatchKeepOnly keep;
    keep.tracks = reader.texts(QStringLiteral("tracks"), false);
    // Track entries are texts made only of digits, e.g. "0" or "12"; "1a", "-1" and "" are
    // refused.
    static const QRegularExpression track_number(QStringLiteral("^[0-9]+$"));
    for (int i = 0; i < keep.tracks.size(); ++i)
        if (!track_number.match(keep.tracks.at(i)).hasMatch())
            refuse(QStringLiteral("%1[%2]").arg(reader.where(QStringLiteral("tracks"))).arg(i),
                   QStringLiteral("not a track number \"%1\"").arg(keep.tracks.at(i)));
    keep.languages = reader.texts(QStringLiteral("languages"), false);
    for (int i = 0; i < keep.languages.size(); ++i)
        check_language(QStringLiteral("%1[%2]").arg(reader.where(QStringLiteral("languages"))).arg(i),
                       keep.languages.at(i));
    return keep;
}

// Both keys are required: language must be a known code and name must not be empty.
std::optional<BatchNameOwnTracks> name_own_tracks(const ObjectReader &mux, const QString &key)
{
    if (!mux.has(key))
        return std::nullopt;
    const ObjectReader reader(mux.value(key), mux.where(key), {"language", "name"});
    BatchNameOwnTracks rule;
    rule.language = reader.text(QStringLiteral("language"), true);
    check_language(reader.where(QStringLiteral("language")), rule.language);
    rule.name = reader.text(QStringLiteral("name"), true);
    if (rule.name.isEmpty())
        refuse(reader.where(QStringLiteral("name")), QStringLiteral("empty"));
    return rule;
}

std::optional<BatchMakeDefault> make_default(const ObjectReader &mux, const QString &key)
{
    if (!mux.has(key))
        return std::nullopt;
    const ObjectReader reader(mux.value(key), mux.where(key), {"choice", "forced"});
    BatchMakeDefault make;
    make.choice = reader.text(QStringLiteral("choice"), true);
    // A choice of "Track " followed by digits, e.g. "Track 2", skips the language check. Anything
    // else must be a known language code, so "track 2" is checked as a language.
    static const QRegularExpression track(QStringLiteral("^Track [0-9]+$"));
    if (!track.match(make.choice).hasMatch())
        check_language(reader.where(QStringLiteral("choice")), make.choice);
    make.forced = reader.flag(QStringLiteral("forced"));
    return make;
}
} // namespace

// Builds the whole tree in the fixed root order and returns it as UTF-8 text ending in a newline.
// Chapters, attachments and the keep-only and make-default rules are written as null when unset.
// The later mux options are left out unless they are in use.
QByteArray batch_file_text(const BatchDescription &batch)
{
    QList<QPair<QString, Node>> videos = source_members(batch.videos);
    // default_duration_fps is always written, even when empty; the reader accepts an empty value
    // without checking it.
    videos << qMakePair(QStringLiteral("default_duration_fps"), text_node(batch.videos.default_duration_fps));
    Node chapters;
    if (batch.chapters) {
        QList<QPair<QString, Node>> members = source_members(*batch.chapters);
        // A zero delay is left out, and the reader's number() gives 0.0 for a missing key, so the
        // batch reads back the same.
        if (batch.chapters_delay != 0.0)
            members << qMakePair(QStringLiteral("delay"), number_node(batch.chapters_delay));
        chapters = object_node(members);
    }
    Node attachments;
    if (batch.attachments) {
        // Without a folder only the old attachments go.
        QList<QPair<QString, Node>> members;
        if (!batch.attachments->folder.isEmpty())
            members << qMakePair(QStringLiteral("folder"), text_node(batch.attachments->folder));
        if (batch.attachments->files)
            members << qMakePair(QStringLiteral("files"), texts_node(*batch.attachments->files));
        // discard_old is always written; the reader takes a missing one as false.
        members << qMakePair(QStringLiteral("discard_old"), flag_node(batch.attachments->discard_old));
        attachments = object_node(members);
    }
    const BatchMux &mux = batch.mux;
    // These members always appear, with the four rules written as null when unset.
    QList<QPair<QString, Node>> mux_members{{QStringLiteral("destination"), text_node(mux.destination)},
                                       {QStringLiteral("only_keep_audios"), keep_only_node(mux.only_keep_audios)},
                                       {QStringLiteral("only_keep_subtitles"), keep_only_node(mux.only_keep_subtitles)},
                                       {QStringLiteral("make_default_audio"), make_default_node(mux.make_default_audio)},
                                       {QStringLiteral("make_default_subtitle"),
                                        make_default_node(mux.make_default_subtitle)},
                                       {QStringLiteral("abort_on_errors"), flag_node(mux.abort_on_errors)},
                                       {QStringLiteral("keep_log_file"), flag_node(mux.keep_log_file)},
                                       {QStringLiteral("in_place"), text_node(mux.in_place)}};
    // Only when it differs from one job at a time, so older batches keep their bytes.
    if (mux.jobs_at_once != 1)
        mux_members << qMakePair(QStringLiteral("jobs_at_once"), number_node(mux.jobs_at_once));
    // The further options only when used, so a batch without them is written as before.
    if (mux.file_title != QLatin1String("keep"))
        mux_members << qMakePair(QStringLiteral("file_title"), text_node(mux.file_title));
    // file_title_text is written only with file_title "text", which is the one case where the
    // reader requires it.
    if (mux.file_title == QLatin1String("text"))
        mux_members << qMakePair(QStringLiteral("file_title_text"), text_node(mux.file_title_text));
    // Options made only of whitespace are dropped.
    if (!mux.extra_mkvmerge_options.trimmed().isEmpty())
        mux_members << qMakePair(QStringLiteral("extra_mkvmerge_options"), text_node(mux.extra_mkvmerge_options));
    // Unlike the keep-only and make-default rules, an unset own-name rule leaves no key at all,
    // not even null.
    if (mux.name_own_audios)
        mux_members << qMakePair(QStringLiteral("name_own_audios"), name_own_tracks_node(mux.name_own_audios));
    if (mux.name_own_subtitles)
        mux_members << qMakePair(QStringLiteral("name_own_subtitles"), name_own_tracks_node(mux.name_own_subtitles));
    const Node mux_node = object_node(mux_members);
    // The version is written as the literal 1, and the reader refuses any other value.
    const Node root = object_node({{QStringLiteral("quendle_batch"), literal(QStringLiteral("1"))},
                                   {QStringLiteral("videos"), object_node(videos)},
                                   {QStringLiteral("subtitles"), track_sources_node(batch.subtitles)},
                                   {QStringLiteral("audios"), track_sources_node(batch.audios)},
                                   {QStringLiteral("chapters"), chapters},
                                   {QStringLiteral("attachments"), attachments},
                                   {QStringLiteral("mux"), mux_node}});
    QString text;
    write_node(root, 0, text);
    return text.toUtf8() + '\n';
}

// Parses and checks in document order and throws at the first fault, so no partial batch is
// returned. Sections that are left out keep the values BatchDescription starts with.
BatchDescription parse_batch_file_text(const QByteArray &text, const QString &base_folder)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        throw BatchFileError(QStringLiteral("not JSON: %1 at character %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        throw BatchFileError(QStringLiteral("not a batch: the text must be one JSON object"));
    const ObjectReader root(document.object(), QString(),
                            {"quendle_batch", "videos", "subtitles", "audios", "chapters", "attachments", "mux"});
    // The version must be a JSON number equal to 1; a text "1" is refused.
    if (!root.value(QStringLiteral("quendle_batch")).isDouble() || root.value(QStringLiteral("quendle_batch")).toInt() != 1)
        refuse(QStringLiteral("quendle_batch"), QStringLiteral("must be 1"));

    BatchDescription batch;
    // videos and mux are the only required sections, and null counts as missing.
    if (!root.has(QStringLiteral("videos")))
        refuse(QStringLiteral("videos"), QStringLiteral("missing"));
    const ObjectReader videos(root.value(QStringLiteral("videos")), QStringLiteral("videos"),
                              {"folder", "extensions", "files", "default_duration_fps"});
    // Video extensions are checked against the predefined video list.
    read_source(videos, base_folder, PreDefined::AllVideosExtensions, batch.videos);
    batch.videos.default_duration_fps = videos.text(QStringLiteral("default_duration_fps"), false);
    // An empty frame rate means none was chosen and is not checked.
    if (!batch.videos.default_duration_fps.isEmpty() &&
        !PreDefined::AllVideoDefaultDurationFPSLanguages.contains(batch.videos.default_duration_fps))
        refuse(videos.where(QStringLiteral("default_duration_fps")),
               QStringLiteral("unknown frame rate \"%1\"").arg(batch.videos.default_duration_fps));

    // Only subtitles may carry character_set.
    batch.subtitles = track_sources(root.value(QStringLiteral("subtitles")), QStringLiteral("subtitles"), base_folder,
                                    PreDefined::AllSubtitlesExtensions, true);
    batch.audios = track_sources(root.value(QStringLiteral("audios")), QStringLiteral("audios"), base_folder,
                                 PreDefined::AllAudiosExtensions, false);
    if (root.has(QStringLiteral("chapters"))) {
        const ObjectReader chapters(root.value(QStringLiteral("chapters")), QStringLiteral("chapters"),
                                    {"folder", "extensions", "files", "delay"});
        BatchSourceFiles source;
        read_source(chapters, base_folder, PreDefined::AllChapterExtensions, source);
        batch.chapters = source;
        batch.chapters_delay = chapters.number(QStringLiteral("delay"));
    }
    if (root.has(QStringLiteral("attachments"))) {
        const ObjectReader attachments(root.value(QStringLiteral("attachments")), QStringLiteral("attachments"),
                                       {"folder", "files", "discard_old"});
        BatchAttachments source;
        // The folder is optional. Without one, files is refused, while discard_old alone is
        // accepted.
        if (attachments.has(QStringLiteral("folder"))) {
            source.folder = folder_of(attachments, base_folder, true);
            source.files = files_of(attachments, source.folder);
        } else if (attachments.has(QStringLiteral("files"))) {
            refuse(attachments.where(QStringLiteral("files")), QStringLiteral("needs a folder"));
        }
        source.discard_old = attachments.flag(QStringLiteral("discard_old"));
        batch.attachments = source;
    }

    if (!root.has(QStringLiteral("mux")))
        refuse(QStringLiteral("mux"), QStringLiteral("missing"));
    const ObjectReader mux(root.value(QStringLiteral("mux")), QStringLiteral("mux"),
                           {"destination", "only_keep_audios", "only_keep_subtitles", "make_default_audio",
                            "make_default_subtitle", "abort_on_errors", "keep_log_file", "in_place", "jobs_at_once",
                            "file_title", "file_title_text", "extra_mkvmerge_options", "name_own_audios",
                            "name_own_subtitles"});
    // The destination must not be empty. It is resolved against base_folder like a source folder
    // but, unlike source folders, it is not required to exist.
    batch.mux.destination = mux.text(QStringLiteral("destination"), true);
    if (batch.mux.destination.isEmpty())
        refuse(mux.where(QStringLiteral("destination")), QStringLiteral("empty"));
    if (QFileInfo(batch.mux.destination).isRelative() && !base_folder.isEmpty())
        batch.mux.destination = QDir(base_folder).filePath(batch.mux.destination);
    batch.mux.only_keep_audios = keep_only(mux, QStringLiteral("only_keep_audios"));
    batch.mux.only_keep_subtitles = keep_only(mux, QStringLiteral("only_keep_subtitles"));
    batch.mux.make_default_audio = make_default(mux, QStringLiteral("make_default_audio"));
    batch.mux.make_default_subtitle = make_default(mux, QStringLiteral("make_default_subtitle"));
    batch.mux.abort_on_errors = mux.flag(QStringLiteral("abort_on_errors"));
    batch.mux.keep_log_file = mux.flag(QStringLiteral("keep_log_file"));
    // in_place is checked only when given; otherwise BatchMux's initial value stays.
    if (mux.has(QStringLiteral("in_place"))) {
        batch.mux.in_place = mux.text(QStringLiteral("in_place"), false);
        if (!QStringList{"never", "ask", "always"}.contains(batch.mux.in_place))
            refuse(mux.where(QStringLiteral("in_place")), QStringLiteral("must be \"never\", \"ask\" or \"always\""));
    }
    // jobs_at_once must be whole and within 1 to 64. 2.5 fails because it differs from its cast 2,
    // and 0 or 65 fail the range test before any cast happens.
    if (mux.has(QStringLiteral("jobs_at_once"))) {
        const double jobs = mux.number(QStringLiteral("jobs_at_once"));
        if (jobs < 1 || jobs > 64 || jobs != static_cast<int>(jobs))
            refuse(mux.where(QStringLiteral("jobs_at_once")), QStringLiteral("must be a whole number from 1 to 64"));
        batch.mux.jobs_at_once = static_cast<int>(jobs);
    }
    if (mux.has(QStringLiteral("file_title"))) {
        // file_title is read first because the next line requires file_title_text only when
        // file_title is "text"; in every other case a missing text gives an empty string.
        batch.mux.file_title = mux.text(QStringLiteral("file_title"), false);
        if (!QStringList{"keep", "clear", "video_name", "text"}.contains(batch.mux.file_title))
            refuse(mux.where(QStringLiteral("file_title")),
                   QStringLiteral("must be \"keep\", \"clear\", \"video_name\" or \"text\""));
    }
    batch.mux.file_title_text = mux.text(QStringLiteral("file_title_text"), batch.mux.file_title == QLatin1String("text"));
    batch.mux.extra_mkvmerge_options = mux.text(QStringLiteral("extra_mkvmerge_options"), false);
    // The options are split and checked here so that a bad batch fails when it is read. A split
    // error is reported ahead of any refused option.
    const SplitOptions extra = split_options_text(batch.mux.extra_mkvmerge_options);
    const QString refused = extra.error.isEmpty() ? refused_extra_option(extra.arguments) : extra.error;
    if (!refused.isEmpty())
        refuse(mux.where(QStringLiteral("extra_mkvmerge_options")), refused);
    batch.mux.name_own_audios = name_own_tracks(mux, QStringLiteral("name_own_audios"));
    batch.mux.name_own_subtitles = name_own_tracks(mux, QStringLiteral("name_own_subtitles"));
    return batch;
}

// Relative paths in the batch are taken from the batch file's own folder, because absolutePath
// gives the directory that contains path.
BatchDescription read_batch_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BatchFileError(QStringLiteral("can't read %1: %2").arg(path, file.errorString()));
    return parse_batch_file_text(file.readAll(), QFileInfo(path).absolutePath());
}

// The text is built before the file is opened. QSaveFile writes to a temporary file and replaces
// path only on commit, so a failed or short write leaves an existing file unchanged.
void write_batch_file(const QString &path, const BatchDescription &batch)
{
    QSaveFile file(path);
    const QByteArray text = batch_file_text(batch);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw BatchFileError(QStringLiteral("can't write %1: %2").arg(path, file.errorString()));
}
