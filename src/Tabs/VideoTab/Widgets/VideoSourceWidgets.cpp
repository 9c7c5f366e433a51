/*
 * Ties the shared source widgets to the Videos tab. The path field and folder button carry the
 * Videos prompt texts and ask through the reload confirmation, and the clear button asks through
 * the clear one. The extensions combo gets all video extensions, the default ones read through a
 * lambda at call time, widths based on the screen, and the reload confirmation.
 */
#include "Tabs/VideoTab/Widgets/VideoSourceWidgets.h"
#include "Startup/DefaultOptions.h"
#include "Startup/InitializeScreenResolution.h"
#include "Startup/PreDefined.h"
#include "Tabs/VideoTab/Widgets/VideoConfirmations.h"

VideoSourceLineEdit::VideoSourceLineEdit(QWidget *parent)
    : SourceLineEdit(QStringLiteral("Enter Video Folder Path"), &confirmed<ReloadVideoFilesDialog>, parent)
{
}

VideoSourceButton::VideoSourceButton(QWidget *parent)
    : SourceButton(QStringLiteral("Choose Video Folder"), &confirmed<ReloadVideoFilesDialog>, parent)
{
}

VideoClearButton::VideoClearButton(QWidget *parent) : ClearFilesButton(&confirmed<ClearVideoFilesDialog>, parent) {}

VideoExtensionsCheckableComboBox::VideoExtensionsCheckableComboBox(QWidget *parent)
    : CheckableExtensionsComboBox(
          ExtensionsKind{PreDefined::AllVideosExtensions, [] { return DefaultOptions::Default_Video_Extensions; },
                         screen_width() / 10, screen_width() / 8, 6, &confirmed<ReloadVideoFilesDialog>},
          parent)
{
}
