/*
 * Runs the queue button as a small state machine held in the state string. Each set_state_ call
 * sets the text, icon and tooltip, and usually the enabled flag. A click emits the signal that
 * matches the current state: ADD leads to add-to-queue, START and RESUME both lead to start, and
 * PAUSE leads to pause.
 */
#include "Tabs/MuxSetting/Widgets/ControlQueueButton.h"
#include "Startup/GlobalFiles.h"

ControlQueueButton::ControlQueueButton(QWidget *parent) : QPushButton(parent)
{
    set_state_add_to_queue();
    connect(this, &QPushButton::clicked, this, [this] {
        // PAUSING has no branch, so a click in that state emits nothing; the button is also
        // disabled then.
        if (state == QLatin1String("ADD"))
            emit add_to_queue_clicked_signal();
        else if (state == QLatin1String("START") || state == QLatin1String("RESUME"))
            emit start_multiplexing_clicked_signal();
        else if (state == QLatin1String("PAUSE"))
            emit pause_multiplexing_clicked_signal();
    });
}

void ControlQueueButton::set_state_add_to_queue()
{
    state = QStringLiteral("ADD");
    setText(QStringLiteral(" Add To Queue"));
    setIcon(GlobalFiles::AddToQueueIcon);
    setToolTip(QString());
    setEnabled(true);
}

void ControlQueueButton::set_state_start_multiplexing()
{
    state = QStringLiteral("START");
    setText(QStringLiteral(" Start Multiplexing"));
    setIcon(GlobalFiles::StartMultiplexingIcon);
    setToolTip(QString());
    setEnabled(true);
}

void ControlQueueButton::set_state_pause_multiplexing()
{
    state = QStringLiteral("PAUSE");
    setText(QStringLiteral(" Pause Multiplexing"));
    setIcon(GlobalFiles::PauseMultiplexingIcon);
    setToolTip(QString());
    setEnabled(true);
}

void ControlQueueButton::set_state_pausing_multiplexing()
{
    // This is the state while the running job finishes; the button is disabled so a second pause
    // can't be clicked.
    state = QStringLiteral("PAUSING");
    setText(QStringLiteral(" Waiting Current Job"));
    setIcon(GlobalFiles::PauseMultiplexingIcon);
    setToolTip(QStringLiteral("will pause muxing after current job finished"));
    setEnabled(false);
}

void ControlQueueButton::set_state_resume_multiplexing()
{
    state = QStringLiteral("RESUME");
    setText(QStringLiteral(" Resume Multiplexing"));
    setIcon(GlobalFiles::StartMultiplexingIcon);
    setToolTip(QString());
}
