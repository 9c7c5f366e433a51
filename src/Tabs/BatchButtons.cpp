/*
 * Provides the Open Batch and Save Batch buttons, which save every tab's choices to a batch file
 * or set the tabs from one. Saving builds the description from the window and parses its own text
 * back before asking for a path, so a batch that could not be reopened brings up an error dialog
 * instead. Opening reads and checks the file, applies it to the tabs, and lists in a warning any
 * choices that did not fit. Both buttons are enabled only while the job queue is empty, and both
 * start the chooser at the last batch path or else the last directory.
 */
#include "Tabs/BatchButtons.h"
#include "Engine/BatchFile.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/TabsManager.h"
#include "Tabs/WindowBatch.h"
#include "Widgets/ErrorDialog.h"
#include "Widgets/FileChooser.h"
#include "Widgets/WarningDialog.h"

#include <QHBoxLayout>

namespace {
// JSON batch files are offered first, with all files as the second choice.
const QString batch_filter = QStringLiteral("Batch files (*.json);;All files (*)");

DisabledHint<QPushButton> *make_button(const QString &text, const QString &tool_tip)
{
    // The button is made without a parent; the layout it is added to takes it.
    auto *button = new DisabledHint<QPushButton>;
    button->setText(text);
    button->setToolTip(tool_tip);
    return button;
}
} // namespace

BatchButtons::BatchButtons(TabsManager *tabs_manager, QWidget *parent) : QWidget(parent), tabs(tabs_manager)
{
    open_batch_button = make_button(QStringLiteral("Open Batch\u2026"),
                                    QStringLiteral("Set every tab as a saved batch file describes it"));
    save_batch_button = make_button(QStringLiteral("Save Batch\u2026"),
                                    QStringLiteral("Save every tab's choices as a batch file"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 0); // a gap before the first tab
    layout->addWidget(open_batch_button);
    layout->addWidget(save_batch_button);
    connect(open_batch_button, &QPushButton::clicked, this, &BatchButtons::open_batch);
    connect(save_batch_button, &QPushButton::clicked, this, &BatchButtons::save_batch);
}

void BatchButtons::update_enabled()
{
    open_batch_button->setEnabled(GlobalSetting::JOB_QUEUE_EMPTY);
    save_batch_button->setEnabled(GlobalSetting::JOB_QUEUE_EMPTY);
}

QString BatchButtons::start_path() const
{
    // Once a batch has been saved or opened, its path is where the chooser starts next time.
    return last_batch_path.isEmpty() ? GlobalSetting::LAST_DIRECTORY_PATH : last_batch_path;
}

void BatchButtons::save_batch()
{
    BatchDescription batch;
    try {
        batch = batch_from_window(*tabs);
        // What Open would refuse is not written at all.
        parse_batch_file_text(batch_file_text(batch), QString());
    } catch (const BatchFileError &error) {
        ErrorDialog dialog(QStringLiteral("Can't Save Batch"), error.message, window());
        dialog.execute();
        return;
    }
    const QString path = FileChooser::choose_file(window(), FileChooser::Purpose::Save, QStringLiteral("Save Batch"),
                                                  start_path(), batch_filter);
    // A blank or whitespace-only path counts as cancelled.
    if (path.trimmed().isEmpty())
        return;
    try {
        write_batch_file(path, batch);
        // Updated only after the write succeeded.
        last_batch_path = path;
    } catch (const BatchFileError &error) {
        ErrorDialog dialog(QStringLiteral("Can't Save Batch"), error.message, window());
        dialog.execute();
    }
}

void BatchButtons::open_batch()
{
    const QString path = FileChooser::choose_file(window(), FileChooser::Purpose::Open, QStringLiteral("Open Batch"),
                                                  start_path(), batch_filter);
    if (path.trimmed().isEmpty())
        return;
    BatchDescription batch;
    try {
        batch = read_batch_file(path);
        check_batch_for_window(batch);
    } catch (const BatchFileError &error) {
        // The path is prefixed only when the message lacks it, for example "x.json:\n" followed by
        // the message.
        const QString message =
            error.message.contains(path) ? error.message : path + QStringLiteral(":\n") + error.message;
        ErrorDialog dialog(QStringLiteral("Can't Open Batch"), message, window());
        dialog.execute();
        return;
    }
    last_batch_path = path;
    // As a click would: an edit left open in a path field must not finish in the middle.
    open_batch_button->setFocus(Qt::MouseFocusReason);
    // What comes back describes each choice that was not applied.
    const QStringList left_out = put_batch_into_window(*tabs, batch);
    if (!left_out.isEmpty()) {
        WarningDialog dialog(QStringLiteral("Batch Partly Opened"),
                             QStringLiteral("These choices of the batch don't fit the chosen videos and were left "
                                            "out:\n") +
                                 left_out.join(QLatin1Char('\n')),
                             window());
        dialog.execute();
    }
}
