/*
 * Adapts the shared source widgets to a TrackSourceKind, taking captions, placeholders, extension
 * lists and confirmation texts from the kind and binding confirmation callbacks to it. The macros
 * then stamp out a family's named classes, whose constructors forward a fixed KIND expression plus
 * a parent and, where needed, a tab index, a move direction or a flag. QUENDLE_TRACK_SOURCE_FAMILY
 * yields the source, clear and extension widgets, the five move buttons, the matching table and
 * layouts, and the move-to, clear and reload dialogs. QUENDLE_TRACK_OPTION_FAMILY adds the per-tab
 * language, name, delay, position and flag widgets.
 */
#pragma once
#include "Startup/GlobalFiles.h"
#include "Tabs/TrackSource/MatchingWidgets.h"
#include "Tabs/TrackSource/TrackOptionWidgets.h"
#include "Tabs/TrackSource/TrackSourceKind.h"
#include "Widgets/CheckableExtensionsComboBox.h"
#include "Widgets/ClearFilesButton.h"
#include "Widgets/SourceButton.h"
#include "Widgets/SourceLineEdit.h"
#include "Widgets/YesNoDialog.h"

// The shared source widgets bound to a kind; the families' named classes below
// are these with their kind filled in.

class KindSourceLineEdit : public SourceLineEdit
{
public:
    // The placeholder is read once here, while the lambda keeps a reference to kind and calls
    // ::confirm_reload(kind) anew each time SourceLineEdit invokes it, returning that answer; the
    // kind object must therefore outlive this widget.
    KindSourceLineEdit(const TrackSourceKind &kind, QWidget *parent)
        : SourceLineEdit(kind.placeholder, [&kind] { return ::confirm_reload(kind); }, parent) {}
};

// Source chooser bound to a kind: its caption is kind.chooser_caption and its reload confirmation
// is the same ::confirm_reload(kind) call the line edit uses.
class KindSourceButton : public SourceButton
{
public:
    // As with the line edit, the callback holds kind by reference, so the kind must stay alive as
    // long as the button.
    KindSourceButton(const TrackSourceKind &kind, QWidget *parent)
        : SourceButton(kind.chooser_caption, [&kind] { return ::confirm_reload(kind); }, parent) {}
};

// Clear button whose confirmation is ::confirm_clear(kind), asked anew on each call of the
// callback rather than once at construction.
class KindClearButton : public ClearFilesButton
{
public:
    // The by-reference capture again ties the button to the lifetime of the kind it was given.
    KindClearButton(const TrackSourceKind &kind, QWidget *parent)
        : ClearFilesButton([&kind] { return ::confirm_clear(kind); }, parent) {}
};

// Extension picker whose choice list comes from the kind, so each family offers only its own
// extensions.
class KindExtensionsComboBox : public CheckableExtensionsComboBox
{
public:
    // kind.extensions is handed to the base at construction; later edits to the kind's list are
    // not re-read by this constructor.
    KindExtensionsComboBox(const TrackSourceKind &kind, QWidget *parent) : CheckableExtensionsComboBox(kind.extensions, parent) {}
};

// A yes/no dialog with its title, message and icon fixed at construction; the family macro's clear
// dialogs pass the kind's clear texts with the no-mark icon path, and its reload dialogs pass the
// reload texts with an empty QString as icon.
class KindConfirmationDialog : public YesNoDialog
{
public:
    // parent defaults to null, giving a top-level dialog.
    KindConfirmationDialog(const QString &title, const QString &message, const QString &icon, QWidget *parent = nullptr)
        : YesNoDialog(parent)
    {
        // Called in the constructor so each named dialog is ready to show without any further
        // setup call.
        set_texts(title, message, icon);
    }
    // Shows the dialog modally and blocks until it closes; exec's return code is discarded, so
    // callers must read the answer from the dialog's own state.
    void execute() { exec(); }
};

// Named class taking (parent).
#define QUENDLE_KIND_CLASS(Name, Base, KIND)                                                                  \
    class Name : public Base                                                                                  \
    {                                                                                                         \
    public:                                                                                                   \
        explicit Name(QWidget *parent = nullptr) : Base(KIND, parent) {}                                      \
    };

// Named class taking (tab_index, parent).
#define QUENDLE_KIND_TAB_CLASS(Name, Base, KIND)                                                              \
    class Name : public Base                                                                                  \
    {                                                                                                         \
    public:                                                                                                   \
        explicit Name(int tab_index, QWidget *parent = nullptr) : Base(KIND, tab_index, parent) {}            \
    };

// The five move buttons of a family.
#define QUENDLE_MOVE_BUTTON(Name, KIND, MOVE)                                                                 \
    class Name : public MoveFileButton                                                                        \
    {                                                                                                         \
    public:                                                                                                   \
        explicit Name(QWidget *parent = nullptr) : MoveFileButton(KIND, MoveFileButton::Move::MOVE, parent) {} \
    };

