#pragma once
#include "Widgets/ClearFilesButton.h"
#include "Widgets/SourceButton.h"
#include "Widgets/SourceLineEdit.h"

// The Attachments tab's source widgets: a new folder replaces the list without asking.
class AttachmentSourceLineEdit : public SourceLineEdit
{
    Q_OBJECT
public:
    explicit AttachmentSourceLineEdit(QWidget *parent = nullptr);
};

class AttachmentSourceButton : public SourceButton
{
    Q_OBJECT
public:
    explicit AttachmentSourceButton(QWidget *parent = nullptr);
};

class AttachmentClearButton : public ClearFilesButton
{
    Q_OBJECT
public:
    explicit AttachmentClearButton(QWidget *parent = nullptr);
};
