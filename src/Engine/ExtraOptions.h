#pragma once
#include <QString>
#include <QStringList>

// The user's own mkvmerge options, added to every mkvmerge run. They never pass
// through a shell: the text is split here and each argument becomes one element
// of the options file.

struct SplitOptions {
    QStringList arguments;
    QString error; // "" when the text could be split
};

// Blanks separate arguments; single quotes keep everything literally, double quotes
// keep blanks and take \" and \\; a backslash outside quotes takes the next character.
SplitOptions split_options_text(const QString &text);

// The options as one text again, quoted where needed, so that splitting gives them back.
QString join_options_text(const QStringList &arguments);

// Why an option may not be added: it names another file to read or write, changes
// the output, or makes mkvmerge do something else than multiplex. "" when none is.
QString refused_extra_option(const QStringList &arguments);

// Runs mkvmerge with the options where they go in a job, but with no source file, in
// an empty folder: a tool that accepts them stops at "No source files were given".
// Returns the tool's complaint, or "" when it took them.
QString probe_extra_options(const QStringList &arguments);

// Split, refused and probed in turn. On success `arguments` holds the list and "" is returned.
QString check_extra_options_text(const QString &text, QStringList *arguments);
