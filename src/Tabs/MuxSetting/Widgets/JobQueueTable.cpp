/*
 * Shows one row per queued video with its name, status, audio, subtitle and chapter cells, sizes
 * and progress, and runs the queue through a StartMuxingWorker on its own thread. setup_queue
 * builds each job with build_job, keeps it in the shared data list and fills its row. Edits from
 * the track dialogs go back into that list under its lock. While muxing, the worker's signals
 * drive the status, progress and size cells and the totals this table emits for the layout. Pause,
 * cancel and the mkvpropedit answer are written straight into the worker's flags.
 */
#include "Tabs/MuxSetting/Widgets/JobQueueTable.h"
#include "Engine/JobBuilder.h"
#include "Engine/SubtitleCharset.h"
#include "Startup/InitializeScreenResolution.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/GlobalSetting.h"
#include "Startup/ProcessTree.h"
#include "Tabs/MuxSetting/Widgets/ConfirmUsingMkvpropedit.h"
#include "Tabs/MuxSetting/Widgets/OptionsFile.h"
#include "Tabs/MuxSetting/Widgets/OutputSafety.h"
#include "Tabs/MuxSetting/Widgets/QueueWidgets.h"
#include "Tabs/MuxSetting/Widgets/StartMuxingWorker.h"
#include "Widgets/ChapterInfoDialog.h"
#include "Widgets/ErrorDialog.h"
#include "Widgets/OkDialog.h"
#include "Widgets/StatusCell.h"
#include "Widgets/TrackInfoDialog.h"
#include "Widgets/WarningDialog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QThread>

// One kind's added tracks, with the dialog that edits them.
struct JobTracks {
    // Gives the TrackInfoKind the dialog opens with, and its word for titles and warnings.
    TrackInfoKind (*dialog_kind)();
    // Member pointers into SingleJobData for this kind and each tab's settings, held by reference.
    const JobTrackFields &fields;
};

