#pragma once
#include <QString>
#include <QStringList>

// Character sets of text subtitles. mkvmerge reads a text subtitle without a byte-order
// mark as UTF-8 here, so a file in a legacy encoding needs its character set named.

// What a subtitle file was found to be.
struct CharsetDetection {
    enum class Kind { NotText, Ascii, Utf8, Bom, Legacy, Unknown };
    Kind kind = Kind::Unknown;
    QString charset; // the name mkvmerge takes, for Legacy; the BOM's encoding for Bom
    // Short text for the tables and dialogs.
    QString label() const;
    // What "Auto" hands to mkvmerge: the legacy character set, else nothing.
    QString auto_charset() const { return kind == Kind::Legacy ? charset : QString(); }
};

// The per-source choice that follows the detection.
inline const QString &auto_character_set()
{
    static const QString text = QStringLiteral("Auto");
    return text;
}

// "Auto" first, then the fixed character sets offered (names mkvmerge accepts).
const QStringList &character_set_choices();

// SRT, ASS, SSA, VTT and text SUB files; the others carry no character set.
bool is_text_subtitle_path(const QString &path);

// Detection of bytes already read (the name only tells text subtitles from others).
CharsetDetection detect_charset_of_bytes(const QString &path, const QByteArray &bytes);

// Detection of one file, remembered per path until its size or time changes.
// Thread-safe: the window asks off its thread, the engine on its own.
CharsetDetection detect_subtitle_charset(const QString &path);
// The remembered detection without reading the file; false when there is none yet.
bool cached_subtitle_charset(const QString &path, CharsetDetection &detection);

// What goes after "--sub-charset 0:" for a file and its choice ("Auto", "" or a fixed
// name); empty when nothing is to be written (UTF-8, ASCII, a BOM, not text, unknown).
QString sub_charset_to_write(const QString &path, const QString &choice);
