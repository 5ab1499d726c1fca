// The batch manager as it comes up: the folder stored last time, listed; no
// folder at all; a closed availability gate; a stored value of the wrong type;
// the texts in both languages.
#include <string>
#include <vector>

#include "BatchListFixture.h"

namespace batchlist {
namespace {

using namespace vx::test;

// The fixture adds nothing of its own. The tests that loop over rows or languages reset the
// module's keys before each form and free all forms after it, so that neither a registry value nor
// a window of one round reaches the next.
class BatchListStart : public BatchListTest {};

// Stores nothing itself, so it needs BatchDir to be absent when it begins. The start is checked
// before any input, because the typing at the end is what causes the write.
TEST_F(BatchListStart, WithoutAStoredFolderEverythingIsEmptyAndNothingIsWrittenUntilTheFieldChanges) {
    HWND form = CreateForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(FieldText(), "") << "folder field";
    EXPECT_EQ(Rows(), std::vector<std::string>{}) << "batch list";
    // Not kNoSelection, which even a stored empty string gives: without a stored value the list is
    // not rebuilt, and it is the rebuild that disables OK.
    EXPECT_EQ(State(), kNoFolderYet);
    // Key and value are checked apart: coming up may create the key, but must not put a BatchDir
    // into it.
    EXPECT_TRUE(reg::KeyExists(HKEY_LOCAL_MACHINE, reg::kTessarine)) << "the key is made when it is missing";
    EXPECT_FALSE(reg::ValueExists(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir"))
        << "BatchDir was written although the folder field never changed";
    EXPECT_EQ(Module().Changed(), 0) << "ModulChanged after the start";

    ClickInto(Field());
    Input().Type(L"x");
    // One keystroke has to be enough; the test neither presses Enter nor moves the focus away
    // before it reads the value.
    EXPECT_EQ(StoredFolder(), std::optional<std::string>("x")) << "BatchDir after typing one character";
    EXPECT_EQ(Rows(), std::vector<std::string>{}) << "batch list for the folder \"x\"";
}

TEST_F(BatchListStart, TheStoredFolderIsShownListedAndWrittenBackWithNothingSelected) {
    TempFolder full("vxbl-full");
    // Created in the reverse of the expected order, so that rows in order of creation would fail.
    // The text file must not be listed at all.
    ASSERT_TRUE(full.Write("zwei.bat", "@echo zwei\r\n"));
    ASSERT_TRUE(full.Write("eins.bat", "@echo eins\r\n"));
    ASSERT_TRUE(full.Write("notizen.txt", "keine Batchdatei"));
    TempFolder plain("vxbl-plain");
    ASSERT_TRUE(plain.Write("notizen.txt", "keine Batchdatei"));
    // The expected list for this folder is empty, so a .cmd file does not count as a batch file.
    ASSERT_TRUE(plain.Write("start.cmd", "@echo cmd\r\n"));

    struct Row {
        const char* label;
        std::string folder;
        // The type before the form is created; afterwards the value has to be REG_SZ in every row.
        DWORD storedAs;
        std::vector<std::string> rows;
        ListState state;
    };
    const Row rows[] = {
        {"a folder with batch files", full.Path(), REG_SZ, {"eins.bat", "zwei.bat"}, kNoSelection},
        {"a folder without batch files", plain.Path(), REG_SZ, {}, kNoSelection},
        {"a folder that does not exist", full.PathOf("fehlt"), REG_SZ, {}, kNoSelection},
        {"a folder on a drive that does not exist", "Q:\\Batches", REG_SZ, {}, kNoSelection},
        // Stored but empty: written again; no folder lists nothing, as one that is not there.
        {"an empty string", "", REG_SZ, {}, kNoSelection},
        // The registry drops a write of the same type and bytes unseen; the
        // expandable strings show that the value is written back (as REG_SZ).
        {"a folder as an expandable string", full.Path(), REG_EXPAND_SZ, {"eins.bat", "zwei.bat"}, kNoSelection},
        {"an empty expandable string", "", REG_EXPAND_SZ, {}, kNoSelection},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.label) + ": \"" + row.folder + "\"");
        ASSERT_TRUE(reg::ResetModuleKeys());
        // String data in the registry includes its terminating zero, hence the one byte more:
        // "Q:\Batches" has 10 characters and is stored as 11 bytes, the empty string as 1.
        ASSERT_TRUE(reg::SetRaw(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", row.storedAs, row.folder.c_str(),
                                static_cast<DWORD>(row.folder.size() + 1)));

        ASSERT_NE(CreateForm(), nullptr);
        EXPECT_EQ(FieldText(), row.folder) << "folder field";
        EXPECT_EQ(Rows(), row.rows) << "batch list; expected " << Show(row.rows) << ", got " << Show(Rows());
        // Filling the list must not select a row by itself, even when there are two files to
        // choose from.
        EXPECT_EQ(Selection(), -1) << "selected row";
        EXPECT_EQ(State(), row.state);
        EXPECT_EQ(reg::ValueType(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir"), std::optional<DWORD>(REG_SZ))
            << "BatchDir should be written back as a string at the start";
        EXPECT_EQ(StoredFolder(), std::optional<std::string>(row.folder)) << "BatchDir after the start";
        // Writing the folder back at the start is not a change by the user and must not be
        // reported as one.
        EXPECT_EQ(Module().Changed(), 0) << "ModulChanged after the start";
        CheckNoUnexpectedBoxes();  // a missing folder is no error
        ASSERT_TRUE(FreeAllForms());
    }
}

// Both rows are needed: with no key, a key made by the module would show; with a stored folder, an
// overwritten value would. The second row also shows that the stored folder is not used, since it
// holds eins.bat and yet field and list stay empty.
TEST_F(BatchListStart, AClosedGateLeavesTheRegistryAlone) {
    TempFolder folder("vxbl-gate");
    ASSERT_TRUE(folder.Write("eins.bat", "@echo eins\r\n"));
    struct Row {
        const char* label;
        // Without a value the key itself is absent too, which is a different start from a stored
        // empty string.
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
            // The reset left no key behind, so one found here can only have been made while the
            // form came up.
            EXPECT_FALSE(reg::KeyExists(HKEY_LOCAL_MACHINE, reg::kTessarine))
                << "the module made " << reg::KeyName(HKEY_LOCAL_MACHINE, reg::kTessarine) << " behind a closed gate";
        }
        ASSERT_TRUE(FreeAllForms());
    }
}

// An unusable value costs the folder and the list, not the form: the user gets one box, then a
// visible window with its title, and the value stays as it was.
TEST_F(BatchListStart, AStoredFolderThatIsNoStringIsReportedAndTheFormStillComesUp) {
    struct Row {
        const char* label;
        DWORD type;
        std::string data;
    };
    // The lengths are given because the data contains zero bytes, at which a plain literal would
    // be cut off. The number is 5 in four little-endian bytes; the binary row has three characters
    // and no terminator; the list has three characters, the zero that ends the string and the one
    // that ends the list.
    const Row rows[] = {
        {"a number", REG_DWORD, std::string("\x05\0\0\0", 4)},
        {"binary data", REG_BINARY, std::string("C:\\", 3)},
        {"a list of strings", REG_MULTI_SZ, std::string("C:\\\0\0", 5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(reg::ResetModuleKeys());
        // No extra byte here, unlike for the plain strings: the data already carries whatever
        // zeros belong to it.
        ASSERT_TRUE(reg::SetRaw(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", row.type, row.data.data(),
                                static_cast<DWORD>(row.data.size())));
        // Has to be set before the form is created, because the box comes up during the creation
        // and waits there for its answer.
        Dialogs().Expect({.text = "BatchDir", .answer = IDOK});
        auto args = DefaultCreateArgs();
        // A caption used by this test alone, so that finding it in the title line proves that it
        // reached the form in spite of the error.
        args.caption = "Batch mit falschem Wert";
        HWND form = CreateForm(args);
        ASSERT_NE(form, nullptr) << "no form after the error";
        EXPECT_TRUE(IsWindowVisible(form));
        EXPECT_EQ(WindowText(Control("StaticTextTitle")), "Batch mit falschem Wert") << "title line";

        const std::vector<SeenDialog> seen = Dialogs().Seen();
        // Stops the test on any other count, since the checks below read the first entry.
        ASSERT_EQ(seen.size(), 1u) << "boxes during ModulCreate";
        EXPECT_NE(seen[0].Text().find("Tessarine"), std::string::npos) << "the box should name the key: "
                                                                       << seen[0].Summary();
        EXPECT_EQ(seen[0].buttons, std::vector<std::string>{"OK"}) << seen[0].Summary();
        EXPECT_EQ(FieldText(), "") << "folder field";
        EXPECT_EQ(Rows(), std::vector<std::string>{}) << "batch list";
        // The rest of the creation was skipped: no rebuild disabled OK.
        EXPECT_EQ(State(), kNoFolderYet);
        // A number, binary data or a list keeps its type, whereas an expandable string is replaced
        // by a plain one.
        EXPECT_EQ(reg::ValueType(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir"), std::optional<DWORD>(row.type))
            << "the module overwrote the value";
        CheckNoUnexpectedBoxes();
        ASSERT_TRUE(FreeAllForms());
    }
}

// Runs every language with the gate open and closed, as the texts must be set even when the module
// is not available.
TEST_F(BatchListStart, OneSelectsTheEnglishTextsEveryOtherLanguageTheGerman) {
    struct Text {
        const char* control;
        bool hint;  // else the caption
        const char* german;
        const char* english;
    };
    // The texts are compared byte by byte in the ANSI code page, where \xE4 is the a umlaut. The
    // escape ends there only because the next letter, h, is no hex digit; a letter from a to f
    // would be taken into it.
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
    // 2 and -1 show that only the exact value 1 means English, not just any value other than 0.
    for (int language : {0, 1, 2, -1}) {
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
                // The bytes are printed as well, because a wrongly encoded umlaut may be
                // unreadable in the console.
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