namespace {
// A Unicode left-to-right mark put before every shown name, so a name that starts with
// right-to-left text still lays out from the left.
const QChar left_to_right_mark(0x200E);

// The Status column beside a Name column of this width.
int status_width_for(int name_width)
{
    // Example: with screen_width() at 1920, a Name column wider than 274 gives Status 137, and a
    // Name of 200 gives Status 100.
    return name_width > screen_width() / 7 ? screen_width() / 14 : name_width / 2;
}

QString flag_text(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

const JobTracks subtitle_tracks{&TrackInfoKind::subtitle, subtitle_track_fields()};
const JobTracks audio_tracks{&TrackInfoKind::audio, audio_track_fields()};

// The values "Reset To Default" brings back: the current settings of every tab that
// gave this row a file, in tab order, as the job's own lists were built.
TrackInfoValues tab_values_for_row(const JobTracks &tracks, int row)
{
    // A tab counts only if it holds more than row files. Example: with tabs holding 3 and 1 files,
    // row 2 takes values from the first tab alone. Character sets are gathered only for kinds that
    // have them, and an empty choice becomes auto_character_set().
    TrackInfoValues values;
    for (int tab : tracks.fields.tab_files.keys()) {
        if (tracks.fields.tab_files.value(tab).size() <= row)
            continue;
        values.delay.append(tracks.fields.tab_delay.value(tab));
        values.language.append(tracks.fields.tab_language.value(tab));
        values.track_name.append(tracks.fields.tab_track_name.value(tab));
        values.set_default.append(tracks.fields.tab_set_default.value(tab));
        values.set_forced.append(tracks.fields.tab_set_forced.value(tab));
        values.set_original.append(tracks.fields.tab_set_original.value(tab));
        values.set_commentary.append(tracks.fields.tab_set_commentary.value(tab));
        values.set_hearing_impaired.append(tracks.fields.tab_set_hearing_impaired.value(tab));
        if (tracks.fields.tab_character_set) {
            const QString choice = tracks.fields.tab_character_set->value(tab);
            values.character_set.append(choice.isEmpty() ? auto_character_set() : choice);
        }
    }
    return values;
}

TrackInfoValues job_values(const JobTracks &tracks, const SingleJobData &job)
{
    // The two trailing members, path and character set, start empty. They are filled only for a
    // kind that has a character set.
    TrackInfoValues values{job.*tracks.fields.name,           job.*tracks.fields.delay,
                           job.*tracks.fields.language,       job.*tracks.fields.track_name,
                           job.*tracks.fields.set_default,    job.*tracks.fields.set_forced,
                           job.*tracks.fields.set_original,   job.*tracks.fields.set_commentary,
                           job.*tracks.fields.set_hearing_impaired, {}, {}};
    if (tracks.fields.character_set) {
        values.path = job.*tracks.fields.name_absolute;
        values.character_set = job.*tracks.fields.character_set;
    }
    return values;
}
} // namespace

QString delay_text(double seconds)
{
    // The shortest round-trip form, with ".0" added to whole numbers: 2 becomes "2.0", 0.25 stays
    // "0.25", and an exponent form such as "1e-05" is left as it is.
    QString text = QString::number(seconds, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString track_cell_tool_tip(const QString &kind_word, const QStringList &names, const QList<double> &delays,
                            const QStringList &languages, const QStringList &track_names,
                            const QList<bool> &defaults, const QList<bool> &forced)
{
    // With more than one file, only a pointer to the dialog is shown, because one tooltip cannot
    // list every file.
    if (names.size() > 1)
        return QStringLiteral("Multiple %1s\nDouble click for more details").arg(kind_word);
    // The first entry of each list fills the text. A missing entry shows as empty, 0.0 or False
    // through value()'s defaults.
    return QStringLiteral("%1 Name: %2\n%1 Delay: %3s\n%1 Language: %4\n%1 Track Name: %5\nSet Default: %6\n"
                          "Set Forced: %7\nDouble click for more details")
        .arg(kind_word, names.value(0), delay_text(delays.value(0)), languages.value(0), track_names.value(0),
             flag_text(defaults.value(0)), flag_text(forced.value(0)));
}

JobQueueTable::JobQueueTable(QWidget *parent) : TableWidget(parent)
{
    setAcceptDrops(false);
    // The column_ids lookups elsewhere in this file find the columns by these titles.
    setColumnCount(8);
    const QStringList headers{"Name", "Status", "Audio", "Subtitle", "Chapter", "Size Before", "Progress", "Size After"};
    setHorizontalHeaderLabels(headers);
    for (int column = 0; column < headers.size(); ++column) {
        // Name, the two sizes and Progress align left and the rest are centred. Only Size After
        // stretches to take the leftover width.
        const bool left = column == 0 || column >= 5;
        horizontalHeaderItem(column)->setTextAlignment(left ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        horizontalHeader()->setSectionResizeMode(column, column == 7 ? QHeaderView::Stretch : QHeaderView::Interactive);
    }
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QTableWidget::cellDoubleClicked, this, &JobQueueTable::cell_double_clicked);
    // Double-clicking any header handle refits Name to the widest full name.
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, [this] { fit_name_column(); });
    // Only resizes of Name that the user makes elide the names. The code sets resizing_name_column
    // around its own width changes so that fit_name_column can show names in full.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int new_size) {
        if (section == 0 && !resizing_name_column)
            elide_names(new_size);
    });
}

int JobQueueTable::measured_name_width(const SingleJobData &job) const
{
    // Measures the padded name, so the fitted column also makes room for the spaces.
    return QFontMetrics(font()).horizontalAdvance(job.video_name_with_spaces);
}

