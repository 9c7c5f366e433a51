#pragma once
#include <QByteArray>
#include <QString>

// setting.json: one ASCII line, keys in a fixed order, ", " and ": ",
// non-ASCII as \uXXXX escapes, no final line break.
QByteArray setting_file_text();

// Reads setting.json into DefaultOptions, or creates it from the defaults.
// Throws std::runtime_error naming the failure; keys read before it keep their values.
void read_setting_file();

// Writes the current DefaultOptions; creates the working folder first. Throws on failure.
void write_setting_file();

// JSON string literal with everything outside printable ASCII escaped.
QByteArray json_ascii_string(const QString &text);
