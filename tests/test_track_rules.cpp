/*
 * Tests the Mux Setting tab's per-kind track rule widgets against the global state in
 * GlobalSetting: the "only keep those" check box, the checkable tracks list, the tri-state "make
 * this track default" box, its combo box and the confirm dialog. Each test resets both kinds' rule
 * fields before and after it runs. It writes media-info caches as compact JSON for videos under a
 * temp directory, builds one KindWidgets row wired as the tab wires it, and drives it with real
 * clicks and keys. It then compares texts, ticks, tool tips and the global fields. ModalWatch
 * answers any confirm dialog from a timer, so a click that opens a modal dialog still returns.
 */
#include "TestSupport.h"
#include "Startup/GlobalFiles.h"
#include "Startup/InitializeScreenResolution.h"
#include "Startup/PreDefined.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/Widgets/ConfirmCheckMakeThisTrackDefault.h"
#include "Tabs/MuxSetting/Widgets/MakeThisTrackDefaultCheckBox.h"
#include "Tabs/MuxSetting/Widgets/MakeThisTrackDefaultComboBox.h"
#include "Tabs/MuxSetting/Widgets/OnlyKeepThoseTracksCheckBox.h"
#include "Tabs/MuxSetting/Widgets/TracksCheckableComboBox.h"
#include "Tabs/VideoTab/Widgets/MediaInfoCache.h"

#include <QAbstractItemView>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {
using G = GlobalSetting;

// The line a widget's tool tip is expected to end with when it is disabled while
// G::JOB_QUEUE_EMPTY is false; it follows "<nobr>", the usable hint and "<br>".
const QString disabled_notice = QStringLiteral("<b>[Disabled]</b> because job queue has unfinished job(s)");
// The exact tool tip of an audio tracks list with nothing ticked. The trailing space is part of
// the expected text, so a comparison fails if either side drops it.
const QString audio_empty_hint = QStringLiteral(
    "Discard All audio tracks from the source file<br>this option will lead to output video with NO audios ");
// Same rule for the subtitle tracks list; the extra line says a newly added subtitle file still
// ends up in the output.
const QString subtitle_empty_hint =
    QStringLiteral("Discard All subtitle tracks from the source file<br>this option will lead to output video "
                   "with NO old subtitles<br>[the new subtitle file will exists] ");

// The global fields one kind's widgets write, named as the global state names them.
struct KindFields {
    // Set by the only-keep check box. A refresh that wipes every tick is expected to leave it
    // true.
    bool *keep_enabled;
    // Two-digit ids without the "Track " prefix, e.g. "02" for the entry "Track 02". They are
    // copied from tracks_list->tracks when the list closes.
    QStringList *keep_tracks;
    // Full language names such as "English", copied from tracks_list->languages when the list
    // closes.
    QStringList *keep_languages;
    // Per-tab marks keyed by tab index. A true value makes ticking the make-default box ask
    // "Confirm Check" first.
    TabMap<bool> *set_default;
    // Per-tab forced marks. A true value, alone or beside a default mark, makes the confirmation
    // name both the set default and the set forced options.
    TabMap<bool> *set_forced;
    // Expected true in both the partly and the fully checked state, and false when unchecked.
    bool *default_disabled;
    // Expected true only in the fully checked state.
    bool *forced_disabled;
    // semi and full mirror the box's partly and fully checked states; no expected row has both
    // true.
    bool *semi;
    bool *full;
    // Text chosen in the make-default combo box, written on every currentTextChanged. It is
    // expected to be empty after the box is unchecked or the list gets new entries.
    QString *track;
};

// Maps a kind name to pointers into GlobalSetting's static fields. Any string other than "audio"
// gets the subtitle fields, so a misspelt kind quietly tests subtitles.
KindFields fields_of(const QString &kind)
{
    if (kind == QLatin1String("audio"))
        return {&G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED, &G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS,
                &G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES, &G::AUDIO_SET_DEFAULT, &G::AUDIO_SET_FORCED,
                &G::AUDIO_SET_DEFAULT_DISABLED, &G::AUDIO_SET_FORCED_DISABLED,
                &G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_SEMI_ENABLED,
                &G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_FULL_ENABLED, &G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK};
    return {&G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED, &G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_TRACKS,
            &G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES, &G::SUBTITLE_SET_DEFAULT, &G::SUBTITLE_SET_FORCED,
            &G::SUBTITLE_SET_DEFAULT_DISABLED, &G::SUBTITLE_SET_FORCED_DISABLED,
            &G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_SEMI_ENABLED,
            &G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_FULL_ENABLED, &G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK};
}

// Returns both kinds' rule fields to false or empty. init and cleanup run it after
// reset_global_setting, so no tick, tab mark or chosen track carries over between test rows.
void reset_track_rule_fields()
{
    for (const QString &kind : {QStringLiteral("audio"), QStringLiteral("subtitle")}) {
        const KindFields f = fields_of(kind);
        *f.keep_enabled = false;
        f.keep_tracks->clear();
        f.keep_languages->clear();
        // Clearing the maps removes the tab keys themselves, not just their values;
        // make_default_cycle_without_marks checks the exact key sets.
        f.set_default->clear();
        f.set_forced->clear();
        *f.default_disabled = false;
        *f.forced_disabled = false;
        *f.semi = false;
        *f.full = false;
        // The chosen default track is emptied too, since several tests compare it with QString().
        f.track->clear();
    }
}

// One track of an identification output; an empty language leaves the property out.
QJsonObject track(int id, const QString &type, const QString &language = QString())
{
    // Without a language property the widgets are expected to list the track under "Undetermined",
    // as the "missing, unknown and upper-case languages" row shows.
    QJsonObject properties;
    if (!language.isEmpty())
        properties.insert(QStringLiteral("language"), language);
    // No assertion ever reads the codec value; only id, type and the language property shape the
    // entries.
    return QJsonObject{{"id", id}, {"type", type}, {"codec", "x"}, {"properties", properties}};
}

