#include "BatchDocument.h"

namespace {
using State = BatchDocument::State;
using Event = BatchDocument::Event;
using Effect = BatchDocument::Effect;

// Rows for a state as the event's source; kAny stands for every state.
constexpr State kAny = static_cast<State>(0xFF);

// Cut, Unread, Whole and ReadOnly are one listed file in four views of it.
constexpr BatchDocument::Transition kTable[] = {
    {kAny, Event::Cleared, State::Nothing, Effect::ForgetFile},
    {kAny, Event::Opened, State::Unread, Effect::TakeFile},
    {State::Unread, Event::Read, State::Whole, Effect::TakeText},
    {State::Unread, Event::ReadCut, State::Cut, Effect::TakeText},
    // Shown whole, but a save could not write it: no save is offered.
    {State::Unread, Event::ReadReadOnly, State::ReadOnly, Effect::TakeText},
    // The editor shows the file empty: typing into it counts as unsaved.
    {State::Unread, Event::ReadFailed, State::Unread, Effect::TakeText},
    {kAny, Event::NewStarted, State::NewBatch, Effect::ForgetText},
    {State::Whole, Event::Cancelled, State::Cancelled, Effect::ForgetText},
    {State::Cut, Event::Cancelled, State::Cancelled, Effect::ForgetText},
    {State::Unread, Event::Cancelled, State::Cancelled, Effect::ForgetText},
    {State::ReadOnly, Event::Cancelled, State::Cancelled, Effect::ForgetText},
    // A new batch stays one, emptied: OK still saves it (as an empty file).
    {State::NewBatch, Event::Cancelled, State::NewBatch, Effect::None},
    {State::Whole, Event::Saved, State::Whole, Effect::TakeText},
    // Saved under a name: the list is rebuilt, with nothing selected.
    {State::NewBatch, Event::Saved, State::Nothing, Effect::ForgetFile},
    {kAny, Event::Typed, kAny, Effect::ClearDropped},
    {kAny, Event::Dropped, kAny, Effect::MarkDropped},
};
}  // namespace

const vx::String BatchDocument::kNoText;

BatchDocument::Transition BatchDocument::Next(State from, Event event) {
    for (const Transition& row : kTable) {
        if (row.event != event || (row.from != kAny && row.from != from)) continue;
        return {from, event, row.to == kAny ? from : row.to, row.effect};
    }
    return {from, event, from, Effect::None};
}

void BatchDocument::Open(const vx::String& path, const vx::WideString& widePath, const vx::String& rowName,
                         const FileStamp& stamp, bool reachable, bool readOnly) {
    const FileArgs file{path, widePath, rowName, stamp, reachable, readOnly};
    Apply(Event::Opened, nullptr, &file);
}

void BatchDocument::StartNew(const vx::String& folder) {
    Apply(Event::NewStarted);
    if (state_ == State::NewBatch) newFolder_ = folder;
}

void BatchDocument::Renamed(const vx::String& path, const vx::String& rowName) {
    if (filePath_.empty()) return;
    ++generation_;
    filePath_ = path;
    // The new name was typed in the ANSI code page: the ANSI calls reach it.
    widePath_.clear();
    rowName_ = rowName;
}

void BatchDocument::Saved(const vx::String& text, const FileStamp& stamp) { Apply(Event::Saved, &text, nullptr, &stamp); }

void BatchDocument::Apply(Event event, const vx::String* text, const FileArgs* file, const FileStamp* savedStamp) {
    const Transition next = Next(state_, event);
    const bool another =
        next.effect == Effect::ForgetFile || next.effect == Effect::TakeFile || event == Event::NewStarted;
    if (another) ++generation_;
    if (next.to != State::NewBatch) newFolder_.clear();
    state_ = next.to;
    switch (next.effect) {
    case Effect::None: break;
    case Effect::ForgetFile:
        filePath_.clear();
        widePath_.clear();
        rowName_.clear();
        reachable_ = true;
        readOnly_ = false;
        stamp_ = {};
        loadedText_.reset();
        dropped_ = false;
        break;
    case Effect::TakeFile:
        filePath_ = file->path;
        widePath_ = file->widePath;
        rowName_ = file->rowName;
        reachable_ = file->reachable;
        readOnly_ = file->readOnly;
        stamp_ = file->stamp;
        loadedText_.reset();
        dropped_ = false;
        break;
    case Effect::TakeText:
        loadedText_ = *text;
        if (savedStamp) stamp_ = *savedStamp;
        dropped_ = false;
        break;
    case Effect::ForgetText:
        loadedText_.reset();
        dropped_ = false;
        break;
    case Effect::MarkDropped: dropped_ = true; break;
    case Effect::ClearDropped: dropped_ = false; break;
    }
}

BatchDocument::SaveKind BatchDocument::WhereSaveGoes() const {
    switch (state_) {
    case State::Whole: return SaveKind::OverFile;
    case State::Cut: return SaveKind::CutView;
    case State::ReadOnly: return SaveKind::ReadOnly;
    case State::Unread: return reachable_ ? SaveKind::Unread : SaveKind::Unreachable;
    case State::NewBatch: return newFolder_.empty() ? SaveKind::NoFolder : SaveKind::NewFile;
    default: return SaveKind::Nothing;
    }
}
