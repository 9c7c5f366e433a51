#pragma once
#include <QPointer>
#include <QProcess>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

// Gives the test process a private TMPDIR and sets up what start-up would:
// paths, icons, the settings file, the screen factors and the vocabularies.
// Call from initTestCase(); returns the private temporary folder.
QString prepare_application_state();

// A helper's failed check ends the calling test too.
#define RUN(call)                                                                                                      \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

// Back to the state of a fresh start (every global field at its initial value).
void reset_global_setting();

// A file's bytes ("" when it can't be read); writing makes the folders and fails the process on error.
QByteArray read_bytes(const QString &path);
void write_bytes(const QString &path, const QByteArray &bytes);
// The folder of the built executables (where Resources is).
QString bin_folder();

// A fresh empty folder under the private TMPDIR.
QString make_folder(const QString &name);
// Writes a file of the given size (0 for empty) and returns its path.
QString write_file(const QString &path, qint64 size = 16);

// Small real media made once per test process with ffmpeg and copied as needed.
// kind: "mkv" (video + jpn audio), "mp4", "mkv2audio" (video + two audio tracks,
// one without language and name), "mkvchapters" (with chapters and an attachment).
QString copy_media(const QString &kind, const QString &destination);

// Presses a button of the next modal dialog (found by its text) once it shows.
// Check `answered` afterwards; the test fails cleanly after the timeout instead of hanging.
struct DialogAnswer {
    bool answered = false;
    QString title;
    QString text; // all label texts of the dialog, joined by "\n"
};
QSharedPointer<DialogAnswer> answer_next_dialog(const QString &button_text, int timeout_ms = 10000);

// Waits until the top-level widget with this window title shows (non-modal ones too).
QWidget *wait_for_window(const QString &title, int timeout_ms = 10000);

// Records the titles of the windows and dialogs that show (drop-down pop-ups left out).
class WindowRecorder : public QObject
{
public:
    WindowRecorder();
    ~WindowRecorder() override;
    int count(const QString &title) const { return shown.count(title); }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class QComboBox;
// Does to a closed drop-down what a user may: "Enter" or "Down" or "PageDown" (keys to it
// focused), "wheel down", "wider" (a resize, as a layout gives it).
void act_on_closed_list(QComboBox *combo, const QString &action);

// Every entry of a drop-down, in order.
QStringList combo_texts(const QComboBox *combo);

class QTableWidget;
// Column 0's texts, tick states, and the text colour of a row (both cells alike, else "mixed").
QStringList table_names(QTableWidget *table);
QList<bool> table_ticks(QTableWidget *table);
QString row_colour(QTableWidget *table, int row);

class QLineEdit;
// Puts a whole path into a source field at once, as a paste would, and presses Return.
void paste_path(QLineEdit *edit, const QString &path);

// Runs mkvmerge -J on a file and returns its JSON text.
QByteArray identify(const QString &path);

// A program run to its end (two minutes at most), its two outputs merged.
struct ToolRun {
    int exit_code = -1; // -1 when it did not end normally
    QString output;
};
ToolRun run_tool(const QString &program, const QStringList &arguments);

// A stand-in for mkvmerge that keeps a copy of every options file it is given
// (numbered in order in `copies`), then runs the real tool; `before` runs first.
QString write_copying_tool(const QString &path, const QString &copies, const QString &before = QString());

struct Finished {
    int status = -1;
    QString out;
    QString err;
};

// The real executable, copied with a Resources folder of its own whose mkvmerge is
// `tool`, run as `quendle run` with no display and no platform plugin named.
class CommandLine
{
public:
    CommandLine(const QString &folder, const QString &tool);
    QProcess *start(const QStringList &arguments);
    Finished run(const QStringList &arguments);

    QString top;
    QProcess process;
};
