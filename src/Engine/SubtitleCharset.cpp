/*
 * Works out the character set of a text subtitle so that a legacy encoding can be named to
 * mkvmerge. detect_subtitle_charset reads up to 8 MiB and trims a character cut off by that limit.
 * It then hands the bytes to detect_charset_of_bytes, which tries the extension, a VobSub header,
 * a byte-order mark, pure ASCII and strict UTF-8 in turn before asking uchardet. mkvmerge_name
 * maps uchardet's answer to a choice's spelling or to a name iconv knows. Results are cached per
 * path, with the file's size and time, under one mutex. sub_charset_to_write combines a detection
 * with the user's choice into the --sub-charset value.
 */
#include "Engine/SubtitleCharset.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <iconv.h>
#include <uchardet.h>

namespace {
// Subtitles are small; a bigger file is judged by its start.
constexpr qint64 bytes_read = 8 * 1024 * 1024;

bool is_ascii(const QByteArray &bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// A text that passes with non-ASCII bytes in it is UTF-8 in practice.
bool is_valid_utf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int follow = 0;
        unsigned int min = 0;
        unsigned int code = 0;
        // The lead byte fixes how many continuation bytes follow and the smallest code point that
        // length may carry. Example: C3 A9 starts with code 0x03, then (0x03 << 6) | 0x29 = 0xE9,
        // which is at least 0x80 and passes. C0 80 gives 0, which fails as overlong.
        if ((c & 0xE0) == 0xC0) {
            follow = 1;
            min = 0x80;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2;
            min = 0x800;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3;
            min = 0x10000;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the bytes fails, as does a stray continuation byte met
        // as a lead.
        if (i + follow >= n)
            return false;
        for (int k = 1; k <= follow; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += follow + 1;
    }
    return true;
}

bool has_c1_bytes(const QByteArray &bytes)
{
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F)
            return true;
    }
    return false;
}

bool iconv_knows(const QString &name)
{
    // Only asks iconv whether it can convert from this name; the handle is closed at once.
    const iconv_t handle = iconv_open("UTF-8", name.toLatin1().constData());
    if (handle == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(handle);
    return true;
}

// uchardet's names, as the fixed choices spell them where one matches.
QString mkvmerge_name(const QString &detected, const QByteArray &bytes)
{
    QString name = detected.toUpper();
    // Bytes 0x80-0x9F are controls in ISO-8859-1 and -9 but letters and quotes in their
    // Windows supersets, which is what such a file was written in.
    if (has_c1_bytes(bytes)) {
        if (name == QLatin1String("ISO-8859-1"))
            name = QStringLiteral("WINDOWS-1252");
        else if (name == QLatin1String("ISO-8859-9"))
            name = QStringLiteral("WINDOWS-1254");
    }
    // uchardet's UHC is mapped to CP949, the spelling used in the fixed choices.
    if (name == QLatin1String("UHC"))
        name = QStringLiteral("CP949");
    // A match returns the choice's own spelling, so SHIFT_JIS becomes Shift_JIS. A name outside
    // the choices is kept only if iconv can open it; otherwise the empty result makes the
    // detection Unknown.
    for (const QString &choice : character_set_choices())
        if (choice.compare(name, Qt::CaseInsensitive) == 0)
            return choice;
    return iconv_knows(name) ? name : QString();
}

QString uchardet_guess(const QByteArray &bytes)
{
    uchardet_t detector = uchardet_new();
    QString guess;
    // A failed feed leaves the guess empty, which detect_charset_of_bytes treats as Unknown. The
    // detector is freed on both paths.
    if (uchardet_handle_data(detector, bytes.constData(), static_cast<size_t>(bytes.size())) == 0) {
        uchardet_data_end(detector);
        guess = QString::fromLatin1(uchardet_get_charset(detector));
    }
    uchardet_delete(detector);
    return guess;
}

struct CachedDetection {
    // The file's size and modification time when it was detected; if either differs from the file
    // now, the entry is stale.
    qint64 size = -1;
    QDateTime modified;
    CharsetDetection detection;
};

// Guards the cache for the window thread and the engine thread. The hash itself is a
// function-local static, created on first use.
QMutex cache_mutex;
QHash<QString, CachedDetection> &cache()
{
    static QHash<QString, CachedDetection> entries;
    return entries;
}
} // namespace

QString CharsetDetection::label() const
{
    switch (kind) {
    case Kind::NotText: return QStringLiteral("-");
    case Kind::Ascii: return QStringLiteral("ASCII");
    case Kind::Utf8: return QStringLiteral("UTF-8");
    case Kind::Bom: return charset + QStringLiteral(" BOM");
    case Kind::Legacy: return charset;
    case Kind::Unknown: break;
    }
    return QStringLiteral("unknown, read as UTF-8");
}

const QStringList &character_set_choices()
{
    static const QStringList choices{
        auto_character_set(), "UTF-8",        "windows-1250", "windows-1251", "windows-1252", "windows-1253",
        "windows-1254",       "windows-1255", "windows-1256", "windows-1257", "windows-1258", "ISO-8859-1",
        "ISO-8859-2",         "ISO-8859-5",   "ISO-8859-6",   "ISO-8859-7",   "ISO-8859-8",   "ISO-8859-9",
        "ISO-8859-13",        "ISO-8859-15",  "KOI8-R",       "KOI8-U",       "CP866",        "Shift_JIS",
        "EUC-JP",             "ISO-2022-JP",  "GB18030",      "GBK",          "Big5",         "EUC-KR",
        "CP949",              "TIS-620"};
    return choices;
}

