// The batch manager as it comes up: the folder stored last time (expanded
// when it is an expandable string), listed and left as stored; no
// folder at all; a closed availability gate; a stored value of the wrong type;
// the texts in both languages.
#include <string>
#include <vector>

#include "BatchListFixture.h"

namespace batchlist {
namespace {

using namespace vx::test;

// Checks what the form makes of the registry value BatchDir when it comes up. A test puts the
// value, or none, into the module's key before it makes the form, because the value is read during
// creation; then it compares the folder field, the rows, the buttons and the value as it stands
// afterwards. Tests that loop over several cases reset the key before a case and free the form
// after it, so that no case meets what the one before it stored.
class BatchListStart : public BatchListTest {};

TEST_F(BatchListStart, WithoutAStoredFolderEverythingIsEmptyAndNothingIsWrittenUntilTheFieldChanges) {
    HWND form = CreateForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(FieldText(), "") << "folder field";
    EXPECT_EQ(Rows(), std::vector<std::string>{}) << "batch list";
    // Not the kNoSelection that a stored empty string gives: without a value the list is not
    // rebuilt, and it is the rebuild that disables OK.
    EXPECT_EQ(State(), kNoFolderYet);
    EXPECT_TRUE(reg::KeyExists(HKEY_LOCAL_MACHINE, reg::kTessarine)) << "the key is made when it is missing";
    // Asks whether the value exists, not what it holds, because writing an empty string would be a
    // write too.
    EXPECT_FALSE(reg::ValueExists(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir"))
        << "BatchDir was written although the folder field never changed";
    EXPECT_EQ(Module().Changed(), 0) << "ModulChanged after the start";

    ClickInto(Field());
    Input().Type(L"x");
    // The field is stored with the keystroke itself; no OK and no change of focus is needed.
    EXPECT_EQ(StoredFolder(), std::optional<std::string>("x")) << "BatchDir after typing one character";
    EXPECT_EQ(Rows(), std::vector<std::string>{}) << "batch list for the folder \"x\"";
}

TEST_F(BatchListStart, TheStoredFolderIsShownExpandedListedAndLeftAsStoredWithNothingSelected) {
    // zwei.bat is written before eins.bat, so the order expected below is not the order of
    // creation. The text file must be left out of the list.
    TempFolder full("vxbl-full");
    ASSERT_TRUE(full.Write("zwei.bat", "@echo zwei\r\n"));
    ASSERT_TRUE(full.Write("eins.bat", "@echo eins\r\n"));
    ASSERT_TRUE(full.Write("notizen.txt", "keine Batchdatei"));
    TempFolder plain("vxbl-plain");
    ASSERT_TRUE(plain.Write("notizen.txt", "keine Batchdatei"));
    // A .cmd file does not count as a batch file for the list, so this folder is expected to show
    // no rows.
    ASSERT_TRUE(plain.Write("start.cmd", "@echo cmd\r\n"));
    // The host's environment, which the module shares.
    ASSERT_TRUE(SetEnvironmentVariableA("VX73_BATCH_HOME", full.Path().c_str()));
    // A null value removes the variable, should the environment have it; the expansion then leaves
    // the text between the percent signs as it is.
    ASSERT_TRUE(SetEnvironmentVariableA("VX73_NOT_SET_ANYWHERE", nullptr));

    struct Row {
        const char* label;
        std::string stored;  // the value's text
        DWORD storedAs;
        std::string shown;   // the folder field
        std::vector<std::string> rows;
        ListState state;
    };
    // stored goes into the registry and must come out of it unchanged; shown is what the field
    // makes of it. For %VX73_BATCH_HOME%\fehlt the field shows the path of full followed by
    // \fehlt, while the value keeps its percent signs. A missing folder or an empty string still
    // gives kNoSelection: the list was rebuilt, just without rows.
    const Row rows[] = {
        {"a folder with batch files", full.Path(), REG_SZ, full.Path(), {"eins.bat", "zwei.bat"}, kNoSelection},
        {"a folder without batch files", plain.Path(), REG_SZ, plain.Path(), {}, kNoSelection},
        {"a folder that does not exist", full.PathOf("fehlt"), REG_SZ, full.PathOf("fehlt"), {}, kNoSelection},
        {"a folder on a drive that does not exist", "Q:\\Batches", REG_SZ, "Q:\\Batches", {}, kNoSelection},
        // No folder lists nothing, as one that is not there.
        {"an empty string", "", REG_SZ, "", {}, kNoSelection},
        // An expandable string names the folder it expands to, and keeps its
        // type and its variables: nothing is written when it names the
        // folder shown.
        {"a folder as an expandable string", full.Path(), REG_EXPAND_SZ, full.Path(), {"eins.bat", "zwei.bat"},
         kNoSelection},
        {"an expandable string with a variable", "%VX73_BATCH_HOME%", REG_EXPAND_SZ, full.Path(),
         {"eins.bat", "zwei.bat"}, kNoSelection},
        {"an expandable string with a variable and more", "%VX73_BATCH_HOME%\\fehlt", REG_EXPAND_SZ,
         full.PathOf("fehlt"), {}, kNoSelection},
        // As the system expands it: a variable that is not set stays as it is.
        {"an expandable string with a variable not set", "%VX73_NOT_SET_ANYWHERE%\\x", REG_EXPAND_SZ,
         "%VX73_NOT_SET_ANYWHERE%\\x", {}, kNoSelection},
        {"an empty expandable string", "", REG_EXPAND_SZ, "", {}, kNoSelection},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.label) + ": \"" + row.stored + "\"");
        ASSERT_TRUE(reg::ResetModuleKeys());
        // A registry string is stored with its terminating zero, hence size + 1: 18 bytes for the
        // 17 characters of %VX73_BATCH_HOME%, 1 byte for the empty string.
        ASSERT_TRUE(reg::SetRaw(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", row.storedAs, row.stored.c_str(),
                                static_cast<DWORD>(row.stored.size() + 1)));

        ASSERT_NE(CreateForm(), nullptr);
        EXPECT_EQ(FieldText(), row.shown) << "folder field";
        EXPECT_EQ(Rows(), row.rows) << "batch list; expected " << Show(row.rows) << ", got " << Show(Rows());
        EXPECT_EQ(Selection(), -1) << "selected row";
        EXPECT_EQ(State(), row.state);
        // Type and text are compared separately: the same text written back as REG_SZ would still
        // read equal, but would no longer be expanded.
        EXPECT_EQ(reg::ValueType(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir"), std::optional<DWORD>(row.storedAs))
            << "BatchDir should keep its type after the start";
        EXPECT_EQ(reg::ReadString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir"), std::optional<std::string>(row.stored))
            << "BatchDir after the start";
        EXPECT_EQ(Module().Changed(), 0) << "ModulChanged after the start";
        CheckNoUnexpectedBoxes();  // a missing folder is no error
        ASSERT_TRUE(FreeAllForms());
    }

    // Another folder typed over the expanded one is stored as a plain string.
    ASSERT_TRUE(reg::ResetModuleKeys());
    const std::string stored = "%VX73_BATCH_HOME%";
    ASSERT_TRUE(reg::SetRaw(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", REG_EXPAND_SZ, stored.c_str(),
                            static_cast<DWORD>(stored.size() + 1)));
    ASSERT_NE(CreateForm(), nullptr);
    ASSERT_EQ(FieldText(), full.Path());
    // A change of the field is stored at once, so the value passes through partial paths while the
    // keys arrive. The checks therefore come after the last character, when the whole path is in
    // the field.
    EmptyTheFieldWithKeys();
    ClickInto(Field());
    Input().Type(std::wstring(plain.Path().begin(), plain.Path().end()));
    EXPECT_EQ(FieldText(), plain.Path());
    EXPECT_EQ(reg::ValueType(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir"), std::optional<DWORD>(REG_SZ));
    EXPECT_EQ(StoredFolder(), std::optional<std::string>(plain.Path())) << "BatchDir after typing another folder";
    EXPECT_EQ(Rows(), std::vector<std::string>{}) << "batch list of " << plain.Path();
    CheckNoUnexpectedBoxes();
}

// Behind a closed gate the stored folder is neither read nor written: field and list stay empty
// even when the value names a folder with a batch file, and a missing key is not made, unlike at
// an ordinary start.
TEST_F(BatchListStart, AClosedGateLeavesTheRegistryAlone) {
    TempFolder folder("vxbl-gate");
    ASSERT_TRUE(folder.Write("eins.bat", "@echo eins\r\n"));
    struct Row {
        const char* label;
        std::optional<std::string> stored;
    };
    const Row rows[] = {{"no key at all", std::nullopt}, {"a stored folder", folder.Path()}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(reg::ResetModuleKeys());
        if (row.stored) {
            ASSERT_TRUE(StoreFolder(*row.stored));
        }
        auto args = DefaultCreateArgs();
        args.validOsMask = 0;  // not valid for the running Windows (13)
        ASSERT_NE(CreateForm(args), nullptr);

        EXPECT_EQ(FieldText(), "") << "folder field";
        EXPECT_EQ(Rows(), std::vector<std::string>{}) << "batch list";
        EXPECT_EQ(State(), kNoSelection) << "the gate disables OK; Delete and Run stay as designed";
        EXPECT_FALSE(IsEnabled(Field())) << "folder field";
        EXPECT_FALSE(IsEnabled(List())) << "batch list";
        EXPECT_FALSE(IsEnabled(FolderButton())) << "folder button";
        if (row.stored) {
            EXPECT_EQ(StoredFolder(), row.stored) << "BatchDir changed";
        } else {
            EXPECT_FALSE(reg::KeyExists(HKEY_LOCAL_MACHINE, reg::kTessarine))
                << "the module made " << reg::KeyName(HKEY_LOCAL_MACHINE, reg::kTessarine) << " behind a closed gate";
        }
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(BatchListStart, AStoredFolderThatIsNoStringIsReportedAndTheFormStillComesUp) {
    struct Row {
        const char* label;
        DWORD type;
        std::string data;
    };
    // Two cases carry the bytes of the path C:\, so what is refused is the type and not the
    // content. The list of strings takes 5 bytes: three characters, the zero that ends the string
    // and the zero that ends the list. The binary case has no terminating zero.
    const Row rows[] = {
        {"a number", REG_DWORD, std::string("\x05\0\0\0", 4)},
        {"binary data", REG_BINARY, std::string("C:\\", 3)},
        {"a list of strings", REG_MULTI_SZ, std::string("C:\\\0\0", 5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(reg::ResetModuleKeys());
        ASSERT_TRUE(reg::SetRaw(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", row.type, row.data.data(),
                                static_cast<DWORD>(row.data.size())));
        // Announced before the form is made, as the box comes up during creation and has to be
        // answered for it to go on. BatchDir is just a part of the message; the name of the key is
        // looked for below.
        Dialogs().Expect({.text = "BatchDir", .answer = IDOK});
        auto args = DefaultCreateArgs();
        args.caption = "Batch mit falschem Wert";
        HWND form = CreateForm(args);
        ASSERT_NE(form, nullptr) << "no form after the error";
        EXPECT_TRUE(IsWindowVisible(form));
        // The caption is this test's own, so finding it in the title line shows that the form took
        // its arguments in spite of the error.
        EXPECT_EQ(WindowText(Control("StaticTextTitle")), "Batch mit falschem Wert") << "title line";

        const std::vector<SeenDialog> seen = Dialogs().Seen();
        ASSERT_EQ(seen.size(), 1u) << "boxes during ModulCreate";
        EXPECT_NE(seen[0].Text().find("Tessarine"), std::string::npos) << "the box should name the key: "
                                                                       << seen[0].Summary();
        EXPECT_EQ(seen[0].buttons, std::vector<std::string>{"OK"}) << seen[0].Summary();
        EXPECT_EQ(FieldText(), "") << "folder field";
        EXPECT_EQ(Rows(), std::vector<std::string>{}) << "batch list";
        // The rest of the creation was skipped: no rebuild disabled OK.
        EXPECT_EQ(State(), kNoFolderYet);
        // If the empty field were written back as a string, the type would turn into REG_SZ.
        EXPECT_EQ(reg::ValueType(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir"), std::optional<DWORD>(row.type))
            << "the module overwrote the value";
        CheckNoUnexpectedBoxes();
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(BatchListStart, OneSelectsTheEnglishTextsEveryOtherLanguageTheGerman) {
    struct Text {
        const char* control;
        bool hint;  // else the caption
        const char* german;
        const char* english;
    };
    // \xE4 is the single byte for ä in the Western European ANSI code page. The escape ends by
    // itself before the h, which is no hex digit, so the literal needs no split.
    const Text texts[] = {
        {"HotSpeedButtonUndo", false, "Abbrechen", "Cancel"},
        {"T206_GroupBoxBatVerz", false, "Batch Verzeichnis:", "Batch Directory:"},
        {"T206_GroupBox_Liste", false, "Batch Liste", "Batches"},
        {"T206_GroupBox_Batch", false, "Batch Bearbeitung", "Edit Batch"},
        {"T206_SpeedButton_BatVerz", true, "Batch Verzeichnis ausw\xE4hlen", "Select Batch Directory"},
        {"T206_SpeedButton_BatAdd", true, "Neuen Batch erstellen", "Create new Batch"},
        {"T206_SpeedButton_BatDel", true, "Markierten Batch entfernen", "Delete selected Batch"},
        {"T206_SpeedButton_BatRUN", true, "Markierten Batch starten", "Run selected Batch"},
    };
    TempFolder folder("vxbl-lang");
    ASSERT_TRUE(folder.Write("eins.bat", "@echo eins\r\n"));
    // 0, 2 and -1 stand for the languages other than 1: they must come out German, the negative
    // one included, and none of them may stop the form.
    for (int language : {0, 1, 2, -1}) {
        // A closed gate keeps the folder from being read but not the texts from being set, so both
        // passes expect the same captions and hints.
        for (bool gated : {false, true}) {
            SCOPED_TRACE(testing::Message() << "Language " << language << (gated ? ", gate closed" : ""));
            ASSERT_TRUE(reg::ResetModuleKeys());
            ASSERT_TRUE(StoreFolder(folder.Path()));
            auto args = DefaultCreateArgs();
            args.language = language;
            if (gated) args.validOsMask = 0;
            ASSERT_NE(CreateForm(args), nullptr);
            for (const Text& t : texts) {
                HWND control = Control(t.control);
                const std::string got = t.hint ? HintOf(control) : WindowText(control);
                const std::string expected = language == 1 ? t.english : t.german;
                EXPECT_EQ(got, expected) << (t.hint ? "hint" : "caption") << " of " << t.control << " (bytes "
                                         << HexBytes(got) << ")";
            }
            EXPECT_EQ(ListViewColumnCaption(List(), 0), "Batch Name") << "the column is the same in both languages";
            ASSERT_TRUE(FreeAllForms());
        }
    }
}

}  // namespace
}  // namespace batchlist
