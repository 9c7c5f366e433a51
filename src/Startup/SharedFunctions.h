#pragma once
#include <QString>
#include <QStringList>

// Small helpers every tab needs; kept free of widgets so tests can call them.

// Natural order: digit runs compare as numbers, text without case; stable.
QStringList sort_names_like_windows(const QStringList &names_list);

// One decimal, steps of 1024: 1536 -> "1.5 KB".
QString get_readable_filesize(double size_bytes, const QString &suffix = QStringLiteral("B"));

QString get_file_name_absolute_path(const QString &file_name, const QString &folder_path);
QStringList get_files_names_absolute_list(const QStringList &files_names, const QString &folder_path);

// Appends one UTC-stamped entry to the application log; safe from any thread.
void write_to_log_file(const QString &text);

// The extension rule shared by every listing: text after the last ".", case ignored.
bool extension_matches(const QString &file_name, const QStringList &extensions);

// Same folder by the platform's rules (case-insensitive on Windows).
bool same_path(const QString &a, const QString &b);
// The system's separators, no trailing separator; blanks are kept.
QString normalise_path(const QString &path);
// Typed text as a folder path: as typed when that names a folder, else without the blanks
// around it; normalised.
QString typed_folder_path(const QString &typed);