bool is_text_subtitle_path(const QString &path)
{
    static const QStringList text_extensions{"srt", "ass", "ssa", "sub", "vtt"};
    return text_extensions.contains(QFileInfo(path).suffix().toLower());
}

CharsetDetection detect_charset_of_bytes(const QString &path, const QByteArray &bytes)
{
    using K = CharsetDetection::Kind;
    if (!is_text_subtitle_path(path))
        return {K::NotText, {}};
    // A VobSub .sub is MPEG program stream, not text.
    if (bytes.startsWith(QByteArray("\x00\x00\x01\xBA", 4)))
        return {K::NotText, {}};
    // UTF-32LE's mark begins with UTF-16LE's, so the longer marks are tried first; otherwise such
    // a file would be labelled UTF-16LE.
    static const QList<QPair<QByteArray, QString>> boms{
        {QByteArray("\xEF\xBB\xBF", 3), QStringLiteral("UTF-8")},
        {QByteArray("\xFF\xFE\x00\x00", 4), QStringLiteral("UTF-32LE")},
        {QByteArray("\x00\x00\xFE\xFF", 4), QStringLiteral("UTF-32BE")},
        {QByteArray("\xFF\xFE", 2), QStringLiteral("UTF-16LE")},
        {QByteArray("\xFE\xFF", 2), QStringLiteral("UTF-16BE")}};
    for (const auto &bom : boms)
        if (bytes.startsWith(bom.first))
            return {K::Bom, bom.second};
    // The checks run from the cheapest and surest to the statistical guess: pure ASCII, then
    // strict UTF-8, and only then uchardet.
    if (is_ascii(bytes))
        return {K::Ascii, {}};
    if (is_valid_utf8(bytes))
        return {K::Utf8, {}};
    const QString guess = uchardet_guess(bytes);
    const QString upper = guess.toUpper();
    // ASCII and UTF guesses were already ruled out by the checks above, so uchardet naming one
    // means it could not decide.
    if (upper.isEmpty() || upper == QLatin1String("ASCII") || upper.startsWith(QLatin1String("UTF-")))
        return {K::Unknown, {}};
    const QString name = mkvmerge_name(guess, bytes);
    if (name.isEmpty())
        return {K::Unknown, {}};
    return {K::Legacy, name};
}

bool cached_subtitle_charset(const QString &path, CharsetDetection &detection)
{
    const QFileInfo info(path);
    QMutexLocker lock(&cache_mutex);
    const auto found = cache().constFind(path);
    // The current size and time are read before locking. An entry with a different size or time
    // counts as absent, and detect_subtitle_charset overwrites it.
    if (found == cache().constEnd() || found->size != info.size() || found->modified != info.lastModified())
        return false;
    detection = found->detection;
    return true;
}

CharsetDetection detect_subtitle_charset(const QString &path)
{
    CharsetDetection detection;
    if (cached_subtitle_charset(path, detection))
        return detection;
    const QFileInfo info(path);
    QByteArray bytes;
    if (is_text_subtitle_path(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {CharsetDetection::Kind::Unknown, {}}; // not remembered: it may be readable later
        bytes = file.read(bytes_read);
        // A file read in part may end inside a character; that is no fault of the file.
        if (file.size() > bytes_read) {
            // Walks back at most three bytes. A lead byte found there is chopped together with
            // what follows it, and an ASCII byte stops the walk. Example: a tail 41 E3 81 loses E3
            // 81. A complete two-byte character at the very end is dropped as well.
            for (int back = 1; back <= 3 && back <= bytes.size(); ++back) {
                const auto byte = static_cast<unsigned char>(bytes.at(bytes.size() - back));
                if ((byte & 0xC0) == 0xC0) {
                    bytes.chop(back);
                    break;
                }
                if ((byte & 0xC0) != 0x80)
                    break;
            }
        }
    }
    // Files that are not text subtitles are not read, so this gets empty bytes and returns NotText
    // from its extension test.
    detection = detect_charset_of_bytes(path, bytes);
    QMutexLocker lock(&cache_mutex);
    // Cached even after a partial read or an Unknown result; only a failure to open is not
    // remembered.
    cache().insert(path, {info.size(), info.lastModified(), detection});
    return detection;
}

QString sub_charset_to_write(const QString &path, const QString &choice)
{
    const CharsetDetection detection = detect_subtitle_charset(path);
    // Auto or an empty choice yields a charset only for a Legacy detection.
    if (choice.isEmpty() || choice == auto_character_set())
        return detection.auto_charset();
    // A fixed choice stands for every text subtitle except where a byte-order mark decides
    // (mkvmerge ignores the option there) or the choice is what mkvmerge assumes anyway.
    if (detection.kind == CharsetDetection::Kind::NotText || detection.kind == CharsetDetection::Kind::Bom ||
        choice.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        return QString();
    // A fixed choice other than UTF-8 is written even when the file was detected as ASCII, UTF-8
    // or another legacy set. Example: windows-1251 chosen for a file detected as windows-1252 is
    // passed as windows-1251.
    return choice;
}
