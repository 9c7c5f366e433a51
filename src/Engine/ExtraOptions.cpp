/*
 * Turns the user's free-text mkvmerge options into an argument list and vets it in stages.
 * split_options_text tokenizes with shell-like quoting but never runs a shell, and
 * join_options_text quotes a list back so that splitting returns it. refused_extra_option walks
 * the list against fixed option tables, and probe_extra_options runs mkvmerge itself with the
 * options and no source file. check_extra_options_text chains these in that order, stops at the
 * first problem, and only then writes the caller's list. The option tables are function-local
 * statics, built once on first use.
 */
#include "Engine/ExtraOptions.h"
#include "Startup/AppPaths.h"
#include "Tabs/MuxSetting/Widgets/GetJsonForMkvmergeJob.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {
// mkvmerge 74's options that take the next argument as their value (from its --help).
const QSet<QString> &options_with_value()
{
    // Used only to step over an option's value, so a value such as a file name or "-1" is not
    // checked as an option. An option missing from this set would have its value checked on its
    // own, and a value not starting with '-' would then be refused as a source file.
    static const QSet<QString> options{
        "-o", "--output", "--title", "--global-tags", "--chapters", "--chapter-language", "--chapter-charset",
        "--chapter-sync", "--cue-chapter-name-format", "--default-language", "--generate-chapters",
        "--generate-chapters-name-template", "--segmentinfo", "--segment-uid", "--track-order", "--cluster-length",
        "--timestamp-scale", "--normalize-language-ietf", "--split", "--split-max-files", "--link-to-previous",
        "--link-to-next", "--append-to", "--append-mode", "--attachment-description", "--attachment-mime-type",
        "--attachment-name", "--attach-file", "--attach-file-once", "-a", "--audio-tracks", "-d", "--video-tracks",
        "-s", "--subtitle-tracks", "-b", "--button-tracks", "-m", "--attachments", "-t", "--tags", "--track-tags",
        "-y", "--sync", "--default-track-flag", "--default-track", "--forced-display-flag", "--forced-track",
        "--track-enabled-flag", "--hearing-impaired-flag", "--visual-impaired-flag", "--text-descriptions-flag",
        "--original-flag", "--commentary-flag", "--blockadd", "--track-name", "--cues", "--language", "--timestamps",
        "--timecodes", "--default-duration", "--aac-is-sbr", "--reduce-to-core", "--remove-dialog-normalization-gain",
        "--audio-emphasis", "--fix-bitstream-timing-information", "-f", "--fourcc", "--aspect-ratio",
        "--aspect-ratio-factor", "--display-dimensions", "--cropping", "--field-order", "--stereo-mode",
        "--color-matrix-coefficients", "--color-bits-per-channel", "--chroma-subsample", "--cb-subsample",
        "--chroma-siting", "--color-range", "--color-transfer-characteristics", "--color-primaries",
        "--max-content-light", "--max-frame-light", "--chromaticity-coordinates", "--white-color-coordinates",
        "--max-luminance", "--min-luminance", "--projection-type", "--projection-private", "--projection-pose-yaw",
        "--projection-pose-pitch", "--projection-pose-roll", "--sub-charset", "--compression", "-i", "--identify",
        "-J", "-F", "--identification-format", "--probe-range-percentage", "--priority", "--ui-language",
        "--command-line-charset", "--output-charset", "-r", "--redirect-output", "--debug", "--engage",
        "--deterministic"};
    return options;
}

QString why_refused(const QString &option)
{
    // Each set stands for one kind of refusal. The sets are tested in the order below, and the
    // first one holding the option picks the message.
    static const QSet<QString> written{"-o", "--output", "-r", "--redirect-output"};
    static const QSet<QString> split{"--split", "--split-max-files", "--link", "--link-to-previous", "--link-to-next"};
    static const QSet<QString> read{"--global-tags", "--chapters", "--segmentinfo", "--attach-file",
                                    "--attach-file-once", "-t", "--tags", "--timestamps", "--timecodes"};
    static const QSet<QString> other_work{"-i", "--identify", "-J", "-F", "--identification-format", "-l",
                                          "--list-types", "--list-audio-emphasis", "--list-languages",
                                          "--list-stereo-modes", "--capabilities", "-h", "--help", "-V", "--version"};
    if (written.contains(option))
        return QStringLiteral("\"%1\" changes which file is written; Quendle names each output itself").arg(option);
    if (split.contains(option))
        return QStringLiteral("\"%1\" splits or links the output into other files").arg(option);
    if (read.contains(option))
        return QStringLiteral("\"%1\" reads another file; use the tabs to add files").arg(option);
    if (other_work.contains(option))
        return QStringLiteral("\"%1\" makes mkvmerge do something else than multiplex").arg(option);
    // The probe passes its own --ui-language value and then matches mkvmerge's "Error:" lines, so
    // a user-chosen language is refused.
    if (option == QLatin1String("--ui-language"))
        return QStringLiteral("\"%1\" is set by Quendle, which reads mkvmerge's messages").arg(option);
    return QString();
}
} // namespace

