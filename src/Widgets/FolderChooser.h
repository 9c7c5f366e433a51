#pragma once
#include <QString>
#include <functional>

class QWidget;

// The system's folder chooser, behind one seam so tests can answer it.
namespace FolderChooser {
using Handler = std::function<QString(QWidget *parent, const QString &caption, const QString &start_folder)>;

QString choose_folder(QWidget *parent, const QString &caption, const QString &start_folder);
void set_handler(Handler handler); // an empty handler restores the system's chooser
} // namespace FolderChooser
