/*
 * Declares the group box of one source tab. It holds the kind by reference, so the kind must
 * outlive the tab, and its widget pointers are public so that code outside the tab can reach them.
 */
#pragma once
#include "Tabs/TrackSource/TrackSourceKind.h"

#include <QGroupBox>

class TrackSourceFiles;
class TrackLanguageComboBox;
class TrackNameLineEdit;
class TrackDelayDoubleSpinBox;
class TrackFlagCheckBox;
class TrackMuxAtTop;
class TrackMoreFlagCheckBox;
class TrackCharacterSetComboBox;

// One subtitle or audio source: its files and the options its tracks get.
class TrackSelectionSetting : public QGroupBox
{
    Q_OBJECT
public:
    // Resets this tab's entries in the kind's maps, so creating a tab overwrites any values
    // already stored under its index.
    TrackSelectionSetting(const TrackSourceKind &kind, int tab_index, QWidget *parent = nullptr);
    ~TrackSelectionSetting() override;

    void set_default_directory();
    void update_set_default_forced_state();

    const TrackSourceKind &kind;
    int tab_index;
    // Owned through Qt parenting; it keeps the folder, the file lists and the source widgets.
    TrackSourceFiles *files;
    TrackLanguageComboBox *language_comboBox;
    TrackNameLineEdit *track_name_lineEdit;
    TrackDelayDoubleSpinBox *delay_spinBox;
    TrackFlagCheckBox *set_default_checkBox;
    TrackFlagCheckBox *set_forced_checkBox;
    TrackMuxAtTop *mux_at_top_checkBox;
    // "Original Language", "Commentary", "Hearing Impaired", in that order.
    QList<TrackMoreFlagCheckBox *> more_flag_checkBoxes;
    TrackCharacterSetComboBox *character_set_comboBox = nullptr; // subtitles only

signals:
    void tab_clicked_signal();
    // Forwarded from the files helper each time its lists are pushed out.
    void is_there_old_files_signal(bool has_files);

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Runs for tab_clicked_signal.
    void tab_clicked();
    void set_editing_enabled(bool enabled);
};
