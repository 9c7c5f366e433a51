#pragma once
#include "Startup/OrderedMap.h"
#include "Tabs/MuxSetting/Widgets/SingleJobData.h"

#include <QList>

// One kind's added tracks: the fields of a job record and the tab maps they come from.
struct JobTrackFields {
    bool SingleJobData::*found;
    QStringList SingleJobData::*name;
    QStringList SingleJobData::*name_absolute;
    QList<double> SingleJobData::*delay;
    QStringList SingleJobData::*language;
    QStringList SingleJobData::*track_name;
    QList<bool> SingleJobData::*set_default;
    QList<bool> SingleJobData::*set_forced;
    QList<bool> SingleJobData::*set_at_top;
    const TabMap<QStringList> &tab_files;
    const TabMap<QStringList> &tab_paths;
    const TabMap<double> &tab_delay;
    const TabMap<QString> &tab_language;
    const TabMap<QString> &tab_track_name;
    const TabMap<bool> &tab_set_default;
    const TabMap<bool> &tab_set_forced;
    const TabMap<bool> &tab_set_at_top;
    const bool &set_default_disabled;
    const bool &set_forced_disabled;
    QList<bool> SingleJobData::*set_original;
    QList<bool> SingleJobData::*set_commentary;
    QList<bool> SingleJobData::*set_hearing_impaired;
    const TabMap<bool> &tab_set_original;
    const TabMap<bool> &tab_set_commentary;
    const TabMap<bool> &tab_set_hearing_impaired;
    // Subtitles only.
    QStringList SingleJobData::*character_set = nullptr;
    const TabMap<QString> *tab_character_set = nullptr;
};
const JobTrackFields &subtitle_track_fields();
const JobTrackFields &audio_track_fields();

// The job of the n-th ticked video: the n-th file of every subtitle and audio tab
// (tabs in creation order) whose list is long enough, and the n-th chapter file.
SingleJobData build_job(int n);
// One job per ticked video, from the global state.
QList<SingleJobData> build_jobs();
