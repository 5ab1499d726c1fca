// The editor's document: its transitions as a table, and what it answers
// ("is anything unsaved?", "where would a save go?") along the ways a user
// takes through the form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatchDocument.h"

namespace {

using State = BatchDocument::State;
using Event = BatchDocument::Event;
using Effect = BatchDocument::Effect;
using SaveKind = BatchDocument::SaveKind;

// The enumerator's number is the index, so the names must stand in the order of the enum; a state
// added there needs its name here, or a failure message reads past the array.
const char* Name(State s) {
    static const char* const names[] = {"Nothing", "Whole", "Cut", "Unread", "NewBatch", "Cancelled", "ReadOnly"};
    return names[static_cast<int>(s)];
}
const char* Name(Event e) {
    static const char* const names[] = {"Cleared",    "Opened",    "Read",      "ReadCut", "ReadFailed",
                                        "NewStarted", "Cancelled", "Saved",     "Typed",   "Dropped",
                                        "ReadReadOnly"};
    return names[static_cast<int>(e)];
}

// The table is built from this list: a state left out would go untested without any failure. Seven
// states with eleven events each make 77 rows.
constexpr State kStates[] = {State::Nothing,  State::Whole,     State::Cut,     State::Unread,
                             State::NewBatch, State::Cancelled, State::ReadOnly};

struct Row {
    State from;
    Event event;
    State to;
    Effect effect;
};

// Every state with every event. What is not here leaves the state as it is
// and does nothing: a late "read" after the list was cleared, say.
std::vector<Row> Expected() {
    std::vector<Row> rows;
    for (State s : kStates) {
        rows.push_back({s, Event::Cleared, State::Nothing, Effect::ForgetFile});
        rows.push_back({s, Event::Opened, State::Unread, Effect::TakeFile});
        rows.push_back({s, Event::NewStarted, State::NewBatch, Effect::ForgetText});
        rows.push_back({s, Event::Typed, s, Effect::ClearDropped});
        rows.push_back({s, Event::Dropped, s, Effect::MarkDropped});
        // A read's result counts only while a file is opened and not yet read. Unread with Read
        // gives Whole and TakeText; Whole with Read stays Whole with None, so a second result does
        // nothing.
        const bool unread = s == State::Unread;
        rows.push_back({s, Event::Read, unread ? State::Whole : s, unread ? Effect::TakeText : Effect::None});
        rows.push_back({s, Event::ReadCut, unread ? State::Cut : s, unread ? Effect::TakeText : Effect::None});
        // A failed read has no state of its own: the document stays Unread, yet the effect is
        // TakeText as after a good read.
        rows.push_back({s, Event::ReadFailed, s, unread ? Effect::TakeText : Effect::None});
        rows.push_back(
            {s, Event::ReadReadOnly, unread ? State::ReadOnly : s, unread ? Effect::TakeText : Effect::None});
        // The states that show a file become Cancelled. NewBatch stays NewBatch, which is why a
        // cancelled new batch can still be saved.
        const bool file = s == State::Whole || s == State::Cut || s == State::Unread || s == State::ReadOnly;
        rows.push_back({s, Event::Cancelled, file ? State::Cancelled : s, file ? Effect::ForgetText : Effect::None});
        // Saved starts out as no change, which holds for Nothing, Cut, Unread, Cancelled and
        // ReadOnly. Whole stays Whole and takes the saved text; NewBatch ends in Nothing and
        // forgets its file.
        Row saved{s, Event::Saved, s, Effect::None};
        if (s == State::Whole) saved.effect = Effect::TakeText;
        if (s == State::NewBatch) saved = {s, Event::Saved, State::Nothing, Effect::ForgetFile};
        rows.push_back(saved);
    }
    return rows;
}

TEST(BatchDocumentTable, EveryStateWithEveryEvent) {
    // Next needs only a state and an event, no document, so each pair is checked apart from what
    // went before. EXPECT lets the loop go on, and one run shows every wrong pair.
    for (const Row& row : Expected()) {
        const BatchDocument::Transition got = BatchDocument::Next(row.from, row.event);
        EXPECT_EQ(got.to, row.to) << Name(row.from) << " x " << Name(row.event) << ": to " << Name(got.to)
                                  << ", expected " << Name(row.to);
        EXPECT_EQ(got.effect, row.effect) << Name(row.from) << " x " << Name(row.event) << ": effect "
                                          << static_cast<int>(got.effect) << ", expected "
                                          << static_cast<int>(row.effect);
    }
}

// ---- The document along the user's ways ----

FileStamp Stamp(uint64_t size, uint64_t time) { return {true, size, time}; }

// What the form would ask: the editor's text, whether the editor says it
// was changed since it was filled.
bool Unsaved(const BatchDocument& doc, const std::string& editor, bool modified = true) {
    // Hands over the length and a way to fetch the text, as the form does with the edit window's
    // length and its memo. The lambda refers to this local, so it may be used only during the
    // call.
    const vx::String text(editor.c_str());
    return doc.HoldsUnsavedText(modified, text.size(), [&] { return text; });
}

BatchDocument Opened(const char* path, const char* text, bool cut = false) {
    BatchDocument doc;
    // Open has to come before Read, because a read's result counts only in Unread. The document
    // ends up Cut when cut is set, otherwise Whole.
    doc.Open(path, {}, "a.bat", Stamp(1, 2), true);
    doc.Read(text, cut);
    return doc;
}

TEST(BatchDocument, AFileReadWholeIsSavedOverItselfAndTypingBackToItIsNothingUnsaved) {
    BatchDocument doc = Opened("C:\\b\\a.bat", "A");
    EXPECT_EQ(doc.WhereSaveGoes(), SaveKind::OverFile);
    EXPECT_STREQ(doc.FilePath().c_str(), "C:\\b\\a.bat");
    // The loaded text is A, so A in the editor is nothing unsaved and B is. With the modified flag
    // off even B is not: the flag outranks the comparison.
    EXPECT_FALSE(Unsaved(doc, "A"));
    EXPECT_TRUE(Unsaved(doc, "B"));
    EXPECT_FALSE(Unsaved(doc, "B", false)) << "the editor says nothing was typed";
}

TEST(BatchDocument, ASaveMakesTheSavedTextTheOneAsLoaded) {
    BatchDocument doc = Opened("C:\\b\\a.bat", "A");
    // B replaces A as the text to compare with, and the stamp moves from time 2 to time 9.
    doc.Saved("B", Stamp(1, 9));
    EXPECT_EQ(doc.GetState(), State::Whole);
    EXPECT_FALSE(Unsaved(doc, "B"));
    EXPECT_TRUE(Unsaved(doc, "A")) << "the disk holds B: typing back to A is a change";
    EXPECT_EQ(doc.Stamp(), Stamp(1, 9));
}

TEST(BatchDocument, ViewsThatCannotBeSavedSayWhy) {
    struct Case {
        const char* what;
        BatchDocument doc;
        SaveKind kind;
    };
    BatchDocument unread;
    unread.Open("C:\\b\\a.bat", {}, "a.bat", Stamp(1, 2), true);
    unread.ReadFailed();
    BatchDocument unreachable;
    // The read fails as in the case above, but this file was opened with false as the fifth
    // argument and no stamp, and the expected answer is Unreachable instead of Unread.
    unreachable.Open("C:\\b\\ax.bat", {}, "*", {}, false);
    unreachable.ReadFailed();
    BatchDocument cancelled = Opened("C:\\b\\a.bat", "A");
    cancelled.Cancel();
    BatchDocument noFolder;
    noFolder.StartNew("");
    const Case cases[] = {
        {"unread", unread, SaveKind::Unread},
        {"unreachable", unreachable, SaveKind::Unreachable},
        {"cut", Opened("C:\\b\\a.bat", "A", true), SaveKind::CutView},
        {"cancelled", cancelled, SaveKind::Nothing},
        {"new without a folder", noFolder, SaveKind::NoFolder},
        {"nothing", BatchDocument(), SaveKind::Nothing},
    };
    for (const Case& c : cases) EXPECT_EQ(c.doc.WhereSaveGoes(), c.kind) << c.what;
    EXPECT_TRUE(Unsaved(unread, "typed")) << "the empty view of an unread file takes typing as any file";
    // Cancel has let the loaded text go, so even A with the modified flag set does not count as
    // unsaved.
    EXPECT_FALSE(Unsaved(cancelled, "A"));
}

TEST(BatchDocument, AFileReadOnlyWhenOpenedIsShownSoAndNeverSaved) {
    BatchDocument doc;
    // The sixth argument marks the file read-only at opening, but the state is Unread until Read
    // turns it into ReadOnly; EditorReadOnly answers true only from then on.
    doc.Open("C:\\b\\a.bat", {}, "a.bat", Stamp(1, 2), true, true);
    EXPECT_FALSE(doc.EditorReadOnly()) << "nothing is in the editor yet";
    doc.Read("A", false);
    EXPECT_EQ(doc.GetState(), State::ReadOnly);
    EXPECT_EQ(doc.WhereSaveGoes(), SaveKind::ReadOnly);
    EXPECT_TRUE(doc.EditorReadOnly());
    EXPECT_FALSE(Unsaved(doc, "A"));
    // ReadOnly ignores Saved, as in the table: the stamp keeps time 2 and does not take 9.
    doc.Saved("B", Stamp(1, 9));
    EXPECT_EQ(doc.GetState(), State::ReadOnly) << "no save over it can have happened";
    EXPECT_EQ(doc.Stamp(), Stamp(1, 2));

    // Cut as well: the cut view says why nothing is saved, and takes no typing either.
    BatchDocument cut;
    cut.Open("C:\\b\\a.bat", {}, "a.bat", Stamp(1, 2), true, true);
    cut.Read("A", true);
    EXPECT_EQ(cut.WhereSaveGoes(), SaveKind::CutView);
    EXPECT_TRUE(cut.EditorReadOnly());

    // Cancel leaves nothing shown; the next file is taken as it is.
    doc.Cancel();
    EXPECT_EQ(doc.GetState(), State::Cancelled);
    EXPECT_FALSE(doc.EditorReadOnly());
    // Opened without the sixth argument: the read-only mark belongs to one opening and must not
    // carry over from a.bat, or b.bat could not be saved.
    doc.Open("C:\\b\\b.bat", {}, "b.bat", Stamp(1, 2), true);
    doc.Read("B", false);
    EXPECT_EQ(doc.WhereSaveGoes(), SaveKind::OverFile);
    EXPECT_FALSE(doc.EditorReadOnly());
    doc.Clear();
    EXPECT_FALSE(doc.EditorReadOnly());
}

TEST(BatchDocument, ANewBatchGoesToItsFolderAndKeepsTheRowUnderIt) {
    BatchDocument doc = Opened("C:\\b\\a.bat", "A");
    // New forgets the text but not the file: a.bat stays as the path while a save goes to the
    // folder. Saved, at the end, forgets the path as well.
    doc.StartNew("C:\\b");
    EXPECT_EQ(doc.WhereSaveGoes(), SaveKind::NewFile);
    EXPECT_STREQ(doc.NewFolder().c_str(), "C:\\b");
    EXPECT_STREQ(doc.FilePath().c_str(), "C:\\b\\a.bat") << "Run and Delete act on the selected row's file";
    EXPECT_FALSE(Unsaved(doc, ""));
    EXPECT_TRUE(Unsaved(doc, "x"));
    doc.Cancel();
    EXPECT_EQ(doc.WhereSaveGoes(), SaveKind::NewFile) << "after Cancel it is still saved, as an empty file";
    doc.Saved("", {});
    EXPECT_EQ(doc.GetState(), State::Nothing);
    EXPECT_TRUE(doc.FilePath().empty());
}

TEST(BatchDocument, AnUnreadableRowAfterNewIsNoNewBatch) {
    BatchDocument doc;
    doc.StartNew("C:\\b");
    // Opening a row leaves NewBatch for Unread at once, and the failed read must not lead back;
    // otherwise a save would still make a new file in the folder given to New.
    doc.Open("C:\\b\\locked.bat", {}, "locked.bat", Stamp(1, 2), true);
    doc.ReadFailed();
    EXPECT_EQ(doc.WhereSaveGoes(), SaveKind::Unread);
    EXPECT_TRUE(doc.NewFolder().empty());
}

TEST(BatchDocument, NoLetsTheTextGoUntilTheNextTyping) {
    BatchDocument doc = Opened("C:\\b\\a.bat", "A");
    // Drop sets a mark and leaves the state alone, so B counts as let go although it differs from
    // A. Typed clears the mark, and BB counts again.
    doc.Drop();
    EXPECT_FALSE(Unsaved(doc, "B"));
    doc.Typed();
    EXPECT_TRUE(Unsaved(doc, "BB"));
}

TEST(BatchDocument, EachOpenedFileNewBatchOrClearIsAnotherGeneration) {
    BatchDocument doc = Opened("C:\\b\\a.bat", "A");
    uint32_t last = doc.Generation();
    // Compares with the number before the step, then takes the new one for the next step. The form
    // relies on this: it compares the number before and after a box to see whether another
    // document was opened meanwhile.
    const auto another = [&](const char* step) {
        EXPECT_NE(doc.Generation(), last) << step;
        last = doc.Generation();
    };
    doc.Typed();
    doc.Saved("B", Stamp(1, 3));
    // The number in last is still the one from Opened, so this one check covers both steps.
    EXPECT_EQ(doc.Generation(), last) << "typing and saving keep the document";
    doc.Open("C:\\b\\a.bat", {}, "a.bat", Stamp(1, 3), true);
    another("the same file opened again");
    doc.StartNew("C:\\b");
    another("New");
    // The state is NewBatch before and after, but the number must move all the same.
    doc.StartNew("C:\\b");
    another("New again");
    doc.Clear();
    another("cleared");
}

}  // namespace

