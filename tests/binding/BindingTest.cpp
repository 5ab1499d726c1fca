// A form binds its members to the controls of its layout by name and kind.
// A name the layout does not have, or a row of another kind, stops the
// form's creation with an error box that names the control, the way
// ModulCreate reports a form it could not make; the form is not shown and
// nothing reaches a null or wrong pointer.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Application.h"
#include "FormLayouts.h"
#include "Harness.h"
#include "LoadedForm.h"
#include "MainTippU.h"

namespace {

using namespace vx::test;

// The frame with one control of the test's own: the rows are the case's,
// the binding always asks for a memo "Test_Notes", an image button "Test_Go"
// and the frame's help memo "MemoHelpD" as the kinds the members say.
class NotesForm : public TfrmTippTemplate {
public:
    explicit NotesForm(std::span<const vx::ControlDef> rows)
        : TfrmTippTemplate(forms::TippTemplateStyle(), {}, rows) {
        if (LoadError()) return;
        Bind({{Notes, "Test_Notes"}, {Go, "Test_Go"}, {Help, "MemoHelpD"}});
    }
    vx::Memo* Notes = nullptr;
    THotSpeedButton* Go = nullptr;
    vx::Memo* Help = nullptr;
};

// Binds the frame's help memo as an edit: the frame's own rows make it a memo.
class HelpAsEditForm : public TfrmTippTemplate {
public:
    explicit HelpAsEditForm(std::span<const vx::ControlDef> rows)
        : TfrmTippTemplate(forms::TippTemplateStyle(), {}, rows) {
        if (LoadError()) return;
        Bind({{Notes, "Test_Notes"}, {Help, "MemoHelpD"}});
    }
    vx::Memo* Notes = nullptr;
    vx::Edit* Help = nullptr;
};

const vx::ControlDef kNotes = {.name = "Test_Notes", .kind = vx::Kind::Memo, .left = 16, .top = 150, .width = 200,
                               .height = 100};
const vx::ControlDef kNotesAsEdit = {.name = "Test_Notes", .kind = vx::Kind::Edit, .left = 16, .top = 150,
                                     .width = 200, .height = 20};
const vx::ControlDef kNotesMisspelt = {.name = "Test_Note", .kind = vx::Kind::Memo, .left = 16, .top = 150,
                                       .width = 200, .height = 100};
const vx::ControlDef kGo = {.name = "Test_Go", .kind = vx::Kind::HotSpeedButton, .left = 100, .top = 381,
                            .width = 36, .height = 36};
const vx::ControlDef kGoAsSpeedButton = {.name = "Test_Go", .kind = vx::Kind::SpeedButton, .left = 100,
                                         .top = 381, .width = 36, .height = 36};

const vx::ControlDef kWhole[] = {kNotes, kGo};
const vx::ControlDef kWithoutNotes[] = {kGo};
const vx::ControlDef kMisspelt[] = {kNotesMisspelt, kGo};
const vx::ControlDef kNotesAnEdit[] = {kNotesAsEdit, kGo};
const vx::ControlDef kGoASpeedButton[] = {kNotes, kGoAsSpeedButton};

class Binding : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        if (HasFatalFailure()) return;
        vx::Application::SetInstance(GetModuleHandleA(nullptr));
    }

    // The form made as ModulCreate takes it: the boxes it showed, and whether
    // it came through (then it is shown and freed again).
    template <class F>
    bool Make(std::span<const vx::ControlDef> rows, std::vector<std::string>& errors) {
        Dialogs().ClearSeen();
        Dialogs().Expect({.caption = "Vendix73", .answer = IDOK, .times = -1});
        auto* form = new F(rows);
        const bool made = LoadedOrReported(form);
        if (made) {
            form->AfterConstruction();
            form->Show();
            Pump(20);
            vx::Form::Free(form);
        }
        Pump(20);
        for (const SeenDialog& d : Dialogs().Seen()) errors.push_back(d.caption + ": " + d.Text());
        return made;
    }
};

TEST_F(Binding, EveryNameAndKindInTheLayoutBindsTheControlsItMade) {
    std::vector<std::string> errors;
    auto* form = new NotesForm(kWhole);
    ASSERT_TRUE(LoadedOrReported(form)) << "the form was refused";
    EXPECT_FALSE(form->LoadError()) << form->LoadError().Message().c_str();
    ASSERT_NE(form->Notes, nullptr);
    ASSERT_NE(form->Go, nullptr);
    ASSERT_NE(form->Help, nullptr);
    EXPECT_STREQ(form->Notes->Name().c_str(), "Test_Notes");
    EXPECT_STREQ(form->Go->Name().c_str(), "Test_Go");
    EXPECT_EQ(form->Help, form->MemoHelpD);
    vx::Form::Free(form);
    Pump(20);
    EXPECT_TRUE(Make<NotesForm>(kWhole, errors));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

struct RefusedCase {
    const char* what;
    bool helpAsEdit;  // HelpAsEditForm, else NotesForm
    std::span<const vx::ControlDef> rows;
    std::string error;  // the whole error box, "caption: text"
};

TEST_F(Binding, ANameOrKindTheLayoutDoesNotHaveRefusesTheFormWithAnErrorBox) {
    const RefusedCase cases[] = {
        {"the layout lacks the control", false, kWithoutNotes,
         "Vendix73: The form binds the control Test_Notes, which its layout does not have"},
        {"the layout spells its name otherwise", false, kMisspelt,
         "Vendix73: The form binds the control Test_Notes, which its layout does not have"},
        {"the layout makes it an edit, bound as a memo", false, kNotesAnEdit,
         "Vendix73: The form binds the control Test_Notes as a memo, but its layout makes it an edit"},
        {"the layout makes a plain speed button, bound as an image button", false, kGoASpeedButton,
         "Vendix73: The form binds the control Test_Go as an image button, but its layout makes it a speed button"},
        {"an inherited memo bound as an edit", true, kWhole,
         "Vendix73: The form binds the control MemoHelpD as an edit, but its layout makes it a memo"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND before = FindWindowA("Vx73Form", nullptr);
        std::vector<std::string> errors;
        const bool made = c.helpAsEdit ? Make<HelpAsEditForm>(c.rows, errors) : Make<NotesForm>(c.rows, errors);
        EXPECT_FALSE(made) << "the form was made";
        ASSERT_EQ(errors.size(), 1u) << "one error box";
        EXPECT_EQ(errors[0], c.error);
        EXPECT_EQ(FindWindowA("Vx73Form", nullptr), before) << "a form window was left";
    }
}

}  // namespace
