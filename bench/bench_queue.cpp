// Building the job queue for 1,000 ticked videos (two subtitle tabs, one audio tab,
// chapters) against a plain table given the same rows and columns, side by side.
#include "BenchAppState.h"
#include "BenchCommon.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/Widgets/JobQueueTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {
const int jobs = 1000;
// Six of the plain table's 8 columns get a cell widget per row.
const QList<int> widget_columns{0, 2, 3, 4, 5, 6}; // the columns the queue fills with cell widgets

// Each list gets jobs entries in the same index order. The paths are only strings; no files are
// made for them. Numbers are padded to four digits, so i = 0 gives "S01E0001". Sizes cycle from
// 300 to 999 MB: i = 700 gives 300 MB again.
void fill_global_state()
{
    using G = GlobalSetting;
    const QString base = QStringLiteral("/media/series/Season 01/");
    for (int i = 0; i < jobs; ++i) {
        const QString stem = QStringLiteral("A Rather Long Show Name S01E%1 [1080p]").arg(i + 1, 4, 10, QLatin1Char('0'));
        G::VIDEO_FILES_LIST << stem + QStringLiteral(".mkv");
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST << base + stem + QStringLiteral(".mkv");
        G::VIDEO_FILES_SIZE_LIST << QStringLiteral("%1 MB").arg(300 + i % 700);
        G::CHAPTER_FILES_LIST << stem + QStringLiteral(".xml");
        G::CHAPTER_FILES_ABSOLUTE_PATH_LIST << base + stem + QStringLiteral(".xml");
        for (int tab : {0, 1}) {
            const QString name = stem + (tab ? QStringLiteral(".en.ass") : QStringLiteral(".ja.srt"));
            G::SUBTITLE_FILES_LIST[tab] << name;
            G::SUBTITLE_FILES_ABSOLUTE_PATH_LIST[tab] << base + name;
        }
        G::AUDIO_FILES_LIST[0] << stem + QStringLiteral(".aac");
        G::AUDIO_FILES_ABSOLUTE_PATH_LIST[0] << base + stem + QStringLiteral(".aac");
    }
    // Both subtitle tabs are enabled, and only tab 0 (Japanese) is set as default.
    for (int tab : {0, 1}) {
        G::SUBTITLE_TAB_ENABLED[tab] = true;
        G::SUBTITLE_LANGUAGE[tab] = tab ? QStringLiteral("English") : QStringLiteral("Japanese");
        G::SUBTITLE_TRACK_NAME[tab] = tab ? QStringLiteral("English") : QStringLiteral("Japanese");
        G::SUBTITLE_DELAY[tab] = 0.0;
        G::SUBTITLE_SET_DEFAULT[tab] = tab == 0;
        G::SUBTITLE_SET_FORCED[tab] = false;
        G::SUBTITLE_SET_AT_TOP[tab] = false;
    }
    G::AUDIO_TAB_ENABLED[0] = true;
    G::AUDIO_LANGUAGE[0] = QStringLiteral("English");
    G::AUDIO_TRACK_NAME[0] = QStringLiteral("Commentary");
    G::AUDIO_DELAY[0] = -0.25;
    G::AUDIO_SET_DEFAULT[0] = false;
    G::AUDIO_SET_FORCED[0] = false;
    G::AUDIO_SET_AT_TOP[0] = false;
    G::SUBTITLE_ENABLED = true;
    G::AUDIO_ENABLED = true;
    G::CHAPTER_ENABLED = true;
    G::VIDEO_SOURCE_MKV_ONLY = true;
}

// Lets the posted work (layout, paint, deferred deletes of the previous rows) run.
void drain_events()
{
    // Processing events can post new deferred deletes and paints. The second pass handles what the
    // first one posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void fill_plain_table(QTableWidget *table)
{
    // Hidden while filled, as the queue does; filling a shown table costs several times more.
    table->hide();
    // Dropping to zero rows first deletes the previous round's rows and labels, so every round
    // fills from empty.
    table->setRowCount(0);
    table->setRowCount(jobs);
    for (int row = 0; row < jobs; ++row)
        for (int column : widget_columns)
            table->setCellWidget(row, column, new QLabel);
    table->show();
}
} // namespace

