#pragma once
#include "Startup/OrderedMap.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>

// The fixed vocabularies the widgets offer, built once at start-up.
class PreDefined
{
public:
    inline static OrderedMap<QString, QString> ISO_639_2_LANGUAGES; // display name -> code
    inline static OrderedMap<QString, QString> ISO_639_2_SYMBOLS;   // code -> display name
    inline static const QStringList AllVideosExtensions{"AVI", "MKV", "MP4", "M4V", "MOV", "MPEG",
                                                        "OGG", "OGM", "H264", "H265", "WEBM", "WMV"};
    inline static const QStringList AllSubtitlesExtensions{"ASS", "SRT", "SSA", "SUP", "PGS", "MKS"};
    inline static const QStringList AllAudiosExtensions{"AAC", "AC3", "FLAC", "EAC3", "MKA", "M4A",
                                                        "MP3", "DTS", "DTSMA", "THD", "WAV", "OGG"};
    inline static const QStringList AllChapterExtensions{"XML"};
    inline static QStringList AllSubtitlesLanguages;
    inline static QStringList AllAudiosLanguages;
    inline static QStringList AllSubtitlesTracks;
    inline static QStringList AllAudiosTracks;
    inline static const QStringList AllVideoDefaultDurationFPSLanguages{
        "Default", "24p", "25p", "30p", "48p", "50i", "50p", "60i", "60p",
        "24000/1001p", "30000/1001p", "48000/1001p", "60000/1001i", "60000/1001p"};
    inline static QString HomePageUrlTag;
    inline static QString IssuesPageUrlTag;

    // Reads the language list and builds every list; throws std::runtime_error on a bad file.
    static void load(const QString &languages_file_path);
};

QStringList generate_track_ids(int max);

// Parses a JSON object whose values are all strings, keeping the key order of the text.
// Throws std::runtime_error when the text is anything else.
QList<QPair<QString, QString>> parse_ordered_string_object(const QByteArray &json);
