// What the editor of one form holds, where it came from, and where a save of
// it may go. Every handler of the form decides through it: none rebuilds a
// path from the folder field or reads a window's state for that. No window
// code here (its transitions are tested natively).
#pragma once
#include <cstdint>
#include <optional>
#include "Text.h"

#include "FileStamp.h"

class BatchDocument {
public:
    enum class State : uint8_t {
        Nothing,    // no file shown, the editor hidden
        Whole,      // a listed file, all of it in the editor
        Cut,        // a listed file, shown only up to a zero byte
        Unread,     // a listed file whose text is not in the editor (yet)
        NewBatch,   // a batch without a name yet, for the listed folder
        Cancelled,  // Cancel emptied and hid the editor over a listed file
        ReadOnly,   // a listed file, all of it in the editor, read-only when it was opened
    };
    enum class Event : uint8_t {
        Cleared,     // the list has no row selected (rebuilt, selection gone)
        Opened,      // a row was selected: its file is being read
        Read,        // all of the file is in the editor
        ReadCut,     // the file is in the editor up to a zero byte
        ReadFailed,  // the file could not be read: the editor shows it empty
        NewStarted,  // New: an empty new batch
        Cancelled,   // Cancel: the editor emptied and hidden
        Saved,       // the editor's text is now the file's
        Typed,       // the user changed the editor's text
        Dropped,     // No to the unsaved-text question: the text is let go
        ReadReadOnly,  // all of a file that is read-only is in the editor
    };
    // What an event does to what the document remembers, beside its state.
    enum class Effect : uint8_t {
        None,
        ForgetFile,    // no file, no text as loaded
        TakeFile,      // the file's path and stamp, no text yet
        TakeText,      // the text as loaded (or saved) and, for a save, the new stamp
        ForgetText,    // the file stays (its row stays selected), its text is gone
        MarkDropped,   // nothing counts as unsaved until the next typing
        ClearDropped,  // typing makes the text the user's again
    };
    struct Transition {
        State from;
        Event event;
        State to;
        Effect effect;
    };
    // The next state and the effect of an event; an event that the table
    // has no row for leaves the state as it is and does nothing.
    static Transition Next(State from, Event event);

    State GetState() const { return state_; }
    // Each file opened, new batch started or list cleared is another
    // document: a question answered meanwhile is about one that is gone.
    uint32_t Generation() const { return generation_; }

    // ---- Events ----
    void Clear() { Apply(Event::Cleared); }
    // `path` is absolute; `widePath` the file's exact name in UTF-16 when no
    // ANSI name reaches it (empty otherwise); `reachable` false when neither
    // does (then the document is refused for every action); `readOnly` when
    // the file has the read-only attribute.
    void Open(const vx::String& path, const vx::WideString& widePath, const vx::String& rowName,
              const FileStamp& stamp, bool reachable, bool readOnly = false);
    void Read(const vx::String& text, bool cut) {
        Apply(cut ? Event::ReadCut : readOnly_ ? Event::ReadReadOnly : Event::Read, &text);
    }
    void ReadFailed() { Apply(Event::ReadFailed, &kNoText); }
    // `folder` is the listed folder, where a save of the new batch goes.
    void StartNew(const vx::String& folder);
    void Cancel() { Apply(Event::Cancelled); }
    void Saved(const vx::String& text, const FileStamp& stamp);
    void Typed() { Apply(Event::Typed); }
    void Drop() { Apply(Event::Dropped); }
    // No to the question, and then the action did not take place (Delete
    // declined): the text is the user's again, as after typing.
    void Keep() { Apply(Event::Typed); }
    // The form renamed the file: the same document, text and stamp under the
    // new path and row name. A question still open was about the old path.
    // No event of the table: the state stays what it was.
    void Renamed(const vx::String& path, const vx::String& rowName);

    // ---- Questions ----
    // The listed file the document belongs to (its row selected), absolute;
    // empty when none. A new batch keeps the file whose row stays selected
    // under it: Run and Delete act on that file.
    const vx::String& FilePath() const { return filePath_; }
    // The list's name of that row, to find it again after a rebuild.
    const vx::String& RowName() const { return rowName_; }
    bool Reachable() const { return reachable_; }
    // How the calls reach the file when no ANSI name does; empty otherwise.
    const vx::WideString& WidePath() const { return widePath_; }
    // The file was read-only when it was opened: nothing typed could be
    // saved, so the editor takes no typing while it shows it (whole or cut).
    bool EditorReadOnly() const { return readOnly_ && (state_ == State::ReadOnly || state_ == State::Cut); }
    // The file as it was when it was opened or last saved.
    const FileStamp& Stamp() const { return stamp_; }
    // Where a new batch is to be saved.
    const vx::String& NewFolder() const { return newFolder_; }

    // Whether the editor's text, as the form reads it, is unsaved work. The
    // text is read only when it may differ from the file (`modified`: the
    // editor's own flag since it was filled).
    template <class ReadText>
    bool HoldsUnsavedText(bool modified, size_t length, ReadText readText) const {
        if (dropped_) return false;
        switch (state_) {
        case State::NewBatch: return length > 0;
        case State::Whole:
        case State::ReadOnly:
        case State::Cut:
        case State::Unread: return loadedText_ && modified && readText() != *loadedText_;
        default: return false;
        }
    }

    enum class SaveKind : uint8_t {
        Nothing,     // nothing to save (nothing shown, or Cancel dropped it)
        OverFile,    // over the listed file: FilePath()
        NewFile,     // a new batch, into NewFolder() under a name still to ask
        NoFolder,    // a new batch without a folder: refused with a message
        Unread,      // refused: the editor does not hold the file's text
        CutView,     // refused: saving the view would cut the file
        Unreachable, // refused: no ANSI name reaches the file
        ReadOnly     // refused: the file was read-only when it was opened
    };
    SaveKind WhereSaveGoes() const;

    // The text as loaded or last saved (for tests of the table).
    const std::optional<vx::String>& LoadedText() const { return loadedText_; }
    bool TextDropped() const { return dropped_; }

    // A selection the list made that waits for the unsaved-text question
    // (the old row is shown meanwhile).
    bool SelectionPending() const { return selectionPending_; }
    void SetSelectionPending(bool pending) { selectionPending_ = pending; }

private:
    static const vx::String kNoText;
    // Takes the table's next state and carries out its effect; `text` is the
    // text an effect takes, `file` what TakeFile takes.
    struct FileArgs {
        const vx::String& path;
        const vx::WideString& widePath;
        const vx::String& rowName;
        const FileStamp& stamp;
        bool reachable;
        bool readOnly;
    };
    void Apply(Event event, const vx::String* text = nullptr, const FileArgs* file = nullptr,
               const FileStamp* savedStamp = nullptr);

    State state_ = State::Nothing;
    uint32_t generation_ = 0;
    vx::String filePath_;
    vx::WideString widePath_;
    vx::String rowName_;
    bool reachable_ = true;
    // The file's read-only attribute at the read: a cut view of such a file
    // is shown read-only too (EditorReadOnly), though its state is Cut.
    bool readOnly_ = false;
    FileStamp stamp_;
    vx::String newFolder_;
    std::optional<vx::String> loadedText_;
    bool dropped_ = false;
    bool selectionPending_ = false;
};
