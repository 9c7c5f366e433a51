/*
 * Shows a stopped run's summary line with a button that opens its folder; clear hides the bar and
 * forgets the summary.
 */
#include "Tabs/MuxSetting/Widgets/RunSummaryBar.h"
#include "Desktop/LocalOpener.h"
#include "Startup/GlobalFiles.h"

#include <QHBoxLayout>

RunSummaryBar::RunSummaryBar(QWidget *parent) : QWidget(parent)
{
    summary_label = new QLabel;
    summary_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    open_destination_button = new QPushButton(QStringLiteral("Open Destination"));
    open_destination_button->setIcon(GlobalFiles::SelectFolderIcon);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(summary_label);
    layout->addWidget(open_destination_button);
    // The lambda reads summary.folder at click time, so it opens the folder of the latest
    // show_summary.
    connect(open_destination_button, &QPushButton::clicked, this,
            [this] { LocalOpener::open_local_path(summary.folder); });
    hide();
}

void RunSummaryBar::show_summary(const RunSummary &new_summary)
{
    summary = new_summary;
    summary_label->setText(run_summary_text(summary));
    summary_label->setToolTip(summary.folder);
    open_destination_button->setToolTip(summary.folder);
    // With no folder there is nothing to open, so the button is hidden.
    open_destination_button->setVisible(!summary.folder.isEmpty());
    show();
}

void RunSummaryBar::clear()
{
    summary = RunSummary();
    summary_label->clear();
    hide();
}
