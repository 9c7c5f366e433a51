#pragma once
#include <QList>

// Every descendant of this process (children, grandchildren, ...), each once.
QList<qint64> descendant_process_ids();

// Sends the termination signal to every descendant; does not wait for them.
void kill_all_children();
