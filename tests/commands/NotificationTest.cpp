// OK and Undo as the host sees them: every OK sends the apply notification,
// code 9999, with 1 once Undo was pressed since the library was loaded and
// with 2 before; Undo itself sends nothing and leaves every control as it
// was, except that the batch form's Undo empties and hides its editor.
#include <functional>
#include <memory>
#include <string>

#include "CommandSupport.h"
#include "Harness.h"
#include "SentListener.h"

namespace {

using namespace vx::test;

// Both tests listen twice: with the host's own listener and with a SentListener that hears the
// same notifications on another thread and records whether each was sent or posted. They clear
// both with ClearHeard, click, and then compare; without the clear, an earlier notice would count
// for the present step.
class OkAndUndo : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        if (HasFatalFailure()) return;
        sent_ = std::make_unique<SentListener>();
        ASSERT_TRUE(sent_->Ready());
    }
    void TearDown() override {
        // Goes first, while the base fixture still stands. After an early return from SetUp the
        // pointer is null and the reset does nothing.
        sent_.reset();
        ModuleTest::TearDown();
    }

    void ClickButton(const char* name) {
        HWND button = Control(name);
        // A disabled button would send nothing and look like a wrong notification. The ASSERT
        // leaves only this helper, so a caller has to ask HasFatalFailure, as the step loop does.
        ASSERT_TRUE(IsEnabled(button)) << name << " is disabled";
        Input().Click(ScreenCentre(button));
    }

    std::vector<SentNotice> HeardElsewhere() { return sent_->Heard(); }
    void ClearHeard() {
        Listener().Clear();
        sent_->Clear();
    }

    std::unique_ptr<SentListener> sent_;
};

// The steps cannot be reordered, since they start from the library state left by the ones before.
// Undo in fourth place turns the argument from 2 to 1, a new form keeps the 1, and the reload at
// the end brings back the 2.
TEST_F(OkAndUndo, OkSendsTwoUntilUndoAndOneFromThenOnForTheLifeOfTheLibrary) {
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<HostNotice> heard;  // by the host's listener during the step
        int modulNr;
    };
    const std::vector<HostNotice> none;
    const Step steps[] = {
        {"OK without any Undo since loading", [this] { ClickButton("HotSpeedButtonOK"); }, {{9999, 2}}, 2},
        {"OK again", [this] { ClickButton("HotSpeedButtonOK"); }, {{9999, 2}}, 2},
        {"OK through ModulSaveChanges", [this] { EXPECT_EQ(Module().SaveChanges().value, 1); }, {{9999, 2}}, 2},
        {"Undo", [this] { ClickButton("HotSpeedButtonUndo"); }, none, 1},
        {"OK after Undo", [this] { ClickButton("HotSpeedButtonOK"); }, {{9999, 1}}, 1},
        {"a later OK", [this] { ClickButton("HotSpeedButtonOK"); }, {{9999, 1}}, 1},
        {"OK through ModulSaveChanges after Undo", [this] { EXPECT_EQ(Module().SaveChanges().value, 1); },
         {{9999, 1}}, 1},
        {"Undo a second time", [this] { ClickButton("HotSpeedButtonUndo"); }, none, 1},
        {"OK on a new form after ModulFree and ModulCreate",
         [this] {
             ASSERT_TRUE(FreeAllForms());
             ASSERT_NE(CreateForm(), nullptr);
             // Whatever freeing and creating may have sent is dropped here, so that the lists hold
             // the notification of the OK alone.
             ClearHeard();
             ClickButton("HotSpeedButtonOK");
         },
         {{9999, 1}}, 1},
        {"OK after the library was unloaded and loaded again",
         [this] {
             ASSERT_TRUE(UnloadModule());
             ASSERT_TRUE(LoadModule());
             ASSERT_NE(CreateForm(), nullptr);
             ClearHeard();
             ClickButton("HotSpeedButtonOK");
         },
         {{9999, 2}}, 2},
    };
    ASSERT_NE(CreateForm(), nullptr);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ClearHeard();
        step.act();
        // An ASSERT inside a step returns from its lambda or from ClickButton only; without this
        // line the loop would go on, perhaps without a form.
        if (HasFatalFailure()) return;
        EXPECT_EQ(Listener().Heard(), step.heard) << "notifications the host heard";
        std::vector<SentNotice> sent;
        // Turns an expected host notice into its counterpart on the other thread, for example
        // {9999, 2} into {9999, 2, true}, where true means sent. For Undo both lists stay empty.
        for (const HostNotice& n : step.heard) sent.push_back({n.code, n.argument, true});
        EXPECT_EQ(HeardElsewhere(), sent) << "notifications heard on another thread (sent, not posted)";
        EXPECT_EQ(Module().Nr(), step.modulNr) << "ModulNr";
        EXPECT_EQ(Module().Changed(), 0) << "ModulChanged: nothing was edited";
        EXPECT_TRUE(IsWindowVisible(Form())) << "the form went away";
    }
}