void JobQueueTable::add_row(int row, const SingleJobData &job)
{
    // Row headers count from 1. Status (column 1) and Size After (column 7) stay empty until a job
    // starts or ends.
    auto *number = new QTableWidgetItem(QString::number(row + 1));
    number->setTextAlignment(Qt::AlignCenter);
    setVerticalHeaderItem(row, number);
    setCellWidget(row, 0, new QLabel(job.video_name_displayed));

    // A kind with no file gets a warning cell instead of the info cell whose tooltip the dialog
    // edits later.
    QWidget *audio = job.audio_found
                         ? static_cast<QWidget *>(new InfoWithOptionsCell(track_cell_tool_tip(
                               QStringLiteral("Audio"), job.audio_name, job.audio_delay, job.audio_language,
                               job.audio_track_name, job.audio_set_default, job.audio_set_forced)))
                         : new WarningCell(QStringLiteral("No Audio File"));
    QWidget *subtitle = job.subtitle_found
                            ? static_cast<QWidget *>(new InfoWithOptionsCell(track_cell_tool_tip(
                                  QStringLiteral("Subtitle"), job.subtitle_name, job.subtitle_delay,
                                  job.subtitle_language, job.subtitle_track_name, job.subtitle_set_default,
                                  job.subtitle_set_forced)))
                            : new WarningCell(QStringLiteral("No Subtitle File"));
    QWidget *chapter =
        job.chapter_found
            ? static_cast<QWidget *>(new InfoCell(QStringLiteral("Chapter Name: %1\nDouble click for more details")
                                                      .arg(job.chapter_name)))
            : new WarningCell(QStringLiteral("No Chapter File"));
    setCellWidget(row, 2, audio);
    setCellWidget(row, 3, subtitle);
    setCellWidget(row, 4, chapter);
    setCellWidget(row, 5, new QLabel(job.size_before_muxing));
    setCellWidget(row, 6, new ProgressBar(0, false));
}

void JobQueueTable::setup_queue()
{
    using G = GlobalSetting;
    // Starts from an empty list and table. The table stays hidden while the rows are filled.
    clear_queue();
    hide();
    const int rows = G::VIDEO_FILES_LIST.size();
    setRowCount(rows);
    int widest = 0;
    for (int n = 0; n < rows; ++n) {
        SingleJobData job = build_job(n);
        // One leading and three trailing spaces pad the name. The padded form is what is measured
        // and elided, and the shown form adds the mark in front.
        job.video_name_with_spaces = QStringLiteral(" ") + job.video_name + QStringLiteral("   ");
        job.video_name_displayed = left_to_right_mark + job.video_name_with_spaces;
        widest = qMax(widest, measured_name_width(job));
        add_row(n, job);
        data->append(job);
    }
    show();
    // Name is only widened here, when some name is wider than the current column, and never
    // narrowed.
    if (rows > 0 && widest > columnWidth(0))
        fit_name_column();
    update_widget();
    // The counts start over, and the signals let the layout's bar and counter match the new queue.
    total_progress = 0;
    emit update_total_progress_signal(0);
    number_of_jobs = rows;
    number_of_done_jobs = 0;
    emit set_number_of_jobs_signal(number_of_jobs);
    // The queue counts as empty only when the video list had no files.
    G::JOB_QUEUE_EMPTY = rows == 0;
}

void JobQueueTable::clear_queue()
{
    // Counts are reset without signals, so the layout's clear_queue resets its own bar and
    // counter.
    data->clear();
    setRowCount(0);
    total_progress = 0;
    number_of_jobs = 0;
    number_of_done_jobs = 0;
    GlobalSetting::JOB_QUEUE_EMPTY = true;
}

void JobQueueTable::show_necessary_columns()
{
    const QList<int> sources{column_ids["Audio"], column_ids["Subtitle"], column_ids["Chapter"]};
    auto hidden = [this, &sources] {
        QList<bool> states;
        for (int column : sources)
            states.append(isColumnHidden(column));
        return states;
    };
    const QList<bool> hidden_before = hidden();
    // Audio and Subtitle follow their enabled settings, and Chapter shows only when chapter files
    // exist.
    setColumnHidden(column_ids["Audio"], !GlobalSetting::AUDIO_ENABLED);
    setColumnHidden(column_ids["Subtitle"], !GlobalSetting::SUBTITLE_ENABLED);
    setColumnHidden(column_ids["Chapter"], GlobalSetting::CHAPTER_FILES_LIST.isEmpty());
    // Other columns to fit beside Name: lay the widths out again with the next queue.
    if (hidden() != hidden_before)
        need_column_width_set = true;
}

