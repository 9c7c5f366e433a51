/*
 * Puts the media info tree into a dialog of at least half the screen each way. The tree reads the
 * cache as it is built, so this constructor throws whenever the tree does.
 */
#include "Tabs/VideoTab/Widgets/VideoInfoDialog.h"
#include "Startup/InitializeScreenResolution.h"
#include "Tabs/VideoTab/Widgets/MediaInfoTreeWidget.h"

#include <QHBoxLayout>

VideoInfoDialog::VideoInfoDialog(QWidget *parent) : QDialog(parent)
{
    tree = new MediaInfoTreeWidget;
    setWindowTitle(QStringLiteral("Media Info"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tree);
    const int margin = screen_width() / 500;
    layout->setContentsMargins(margin, margin, margin, margin);
    setMinimumWidth(screen_width() / 2);
    setMinimumHeight(screen_height() / 2);
}
