#pragma once
#include "Widgets/CheckableExtensionsComboBox.h"
#include "Widgets/ClearFilesButton.h"
#include "Widgets/SourceButton.h"
#include "Widgets/SourceLineEdit.h"

// The Videos tab's source widgets: the shared ones, bound to the video texts
// and to the confirmation that a new folder replaces a listed batch.
class VideoSourceLineEdit : public SourceLineEdit
{
    Q_OBJECT
public:
    explicit VideoSourceLineEdit(QWidget *parent = nullptr);
};

class VideoSourceButton : public SourceButton
{
    Q_OBJECT
public:
    explicit VideoSourceButton(QWidget *parent = nullptr);
};

class VideoClearButton : public ClearFilesButton
{
    Q_OBJECT
public:
    explicit VideoClearButton(QWidget *parent = nullptr);
};

class VideoExtensionsCheckableComboBox : public CheckableExtensionsComboBox
{
    Q_OBJECT
public:
    explicit VideoExtensionsCheckableComboBox(QWidget *parent = nullptr);
};
