#pragma once
#include "Engine/BatchDescription.h"

// Puts a batch into the global state as the tabs would after the user set it up by
// hand: folders listed by the listing rule, the batch's file lists taken in their
// order, every source tab's settings, the track rules. Throws BatchFileError when a
// folder cannot be listed.
void apply_batch(const BatchDescription &batch);

// Back to the state of a fresh start.
void clear_global_state();

// Whether the global state asks for anything beyond copying the videos.
bool any_setting_to_apply();
// The same, leaving out the extra mkvmerge options (an in-place edit does not use them).
bool any_setting_besides_extra_options();

// The name of a new muxing log, by the local time.
QString new_muxing_log_name();

// The most jobs that may run at once: one per processor core.
int most_jobs_at_once();
