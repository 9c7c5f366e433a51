/*
 * Declares the Chapters tab, which takes one chapter file per video from a source folder while its
 * group box is ticked.
 */
#pragma once
#include "Tabs/GlobalSetting.h"

#include <QGroupBox>

class TrackSourceFiles;
class TrackDelayDoubleSpinBox;

// The Chapters tab: one chapter file per video, while its group box is ticked.
class ChapterSelectionSetting : public GlobalSetting
{
    Q_OBJECT
public:
    explicit ChapterSelectionSetting(QWidget *parent = nullptr);
    ~ChapterSelectionSetting() override;
    void set_default_directory();

    QGroupBox *chapter_main_groupBox;
    TrackSourceFiles *files;
    TrackDelayDoubleSpinBox *delay_spinBox;

signals:
    void tab_clicked_signal();
    // Emitted with the new on or off state when the box is toggled, and with true when a default
    // folder already lists chapter files.
    void activation_signal(bool state);

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void activate_tab(bool on);
    void tab_clicked();
    void set_editing_enabled(bool enabled);
};
