/*
 * Holds, as static members, the starting folder and extension list of each source tab, the
 * subtitle and audio languages, and the attachment and destination folders. The folders start
 * empty, and each extension list starts with one upper-case entry.
 */
#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

// The user's defaults, kept in setting.json.
class DefaultOptions : public QWidget
{
    Q_OBJECT
public:
    inline static QString Default_Video_Directory;
    inline static QStringList Default_Video_Extensions{QStringLiteral("MKV")};
    inline static QString Default_Subtitle_Directory;
    inline static QStringList Default_Subtitle_Extensions{QStringLiteral("ASS")};
    inline static QString Default_Subtitle_Language{QStringLiteral("English")};
    inline static QString Default_Audio_Directory;
    inline static QStringList Default_Audio_Extensions{QStringLiteral("AAC")};
    inline static QString Default_Audio_Language{QStringLiteral("English")};
    inline static QString Default_Chapter_Directory;
    inline static QStringList Default_Chapter_Extensions{QStringLiteral("XML")};
    inline static QString Default_Attachment_Directory;
    inline static QString Default_Destination_Directory;
};