// Writes raw bytes to the cache path media_info_file_path gives for a video, replacing earlier
// content. QVERIFY in a void helper returns only from the helper, so a failed open is recorded
// while the caller goes on.
void write_cache(const QString &video, const QByteArray &content)
{
    QFile file(media_info_file_path(video));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

void write_cache(const QString &video, const QJsonArray &tracks)
{
    // Wraps the tracks as {"tracks": [...]} in compact JSON. The "cache without tracks" row shows
    // the widgets reject a cache that lacks this key.
    write_cache(video, QJsonDocument(QJsonObject{{"tracks", tracks}}).toJson(QJsonDocument::Compact));
}

// Paths inside the directory initTestCase creates. Tests write only caches for these names, apart
// from the one copied real video.
QString video_path(const QString &name) { return QDir::tempPath() + QStringLiteral("/videos/") + name; }

// Two videos: audio 1 (jpn), 2 (eng) and 1 (jpn), 3 (ger); the second has a French subtitle 2.
QStringList two_cached_videos()
{
    // The two names are fixed, so each test that calls this overwrites the same two caches rather
    // than piling up files.
    const QString first = video_path(QStringLiteral("first.mkv"));
    const QString second = video_path(QStringLiteral("second.mkv"));
    // The video track's "und" never shows up in the audio entries, since only tracks of the asked
    // type count.
    write_cache(first, QJsonArray{track(0, "video", "und"), track(1, "audio", "jpn"), track(2, "audio", "eng")});
    // The second video has no language on its video track and lists its subtitle last; subtitle id
    // 2 becomes "Track 02" only in the subtitle entries.
    write_cache(second, QJsonArray{track(0, "video"), track(1, "audio", "jpn"), track(3, "audio", "ger"),
                                   track(2, "subtitles", "fre")});
    return {first, second};
}

// The merged audio entries of two_cached_videos. Ids 1,2 and 1,3 give 01, 02, 03 once each, and
// jpn, eng, ger become names sorted alphabetically under their own header.
const QStringList two_videos_audio_entries{"---Tracks---", "Track 01", "Track 02", "Track 03",
                                           "---Languages---", "English", "German", "Japanese"};

// Finds the row by exact text and returns its model item. It is null when the text is absent or
// the model is not a QStandardItemModel, and callers dereference it directly, so they pass only
// texts known to be listed.
QStandardItem *item_of(QComboBox &combo, const QString &text)
{
    auto *model = qobject_cast<QStandardItemModel *>(combo.model());
    const int row = combo.findText(text, Qt::MatchExactly);
    return model && row >= 0 ? model->item(row) : nullptr;
}

// Collects checked entries in list order, not click order. A header has no check state, which
// QStandardItem reads as Unchecked, so headers never appear.
QStringList ticked(QComboBox &combo)
{
    QStringList texts;
    for (const QString &text : combo_texts(&combo))
        if (item_of(combo, text)->checkState() == Qt::Checked)
            texts.append(text);
    return texts;
}

// Clicks an entry of the open drop-down as a user would.
void click_entry(QComboBox &combo, const QString &text)
{
    // findText gives -1 for a missing entry, which yields an invalid index; QVERIFY2 then prints
    // the missing text.
    const QModelIndex index = combo.model()->index(combo.findText(text, Qt::MatchExactly), 0);
    QVERIFY2(index.isValid(), qPrintable(text));
    // Scrolling first keeps visualRect on screen. long_selection_is_elided clicks thirty tracks,
    // more than the popup shows at once.
    combo.view()->scrollTo(index);
    // The click goes to the view's viewport at the row's centre, so it passes through the same
    // event path as a user's click.
    QTest::mouseClick(combo.view()->viewport(), Qt::LeftButton, {}, combo.view()->visualRect(index).center());
}

// The popup counts as open exactly while the combo box's view is visible.
bool popup_open(QComboBox &combo) { return combo.view()->isVisible(); }

// Records every modal dialog while it lives and answers it with a button's text,
// "Escape" or "Return" (keys to the focused widget), or anything else: closed by its frame.
class ModalWatch
{
public:
    // The timer fires inside the nested event loop a modal dialog runs, every 20 ms, which lets
    // the watch answer a dialog opened by a click that would otherwise block.
    explicit ModalWatch(const QString &answer) : answer(answer)
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // last is a QPointer, so each dialog is handled once, and a destroyed dialog reads as
            // null and cannot match a new one.
            if (!modal || modal == last)
                return;
            last = modal;
            // titles and messages gain one entry per distinct dialog, in the order the dialogs
            // appeared.
            titles.append(modal->windowTitle());
            QStringList texts;
            // A label that shows only a pixmap has empty text and is skipped, so a dialog with one
            // text label yields exactly that label's text.
            for (QLabel *label : modal->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    texts.append(label->text());
            messages.append(texts.join(QLatin1Char('\n')));
            if (this->answer == QLatin1String("Escape") || this->answer == QLatin1String("Return")) {
                QWidget *focus = QApplication::focusWidget();
                // Keys go to the focused widget when it lies inside the dialog, as a real key
                // press would; otherwise they go to the dialog itself.
                QTest::keyClick(focus && modal->isAncestorOf(focus) ? focus : modal,
                                this->answer == QLatin1String("Escape") ? Qt::Key_Escape : Qt::Key_Return);
                if (modal->isVisible())
                    modal->close(); // the key did nothing: fail on the result, do not hang
                return;
            }
            // The first button whose text equals the answer is clicked; an answer such as "close"
            // matches none.
            for (QPushButton *button : modal->findChildren<QPushButton *>())
                if (button->text() == this->answer) {
                    button->click();
                    return;
                }
            // With no matching button the dialog is closed like its frame's close button, which
            // the "closed" rows expect to count as a refusal.
            modal->close();
        });
        timer.start();
    }

    // One window title per dialog seen; tests compare the whole list, so an extra or missing
    // dialog fails.
    QStringList titles;
    // Texts of each dialog's non-empty labels joined by newlines, parallel to titles.
    QStringList messages;

private:
    QString answer;
    QPointer<QWidget> last;
    // The timer lives and dies with the watch. make_default_with_marked_tabs scopes its watch in a
    // block so polling stops before the later checks.
    QTimer timer;
};

// One kind's four widgets, connected the way the Mux Setting tab connects them.
struct KindWidgets {
    // Parent of the four widgets through the row layout, so they are destroyed with it.
    QWidget window;
    // These pointers are set in the constructor's branches and owned by window.
    OnlyKeepThoseTracksCheckBox *only_keep;
    TracksCheckableComboBox *tracks_list;
    MakeThisTrackDefaultCheckBox *make_default;
    MakeThisTrackDefaultComboBox *default_list;

    // Builds one kind's row, shows it and waits for it to appear. Real mouse clicks and popups
    // need an exposed window.
    explicit KindWidgets(const QString &kind)
    {
        const KindFields f = fields_of(kind);
        // The audio and subtitle rows differ only in the subclasses and the signal names; both
        // kinds use the same MakeThisTrackDefaultComboBox class.
        if (kind == QLatin1String("audio")) {
            only_keep = new OnlyKeepThoseAudiosCheckBox;
            auto *list = new AudioTracksCheckableComboBox;
            make_default = new MakeThisAudioDefaultCheckBox;
            default_list = new MakeThisTrackDefaultComboBox;
            // Each refresh of the tracks list hands its new entries to the default list through
            // addItems, which entries_from_videos checks.
            QObject::connect(list, &AudioTracksCheckableComboBox::audio_tracks_changed_signal, default_list,
                             &MakeThisTrackDefaultComboBox::addItems);
            tracks_list = list;
        } else {
            only_keep = new OnlyKeepThoseSubtitlesCheckBox;
            auto *list = new SubtitleTracksCheckableComboBox;
            make_default = new MakeThisSubtitleDefaultCheckBox;
            default_list = new MakeThisTrackDefaultComboBox;
            QObject::connect(list, &SubtitleTracksCheckableComboBox::subtitle_tracks_changed_signal, default_list,
                             &MakeThisTrackDefaultComboBox::addItems);
            tracks_list = list;
        }
        // Stretch factors 2, 1 and 2 give both lists twice the check box's extra width; the
        // only-keep box gets none.
        auto *row = new QHBoxLayout(&window);
        row->addWidget(only_keep);
        row->addWidget(tracks_list, 2);
        row->addWidget(make_default, 1);
        row->addWidget(default_list, 2);
        // Ticking the only-keep box is expected to enable the tracks list and copy its current
        // ticks into the global fields.
        QObject::connect(only_keep, &QCheckBox::stateChanged, tracks_list,
                         &TracksCheckableComboBox::check_box_state_changed);
        // When the popup closes, the list's languages and tracks are copied into the global
        // fields. Edits made to the list's members after that do not reach the globals.
        QObject::connect(tracks_list, &TracksCheckableComboBox::closeList, &window, [this, f] {
            *f.keep_languages = tracks_list->languages;
            *f.keep_tracks = tracks_list->tracks;
        });
        // Disabling also clears the choice; currentTextChanged then empties the chosen track
        // through the connection below.
        QObject::connect(make_default, &MakeThisTrackDefaultCheckBox::disable_combo_box, &window,
                         [this](bool disable) {
                             default_list->setDisabled(disable);
                             if (disable)
                                 default_list->setCurrentIndex(-1);
                         });
        // Every change of the visible text, including to empty at index -1, is written to the
        // kind's default track field.
        QObject::connect(default_list, &QComboBox::currentTextChanged, &window,
                         [f](const QString &text) { *f.track = text; });
        // A wide window leaves room for lists that may grow to a quarter of the screen width.
        window.resize(1600, 60);
        window.show();
        // Waits up to 20 s. A timeout only warns, so the test still runs and fails on its own
        // checks.
        if (!QTest::qWaitForWindowExposed(&window, 20000))
            qWarning("window not exposed");
    }
};

// The connections capture this, so the row must keep one address for its whole life; holding it in
// a unique_ptr ensures that.
std::unique_ptr<KindWidgets> kind_widgets(const QString &kind) { return std::make_unique<KindWidgets>(kind); }

// Setting a hint while usable, disabling during a run, a hint set while disabled, enabling again.
template <typename Widget>
void check_disabled_hint(Widget &widget)
{
    // Starting enabled with an empty queue gives the widget a usable hint to remember.
    widget.setEnabled(true);
    widget.setToolTip(QStringLiteral("usable hint"));
    // With the queue busy, disabling is expected to append the notice to the remembered hint.
    G::JOB_QUEUE_EMPTY = false;
    widget.setEnabled(false);
    QCOMPARE(widget.toolTip(), "<nobr>usable hint<br>" + disabled_notice);
    // A hint set while disabled replaces the whole tool tip. Enabling again is expected to bring
    // back the hint set while usable.
    widget.setToolTip(QStringLiteral("set during the run"));
    QCOMPARE(widget.toolTip(), QString("set during the run"));
    widget.setDisabled(false);
    QCOMPARE(widget.toolTip(), QString("usable hint"));
    // Disabling again shows the remembered usable hint with the notice, not the one set during the
    // run.
    widget.setDisabled(true);
    QCOMPARE(widget.toolTip(), "<nobr>usable hint<br>" + disabled_notice);
    // With an empty queue, disabling leaves the plain hint with no notice.
    G::JOB_QUEUE_EMPTY = true;
    widget.setEnabled(false);
    QCOMPARE(widget.toolTip(), QString("usable hint"));
}