void JobQueueTable::fit_name_column()
{
    int widest = 0;
    for (int row = 0; row < data->size(); ++row)
        widest = qMax(widest, measured_name_width(data->at(row)));
    // With no jobs the width stays as it was, instead of shrinking to 0.
    if (data->size() > 0) {
        // The guard stops sectionResized from eliding the names that are restored in full below.
        resizing_name_column = true;
        setColumnWidth(0, widest);
        resizing_name_column = false;
    }
    for (int row = 0; row < data->size(); ++row) {
        // Every record and label gets the full name back, undoing any earlier elision.
        data->update(row, [](SingleJobData &job) { job.video_name_displayed = left_to_right_mark + job.video_name_with_spaces; });
        if (auto *label = qobject_cast<QLabel *>(cellWidget(row, 0)))
            label->setText(data->at(row).video_name_displayed);
    }
}

void JobQueueTable::elide_names(int width)
{
    for (int row = 0; row < data->size(); ++row) {
        auto *label = qobject_cast<QLabel *>(cellWidget(row, 0));
        if (!label)
            continue;
        // Each padded name is cut at its right end to the new width before the mark goes on. The
        // record keeps the shown text too.
        const QString shown =
            left_to_right_mark + label->fontMetrics().elidedText(data->at(row).video_name_with_spaces, Qt::ElideRight, width);
        data->update(row, [&shown](SingleJobData &job) { job.video_name_displayed = shown; });
        label->setText(shown);
    }
}

void JobQueueTable::update_widget()
{
    QHeaderView *header = horizontalHeader();
    // Until the table shows, its header has the width of a widget never laid out.
    if (need_column_width_set && isVisible()) {
        need_column_width_set = false;
        const int header_width = header->width();
        // Example: on a header 1000 wide, Name starts at 800. If the shown other columns need 450,
        // Name becomes max(narrowest, min(800, 550)) = 550. narrowest is at most 160 (4/25 of the
        // width) and never more than the slimmest column's width.
        int name_width = header_width * 8 / 10;
        // Name yields where the other shown columns would not fit beside it with their titles
        // readable: none of them may be off screen.
        header->setMinimumSectionSize(1); // the hints below are then the titles' own widths
        QMap<int, int> widths;
        int others = 0;
        for (int column = 1; column < columnCount(); ++column) {
            if (isColumnHidden(column))
                continue;
            // Status is reserved from the first Name width. The other columns take their titles'
            // size hints.
            widths[column] = column == 1 ? status_width_for(name_width) : header->sectionSizeHint(column);
            others += widths[column];
        }
        int narrowest = header_width * 4 / 25;
        for (int width : widths)
            narrowest = qMin(narrowest, width);
        name_width = qMax(narrowest, qMin(name_width, header_width - others));
        // The slimmest width becomes the header's minimum, so no column can be dragged narrower
        // than that.
        header->setMinimumSectionSize(narrowest);
        resizing_name_column = true;
        setColumnWidth(0, name_width);
        resizing_name_column = false;
        // Only Interactive columns are set, because the stretching Size After takes whatever is
        // left.
        for (auto column = widths.cbegin(); column != widths.cend(); ++column)
            if (header->sectionResizeMode(column.key()) == QHeaderView::Interactive)
                setColumnWidth(column.key(), column.value());
    }
    // Status follows Name's width on every call, even when the layout above is skipped.
    setColumnWidth(1, status_width_for(columnWidth(0)));
}

void JobQueueTable::cell_double_clicked(int row_index, int column_index)
{
    // Clicks outside the job list are ignored. Columns with no handler below do nothing.
    if (row_index < 0 || row_index >= data->size())
        return;
    if (column_index == column_ids["Subtitle"])
        edit_job_tracks(row_index, column_index, subtitle_tracks);
    else if (column_index == column_ids["Audio"])
        edit_job_tracks(row_index, column_index, audio_tracks);
    else if (column_index == column_ids["Chapter"])
        show_chapter_info(row_index);
    else if (column_index == column_ids["Status"])
        show_job_outcome(row_index);
}

