// Delete with a new batch in the editor asks about the new batch first; No
// there lets it go only for the deletion. When the deletion itself is then
// declined, nothing changed: the new batch is still the user's unsaved
// work, and leaving it asks as before.
#include <string>
#include <vector>

#include "EditingTest.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

class DeclinedDelete : public EditingTest {};

TEST_F(DeclinedDelete, ANewBatchStaysUnsavedWorkWhenTheDeletionIsDeclined) {
    ASSERT_TRUE(Folder().Write("a.bat", "rem a"));
    ASSERT_TRUE(Folder().Write("b.bat", "rem b"));
    ASSERT_NE(OpenForm(), nullptr);
    const Words w = Texts();
    ClickRow("a.bat");
    ClickOn("T206_SpeedButton_BatAdd");
    TypeAtEnd(L"echo neu");

    Answer(w.SaveTitle(), IDNO, w.UnsavedNewBatch());
    Answer(w.DeleteTitle(), IDNO);
    ClickOn("T206_SpeedButton_BatDel");
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{YesNoCancel(w.SaveTitle(), w.UnsavedNewBatch()),
                                            Question(w.DeleteTitle(), w.DeleteQuestion(Folder().PathOf("a.bat")))}));
    EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), "rem a");
    EXPECT_EQ(EditorText(), "echo neu") << "declined: the new batch is still shown";

    // Leaving it for another row: asked again (Cancel keeps it).
    Answer(w.SaveTitle(), IDCANCEL, w.UnsavedNewBatch());
    ClickOnRow("b.bat");
    PumpUntil([&] { return !Dialogs().Seen().empty(); }, 1000);
    Pump(100);
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{YesNoCancel(w.SaveTitle(), w.UnsavedNewBatch())})
        << "the new batch was dropped without a question";
    EXPECT_EQ(EditorText(), "echo neu") << "the typed new batch is gone";
    ASSERT_TRUE(FreeAllForms());
}

}  // namespace