// Reads the whole application log, or gives an empty string if it cannot be opened. Callers
// compare sizes before and after to see only the new lines.
QString app_log()
{
    QFile file(GlobalFiles::AppLogFilePath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Builds the make-default box's expected tool tip. "partly" marks the first line activated, "full"
// the second, and anything else neither; e.g. ("audio", "full") ends "...set default and forced
// <b>(Activated)</b>".
QString tool_tip_text(const QString &word, const QString &activated)
{
    return QStringLiteral("<nobr>Partially checked means the %1 track will only be set default%2<br>"
                          "Full checked means the %1 track will be set default and forced%3")
        .arg(word, activated == QLatin1String("partly") ? QStringLiteral(" <b>(Activated)</b>") : QString(),
             activated == QLatin1String("full") ? QStringLiteral(" <b>(Activated)</b>") : QString());
}

// Parses a comma list such as "true,false" from a data column. Any part other than "true" counts
// as false, and an empty string gives an empty list.
QList<bool> bools(const QString &text)
{
    QList<bool> values;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        values.append(part == QLatin1String("true"));
    return values;
}

// First argument of each disable_combo_box emission the spy recorded, in emission order.
QList<bool> emitted_bools(const QSignalSpy &spy)
{
    QList<bool> values;
    for (const QList<QVariant> &call : spy)
        values.append(call.at(0).toBool());
    return values;
}
} // namespace

// One private slot per test. Slots ending in _data give rows to the slot of the same name, and
// init and cleanup run around every row.
class TestTrackRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The shared setup runs once, before any widget is created.
        prepare_application_state();
        // The widths follow the screen; a wide one lets a two-part choice show unelided.
        InitializeScreenResolution::screen_size = QSize(1920, 1080);
        // Every widget in the run uses the same style, which the delegate height check also relies
        // on for its plain delegate.
        QApplication::setStyle(QStringLiteral("Fusion"));
        // write_cache opens files in this directory, so it must exist before any test writes a
        // cache.
        QDir().mkpath(QDir::tempPath() + QStringLiteral("/videos"));
    }
    void init()
    {
        // The global reset comes first, then the rule fields it may not cover, so every row starts
        // from the same state.
        reset_global_setting();
        reset_track_rule_fields();
    }
    void cleanup()
    {
        // Restored first so that a test which set the queue busy and then failed early cannot
        // leave later tests with notice-laden tool tips.
        G::JOB_QUEUE_EMPTY = true;
        reset_global_setting();
        reset_track_rule_fields();
    }

    void tracks_list_construction_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("empty_hint");
        QTest::newRow("audio") << "audio" << audio_empty_hint;
        QTest::newRow("subtitle") << "subtitle" << subtitle_empty_hint;
    }
    // Checks the tracks list's starting state before any video is read.
    void tracks_list_construction()
    {
        QFETCH(QString, kind);
        QFETCH(QString, empty_hint);
        auto widgets = kind_widgets(kind);
        TracksCheckableComboBox &list = *widgets->tracks_list;

        // With no videos read yet, each kind's list starts with its predefined entries.
        const QStringList predefined =
            kind == QLatin1String("audio") ? PreDefined::AllAudiosTracks : PreDefined::AllSubtitlesTracks;
        QCOMPARE(combo_texts(&list), predefined);
        QCOMPARE(list.current_list, predefined);
        // The first eleven entries are the tracks header and ten ids from generate_track_ids(10);
        // the twelfth is the languages header.
        QCOMPARE(predefined.mid(0, 11), QStringList{"---Tracks---"} + generate_track_ids(10));
        QCOMPARE(predefined.at(11), QString("---Languages---"));
        // The list starts disabled and read-only; only the only-keep box enables it.
        QVERIFY(!list.isEnabled());
        QVERIFY(list.lineEdit()->isReadOnly());
        QCOMPARE(list.lineEdit()->text(), QString("Discard All"));
        QVERIFY(list.lineEdit()->font().italic());
        QCOMPARE(list.empty_selection_hint_string, empty_hint);
        QCOMPARE(list.hint, empty_hint);
        QCOMPARE(list.toolTip(), empty_hint);
        // Widths follow screen_width(): at least a twelfth and at most a quarter of it.
        QCOMPARE(list.minimumWidth(), screen_width() / 12);
        QCOMPARE(list.maximumWidth(), screen_width() / 4);
        QVERIFY(list.tracks.isEmpty() && list.languages.isEmpty());

        // Headers stay enabled but are not checkable, carry no check-state value at all and are
        // centred.
        for (const QString &header : {QStringLiteral("---Tracks---"), QStringLiteral("---Languages---")}) {
            const QStandardItem *item = item_of(list, header);
            QCOMPARE(item->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
            QVERIFY(!item->data(Qt::CheckStateRole).isValid());
            QCOMPARE(item->textAlignment(), Qt::Alignment(Qt::AlignCenter));
        }
        // Selectable entries are checkable, start unchecked, and carry their text as both tool tip
        // and UserRole data.
        for (const QString &text : {QStringLiteral("Track 01"), QStringLiteral("English")}) {
            const QStandardItem *item = item_of(list, text);
            QCOMPARE(item->flags(), Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            QCOMPARE(item->checkState(), Qt::Unchecked);
            QCOMPARE(item->toolTip(), text);
            QCOMPARE(item->data(Qt::UserRole).toString(), text);
        }

        // Rows a third taller than the style's own.
        QStyleOptionViewItem option;
        option.initFrom(list.view());
        const QModelIndex first = list.model()->index(1, 0);
        QStyledItemDelegate plain;
        // Integer arithmetic: a plain row of 24 pixels is expected to be 24 * 4 / 3 = 32.
        QCOMPARE(list.itemDelegate()->sizeHint(option, first).height(), plain.sizeHint(option, first).height() * 4 / 3);
    }

    void rule_widgets_construction_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("keep_text");
        QTest::addColumn<QString>("default_text");
        // The audio default text has two blanks before the colon and one after; the row name
        // records it so the spacing is not mistaken for a typo.
        QTest::newRow("audio: two blanks before the colon, one after")
            << "audio" << "Only Keep Those Audios :" << "Make This Audio Default  : ";
        QTest::newRow("subtitle") << "subtitle" << "Only Keep Those Subtitles :" << "Make This Subtitle Default :";
    }
    void rule_widgets_construction()
    {
        QFETCH(QString, kind);
        QFETCH(QString, keep_text);
        QFETCH(QString, default_text);
        auto widgets = kind_widgets(kind);

        QCOMPARE(widgets->only_keep->text(), keep_text);
        // The only-keep box is two-state, while the make-default box is tri-state.
        QVERIFY(!widgets->only_keep->isTristate());
        QCOMPARE(widgets->only_keep->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        QCOMPARE(widgets->only_keep->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);

        MakeThisTrackDefaultCheckBox &box = *widgets->make_default;
        QCOMPARE(box.text(), default_text);
        QVERIFY(box.isTristate());
        QCOMPARE(box.checkState(), Qt::Unchecked);
        // stop_check starts false; make_default_with_marked_tabs expects it false again after
        // every dialog answer.
        QVERIFY(!box.stop_check);
        QCOMPARE(box.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(box.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
        const QString word = kind == QLatin1String("audio") ? QStringLiteral("audio") : QStringLiteral("subtitle");
        QCOMPARE(box.toolTip(), tool_tip_text(word, QString()));
        // Tool tips of the make-default box stay up for 12 seconds.
        QCOMPARE(box.toolTipDuration(), 12000);
        // Each hint setter rewrites the whole tool tip, so going back to no check removes the
        // activated mark again.
        box.set_tool_tip_hint_partially_check();
        QCOMPARE(box.toolTip(), tool_tip_text(word, "partly"));
        box.set_tool_tip_hint_full_check();
        QCOMPARE(box.toolTip(), tool_tip_text(word, "full"));
        box.set_tool_tip_hint_no_check();
        QCOMPARE(box.toolTip(), tool_tip_text(word, QString()));

        MakeThisTrackDefaultComboBox &list = *widgets->default_list;
        // The default list starts with the audio predefined entries for both kinds, with nothing
        // chosen.
        QCOMPARE(combo_texts(&list), PreDefined::AllAudiosTracks);
        QCOMPARE(list.current_list, PreDefined::AllAudiosTracks);
        QCOMPARE(list.currentIndex(), -1);
        QVERIFY(!list.isEditable());
        QVERIFY(!list.isEnabled());
        QCOMPARE(list.maxVisibleItems(), 8);
        // Setting combobox-popup to 0 makes the popup a scrolling list capped by maxVisibleItems,
        // rather than one placed over the current item.
        QCOMPARE(list.styleSheet(), QString("QComboBox { combobox-popup: 0; }"));
        QCOMPARE(list.minimumWidth(), screen_width() / 12);
        QCOMPARE(list.maximumWidth(), screen_width() / 4);
        // Unlike in the tracks list, headers here are disabled, which keeps them from being
        // chosen.
        QVERIFY(!item_of(list, "---Tracks---")->isEnabled());
        QVERIFY(!item_of(list, "---Languages---")->isEnabled());
        QCOMPARE(list.itemData(0, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(list.itemData(list.findText("Track 10"), Qt::ToolTipRole).toString(), QString("Track 10"));
        QCOMPARE(list.itemData(list.findText("Japanese"), Qt::ToolTipRole).toString(), QString("Japanese"));
    }

    void entries_from_videos_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("caches"); // one compact JSON track array per video
        QTest::addColumn<QStringList>("entries");

        // Data columns hold strings, so each video's track array is turned into compact JSON here
        // and parsed back in the test.
        auto caches = [](const QList<QJsonArray> &videos) {
            QStringList texts;
            for (const QJsonArray &tracks : videos)
                texts.append(QString::fromUtf8(QJsonDocument(tracks).toJson(QJsonDocument::Compact)));
            return texts;
        };
        // The same two videos as two_cached_videos, given as data so each row can pick from them.
        const QList<QJsonArray> two{
            {track(0, "video", "und"), track(1, "audio", "jpn"), track(2, "audio", "eng")},
            {track(0, "video"), track(1, "audio", "jpn"), track(3, "audio", "ger"), track(2, "subtitles", "fre")}};
        QTest::newRow("audio of two videos") << "audio" << caches(two) << two_videos_audio_entries;
        QTest::newRow("subtitles of the same videos")
            << "subtitle" << caches(two) << QStringList{"---Tracks---", "Track 02", "---Languages---", "French"};
        // A video with no subtitle track gives no entries at all, not even headers.
        QTest::newRow("no subtitle track at all") << "subtitle" << caches({two.at(0)}) << QStringList{};
        // Entries sort as strings, so "Track 100" lands before "Track 11". Ids are padded to two
        // digits, while wider ids keep all their digits.
        QTest::newRow("ids in text order")
            << "audio"
            << caches({{track(100, "audio", "eng"), track(11, "audio", "eng")},
                       {track(9, "audio", "eng"), track(10, "audio", "eng")}})
            << QStringList{"---Tracks---", "Track 09", "Track 10", "Track 100", "Track 11", "---Languages---",
                           "English"};
        // A missing language and the unknown code "xyz" both become "Undetermined", shown once;
        // the upper-case "ENG" still resolves to English.
        QTest::newRow("missing, unknown and upper-case languages")
            << "audio"
            << caches({{track(1, "audio"), track(2, "audio", "xyz"), track(3, "audio", "ENG")}})
            << QStringList{"---Tracks---", "Track 01", "Track 02", "Track 03", "---Languages---", "English",
                           "Undetermined"};
    }
    void entries_from_videos()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, caches);
        QFETCH(QStringList, entries);
        QStringList videos;
        // One cache per row entry, named video0.mkv, video1.mkv and so on, listed in data order.
        for (int i = 0; i < caches.size(); ++i) {
            videos.append(video_path(QStringLiteral("video%1.mkv").arg(i)));
            write_cache(videos.last(), QJsonDocument::fromJson(caches.at(i).toUtf8()).array());
        }
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = videos;
        const KindFields f = fields_of(kind);
        *f.keep_tracks = QStringList{"05"};
        *f.keep_languages = QStringList{"Klingon"};
        auto widgets = kind_widgets(kind);
        // The old SIGNAL macro is used because the signal's name depends on the subclass, while
        // tracks_list is typed as the base class.
        QSignalSpy changed(widgets->tracks_list, kind == QLatin1String("audio")
                                                     ? SIGNAL(audio_tracks_changed_signal(QStringList))
                                                     : SIGNAL(subtitle_tracks_changed_signal(QStringList)));

        widgets->tracks_list->refresh_tracks();

        QCOMPARE(combo_texts(widgets->tracks_list), entries);
        QCOMPARE(widgets->tracks_list->current_list, entries);
        // One refresh emits exactly once, carrying the same entries the list shows.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toStringList(), entries);
        // The default list receives the entries through the row's connection and is expected to
        // choose none.
        QCOMPARE(combo_texts(widgets->default_list), entries);
        QCOMPARE(widgets->default_list->currentIndex(), -1);
        QCOMPARE(widgets->tracks_list->lineEdit()->text(), QString("Discard All"));
        QVERIFY(widgets->tracks_list->lineEdit()->font().italic());
        QVERIFY(f.keep_tracks->isEmpty());
        QVERIFY(f.keep_languages->isEmpty());
    }

    void entries_from_a_real_video()
    {
        // A real file is copied and identified, so this row checks the parsing of genuine
        // identification output rather than hand-made JSON.
        const QString video = copy_media(QStringLiteral("mkv2audio"), video_path(QStringLiteral("real.mkv")));
        write_cache(video, identify(video));
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = QStringList{video};
        AudioTracksCheckableComboBox audio;
        SubtitleTracksCheckableComboBox subtitles;
        audio.refresh_tracks();
        subtitles.refresh_tracks();
        // Two audio tracks, one Japanese and one with no known language.
        QCOMPARE(combo_texts(&audio), (QStringList{"---Tracks---", "Track 01", "Track 02", "---Languages---",
                                                  "Japanese", "Undetermined"}));
        // No subtitle tracks give an empty list that still reads "Discard All".
        QCOMPARE(subtitles.count(), 0);
        QCOMPARE(subtitles.lineEdit()->text(), QString("Discard All"));
    }

    void ticks_live_as_long_as_the_entries()
    {
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = two_cached_videos();
        auto widgets = kind_widgets(QStringLiteral("audio"));
        TracksCheckableComboBox &list = *widgets->tracks_list;
        list.refresh_tracks();
        // The list is disabled until the only-keep box is ticked, so clicking entries before this
        // would do nothing.
        widgets->only_keep->click();
        QVERIFY(list.isEnabled());
        list.showPopup();
        click_entry(list, "Track 02");
        click_entry(list, "English");
        // Closing the popup is what copies the two ticks into the global fields.
        list.hidePopup();
        QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS, QStringList{"02"});
        QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES, QStringList{"English"});
        widgets->make_default->click();
        widgets->default_list->setCurrentIndex(widgets->default_list->findText("Track 02"));
        QCOMPARE(G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK, QString("Track 02"));
        // The spy is created after setup, so it counts only emissions from the refreshes below.
        QSignalSpy changed(&list, SIGNAL(audio_tracks_changed_signal(QStringList)));

        // Back on the tab with the same videos: nothing moves.
        list.refresh_tracks();
        // The same videos give the same entries; the expected result is no emission and no lost
        // tick.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(ticked(list), (QStringList{"Track 02", "English"}));
        QCOMPARE(list.lineEdit()->text(), QString("Tracks: [02],Languages: [English]"));
        QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS, QStringList{"02"});
        QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES, QStringList{"English"});
        QCOMPARE(G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK, QString("Track 02"));

        // Other videos with other tracks: every tick and the chosen default track go.
        const QString other = video_path(QStringLiteral("other.mkv"));
        write_cache(other, QJsonArray{track(1, "audio", "eng"), track(4, "audio", "fre")});
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = QStringList{other};
        // One video with ids 1 and 4 and languages eng and fre replaces the two old ones.
        list.refresh_tracks();
        const QStringList entries{"---Tracks---", "Track 01", "Track 04", "---Languages---", "English", "French"};
        // New entries are emitted once and also reach the default list, which drops its choice.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(combo_texts(&list), entries);
        QCOMPARE(ticked(list), QStringList{});
        QVERIFY(list.tracks.isEmpty() && list.languages.isEmpty());
        QCOMPARE(list.lineEdit()->text(), QString("Discard All"));
        QCOMPARE(list.toolTip(), audio_empty_hint);
        QVERIFY(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS.isEmpty());
        QVERIFY(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES.isEmpty());
        // The only-keep flag stays true even though its tick lists are emptied.
        QVERIFY(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED);
        QCOMPARE(combo_texts(widgets->default_list), entries);
        QCOMPARE(widgets->default_list->currentIndex(), -1);
        QCOMPARE(G::MUX_SETTING_MAKE_THIS_AUDIO_DEFAULT_TRACK, QString());

        // Ticking the check box again hands the (now empty) choice over.
        G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS = QStringList{"stale"};
        widgets->only_keep->click();
        // Unticking and then ticking again copies the list's now empty choice, which overwrites
        // the planted "stale" value.
        widgets->only_keep->click();
        QVERIFY(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_ENABLED);
        QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS, QStringList{});
        QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES, QStringList{});
    }

    void unreadable_cache_changes_nothing_data()
    {
        QTest::addColumn<QByteArray>("cache"); // empty: no cache file at all
        QTest::newRow("no cache file") << QByteArray();
        QTest::newRow("cache without tracks") << QByteArray(R"({"container": {}, "attachments": []})");
        QTest::newRow("cache that is not JSON") << QByteArray("not json");
    }
    // A refresh that meets an unreadable cache is expected to keep the old entries and ticks, emit
    // nothing, and log the cache path.
    void unreadable_cache_changes_nothing()
    {
        QFETCH(QByteArray, cache);
        const QStringList good = two_cached_videos();
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = good;
        auto widgets = kind_widgets(QStringLiteral("audio"));
        TracksCheckableComboBox &list = *widgets->tracks_list;
        list.refresh_tracks();
        widgets->only_keep->click();
        list.showPopup();
        click_entry(list, "Track 03");
        click_entry(list, "German");
        list.hidePopup();

        // The data tag makes each row's name unique. Any cache left under that name is removed
        // first, so the empty row really has no cache file.
        const QString broken = video_path(QStringLiteral("broken-%1.mkv").arg(QTest::currentDataTag()));
        QFile::remove(media_info_file_path(broken));
        if (!cache.isEmpty())
            write_cache(broken, cache);
        // The broken video comes first: a rebuild that went on would change the entries.
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = QStringList{broken, good.at(0)};
        QSignalSpy changed(&list, SIGNAL(audio_tracks_changed_signal(QStringList)));
        // The log's size is taken just before the refresh, so only lines written by this refresh
        // are searched.
        const int log_size = app_log().size();

        list.refresh_tracks();

        QCOMPARE(changed.count(), 0);
        QCOMPARE(combo_texts(&list), two_videos_audio_entries);
        QCOMPARE(ticked(list), (QStringList{"Track 03", "German"}));
        QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_TRACKS, QStringList{"03"});
        QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_AUDIOS_LANGUAGES, QStringList{"German"});
        const QString logged = app_log().mid(log_size);
        // The new log lines must name the broken cache's path; the message prints them if not.
        QVERIFY2(logged.contains(media_info_file_path(broken)), qPrintable(logged));
    }

    void selection_display_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tool_tip");
        QTest::addColumn<QStringList>("tracks");
        QTest::addColumn<QStringList>("languages");
        // The line edit separates the parts with a comma, the tool tip with "<br>".
        QTest::newRow("a track and a language")
            << "audio" << QStringList{"Track 02", "English"} << "Tracks: [02],Languages: [English]"
            << "Tracks: [02]<br>Languages: [English]" << QStringList{"02"} << QStringList{"English"};
        // Ticks show in list order, so clicking 03 then 01 still reads "01, 03".
        QTest::newRow("tracks in list order, not click order")
            << "audio" << QStringList{"Track 03", "Track 01"} << "Tracks: [01, 03]"
            << "Tracks: [01, 03]" << QStringList{"01", "03"} << QStringList{};
        QTest::newRow("languages only") << "audio" << QStringList{"Japanese", "German"}
                                        << "Languages: [German, Japanese]" << "Languages: [German, Japanese]"
                                        << QStringList{} << QStringList{"German", "Japanese"};
        // Clicking a ticked entry unticks it, so Track 01 clicked twice leaves only English.
        QTest::newRow("a ticked entry ticked again is off")
            << "audio" << QStringList{"Track 01", "English", "Track 01"} << "Languages: [English]"
            << "Languages: [English]" << QStringList{} << QStringList{"English"};
        QTest::newRow("subtitles") << "subtitle" << QStringList{"French", "Track 02"}
                                   << "Tracks: [02],Languages: [French]" << "Tracks: [02]<br>Languages: [French]"
                                   << QStringList{"02"} << QStringList{"French"};
    }
    void selection_display()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, clicks);
        QFETCH(QString, text);
        QFETCH(QString, tool_tip);
        QFETCH(QStringList, tracks);
        QFETCH(QStringList, languages);
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = two_cached_videos();
        auto widgets = kind_widgets(kind);
        TracksCheckableComboBox &list = *widgets->tracks_list;
        list.refresh_tracks();
        widgets->only_keep->click();
        // Counts closes, to show that clicking entries keeps the popup open.
        QSignalSpy closed(&list, &TracksCheckableComboBox::closeList);

        list.showPopup();
        for (const QString &entry : clicks)
            click_entry(list, entry);
        // After all the clicks the popup is still open and no close was signalled.
        QVERIFY(popup_open(list));
        QCOMPARE(closed.count(), 0);
        QCOMPARE(list.lineEdit()->text(), text);
        // A real selection is shown upright; only the empty choice is italic.
        QVERIFY(!list.lineEdit()->font().italic());
        QCOMPARE(list.hint, tool_tip);
        QCOMPARE(list.toolTip(), tool_tip);
        QCOMPARE(list.tracks, tracks);
        QCOMPARE(list.languages, languages);
        // The values reach the global fields only with this close.
        list.hidePopup();
        QCOMPARE(closed.count(), 1);
        const KindFields f = fields_of(kind);
        QCOMPARE(*f.keep_tracks, tracks);
        QCOMPARE(*f.keep_languages, languages);

        // Unticking everything: the empty choice in italics with the kind's hint.
        list.showPopup();
        // ticked returns a copy taken before any click, so unticking entries during the loop does
        // not disturb it.
        for (const QString &entry : ticked(list))
            click_entry(list, entry);
        list.hidePopup();
        QCOMPARE(list.lineEdit()->text(), QString("Discard All"));
        QVERIFY(list.lineEdit()->font().italic());
        QCOMPARE(list.toolTip(), kind == QLatin1String("audio") ? audio_empty_hint : subtitle_empty_hint);
        QVERIFY(f.keep_tracks->isEmpty() && f.keep_languages->isEmpty());
    }

    void long_selection_is_elided()
    {
        const QString video = video_path(QStringLiteral("many.mkv"));
        QJsonArray tracks;
        for (int id = 1; id <= 30; ++id)
            tracks.append(track(id, "audio", id % 2 ? "eng" : "jpn"));
        write_cache(video, tracks);
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = QStringList{video};
        auto widgets = kind_widgets(QStringLiteral("audio"));
        TracksCheckableComboBox &list = *widgets->tracks_list;
        list.refresh_tracks();
        widgets->only_keep->click();
        list.showPopup();
        for (int id = 1; id <= 30; ++id)
            click_entry(list, QStringLiteral("Track %1").arg(id, 2, 10, QLatin1Char('0')));
        list.hidePopup();
        const QString shown = list.lineEdit()->text();
        // A selection too long for the field ends with an ellipsis character, U+2026.
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(shown.startsWith(QStringLiteral("Tracks: [01, 02")));
        // The elided text must fit the line edit's width in its own font.
        QVERIFY(list.lineEdit()->fontMetrics().horizontalAdvance(shown) <= list.lineEdit()->width());
        // The tool tip keeps the full list up to its last ids.
        QVERIFY(list.toolTip().endsWith(QStringLiteral("29, 30]")));
        QCOMPARE(list.tracks.size(), 30);
    }

    void header_click_does_nothing()
    {
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = two_cached_videos();
        auto widgets = kind_widgets(QStringLiteral("audio"));
        TracksCheckableComboBox &list = *widgets->tracks_list;
        list.refresh_tracks();
        widgets->only_keep->click();
        QSignalSpy closed(&list, &TracksCheckableComboBox::closeList);
        list.showPopup();
        // Headers are clicked exactly as entries are, through click_entry.
        click_entry(list, "---Tracks---");
        click_entry(list, "---Languages---");
        // A short wait lets any delayed reaction to the header clicks show before the checks.
        QTest::qWait(50);
        QVERIFY(popup_open(list));
        QCOMPARE(closed.count(), 0);
        QCOMPARE(ticked(list), QStringList{});
        // A header click also must not make a row current.
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(list.lineEdit()->text(), QString("Discard All"));
        list.hidePopup();
        QCOMPARE(closed.count(), 1);
    }

    void line_edit_click_opens_and_closes()
    {
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = two_cached_videos();
        auto widgets = kind_widgets(QStringLiteral("subtitle"));
        TracksCheckableComboBox &list = *widgets->tracks_list;
        list.refresh_tracks();
        widgets->only_keep->click();
        QSignalSpy closed(&list, &TracksCheckableComboBox::closeList);
        const QPoint middle = list.lineEdit()->rect().center();

        // A click on the read-only line edit opens the popup.
        QTest::mouseClick(list.lineEdit(), Qt::LeftButton, {}, middle);
        QVERIFY(popup_open(list));
        // The flag marks that the next click on the line edit should close the list.
        QVERIFY(list.closeOnLineEditClick);

        // A second click on the line edit closes the list and signals one close.
        QTest::mouseClick(list.lineEdit(), Qt::LeftButton, {}, middle);
        QVERIFY(!popup_open(list));
        QCOMPARE(closed.count(), 1);
        // The release of the click that closed the list comes right after: it must not reopen it.
        QTest::mouseRelease(list.lineEdit(), Qt::LeftButton, {}, middle);
        QVERIFY(!popup_open(list));

        // The flag is expected to clear by itself; until it does, a click on the line edit would
        // close rather than open.
        QTRY_VERIFY_WITH_TIMEOUT(!list.closeOnLineEditClick, 20000);
        QTest::mouseClick(list.lineEdit(), Qt::LeftButton, {}, middle);
        QVERIFY(popup_open(list));
        // Escape in the view closes the popup and counts as a close too.
        QTest::keyClick(list.view(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!popup_open(list), 20000);
        QCOMPARE(closed.count(), 2);
        // No text is left selected, and the line edit offers no context menu.
        QVERIFY(list.lineEdit()->selectedText().isEmpty());
        QCOMPARE(list.lineEdit()->contextMenuPolicy(), Qt::NoContextMenu);
    }

    void check_box_hands_copies_to_the_global_state()
    {
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = two_cached_videos();
        auto widgets = kind_widgets(QStringLiteral("subtitle"));
        TracksCheckableComboBox &list = *widgets->tracks_list;
        list.refresh_tracks();
        widgets->only_keep->click();
        list.showPopup();
        click_entry(list, "Track 02");
        list.hidePopup();
        // Unticking disables the list and clears the global fields, while the ticks stay in the
        // list.
        widgets->only_keep->click();
        QVERIFY(!list.isEnabled());
        QVERIFY(!G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED);
        QVERIFY(G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_TRACKS.isEmpty());
        QCOMPARE(list.tracks, QStringList{"02"}); // the ticks stay in the list

        // A duration of 0 is set here to show that re-ticking the box sets it back to 12000.
        list.setToolTipDuration(0);
        // Re-ticking hands the kept ticks back to the global fields and restores the selection's
        // tool tip.
        widgets->only_keep->click();
        QVERIFY(list.isEnabled());
        QVERIFY(G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_ENABLED);
        QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_TRACKS, QStringList{"02"});
        QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES, QStringList{});
        QCOMPARE(list.toolTip(), QString("Tracks: [02]"));
        QCOMPARE(list.toolTipDuration(), 12000);

        // Ticks made while the list is open reach the global state only when it closes.
        list.showPopup();
        click_entry(list, "French");
        // An entry appended straight to list.languages while the list is open is not expected in
        // the global fields after closing; only the French tick is.
        list.languages.append(QStringLiteral("Changed unseen"));
        QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES, QStringList{});
        list.hidePopup();
        QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES, QStringList{"French"});
        // The global list is a copy, so appending to list.languages after the close leaves it as
        // it was.
        list.languages.append(QStringLiteral("Changed unseen"));
        QCOMPARE(G::MUX_SETTING_ONLY_KEEP_THOSE_SUBTITLES_LANGUAGES, QStringList{"French"});
    }

    void make_default_cycle_without_marks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("audio") << "audio";
        QTest::newRow("subtitle") << "subtitle";
    }
    void make_default_cycle_without_marks()
    {
        QFETCH(QString, kind);
        const KindFields f = fields_of(kind);
        // Tabs present but none marked.
        (*f.set_default)[0] = false;
        (*f.set_forced)[1] = false;
        // The widgets are built after the tab marks are set, so they see tabs that exist but are
        // not marked.
        auto widgets = kind_widgets(kind);
        MakeThisTrackDefaultCheckBox &box = *widgets->make_default;
        const QString word = kind == QLatin1String("audio") ? QStringLiteral("audio") : QStringLiteral("subtitle");
        // Any dialog would be answered and recorded; the test expects none.
        ModalWatch watch(QStringLiteral("Cancel"));
        QSignalSpy disable(&box, &MakeThisTrackDefaultCheckBox::disable_combo_box);

        // The first click goes to partly checked and emits false, which enables the default list.
        box.click();
        QCOMPARE(box.checkState(), Qt::PartiallyChecked);
        QCOMPARE(emitted_bools(disable), QList<bool>{false});
        QVERIFY(widgets->default_list->isEnabled());
        QCOMPARE(box.toolTip(), tool_tip_text(word, "partly"));
        QCOMPARE(QList<bool>({*f.semi, *f.full, *f.default_disabled, *f.forced_disabled}),
                 QList<bool>({true, false, true, false}));
        // The choice made in the default list reaches the kind's default track field through the
        // connection.
        widgets->default_list->setCurrentIndex(widgets->default_list->findText("English"));
        QCOMPARE(*f.track, QString("English"));

        // The second click goes to fully checked. The default list stays enabled and keeps its
        // choice.
        box.click();
        QCOMPARE(box.checkState(), Qt::Checked);
        QCOMPARE(emitted_bools(disable), (QList<bool>{false, false}));
        QCOMPARE(box.toolTip(), tool_tip_text(word, "full"));
        QCOMPARE(QList<bool>({*f.semi, *f.full, *f.default_disabled, *f.forced_disabled}),
                 QList<bool>({false, true, true, true}));
        QCOMPARE(*f.track, QString("English"));

        // The third click unchecks, emits true and disables the default list, which clears the
        // choice and the track field.
        box.click();
        QCOMPARE(box.checkState(), Qt::Unchecked);
        QCOMPARE(emitted_bools(disable), (QList<bool>{false, false, true}));
        QCOMPARE(box.toolTip(), tool_tip_text(word, QString()));
        QCOMPARE(QList<bool>({*f.semi, *f.full, *f.default_disabled, *f.forced_disabled}),
                 QList<bool>({false, false, false, false}));
        QCOMPARE(*f.track, QString());
        QVERIFY(!widgets->default_list->isEnabled());
        QCOMPARE(widgets->default_list->currentIndex(), -1);

        QCOMPARE(watch.titles, QStringList{});
        // The cycle neither adds nor removes tab keys.
        QCOMPARE(f.set_default->keys(), QList<int>{0});
        QCOMPARE(f.set_forced->keys(), QList<int>{1});
    }

    void make_default_with_marked_tabs_data()
    {
        QTest::addColumn<QString>("kind");
        // -1 leaves every tab unmarked for default; forced_tab uses the same rule.
        QTest::addColumn<int>("default_tab"); // -1: none
        QTest::addColumn<int>("forced_tab");
        QTest::addColumn<bool>("from_partly"); // else from unticked
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("flags"); // semi, full, default disabled, forced disabled
        // default_kept and forced_kept say whether the marked tab still holds true after the
        // answer.
        QTest::addColumn<bool>("default_kept");
        QTest::addColumn<bool>("forced_kept");
        // emitted is a comma list of the bools disable_combo_box is expected to send during the
        // dialog click.
        QTest::addColumn<QString>("emitted");
        // Expected chosen default track afterwards; rows that start partly choose "Track 01"
        // first.
        QTest::addColumn<QString>("track");

        // Message expected when only default marks exist; it names the kind's tab.
        const QString one = QStringLiteral("<nobr>Are you sure?<br>This will <b>uncheck</b> set default option from "
                                           "%1 tab");
        // Message expected when any forced mark exists; that dialog also offers "Uncheck this
        // one".
        const QString two = QStringLiteral("<nobr>Are you sure?<br>This will <b>uncheck</b> set default and set "
                                           "forced options from %1 tab");
        const QString semi = QStringLiteral("true,false,true,false");
        const QString full = QStringLiteral("false,true,true,true");
        const QString off = QStringLiteral("false,false,false,false");
        // Ints, because the state column is an int.
        const int un = Qt::Unchecked, partly = Qt::PartiallyChecked, ticked = Qt::Checked;

        // From unticked, OK goes to partly checked and removes the tab's default mark.
        QTest::newRow("tab 1 default, partly, OK") << "subtitle" << 1 << -1 << false << "OK" << one.arg("subtitle")
                                                   << partly << semi << false << false << "false" << "";
        // Cancel, Escape and closing the frame all keep the box unticked and the mark in place,
        // and emit true.
        QTest::newRow("tab 1 default, partly, Cancel") << "subtitle" << 1 << -1 << false << "Cancel"
                                                       << one.arg("subtitle") << un << off << true << false
                                                       << "true" << "";
        QTest::newRow("tab 1 default, partly, Escape") << "subtitle" << 1 << -1 << false << "Escape"
                                                       << one.arg("subtitle") << un << off << true << false
                                                       << "true" << "";
        QTest::newRow("tab 1 default, partly, closed") << "subtitle" << 1 << -1 << false << "close"
                                                       << one.arg("subtitle") << un << off << true << false
                                                       << "true" << "";
        QTest::newRow("audio tab 0 default, partly, OK") << "audio" << 0 << -1 << false << "OK"
                                                         << one.arg("audio") << partly << semi << false << false
                                                         << "false" << "";
        // From partly with a forced mark, Cancel stays partly, keeps the mark and the chosen
        // track, and emits false.
        QTest::newRow("tab 0 forced, full, Cancel") << "subtitle" << -1 << 0 << true << "Cancel"
                                                    << two.arg("subtitle") << partly << semi << false << true
                                                    << "false" << "Track 01";
        QTest::newRow("tab 0 forced, full, Escape") << "subtitle" << -1 << 0 << true << "Escape"
                                                    << two.arg("subtitle") << partly << semi << false << true
                                                    << "false" << "Track 01";
        // OK goes to fully checked and removes the forced mark.
        QTest::newRow("tab 0 forced, full, OK") << "subtitle" << -1 << 0 << true << "OK" << two.arg("subtitle")
                                                << ticked << full << false << false << "false" << "Track 01";
        // "Uncheck this one" unticks the box, keeps the forced mark and clears the chosen track.
        QTest::newRow("tab 0 forced, full, Uncheck this one")
            << "subtitle" << -1 << 0 << true << "Uncheck this one" << two.arg("subtitle") << un << off << false
            << true << "true" << "";
        // With marks of both kinds, OK removes both.
        QTest::newRow("audio tab 2 default and tab 0 forced, full, OK")
            << "audio" << 2 << 0 << true << "OK" << two.arg("audio") << ticked << full << false << false << "false"
            << "Track 01";
        QTest::newRow("audio tab 2 default and tab 0 forced, full, Cancel")
            << "audio" << 2 << 0 << true << "Cancel" << two.arg("audio") << partly << semi << false << true
            << "false" << "Track 01";
    }
    void make_default_with_marked_tabs()
    {
        QFETCH(QString, kind);
        QFETCH(int, default_tab);
        QFETCH(int, forced_tab);
        QFETCH(bool, from_partly);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(int, state);
        QFETCH(QString, flags);
        QFETCH(bool, default_kept);
        QFETCH(bool, forced_kept);
        QFETCH(QString, emitted);
        QFETCH(QString, track);

        const KindFields f = fields_of(kind);
        // Tabs 0 to 2 exist unmarked, so the expected-value loop below checks all three.
        for (int tab = 0; tab < 3; ++tab) {
            (*f.set_default)[tab] = false;
            (*f.set_forced)[tab] = false;
        }
        auto widgets = kind_widgets(kind);
        MakeThisTrackDefaultCheckBox &box = *widgets->make_default;
        // The first click happens before any tab is marked, so it raises no dialog.
        if (from_partly) {
            box.click();
            QCOMPARE(box.checkState(), Qt::PartiallyChecked);
            widgets->default_list->setCurrentIndex(widgets->default_list->findText("Track 01"));
        }
        // Marks are set only now, so the next click is the one that meets them.
        if (default_tab >= 0)
            (*f.set_default)[default_tab] = true;
        if (forced_tab >= 0)
            (*f.set_forced)[forced_tab] = true;
        // The spy is made after the optional first click, so it records only the dialog click's
        // emissions.
        QSignalSpy disable(&box, &MakeThisTrackDefaultCheckBox::disable_combo_box);
        {
            ModalWatch watch(answer);
            box.click();
            QCOMPARE(watch.titles, QStringList{"Confirm Check"});
            QCOMPARE(watch.messages, QStringList{message});
        }

        QCOMPARE(int(box.checkState()), state);
        QVERIFY(!box.stop_check);
        QCOMPARE(QList<bool>({*f.semi, *f.full, *f.default_disabled, *f.forced_disabled}), bools(flags));
        QCOMPARE(emitted_bools(disable), bools(emitted));
        // The default list is usable exactly when the box ends up ticked in either way.
        QCOMPARE(widgets->default_list->isEnabled(), state != Qt::Unchecked);
        QCOMPARE(*f.track, track);
        QCOMPARE(widgets->default_list->currentText(), track);
        for (int tab = 0; tab < 3; ++tab) {
            // E.g. default_tab 1 with default_kept false expects tab 1 false; tabs never marked
            // are always expected false.
            QCOMPARE(f.set_default->value(tab), tab == default_tab && default_kept);
            QCOMPARE(f.set_forced->value(tab), tab == forced_tab && forced_kept);
        }
        const QString word = kind == QLatin1String("audio") ? QStringLiteral("audio") : QStringLiteral("subtitle");
        // Maps the end state to the activated mark tool_tip_text expects.
        const QString activated = state == Qt::PartiallyChecked ? QStringLiteral("partly")
                                  : state == Qt::Checked        ? QStringLiteral("full")
                                                                : QString();
        QCOMPARE(box.toolTip(), tool_tip_text(word, activated));
    }

    void confirm_dialogs_look_data()
    {
        QTest::addColumn<bool>("uncheck_option");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("default only") << false << QStringList{"OK", "Cancel"};
        QTest::newRow("with uncheck option") << true << QStringList{"Uncheck this one", "OK", "Cancel"};
    }
    void confirm_dialogs_look()
    {
        QFETCH(bool, uncheck_option);
        QFETCH(QStringList, buttons);
        std::unique_ptr<ConfirmCheckMakeThisTrackDefault> dialog;
        if (uncheck_option)
            dialog = std::make_unique<ConfirmCheckMakeThisTrackDefaultWithUnCheckOption>(QStringLiteral("audio"));
        else
            dialog = std::make_unique<ConfirmCheckMakeThisTrackDefault>(QStringLiteral("audio"));
        // The result reads "No" before any answer is given.
        QCOMPARE(dialog->result, QString("No"));
        // The title bar shows no context help button.
        QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get(), 20000));

        QCOMPARE(dialog->windowTitle(), QString("Confirm Check"));
        QCOMPARE(dialog->message->text(),
                 uncheck_option ? QString("<nobr>Are you sure?<br>This will <b>uncheck</b> set default and set "
                                          "forced options from audio tab")
                                : QString("<nobr>Are you sure?<br>This will <b>uncheck</b> set default option "
                                          "from audio tab"));
        QList<QPushButton *> row = dialog->findChildren<QPushButton *>();
        // findChildren gives no screen order, so the buttons are sorted by x to read them left to
        // right.
        std::sort(row.begin(), row.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
        QStringList texts;
        for (QPushButton *button : row) {
            texts.append(button->text());
            // Only Cancel is the default button, which is why Return answers "No" in
            // confirm_dialogs_answers.
            QCOMPARE(button->isDefault(), button->text() == QLatin1String("Cancel"));
        }
        QCOMPARE(texts, buttons);
        // The message icon and window icon are compared as images with the big info and question
        // icons.
        QCOMPARE(dialog->messageIcon->pixmap(Qt::ReturnByValue).toImage(),
                 QPixmap(GlobalFiles::InfoBigIconPath).toImage());
        QCOMPARE(dialog->windowIcon().pixmap(32, 32).toImage(),
                 QIcon(GlobalFiles::QuestionIconPath).pixmap(32, 32).toImage());

        QGridLayout *grid = dialog->main_layout_grid;
        QCOMPARE(grid->contentsMargins(), QMargins(20, 20, 20, 20));
        int row_at, column, row_span, column_span;
        grid->getItemPosition(grid->indexOf(dialog->messageIcon), &row_at, &column, &row_span, &column_span);
        // The icon is expected at row 0, column 0, spanning two rows.
        QCOMPARE(QList<int>({row_at, column, row_span, column_span}), QList<int>({0, 0, 2, 1}));
        grid->getItemPosition(grid->indexOf(dialog->message), &row_at, &column, &row_span, &column_span);
        // The message is expected at row 0, column 2, spanning two rows and three columns.
        QCOMPARE(QList<int>({row_at, column, row_span, column_span}), QList<int>({0, 2, 2, 3}));
        bool found_buttons = false;
        // The buttons sit in a nested layout, found by scanning the grid's items for it.
        for (int i = 0; i < grid->count(); ++i)
            if (grid->itemAt(i)->layout() == dialog->buttons_layout) {
                grid->getItemPosition(i, &row_at, &column, &row_span, &column_span);
                QCOMPARE(QList<int>({row_at, column}), QList<int>({2, 4}));
                found_buttons = true;
            }
        QVERIFY(found_buttons);
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog->minimumSize(), dialog->size());
        QCOMPARE(dialog->maximumSize(), dialog->size());
    }

    void confirm_dialogs_answers_data()
    {
        QTest::addColumn<bool>("uncheck_option");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("result");
        // Each answer is tried on both dialog kinds, with the row names telling them apart.
        for (bool option : {false, true}) {
            const char *name = option ? "with uncheck option, " : "default only, ";
            QTest::addRow("%sOK", name) << option << "OK" << "Yes";
            QTest::addRow("%sCancel", name) << option << "Cancel" << "No";
            QTest::addRow("%sEscape", name) << option << "Escape" << "No";
            QTest::addRow("%sclosed", name) << option << "close" << "No";
            // Enter presses Return, which triggers the default Cancel button and gives "No".
            QTest::addRow("%sEnter", name) << option << "Enter" << "No";
        }
        // Only the dialog with the uncheck option can answer "Third".
        QTest::newRow("Uncheck this one") << true << "Uncheck this one" << "Third";
    }
    void confirm_dialogs_answers()
    {
        QFETCH(bool, uncheck_option);
        QFETCH(QString, answer);
        QFETCH(QString, result);
        std::unique_ptr<ConfirmCheckMakeThisTrackDefault> dialog;
        if (uncheck_option)
            dialog = std::make_unique<ConfirmCheckMakeThisTrackDefaultWithUnCheckOption>(QStringLiteral("subtitle"));
        else
            dialog = std::make_unique<ConfirmCheckMakeThisTrackDefault>(QStringLiteral("subtitle"));
        // ModalWatch knows the key names "Escape" and "Return", so the row's "Enter" is passed as
        // "Return".
        ModalWatch watch(answer == QLatin1String("Enter") ? QStringLiteral("Return") : answer);
        // execute blocks in the dialog's own event loop until the watch answers.
        dialog->execute();
        QCOMPARE(watch.titles, QStringList{"Confirm Check"});
        QCOMPARE(dialog->result, result);
    }

    void make_default_list_entries()
    {
        auto widgets = kind_widgets(QStringLiteral("subtitle"));
        MakeThisTrackDefaultComboBox &list = *widgets->default_list;
        // Enabled by hand because the make-default box is never clicked here.
        list.setEnabled(true);
        const QStringList entries{"---Tracks---", "Track 01", "Track 02", "---Languages---", "English"};
        // Called directly, as a refresh would through the connection.
        list.addItems(entries);
        QCOMPARE(combo_texts(&list), entries);
        QCOMPARE(list.current_list, entries);
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(list.itemData(1, Qt::ToolTipRole).toString(), QString("Track 01"));
        QCOMPARE(list.itemData(4, Qt::ToolTipRole).toString(), QString("English"));
        // Headers carry no tool tip at all, not even an empty one.
        QVERIFY(!list.itemData(0, Qt::ToolTipRole).isValid());
        QVERIFY(!item_of(list, "---Tracks---")->isEnabled());
        QVERIFY(!item_of(list, "---Languages---")->isEnabled());

        // A header can be neither clicked nor stepped onto with the keys.
        list.setCurrentIndex(1);
        list.setFocus();
        // Up from Track 01 would land on the tracks header, so the choice is expected to stay.
        QTest::keyClick(&list, Qt::Key_Up);
        QCOMPARE(list.currentText(), QString("Track 01"));
        list.setCurrentIndex(2);
        // Down from Track 02 skips the languages header and lands on English.
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.currentText(), QString("English"));
        list.showPopup();
        QTRY_VERIFY_WITH_TIMEOUT(popup_open(list), 20000);
        // Row 3 is the "---Languages---" header.
        const QModelIndex header = list.model()->index(3, 0);
        QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, list.view()->visualRect(header).center());
        QTest::qWait(50);
        QCOMPARE(list.currentText(), QString("English"));
        list.hidePopup();
        QCOMPARE(G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK, QString("English"));

        // New entries clear the choice, and the chosen track with it.
        list.addItems(entries);
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK, QString());
        list.setCurrentIndex(1);
        // An empty list clears every entry and the chosen track, even with a row chosen before.
        list.addItems(QStringList{});
        QCOMPARE(list.count(), 0);
        QCOMPARE(G::MUX_SETTING_MAKE_THIS_SUBTITLE_DEFAULT_TRACK, QString());
    }

    void disabled_hint_rule_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::newRow("only keep check box") << "only keep";
        QTest::newRow("tracks list") << "tracks list";
        QTest::newRow("make default check box") << "make default";
        QTest::newRow("make default list") << "default list";
    }
    void disabled_hint_rule()
    {
        QFETCH(QString, widget);
        auto widgets = kind_widgets(QStringLiteral("audio"));
        // The same rule is checked on each of the four widget classes, each getting its own
        // template instance.
        if (widget == QLatin1String("only keep"))
            check_disabled_hint(*widgets->only_keep);
        else if (widget == QLatin1String("tracks list"))
            check_disabled_hint(*widgets->tracks_list);
        else if (widget == QLatin1String("make default"))
            check_disabled_hint(*widgets->make_default);
        else
            check_disabled_hint(*widgets->default_list);
    }

    void closed_tracks_list_shows_its_ticks_whatever_the_user_does_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("busy"); // disabled while the queue has unfinished jobs
        QTest::addColumn<bool>("with_ticks"); // Track 02 and English ticked, else nothing
        QTest::newRow("Enter") << "Enter" << false << true;
        QTest::newRow("Enter, nothing ticked") << "Enter" << false << false;
        QTest::newRow("arrow down") << "Down" << false << true;
        QTest::newRow("page down, nothing ticked") << "PageDown" << false << false;
        QTest::newRow("mouse wheel") << "wheel down" << false << true;
        QTest::newRow("resize while disabled") << "wider" << true << true;
        QTest::newRow("resize while disabled, nothing ticked") << "wider" << true << false;
    }
    void closed_tracks_list_shows_its_ticks_whatever_the_user_does()
    {
        QFETCH(QString, action);
        QFETCH(bool, busy);
        QFETCH(bool, with_ticks);
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = two_cached_videos();
        auto widgets = kind_widgets(QStringLiteral("audio"));
        TracksCheckableComboBox &list = *widgets->tracks_list;
        list.refresh_tracks();
        widgets->only_keep->click();
        if (with_ticks) {
            list.showPopup();
            click_entry(list, "Track 02");
            click_entry(list, "English");
            list.hidePopup();
        }
        // The expected line-edit text and hint are the same after any of the actions.
        const QString text = with_ticks ? "Tracks: [02],Languages: [English]" : "Discard All";
        const QString hint = with_ticks ? "Tracks: [02]<br>Languages: [English]" : audio_empty_hint;
        // A busy queue when disabling adds the notice to the hint.
        if (busy) {
            G::JOB_QUEUE_EMPTY = false;
            list.setEnabled(false);
        }
        // The helper performs the named key, wheel or resize on the closed list.
        act_on_closed_list(&list, action);

        QCOMPARE(list.lineEdit()->text(), text);
        QCOMPARE(list.lineEdit()->font().italic(), !with_ticks);
        // Keys must not add typed text as a new entry.
        QCOMPARE(combo_texts(&list), two_videos_audio_entries); // nothing added by typing
        QCOMPARE(ticked(list), with_ticks ? QStringList({"Track 02", "English"}) : QStringList());
        // While busy, the expected tool tip is the hint wrapped with "<nobr>" and followed by the
        // notice.
        QCOMPARE(list.toolTip(), busy ? "<nobr>" + hint + "<br>" + disabled_notice : hint);
        QCOMPARE(list.tracks, with_ticks ? QStringList{"02"} : QStringList());
    }

    void tracks_list_during_a_run()
    {
        G::VIDEO_FILES_ABSOLUTE_PATH_LIST = two_cached_videos();
        auto widgets = kind_widgets(QStringLiteral("audio"));
        TracksCheckableComboBox &list = *widgets->tracks_list;
        list.refresh_tracks();
        widgets->only_keep->click();
        list.showPopup();
        click_entry(list, "Track 01");
        list.hidePopup();

        // The queue is made busy before disabling, so the notice is appended.
        G::JOB_QUEUE_EMPTY = false;
        list.setEnabled(false);
        QCOMPARE(list.toolTip(), "<nobr>Tracks: [01]<br>" + disabled_notice);
        // A click on a disabled list must not open its popup.
        QTest::mouseClick(list.lineEdit(), Qt::LeftButton, {}, list.lineEdit()->rect().center());
        QVERIFY(!popup_open(list));
        // Enabling again drops the notice and keeps the selection's hint.
        list.setEnabled(true);
        QCOMPARE(list.toolTip(), QString("Tracks: [01]"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot in order, with the _data
// rows.
QTEST_MAIN(TestTrackRules)
#include "test_track_rules.moc"