SplitOptions split_options_text(const QString &text)
{
    // Walks the text one character at a time. quote holds the open quote character, or is null
    // outside quotes. in_argument tells an empty quoted argument ('' or "") apart from plain
    // blanks.
    SplitOptions result;
    QString current;
    bool in_argument = false;
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Inside single quotes every character, backslash included, is kept until the closing
        // quote.
        if (quote == QLatin1Char('\'')) {
            if (c == quote)
                quote = QChar();
            else
                current += c;
        } else if (quote == QLatin1Char('"')) {
            if (c == quote) {
                quote = QChar();
            } else if (c == QLatin1Char('\\') && i + 1 < text.size() &&
                       (text.at(i + 1) == QLatin1Char('"') || text.at(i + 1) == QLatin1Char('\\'))) {
                current += text.at(++i);
            } else {
                current += c;
            }
        } else if (c.isSpace()) {
            // Blanks end an argument. Runs of blanks add nothing, because in_argument is already
            // false.
            if (in_argument)
                result.arguments << current;
            current.clear();
            in_argument = false;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Opening a quote marks an argument even if nothing follows, so '' yields one empty
            // argument. Quoted and unquoted parts join, so ab'c d' gives "abc d".
            quote = c;
            in_argument = true;
        } else if (c == QLatin1Char('\\')) {
            // A trailing backslash has no character to escape, so the text is rejected instead of
            // keeping it.
            if (i + 1 >= text.size()) {
                result.error = QStringLiteral("a backslash ends the text with nothing after it");
                return result;
            }
            current += text.at(++i);
            in_argument = true;
        } else {
            current += c;
            in_argument = true;
        }
    }
    // The error is set alongside any arguments already collected. Callers test error first, as
    // check_extra_options_text does.
    if (!quote.isNull()) {
        result.error = QStringLiteral("a %1 quote is not closed").arg(quote == QLatin1Char('"') ? "double" : "single");
        return result;
    }
    if (in_argument)
        result.arguments << current;
    return result;
}

QString join_options_text(const QStringList &arguments)
{
    QStringList parts;
    for (const QString &argument : arguments) {
        // An empty argument is never plain, so it is written as '' and survives a round trip.
        bool plain = !argument.isEmpty();
        for (const QChar c : argument)
            if (c.isSpace() || c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('\\'))
                plain = false;
        if (plain)
            parts << argument;
        else
            parts << QLatin1Char('\'') + QString(argument).replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
                         QLatin1Char('\'');
    }
    return parts.join(QLatin1Char(' '));
}

QString refused_extra_option(const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A response file named after @ would pull in options this check never sees, so it is
        // refused outright.
        if (argument.startsWith(QLatin1Char('@')))
            return QStringLiteral("\"%1\" reads options from another file").arg(argument);
        // Every argument that gets here must be an option, because mkvmerge takes a bare word, or
        // "-" alone, as a source file. Values are stepped over at the end of the loop.
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            return QStringLiteral("\"%1\" would be read as another source file").arg(argument);
        const QString why = why_refused(argument);
        if (!why.isEmpty())
            return why;
        // For ["--language", "0:ger", "x"] the index jumps past 0:ger, and then x is refused as a
        // source file.
        if (options_with_value().contains(argument))
            ++i; // its value, whatever it looks like
    }
    return QString();
}

QString probe_extra_options(const QStringList &arguments)
{
    // The temporary folder is empty and is removed when the function returns, so any probe.mkv
    // written into it goes with it.
    QTemporaryDir folder;
    if (!folder.isValid())
        return QStringLiteral("can't make a folder to check the options in: %1").arg(folder.errorString());
    QProcess tool;
    tool.setWorkingDirectory(folder.path());
    tool.setProcessChannelMode(QProcess::MergedChannels);
    // The options sit between the UI language and --output. With no source file, a mkvmerge that
    // accepts them stops with "No source files were given."
    tool.start(AppPaths::MKVMERGE_PATH, QStringList{QStringLiteral("--ui-language"), tool_ui_language()} + arguments +
                                            QStringList{QStringLiteral("--output"), folder.filePath(QStringLiteral("probe.mkv"))});
    // The waits are bounded: ten seconds to start and thirty to finish. A mkvmerge that does not
    // finish is killed and given one second to exit.
    if (!tool.waitForStarted(10000))
        return QStringLiteral("mkvmerge could not be started to check the options (%1)").arg(tool.errorString());
    if (!tool.waitForFinished(30000)) {
        tool.kill();
        tool.waitForFinished(1000);
        return QStringLiteral("mkvmerge did not answer while checking the options");
    }
    const QString output = QString::fromUtf8(tool.readAll());
    // This exact error is the success signal, since only the missing source stopped mkvmerge.
    if (output.contains(QLatin1String("Error: No source files were given.")))
        return QString();
    // Otherwise the first line starting with "Error:" is returned without that prefix. Both output
    // channels were merged, so the line may come from either one.
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Error:")))
            return QStringLiteral("mkvmerge refuses them: ") + line.mid(6).trimmed();
    // Output with no "Error:" line still counts as a refusal, and the caller sees mkvmerge's whole
    // text.
    return QStringLiteral("mkvmerge did not take them: ") + output.trimmed();
}

QString check_extra_options_text(const QString &text, QStringList *arguments)
{
    const SplitOptions split = split_options_text(text);
    if (!split.error.isEmpty())
        return split.error;
    QString problem = refused_extra_option(split.arguments);
    // An empty option list skips the probe, so clearing the text needs no mkvmerge run.
    if (problem.isEmpty() && !split.arguments.isEmpty())
        problem = probe_extra_options(split.arguments);
    // arguments may be null when only the verdict is wanted. It is left untouched whenever there
    // is a problem.
    if (problem.isEmpty() && arguments)
        *arguments = split.arguments;
    return problem;
}
