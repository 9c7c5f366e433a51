/*
 * Builds the three shared TrackSourceKind descriptions (subtitles, audios and chapters) and the
 * two confirmation helpers that show their texts. common() fills every text that follows from the
 * family's word. Each accessor then adds its extension setup, defaults, pointers to its global
 * fields and the factories for its named widget classes. Each accessor builds its value once, in a
 * function-local static on the first call, and hands out a reference to it, so widgets and tabs
 * may keep that reference. The reload confirmation stored in each ExtensionsKind looks its kind up
 * again through the same accessor rather than capturing the local being built.
 */
#include "Tabs/TrackSource/TrackSourceKind.h"
#include "Startup/DefaultOptions.h"
#include "Startup/GlobalFiles.h"
#include "Startup/InitializeScreenResolution.h"
#include "Startup/PreDefined.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/AudioTab/Widgets/AudioWidgets.h"
#include "Tabs/ChapterTab/Widgets/ChapterWidgets.h"
#include "Tabs/SubtitleTab/Widgets/SubtitleWidgets.h"

namespace {
// %1 is used three times and takes the lowercase word each time. For "subtitle" the tip reads
// "...First subtitle  in the output file" and "[Respecting other subtitles with the same option]".
QString mux_at_top_tip(const QString &lower)
{
    return QStringLiteral("<nobr>checking this will lead to make this the <b>*</b>First %1  in the output file <br>"
                          "Only check it if you really know what you are doing <br><b>*</b>[Respecting other %1s "
                          "with the same option] ")
        .arg(lower);
}

// Only the word-derived texts are set here. For "Audio": lower is "audio", groups_tool_tip is
// "Audios Groups" and clear_message ends in "all audio files". Factories, pointers and extensions
// keep their defaults, so each accessor must set the ones its family uses.
TrackSourceKind common(const QString &word)
{
    TrackSourceKind kind;
    kind.word = word;
    kind.lower = word.toLower();
    // The tab name is the bare word; TrackTabComboBox appends " #1", " #2" and so on to it.
    kind.tab_name = word;
    kind.groups_tool_tip = word + QStringLiteral("s Groups");
    kind.chooser_caption = QStringLiteral("Choose %1 Folder").arg(word);
    kind.placeholder = QStringLiteral("Enter %1 Folder Path").arg(word);
    kind.table_header = QStringLiteral("%1 Name").arg(word);
    kind.clear_title = QStringLiteral("Clear %1 Files").arg(word);
    // Titles use the capitalised word, while message bodies use the lowercase one.
    kind.clear_message = QStringLiteral("Are you sure ?\nThis will clear all %1 files").arg(kind.lower);
    kind.reload_title = QStringLiteral("Change %1 Files").arg(word);
    kind.reload_message =
        QStringLiteral("Are you sure ?\nThis will reload all %1 files and will affect current matching").arg(kind.lower);
    kind.move_title = QStringLiteral("Move %1").arg(word);
    kind.move_message = QStringLiteral("Move this %1 to :").arg(kind.lower);
    kind.move_extra = QStringLiteral("(this will replace %1 in destination)").arg(kind.lower);
    kind.mux_at_top_tool_tip = mux_at_top_tip(kind.lower);
    return kind;
}
} // namespace

// Shows a modal dialog with the no-mark icon and returns true only when its result string equals
// "Yes"; any other result counts as a refusal.
bool confirm_clear(const TrackSourceKind &kind)
{
    KindConfirmationDialog dialog(kind.clear_title, kind.clear_message, GlobalFiles::NoMarkIconPath);
    dialog.execute();
    return dialog.result == QLatin1String("Yes");
}

// Same as confirm_clear, but the dialog is given an empty icon path instead of the no-mark icon.
bool confirm_reload(const TrackSourceKind &kind)
{
    KindConfirmationDialog dialog(kind.reload_title, kind.reload_message, QString());
    dialog.execute();
    return dialog.result == QLatin1String("Yes");
}

