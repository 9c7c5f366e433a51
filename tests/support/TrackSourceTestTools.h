#pragma once
// Shared by the subtitle, audio and chapter source tests.
#include "TestSupport.h"
#include "Tabs/AudioTab/AudioTabManager.h"
#include "Tabs/ChapterTab/ChapterSelectionSetting.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/SubtitleTab/SubtitleTabManager.h"
#include "Tabs/TrackSource/MatchingWidgets.h"
#include "Tabs/TrackSource/TrackSourceFiles.h"
#include "Widgets/CheckableExtensionsComboBox.h"
#include "Widgets/SourceLineEdit.h"
#include "Widgets/TableWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace track_source_tools {

inline std::unique_ptr<TrackTabManager> make_manager(const QString &kind)
{
    if (kind == QLatin1String("audio"))
        return std::make_unique<AudioTabManager>();
    return std::make_unique<SubtitleTabManager>();
}

// Shows a top-level widget and waits until it can be seen.
inline bool show_and_wait(QWidget *widget)
{
    widget->resize(800, 560);
    widget->show();
    return QTest::qWaitForWindowExposed(widget, 20000);
}

// The window must be active for focus changes and window-wide shortcuts.
inline bool activate(QWidget *widget)
{
    QApplication::setActiveWindow(widget);
    return QTest::qWaitForWindowActive(widget, 20000);
}

// Types a path and presses Return, as a user would.
inline void type_path(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The table shows each name after one blank.
inline QStringList shown(const QStringList &names)
{
    QStringList cells;
    for (const QString &name : names)
        cells.append(QStringLiteral(" ") + name);
    return cells;
}

inline QStringList joined(const QString &folder, const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths.append(folder + QLatin1Char('/') + name);
    return paths;
}

// Opens the extensions drop-down, ticks exactly these entries and closes it again.
inline void choose_extensions(CheckableExtensionsComboBox *combo, const QStringList &extensions)
{
    combo->showPopup();
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row);
        item->setCheckState(extensions.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
    combo->hidePopup();
}

inline void drop(TrackSourceFiles *files, const QStringList &paths)
{
    emit static_cast<TableWidget *>(files->match_layout->file_table->table)->drop_folder_and_files_signal(paths);
}

// Runs `handle` on the next modal window once it shows; the flag tells whether it did.
// After the timeout the modal window (if any) is closed so the test reports instead of hanging.
inline QSharedPointer<bool> on_next_modal(std::function<void(QWidget *)> handle, int timeout_ms = 20000)
{
    auto handled = QSharedPointer<bool>::create(false);
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal || clock->elapsed() > timeout_ms) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            if (modal && !*handled) {
                *handled = true;
                handle(modal);
            }
        }
    });
    timer->start(20);
    return handled;
}

// Titles of the top-level windows (drop-down lists aside) that show while it lives.
} // namespace track_source_tools
