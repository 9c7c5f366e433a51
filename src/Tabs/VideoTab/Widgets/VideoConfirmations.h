/*
 * Declares the Videos tab's clear and reload confirmations, and confirmed<Dialog>(), which shows
 * one and is true only for a "Yes" result; the source widgets take it as their callback.
 */
#pragma once
#include "Startup/GlobalFiles.h"
#include "Widgets/YesNoDialog.h"

QUENDLE_CONFIRMATION(ClearVideoFilesDialog, "Clear Video Files",
                     "Are you sure ?\nThis will clear all video files", GlobalFiles::NoMarkIconPath)
QUENDLE_CONFIRMATION(ReloadVideoFilesDialog, "Change Video Files",
                     "Are you sure ?\nThis will reload all video files and will affect Matching in other tabs",
                     QString())

template <typename Dialog>
bool confirmed()
{
    Dialog dialog;
    dialog.execute();
    return dialog.result == QLatin1String("Yes");
}