namespace {
// Binds a family's named classes to the shared code.
#define QUENDLE_SOURCE_FACTORIES(k, Word)                                                                     \
    k.make_source_line_edit = [] { return new Word##SourceLineEdit; };                                        \
    k.make_source_button = [] { return new Word##SourceButton; };                                             \
    k.make_clear_button = [] { return new Word##ClearButton; };                                               \
    k.make_extensions = [] { return new Word##ExtensionsCheckableComboBox; };                                 \
    k.make_match_layout = [](QWidget *tab, int index) { return new Match##Word##Layout(tab, index); };        \
    k.make_tools_layout = [](QWidget *tab, int index) { return new Match##Word##ToolsLayout(tab, index); };   \
    k.make_move_button = [](int move) -> MoveFileButton * {                                                   \
        switch (static_cast<MoveFileButton::Move>(move)) {                                                    \
        case MoveFileButton::Move::Up: return new Move##Word##UpButton;                                       \
        case MoveFileButton::Move::Top: return new Move##Word##TopButton;                                     \
        case MoveFileButton::Move::To: return new Move##Word##ToButton;                                       \
        case MoveFileButton::Move::Bottom: return new Move##Word##BottomButton;                               \
        default: return new Move##Word##DownButton;                                                           \
        }                                                                                                     \
    };

// Pastes Word into each class name, so Subtitle gives SubtitleLanguageComboBox and so on. Every
// factory takes the tab index, and make_more_flag casts its int to TrackMoreFlagCheckBox::Flag.
// The move factory of the source macro turns any int other than Up, Top, To or Bottom into a Down
// button.
#define QUENDLE_OPTION_FACTORIES(k, Word)                                                                     \
    k.make_language = [](int index) { return new Word##LanguageComboBox(index); };                            \
    k.make_track_name = [](int index) { return new Word##TrackNameLineEdit(index); };                         \
    k.make_delay = [](int index) { return new Word##DelayDoubleSpinBox(index); };                             \
    k.make_set_default = [](int index) { return new Word##SetDefaultCheckBox(index); };                       \
    k.make_set_forced = [](int index) { return new Word##SetForcedCheckBox(index); };                         \
    k.make_mux_at_top = [](int index) { return new Word##MuxAtTop(index); };                                  \
    k.make_more_flag = [](int index, int flag) {                                                              \
        return new Word##MoreFlagCheckBox(index, static_cast<TrackMoreFlagCheckBox::Flag>(flag));             \
    };
} // namespace

// Returns the subtitle description; every caller gets the same instance.
const TrackSourceKind &TrackSourceKind::subtitle()
{
    static const TrackSourceKind kind = [] {
        using G = GlobalSetting;
        TrackSourceKind k = common(QStringLiteral("Subtitle"));
        // The order follows the header: up, top, to, bottom, down.
        k.move_tool_tips = QStringList{"Move Sub Up (Ctrl+Up Arrow)", "Move Sub To Top (Ctrl+PageUp)", "Move To",
                            "Move Sub To Bottom (Ctrl+PageDown)", "Move Sub Down (Ctrl+Down Arrow)"};
        // The default extensions are read through a lambda, so each call sees the current
        // DefaultOptions value rather than the one at first use.
        k.extensions = ExtensionsKind{PreDefined::AllSubtitlesExtensions,
                                      [] { return DefaultOptions::Default_Subtitle_Extensions; },
                                      screen_width() / 14, 0, 0, [] { return confirm_reload(TrackSourceKind::subtitle()); }};
        // Read through a lambda for the same reason: a changed default directory is picked up when
        // it is next asked for.
        k.default_directory = [] { return DefaultOptions::Default_Subtitle_Directory; };
        k.default_language = [] { return DefaultOptions::Default_Subtitle_Language; };
        k.languages = PreDefined::AllSubtitlesLanguages;
        // Indexing the map with [] creates the tab's entry when it is missing, which is why
        // files_of reads through files_map instead.
        k.files = [](int tab) -> QStringList & { return G::SUBTITLE_FILES_LIST[tab]; };
        k.paths = [](int tab) -> QStringList & { return G::SUBTITLE_FILES_ABSOLUTE_PATH_LIST[tab]; };
        k.files_map = &G::SUBTITLE_FILES_LIST;
        k.paths_map = &G::SUBTITLE_FILES_ABSOLUTE_PATH_LIST;
        k.tab_enabled = &G::SUBTITLE_TAB_ENABLED;
        k.track_name = &G::SUBTITLE_TRACK_NAME;
        k.delay = &G::SUBTITLE_DELAY;
        k.set_default = &G::SUBTITLE_SET_DEFAULT;
        k.set_forced = &G::SUBTITLE_SET_FORCED;
        k.set_at_top = &G::SUBTITLE_SET_AT_TOP;
        k.language = &G::SUBTITLE_LANGUAGE;
        k.character_set = &G::SUBTITLE_CHARACTER_SET;
        // Only subtitles get the character-set map and factory; audio leaves both null and empty.
        k.make_character_set = [](int index) { return new SubtitleCharacterSetComboBox(index); };
        k.enabled = &G::SUBTITLE_ENABLED;
        k.set_original = &G::SUBTITLE_SET_ORIGINAL;
        k.set_commentary = &G::SUBTITLE_SET_COMMENTARY;
        k.set_hearing_impaired = &G::SUBTITLE_SET_HEARING_IMPAIRED;
        QUENDLE_SOURCE_FACTORIES(k, Subtitle)
        QUENDLE_OPTION_FACTORIES(k, Subtitle)
        k.default_disabled = &G::SUBTITLE_SET_DEFAULT_DISABLED;
        k.forced_disabled = &G::SUBTITLE_SET_FORCED_DISABLED;
        return k;
    }();
    return kind;
}

const TrackSourceKind &TrackSourceKind::audio()
{
    static const TrackSourceKind kind = [] {
        using G = GlobalSetting;
        TrackSourceKind k = common(QStringLiteral("Audio"));
        // Empty strings mean no tool tip, so audio's move buttons have a tip only on "Move To".
        k.move_tool_tips = QStringList{"", "", "Move To", "", ""};
        k.extensions = ExtensionsKind{PreDefined::AllAudiosExtensions,
                                      [] { return DefaultOptions::Default_Audio_Extensions; },
                                      screen_width() / 14, 0, 6, [] { return confirm_reload(TrackSourceKind::audio()); }};
        k.default_directory = [] { return DefaultOptions::Default_Audio_Directory; };
        k.default_language = [] { return DefaultOptions::Default_Audio_Language; };
        k.languages = PreDefined::AllAudiosLanguages;
        k.files = [](int tab) -> QStringList & { return G::AUDIO_FILES_LIST[tab]; };
        k.paths = [](int tab) -> QStringList & { return G::AUDIO_FILES_ABSOLUTE_PATH_LIST[tab]; };
        k.files_map = &G::AUDIO_FILES_LIST;
        k.paths_map = &G::AUDIO_FILES_ABSOLUTE_PATH_LIST;
        k.tab_enabled = &G::AUDIO_TAB_ENABLED;
        k.track_name = &G::AUDIO_TRACK_NAME;
        k.delay = &G::AUDIO_DELAY;
        k.set_default = &G::AUDIO_SET_DEFAULT;
        k.set_forced = &G::AUDIO_SET_FORCED;
        k.set_at_top = &G::AUDIO_SET_AT_TOP;
        k.language = &G::AUDIO_LANGUAGE;
        k.enabled = &G::AUDIO_ENABLED;
        k.set_original = &G::AUDIO_SET_ORIGINAL;
        k.set_commentary = &G::AUDIO_SET_COMMENTARY;
        k.set_hearing_impaired = &G::AUDIO_SET_HEARING_IMPAIRED;
        QUENDLE_SOURCE_FACTORIES(k, Audio)
        QUENDLE_OPTION_FACTORIES(k, Audio)
        k.default_disabled = &G::AUDIO_SET_DEFAULT_DISABLED;
        k.forced_disabled = &G::AUDIO_SET_FORCED_DISABLED;
        return k;
    }();
    return kind;
}

// Returns the chapter description, which has no per-tab state.
const TrackSourceKind &TrackSourceKind::chapter()
{
    static const TrackSourceKind kind = [] {
        using G = GlobalSetting;
        TrackSourceKind k = common(QStringLiteral("Chapter"));
        k.move_tool_tips = QStringList{"Move Chapter Up (Ctrl+Up Arrow)", "Move Chapter To Top (Ctrl+PageUp)", "Move To",
                            "Move Chapter To Bottom (Ctrl+PageDown)", "Move Chapter Down (Ctrl+Down Arrow)"};
        k.extensions = ExtensionsKind{PreDefined::AllChapterExtensions,
                                      [] { return DefaultOptions::Default_Chapter_Extensions; },
                                      screen_width() / 14, 0, 0, [] { return confirm_reload(TrackSourceKind::chapter()); }};
        k.default_directory = [] { return DefaultOptions::Default_Chapter_Directory; };
        // All chapter tabs share one list, and the index is ignored. files_map stays null, so
        // files_of and paths_of fall back to these references.
        k.files = [](int) -> QStringList & { return G::CHAPTER_FILES_LIST; };
        k.paths = [](int) -> QStringList & { return G::CHAPTER_FILES_ABSOLUTE_PATH_LIST; };
        // The one delay for every chapter file; the per-tab delay map stays null.
        k.single_delay = &G::CHAPTER_DELAY;
        // The index is ignored and the spin box is always made for tab 0.
        k.make_delay = [](int) { return new ChapterDelayDoubleSpinBox(0); };
        // Only the source factories are set. Language, track name and flag factories stay empty,
        // and every TabMap pointer stays null for chapters.
        QUENDLE_SOURCE_FACTORIES(k, Chapter)
        return k;
    }();
    return kind;
}