// Changes reach this job only, in one locked step, and only through "OK".
void JobQueueTable::edit_job_tracks(int row, int column, const JobTracks &tracks)
{
    // The dialog works on a copy. It gets the job's current values and, for Reset To Default, the
    // tab values for this row.
    const SingleJobData job = data->at(row);
    const TrackInfoKind kind = tracks.dialog_kind();
    if (!(job.*tracks.fields.found)) {
        WarningDialog dialog(kind.word + QStringLiteral(" Info"),
                             QStringLiteral("No %1 found!").arg(kind.word.toLower()));
        dialog.execute();
        return;
    }
    TrackInfoDialog dialog(kind, job_values(tracks, job), tab_values_for_row(tracks, row),
                           tracks.fields.set_default_disabled, tracks.fields.set_forced_disabled, GlobalSetting::MUXING_ON);
    dialog.execute();
    // Any answer other than "yes" leaves the record untouched.
    if (dialog.state != QLatin1String("yes"))
        return;
    const TrackInfoValues edited = dialog.current;
    // The edited fields are written in one locked update, so a builder reading the list never sees
    // half an edit. The file names are left as they were.
    data->update(row, [&tracks, &edited](SingleJobData &record) {
        record.*tracks.fields.delay = edited.delay;
        record.*tracks.fields.language = edited.language;
        record.*tracks.fields.track_name = edited.track_name;
        record.*tracks.fields.set_default = edited.set_default;
        record.*tracks.fields.set_forced = edited.set_forced;
        record.*tracks.fields.set_original = edited.set_original;
        record.*tracks.fields.set_commentary = edited.set_commentary;
        record.*tracks.fields.set_hearing_impaired = edited.set_hearing_impaired;
        if (tracks.fields.character_set)
            record.*tracks.fields.character_set = edited.character_set;
    });
    const SingleJobData changed = data->at(row);
    // The tooltip is refreshed only for a single file, since the multi-file tooltip shows no
    // values.
    if ((changed.*tracks.fields.name).size() != 1)
        return;
    if (auto *cell = qobject_cast<InfoWithOptionsCell *>(cellWidget(row, column)))
        cell->update_tool_tip(track_cell_tool_tip(kind.word, changed.*tracks.fields.name, changed.*tracks.fields.delay,
                                                  changed.*tracks.fields.language, changed.*tracks.fields.track_name,
                                                  changed.*tracks.fields.set_default, changed.*tracks.fields.set_forced));
}

void JobQueueTable::show_chapter_info(int row)
{
    const SingleJobData job = data->at(row);
    // Without a chapter file, a warning is shown instead of the chapter dialog.
    if (job.chapter_found) {
        ChapterInfoDialog dialog(job.chapter_name);
        dialog.execute();
    } else {
        WarningDialog dialog(QStringLiteral("Chapter Info"), QStringLiteral("No chapter found!"));
        dialog.execute();
    }
}

void JobQueueTable::show_job_outcome(int row)
{
    const SingleJobData job = data->at(row);
    // An error shows the stored message, and a finished job shows a confirmation. A job that is
    // neither, still queued or running, shows nothing.
    if (job.error_occurred) {
        ErrorDialog dialog(QStringLiteral("Muxing Error"),
                           job.muxing_message + QStringLiteral("you can review log file for more details"));
        dialog.execute();
    } else if (job.done) {
        OkDialog dialog(QStringLiteral("Muxing Done"));
        dialog.execute();
    }
}

void JobQueueTable::start_muxing()
{
    // The worker gets the shared data list and lives on a new thread, and run starts once the
    // thread starts.
    auto *thread = new QThread;
    auto *worker = new StartMuxingWorker(data);
    worker->moveToThread(thread);
    // Stored so that pause, stop and the mkvpropedit answer can reach this run's worker and
    // thread.
    start_muxing_thread = thread;
    start_muxing_worker = worker;
    connect(thread, &QThread::started, worker, &StartMuxingWorker::run);
    // Each of the three end signals quits the thread. The worker's cancel_signal is not forwarded
    // from here, because show_confirm_using_mkvpropedit emits cancel_done_signal itself.
    for (auto end : {&StartMuxingWorker::finished_all_jobs_signal, &StartMuxingWorker::finished_paused_signal,
                     &StartMuxingWorker::cancel_signal})
        connect(worker, end, thread, &QThread::quit);
    // The sequencer is deleted here on the GUI thread once its thread has ended, so
    // a pause or an answer written through start_muxing_worker never meets a
    // sequencer that another thread is deleting.
    connect(thread, &QThread::finished, this, [worker] { delete worker; });
    connect(worker, &StartMuxingWorker::finished_all_jobs_signal, this, &JobQueueTable::finished_all_jobs_signal);
    connect(worker, &StartMuxingWorker::finished_paused_signal, this, &JobQueueTable::paused_done_signal);
    // The thread object removes itself after it finishes, which is why stop_run watches it through
    // a QPointer.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(worker, &StartMuxingWorker::mkvpropedit_good_signal, this, &JobQueueTable::show_confirm_using_mkvpropedit);
    connect(worker, &StartMuxingWorker::progress_signal, this, &JobQueueTable::update_progress);
    connect(worker, &StartMuxingWorker::job_started_signal, this, &JobQueueTable::new_job_started);
    connect(worker, &StartMuxingWorker::job_succeeded_signal, this, &JobQueueTable::job_done_successfully);
    connect(worker, &StartMuxingWorker::job_failed_signal, this, &JobQueueTable::job_error_occurred);
    connect(worker, &StartMuxingWorker::pause_from_error_occurred_signal, this,
            &JobQueueTable::pause_from_error_occurred_signal);
    thread->start();
}

