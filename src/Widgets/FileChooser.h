#pragma once
#include <QString>
#include <functional>

class QWidget;

// The system's file chooser, behind one seam so tests can answer it.
namespace FileChooser {
enum class Purpose { Open, Save };
using Handler = std::function<QString(QWidget *parent, Purpose purpose, const QString &caption,
                                      const QString &start_path)>;

// The chosen file, or "" when cancelled. Saving asks before replacing a file and adds
// the filter's first suffix to a name without one.
QString choose_file(QWidget *parent, Purpose purpose, const QString &caption, const QString &start_path,
                    const QString &filter);
void set_handler(Handler handler); // an empty handler restores the system's chooser
} // namespace FileChooser