namespace {

TEST(BatchDocument, ARenameKeepsTheTextAndTheStampUnderTheNewPath) {
    BatchDocument doc = Opened("C:\\b\\a.bat", "A");
    doc.Typed();
    const uint32_t before = doc.Generation();
    // Only the path and the row's name change: the loaded text stays A, so B is still unsaved and
    // a save goes over the file at its new path.
    doc.Renamed("C:\\b\\neu.bat", "neu.bat");
    EXPECT_EQ(doc.FilePath(), "C:\\b\\neu.bat");
    EXPECT_EQ(doc.RowName(), "neu.bat");
    EXPECT_EQ(doc.GetState(), BatchDocument::State::Whole);
    EXPECT_EQ(doc.WhereSaveGoes(), BatchDocument::SaveKind::OverFile);
    EXPECT_TRUE(Unsaved(doc, "B")) << "typing stays unsaved";
    EXPECT_NE(doc.Generation(), before) << "a question still open was about the old path";

    // A document that never opened a file must not gain a path from a rename, since the form takes
    // a path as the sign that the document has a file.
    BatchDocument none;
    none.Renamed("C:\\b\\x.bat", "x.bat");
    EXPECT_TRUE(none.FilePath().empty()) << "no file, nothing to rename";
}

}  // namespace