// The snapshot taken before Undo gets the two permitted changes entered by hand and must then
// equal the one taken afterwards, so that any other difference between them is reported.
TEST_F(OkAndUndo, UndoSendsNothingAndChangesNoControlButTheEditor) {
    TempFolder folder("msgcmd-undo");
    ASSERT_FALSE(folder.Path().empty());
    const std::string content = "@echo off\r\necho Hallo\r\n";
    ASSERT_TRUE(folder.Write("eins.bat", content));
    ASSERT_TRUE(folder.Write("zwei.bat", "rem zwei\r\n"));

    struct Row {
        const char* situation;
        bool withFolder;
        std::function<void(HWND form)> before;
        bool editorShownBefore;
    };
    const Row rows[] = {
        {"nothing in the editor", false, [](HWND) {}, false},
        {"a file selected and shown",
         true,
         [this](HWND form) {
             HWND list = FindControl(form, "T206_ListView_BatListe");
             ASSERT_EQ(ListViewRows(list), (std::vector<std::string>{"eins.bat", "zwei.bat"}));
             Input().Click(ListRowCentre(list, 0));
         },
         true},
        {"a new batch typed",
         false,
         [this](HWND form) {
             Input().Click(ScreenCentre(FindControl(form, "T206_SpeedButton_BatAdd")));
             Input().Type(L"echo neu\r");
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        if (row.withFolder) {
            // The value outlives the row, so rows without a folder delete it; the third would
            // otherwise start with the folder of the second.
            ASSERT_TRUE(reg::SetString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", folder.Path()));
        } else {
            ASSERT_TRUE(reg::DeleteValue(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir"));
        }
        HWND form = CreateForm();
        ASSERT_NE(form, nullptr);
        row.before(form);
        ASSERT_EQ(HasVisibleStyle(FindControl(form, "T206_GroupBox_Batch")), row.editorShownBefore)
            << "the editor before Undo";
        // With an empty memo, the later check that Undo empties it would prove nothing.
        if (row.editorShownBefore) {
            ASSERT_NE(WindowText(FindControl(form, "T206_Memo")), "") << "the editor should hold a text before Undo";
        }
        // Read after row.before, since selecting or typing may itself move ModulChanged; Undo must
        // keep the value it finds.
        const int changedBefore = Module().Changed();
        std::vector<ControlState> expected = SnapshotControls(form);
        for (ControlState& s : expected) {
            if (s.name == "T206_GroupBox_Batch") s.visible = false;
            if (s.name == "T206_Memo") s.text.clear();
        }
        ClearHeard();

        Input().Click(ScreenCentre(FindControl(form, "HotSpeedButtonUndo")));

        // The message is evaluated only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(Listener().Heard().empty()) << "Undo sent " << Listener().Heard().front();
        EXPECT_TRUE(HeardElsewhere().empty()) << "Undo sent " << HeardElsewhere().front();
        for (const std::string& line : Differences(expected, SnapshotControls(form)))
            ADD_FAILURE() << "Undo changed (expected -> got) " << line;
        EXPECT_EQ(Module().Nr(), 1) << "ModulNr after Undo";
        EXPECT_EQ(Module().Changed(), changedBefore) << "ModulChanged after Undo";
        EXPECT_EQ(folder.Read("eins.bat"), content) << "Undo touched the file";
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"eins.bat", "zwei.bat"})) << "files in the folder";
        ASSERT_TRUE(FreeAllForms());
    }
}

}  // namespace
