#pragma once
#include "Engine/BatchDescription.h"

#include <QStringList>

class TabsManager;

// The window's side of batch files: what the tabs hold, as a batch, and a batch put
// back into the tabs through their own code paths.

// Throws BatchFileError, naming the tab, when the tabs hold what a batch file cannot
// say: no video folder, no destination, one source's files dropped from several folders.
BatchDescription batch_from_window(const TabsManager &tabs);

// Throws BatchFileError, naming the key, when a tab could not take the batch as it is:
// a named file its listing leaves out, a name given twice, a folder that cannot be listed.
// Reads the folders only, so a refused batch changes nothing.
void check_batch_for_window(const BatchDescription &batch);

// Every tab as the batch describes it, the way a user would set it by hand. Returns what
// the chosen videos could not take (track rules for entries they lack), one line each.
QStringList put_batch_into_window(TabsManager &tabs, const BatchDescription &batch);