int main(int argc, char **argv)
{
    bench_default_to_offscreen();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    prepare_bench_state();
    fill_global_state();

    QWidget window;
    window.resize(1100, 635);
    auto *layout = new QVBoxLayout(&window);
    auto *queue = new JobQueueTable;
    // 8 columns, so that every index in widget_columns (at most 6) is valid.
    auto *plain = new QTableWidget(0, 8);
    layout->addWidget(queue);
    layout->addWidget(plain);
    queue->show_necessary_columns();
    window.show();
    drain_events();

    QList<double> queue_call, queue_shown, plain_call, plain_shown;
    long rss_before = 0, rss_after_first = 0, hwm_after_first = 0;
    for (int r = 0; r < rounds; ++r) {
        // Measured only before round 0, so the first build's memory cost is read on its own.
        if (r == 0)
            rss_before = current_rss_kb();
        QElapsedTimer clock;
        clock.start();
        queue->setup_queue();
        queue_call.append(clock.nsecsElapsed() / 1e6);
        drain_events();
        // The clock is not restarted here, so this figure includes the setup_queue call.
        queue_shown.append(clock.nsecsElapsed() / 1e6);
        if (r == 0) {
            rss_after_first = current_rss_kb();
            hwm_after_first = peak_rss_kb();
        }
        // Aborts if the queue did not end up with exactly one row and one job per video.
        if (queue->rowCount() != jobs || queue->data->size() != jobs)
            qFatal("the queue holds %d rows, %d jobs", queue->rowCount(), queue->data->size());

        clock.restart();
        fill_plain_table(plain);
        plain_call.append(clock.nsecsElapsed() / 1e6);
        drain_events();
        plain_shown.append(clock.nsecsElapsed() / 1e6);
    }
    const long rss_end = current_rss_kb();

    // What each job start and end does to the full queue: put a new widget in one cell.
    QList<double> one_cell;
    // Replaces the widget in column 7 of rows 0 to 8, one at a time, in the filled 1000-row queue.
    for (int r = 0; r < 9; ++r) {
        QElapsedTimer clock;
        clock.start();
        queue->setCellWidget(r, 7, new QLabel(QStringLiteral(" 1.0 MB")));
        drain_events();
        one_cell.append(clock.nsecsElapsed() / 1e6);
    }

    QTextStream out(stdout);
    out << "jobs: " << jobs << " (2 subtitle tabs, 1 audio tab, chapters), rounds: " << rounds << "\n";
    out << "baseline: plain QTableWidget, 8 columns, setRowCount + an empty QLabel cell widget in the "
        << widget_columns.size() << " columns the queue fills with widgets, hidden while filled as the queue is\n";
    out << "setup_queue() call, median ms: " << median(queue_call) << "\n";
    out << "setup_queue() through first paint, median ms: " << median(queue_shown) << "\n";
    out << "plain table fill call, median ms: " << median(plain_call) << "\n";
    out << "plain table fill through first paint, median ms: " << median(plain_shown) << "\n";
    out << "ratio queue / plain (call): " << median(queue_call) / median(plain_call) << "\n";
    out << "ratio queue / plain (through paint): " << median(queue_shown) / median(plain_shown) << "\n";
    out << "one cell widget set in the full queue, through paint, median ms: " << median(one_cell) << "\n";
    out << "VmRSS before first setup_queue kB: " << rss_before << ", after it: " << rss_after_first
        << ", added MB: " << (rss_after_first - rss_before) / 1024.0 << "\n";
    out << "VmRSS after all rounds (queue + plain table filled) kB: " << rss_end << "\n";
    out << "peak memory (VmHWM) after first queue kB: " << hwm_after_first << ", at end kB: " << peak_rss_kb() << "\n";
    // Targets are checked on the medians: under 1500 ms for the call and under 150 MB added by the
    // first build.
    out << "targets: setup_queue under 1500 ms: " << (median(queue_call) < 1500 ? "met" : "MISSED")
        << "; added memory under 150 MB: " << ((rss_after_first - rss_before) / 1024.0 < 150 ? "met" : "MISSED") << "\n";
    return 0;
}