void JobQueueTable::set_sequencer_pause()
{
    // Does nothing before a run has stored a worker. It only sets the flag for the worker to act
    // on.
    if (start_muxing_worker)
        start_muxing_worker->pause = true;
}

void JobQueueTable::pause_muxing()
{
    set_sequencer_pause();
}

void JobQueueTable::stop_run()
{
    // Held as a QPointer, so the wait below stops if the thread object is deleted meanwhile.
    QPointer<QThread> thread = start_muxing_thread;
    if (!start_muxing_worker || !thread)
        return;
    // Both flags are set before the child processes are killed.
    start_muxing_worker->pause = true;
    start_muxing_worker->cancel = true;
    kill_all_children();
    // The sequencer's thread ends through this thread's events, so they go on meanwhile.
    QElapsedTimer waited;
    waited.start();
    // Waits at most 10 seconds, in 20 ms slices of event processing.
    while (thread && !thread->isFinished() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void JobQueueTable::show_confirm_using_mkvpropedit()
{
    // An opened batch may have answered the question already.
    const QString in_place = GlobalSetting::MUX_SETTING_IN_PLACE;
    // "always" and "never" answer without a dialog. Any other setting asks the user.
    QString answer = in_place == QLatin1String("always")  ? QStringLiteral("mkvpropedit")
                     : in_place == QLatin1String("never") ? QStringLiteral("mkvmerge")
                                                          : QString();
    if (answer.isEmpty()) {
        ConfirmUsingMkvpropedit dialog;
        dialog.execute();
        answer = dialog.result;
    }
    StartMuxingWorker *worker = start_muxing_worker;
    if (!worker)
        return;
    // "mkvpropedit" edits in place. "mkvmerge" switches use_mkvpropedit off and use_mkvmerge on.
    // Any other result, such as a dialog closed without a choice, cancels and clears both.
    if (answer == QLatin1String("mkvpropedit")) {
        worker->use_mkvpropedit = true;
    } else if (answer == QLatin1String("mkvmerge")) {
        worker->use_mkvpropedit = false;
        worker->use_mkvmerge = true;
    } else {
        worker->cancel = true;
        worker->use_mkvpropedit = false;
        worker->use_mkvmerge = false;
    }
    // cancel and current_job are read before answer_confirmation hands the answer to the worker.
    // cancel may also have been set earlier by stop_run.
    const bool cancelled = worker->cancel;
    const int current = worker->current_job;
    worker->answer_confirmation();
    // A cancel on job 0 counts as cancelling the run. A cancel on a later job, after some work is
    // done, is reported as a pause.
    if (cancelled) {
        if (current == 0)
            emit cancel_done_signal();
        else
            emit paused_done_signal();
    }
}

void JobQueueTable::update_progress(const MuxingParams &params)
{
    // An error marks the row done and failed and keeps its message for the Status dialog. It
    // pauses the run when abort-on-errors is set and drops the row's share of the total to 0.
    if (params.error) {
        data->update(params.index, [&params](SingleJobData &job) {
            job.done = true;
            job.error_occurred = true;
            job.muxing_message = params.message;
        });
        if (GlobalSetting::MUX_SETTING_ABORT_ON_ERRORS)
            set_sequencer_pause();
        set_job_status_bad(params.index);
        update_muxing_progress(params.index, 0);
    } else {
        update_muxing_progress(params.index, params.progress);
    }
}

void JobQueueTable::update_muxing_progress(int row, int new_progress)
{
    // total_progress is the sum of every row's progress, so the row's old value comes out before
    // the new one goes in.
    total_progress -= data->at(row).progress;
    data->update(row, [new_progress](SingleJobData &job) { job.progress = new_progress; });
    // Each running row has its own status widget: several jobs may run at once.
    if (auto *status = qobject_cast<StatusWidget *>(cellWidget(row, column_ids["Status"])))
        status->update_progress(new_progress);
    total_progress += new_progress;
    if (auto *bar = qobject_cast<QProgressBar *>(cellWidget(row, column_ids["Progress"])))
        bar->setValue(new_progress);
    // Example: 4 jobs with rows at 100, 50, 0 and 0 give a total of 150, and 150 / 4 sends 37 by
    // integer division. With no jobs, 0 is sent.
    emit update_total_progress_signal(number_of_jobs ? total_progress / number_of_jobs : 0);
}

void JobQueueTable::new_job_started(int row)
{
    // A new status widget replaces whatever the cell held and starts its loading display.
    auto *status = new StatusWidget;
    setCellWidget(row, column_ids["Status"], status);
    status->start_loading();
}

void JobQueueTable::job_done_successfully(int row)
{
    data->update(row, [](SingleJobData &job) { job.done = true; });
    // Only successes raise the done count and the layout's counter. job_error_occurred marks the
    // row but counts nothing.
    ++number_of_done_jobs;
    emit increase_number_of_done_jobs_signal();
    set_job_status_ok(row);
    set_row_value_size_after_muxing(row);
}

void JobQueueTable::job_error_occurred(int row)
{
    data->update(row, [](SingleJobData &job) {
        job.done = true;
        job.error_occurred = true;
    });
    // With abort-on-errors set, a failed job pauses the run, as an error in progress does.
    if (GlobalSetting::MUX_SETTING_ABORT_ON_ERRORS)
        set_sequencer_pause();
    set_job_status_bad(row);
    set_row_value_size_after_muxing(row);
}

void JobQueueTable::set_job_status_ok(int row)
{
    // The loading widget is stopped before it is removed, then the cell gets a Done cell.
    if (auto *status = qobject_cast<StatusWidget *>(cellWidget(row, column_ids["Status"])))
        status->stop_loading();
    removeCellWidget(row, column_ids["Status"]);
    setCellWidget(row, column_ids["Status"], new OkCell(QStringLiteral("Done")));
}

void JobQueueTable::set_job_status_bad(int row)
{
    // Same steps as set_job_status_ok, ending in an error cell whose double-click opens the
    // message.
    if (auto *status = qobject_cast<StatusWidget *>(cellWidget(row, column_ids["Status"])))
        status->stop_loading();
    removeCellWidget(row, column_ids["Status"]);
    setCellWidget(row, column_ids["Status"], new ErrorCell(QStringLiteral("Error Happened\nDouble click for more details")));
}

QString JobQueueTable::job_output_path(const SingleJobData &job) const
{
    return job_result_file(job, GlobalSetting::DESTINATION_FOLDER_PATH);
}

void JobQueueTable::set_row_value_size_after_muxing(int row)
{
    const SingleJobData job = data->at(row);
    const QString output = job_output_path(job);
    const QFileInfo info(output);
    // A missing output counts as size 0.
    const qint64 size = info.exists() ? info.size() : 0;
    // A zero-size output is removed unless the job used mkvpropedit.
    if (size == 0 && !job.used_mkvpropedit)
        delete_video_output_with_zero_size(output);
    setCellWidget(row, column_ids["Size After"],
                  new QLabel(QStringLiteral(" ") + get_readable_filesize(static_cast<double>(size))));
}

void JobQueueTable::delete_video_output_with_zero_size(const QString &path)
{
    QFile::remove(path);
}