// Every named class of one family, bound to its kind.
#define QUENDLE_TRACK_SOURCE_FAMILY(Word, KIND)                                                               \
    QUENDLE_KIND_CLASS(Word##SourceLineEdit, KindSourceLineEdit, KIND)                                        \
    QUENDLE_KIND_CLASS(Word##SourceButton, KindSourceButton, KIND)                                            \
    QUENDLE_KIND_CLASS(Word##ClearButton, KindClearButton, KIND)                                              \
    QUENDLE_KIND_CLASS(Word##ExtensionsCheckableComboBox, KindExtensionsComboBox, KIND)                       \
    QUENDLE_MOVE_BUTTON(Move##Word##UpButton, KIND, Up)                                                       \
    QUENDLE_MOVE_BUTTON(Move##Word##TopButton, KIND, Top)                                                     \
    QUENDLE_MOVE_BUTTON(Move##Word##ToButton, KIND, To)                                                       \
    QUENDLE_MOVE_BUTTON(Move##Word##BottomButton, KIND, Bottom)                                               \
    QUENDLE_MOVE_BUTTON(Move##Word##DownButton, KIND, Down)                                                   \
    QUENDLE_KIND_TAB_CLASS(Word##MatchingTable, FileMatchingTable, KIND)                                      \
    class Match##Word##ToolsLayout : public MatchToolsLayout                                                  \
    {                                                                                                         \
    public:                                                                                                   \
        Match##Word##ToolsLayout(QWidget *tab, int tab_index) : MatchToolsLayout(KIND, tab, tab_index) {}     \
    };                                                                                                        \
    class Match##Word##Layout : public MatchLayout                                                            \
    {                                                                                                         \
    public:                                                                                                   \
        Match##Word##Layout(QWidget *tab, int tab_index) : MatchLayout(KIND, tab, tab_index) {}               \
    };                                                                                                        \
    class Move##Word##ToDialog : public MoveToKindDialog                                                      \
    {                                                                                                         \
    public:                                                                                                   \
        Move##Word##ToDialog(int max_index, int current_index, QWidget *parent = nullptr)                     \
            : MoveToKindDialog(KIND, max_index, current_index, parent) {}                                     \
    };                                                                                                        \
    class Clear##Word##FilesDialog : public KindConfirmationDialog                                            \
    {                                                                                                         \
    public:                                                                                                   \
        explicit Clear##Word##FilesDialog(QWidget *parent = nullptr)                                          \
            : KindConfirmationDialog(KIND.clear_title, KIND.clear_message, GlobalFiles::NoMarkIconPath, parent) {} \
    };                                                                                                        \
    class Reload##Word##FilesDialog : public KindConfirmationDialog                                           \
    {                                                                                                         \
    public:                                                                                                   \
        explicit Reload##Word##FilesDialog(QWidget *parent = nullptr)                                         \
            : KindConfirmationDialog(KIND.reload_title, KIND.reload_message, QString(), parent) {}            \
    };

// The per-tab option widgets of the subtitle and audio families.
#define QUENDLE_TRACK_OPTION_FAMILY(Word, KIND)                                                               \
    QUENDLE_KIND_TAB_CLASS(Word##LanguageComboBox, TrackLanguageComboBox, KIND)                               \
    QUENDLE_KIND_TAB_CLASS(Word##TrackNameLineEdit, TrackNameLineEdit, KIND)                                  \
    QUENDLE_KIND_TAB_CLASS(Word##DelayDoubleSpinBox, TrackDelayDoubleSpinBox, KIND)                           \
    QUENDLE_KIND_TAB_CLASS(Word##MuxAtTop, TrackMuxAtTop, KIND)                                               \
    class Word##SetDefaultCheckBox : public TrackFlagCheckBox                                                 \
    {                                                                                                         \
    public:                                                                                                   \
        explicit Word##SetDefaultCheckBox(int tab_index, QWidget *parent = nullptr)                           \
            : TrackFlagCheckBox(KIND, TrackFlagCheckBox::Flag::Default, tab_index, parent) {}                 \
    };                                                                                                        \
    class Word##SetForcedCheckBox : public TrackFlagCheckBox                                                  \
    {                                                                                                         \
    public:                                                                                                   \
        explicit Word##SetForcedCheckBox(int tab_index, QWidget *parent = nullptr)                            \
            : TrackFlagCheckBox(KIND, TrackFlagCheckBox::Flag::Forced, tab_index, parent) {}                  \
    };                                                                                                        \
    class Word##MoreFlagCheckBox : public TrackMoreFlagCheckBox                                               \
    {                                                                                                         \
    public:                                                                                                   \
        Word##MoreFlagCheckBox(int tab_index, Flag flag, QWidget *parent = nullptr)                           \
            : TrackMoreFlagCheckBox(KIND, flag, tab_index, parent) {}                                         \
    };
