/*
 * Loads the language list from a JSON file of name-to-code texts and builds the vocabularies that
 * PreDefined exposes. parse_ordered_string_object first validates the whole text with
 * QJsonDocument. OrderedKeysReader then walks the raw bytes to recover the key order, and each
 * key's value is looked up in the parsed object. Every failure is thrown as std::runtime_error,
 * and load rethrows parse errors with the file path added.
 */
#include "Startup/PreDefined.h"
#include "Startup/ProjectLinks.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

// QJsonObject sorts its keys, so the order of the file is read here by hand;
// the values themselves are decoded by QJsonDocument.
class OrderedKeysReader
{
public:
    explicit OrderedKeysReader(const QByteArray &text) : s(text) {}

    QList<QString> keys()
    {
        QList<QString> result;
        skip_space();
        expect('{');
        skip_space();
        if (peek() == '}')
            return result;
        for (;;) {
            skip_space();
            result.append(read_string());
            skip_space();
            expect(':');
            skip_space();
            // Values are skipped as strings only; this holds because the caller has already
            // checked that every value is a text.
            read_string();
            skip_space();
            if (peek() == ',') {
                ++i;
                continue;
            }
            expect('}');
            return result;
        }
    }

private:
    char peek() const { return i < s.size() ? s.at(i) : '\0'; }
    void skip_space()
    {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t'))
            ++i;
    }
    void expect(char c)
    {
        if (peek() != c)
            fail(QStringLiteral("expected '%1' at offset %2").arg(QLatin1Char(c)).arg(i));
        ++i;
    }
    QString read_string()
    {
        const int start = i;
        expect('"');
        while (i < s.size() && s[i] != '"') {
            // A backslash consumes the next byte as well, so an escaped quote does not end the
            // literal.
            if (s[i] == '\\')
                ++i;
            ++i;
        }
        expect('"');
        const QJsonDocument one = QJsonDocument::fromJson("[" + s.mid(start, i - start) + "]");
        return one.array().at(0).toString();
    }

    const QByteArray &s;
    int i = 0;
};

} // namespace

QList<QPair<QString, QString>> parse_ordered_string_object(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("not valid JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        fail(QStringLiteral("not a JSON object"));
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            fail(QStringLiteral("the value of '%1' is not a text").arg(it.key()));
    }
    QList<QPair<QString, QString>> pairs;
    // The reader runs only after the checks above, so it never sees malformed text; a key written
    // twice gives two pairs that share the object's one value.
    for (const QString &key : OrderedKeysReader(json).keys())
        pairs.append({key, object.value(key).toString()});
    return pairs;
}

QStringList generate_track_ids(int max)
{
    QStringList ids;
    for (int i = 1; i <= max; ++i)
        ids.append(QStringLiteral("Track %1").arg(i, 2, 10, QLatin1Char('0')));
    return ids;
}

void PreDefined::load(const QString &languages_file_path)
{
    const QStringList track_ids = generate_track_ids(10);
    QFile file(languages_file_path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Can't read the language list %1: %2").arg(languages_file_path, file.errorString()));
    QList<QPair<QString, QString>> pairs;
    try {
        pairs = parse_ordered_string_object(file.readAll());
    } catch (const std::exception &e) {
        fail(QStringLiteral("The language list %1 is not a JSON object of texts: %2")
                 .arg(languages_file_path, QString::fromStdString(e.what())));
    }
    OrderedMap<QString, QString> languages;
    OrderedMap<QString, QString> symbols;
    for (const auto &pair : pairs) {
        // OrderedMap::insert on a repeated name overwrites the value but keeps the name's first
        // position.
        languages.insert(pair.first, pair.second);
        symbols.insert(pair.second, pair.first); // the later name wins
    }
    for (const char *needed : {"English", "Undetermined"}) {
        if (!languages.contains(QString::fromLatin1(needed)))
            fail(QStringLiteral("The language list %1 lacks \"%2\"").arg(languages_file_path, QString::fromLatin1(needed)));
    }
    // The static lists are replaced only here, after every check, so a failed load leaves the
    // previous lists untouched.
    ISO_639_2_LANGUAGES = languages;
    ISO_639_2_SYMBOLS = symbols;
    AllSubtitlesLanguages = languages.keys();
    AllAudiosLanguages = languages.keys();
    // With ten track ids, this list holds two headers, ten tracks and then every language name in
    // file order.
    AllSubtitlesTracks = QStringList{QStringLiteral("---Tracks---")} + track_ids +
                         QStringList{QStringLiteral("---Languages---")} + languages.keys();
    AllAudiosTracks = AllSubtitlesTracks;
    HomePageUrlTag = QStringLiteral("<a href=\"%1\">Our Home Page</a> ").arg(ProjectLinks::HomePage);
    IssuesPageUrlTag = QStringLiteral("<a href=\"%1\">issues page</a>").arg(ProjectLinks::IssuesPage);
}
