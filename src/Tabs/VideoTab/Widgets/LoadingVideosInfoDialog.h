#pragma once
#include <QDialog>
#include <QLabel>
#include <QMovie>
#include <QStringList>

// A spinner and "Scanning Video i/n" while the videos are identified.
class LoadingVideosInfoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LoadingVideosInfoDialog(const QStringList &videos, QWidget *parent = nullptr);
    void execute();

    QStringList videos_list;
    int videos_count;
    int current_video_done_index = 0;
    QLabel *status_label;

private:
    void update_progress();
    void stop_loading();
    void identification_failed(const QString &video, const QString &reason);

    QMovie *spinner;
    QLabel *spinner_label;
    bool finished = false;
    QString failure; // what to tell the user once the spinner is gone
};
