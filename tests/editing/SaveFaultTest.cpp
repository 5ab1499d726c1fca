// Saves that cannot be done: a read-only file, a file another program holds
// open, a read-only folder, a disk that fills up during the save, and a file
// the editor could not show in full. The old file stays byte for byte, no
// temporary file is left, the user is told why, and the OK command stops
// before it tells the host; through ModulSaveChanges the host gets the
// module's structured exception instead of a result.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "EditingTest.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

// Compared as a whole list, so a second notice or one with other numbers fails as surely as a
// missing one.
const std::vector<HostNotice> kApplied = {{9999, 2}};
// Ends with a line break, so text typed at the end starts its own line: "echo alt", CR LF, then
// "echo neu".
const std::string kOld = "echo alt\r\n";

enum class Fault { ReadOnlyFile, LockedFile };

// Goes into the trace of each pass, so a failure tells which of the two faults it belongs to.
const char* FaultName(Fault fault) { return fault == Fault::ReadOnlyFile ? "a read-only file" : "a locked file"; }

// Both checks can be used after any refused save of a.bat. ExpectNothingChanged compares the file
// with kOld, so it suits only tests that began with EditOldFile.
class SaveFault : public EditingTest {
protected:
    // The error box of a failed save: the path, then the reason.
    void ExpectSaveError(const Box& box, const std::string& path) const {
        const std::string start = Texts().SaveFailedStart(path);
        EXPECT_EQ(box.caption, kAppTitle) << box;
        EXPECT_EQ(box.buttons, "OK") << box;
        // The reason comes from the system or the module, so only the start is fixed. At least
        // four characters must follow it: a box that holds the bare start fails.
        EXPECT_TRUE(box.text.compare(0, start.size(), start) == 0 && box.text.size() > start.size() + 3)
            << "expected \"" << start << "<the reason>\", got " << box;
        std::printf("[ told     ] %s\n", box.text.c_str());
    }

    // Selects a.bat (holding kOld) in the folder and types a word after it.
    void EditOldFile() {
        ClickRow("a.bat");
        // A fatal failure here returns from this helper only; the calling test goes on with
        // nothing typed.
        ASSERT_EQ(EditorText(), kOld);
        TypeAtEnd(L"echo neu");
    }

    // What a refused save must leave: the old file, nothing else, no word to the host.
    void ExpectNothingChanged(const std::string& folder, const std::vector<std::string>& names) {
        // Compared as hex so that a lost or added line break can be seen in the failure text. A
        // file that is gone reads as "<missing>" and fails the comparison as well.
        EXPECT_EQ(HexBytes(ReadFileBytes(folder + "\\a.bat").value_or("<missing>")), HexBytes(kOld))
            << "the old file must stay as it was";
        EXPECT_EQ(NamesIn(folder), names) << "the folder after the failed save";
        EXPECT_TRUE(TemporaryFilesIn(folder).empty()) << "temporary files left";
        EXPECT_TRUE(Listener().Heard().empty()) << "a failed save must not tell the host it was applied";
        // The value is 2 in the test of the cut view, where OK does go on to tell the host.
        EXPECT_EQ(Module().Changed(), 1) << "a failed save applies nothing";
    }
};

TEST_F(SaveFault, AFileThatCannotBeWrittenIsRefusedAndKept) {
    for (Fault fault : {Fault::ReadOnlyFile, Fault::LockedFile}) {
        SCOPED_TRACE(FaultName(fault));
        const std::string path = Folder().PathOf("a.bat");
        ASSERT_TRUE(Folder().Write("a.bat", kOld));
        ASSERT_NE(OpenForm(), nullptr);
        const Words w = Texts();
        EditOldFile();
        const std::string typed = EditorText();

        // Stays empty in the read-only pass. Being optional, the lock can also be let go before
        // the end of the pass.
        std::optional<FileLock> lock;
        if (fault == Fault::LockedFile) {
            ASSERT_TRUE(lock.emplace(path).Held());
        }
        if (fault == Fault::ReadOnlyFile) {
            // Set only after the row was opened and typed into: a file that is already read-only
            // when opened takes no typing, and there would be nothing to save.
            ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        // Both answers must be ready before the click, because the boxes come up while OK is being
        // carried out. The first is for the question, the second for the error box.
        Answer(w.SaveTitle(), IDYES);
        Answer(kAppTitle, IDOK);
        ClickOn("HotSpeedButtonOK");
        const std::vector<Box> boxes = TakeBoxes();
        // Let go before the checks read the file and before the second OK writes to it.
        lock.reset();

        ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
        EXPECT_EQ(boxes[0], Question(w.SaveTitle(), w.SaveQuestion(path)));
        ExpectSaveError(boxes[1], path);
        if (fault == Fault::ReadOnlyFile) {
            // For this fault the whole text is known; for a locked file only the start is checked.
            EXPECT_EQ(boxes[1].text, w.ReadOnlyRefusal(path));
        }
        ExpectNothingChanged(Folder().Path(), {"a.bat"});
        // The fourth flag is the state of OK, still enabled for another try; the final 0 is the
        // selected row, where -1 would mean none.
        EXPECT_EQ(Now(), (Ui{true, true, true, true, {"a.bat"}, 0})) << "the editor keeps the unsaved text";
        EXPECT_EQ(EditorText(), typed);

        // Once the file may be written, the same OK saves it.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        // No answer for an error box this time, as the question must be the only box.
        Answer(w.SaveTitle(), IDYES);
        ClickOn("HotSpeedButtonOK");
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(path))});
        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(typed));
        // One notice after two clicks on OK: the refused one sent none.
        EXPECT_EQ(Listener().Heard(), kApplied);
        ASSERT_TRUE(FreeAllForms());
        // The second pass again expects no notices and Changed() at 1, although this one ended
        // with a notice.
        StartOver();
    }
}

TEST_F(SaveFault, AReadOnlyFolderRefusesEverySave) {
    RamDisk disk(64);
    // A disk that cannot be mounted skips the test; one that is mounted but reports a problem
    // fails it in the next check.
    if (!disk.Mounted()) GTEST_SKIP() << "no read-only folder to be had: " << disk.Problem();
    ASSERT_TRUE(disk.Problem().empty()) << disk.Problem();
    // Must be written before the disk turns read-only.
    ASSERT_TRUE(WriteFileBytes(disk.PathOf("a.bat"), kOld));
    // Root may write anywhere, but not on a file system mounted read-only.
    ASSERT_TRUE(disk.MakeReadOnly()) << disk.Problem();
    // If this write went through, a refused save later on would say nothing about the folder.
    ASSERT_FALSE(WriteFileBytes(disk.PathOf("probe.txt"), "x")) << "the folder is still writable";

    ASSERT_NE(OpenFormOn(disk.Path()), nullptr);
    const Words w = Texts();
    // The editor is expected to take typing here; the refusal comes only at OK.
    EditOldFile();
    Answer(w.SaveTitle(), IDYES);
    Answer(kAppTitle, IDOK);
    ClickOn("HotSpeedButtonOK");
    std::vector<Box> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], Question(w.SaveTitle(), w.SaveQuestion(disk.PathOf("a.bat"))));
    ExpectSaveError(boxes[1], disk.PathOf("a.bat"));
    ExpectNothingChanged(disk.Path(), {"a.bat"});

    // A new batch cannot go there either, and stays in the editor. New asks
    // first about the typed text that could not be saved.
    Answer(w.SaveTitle(), IDNO, w.ChangedFile(disk.PathOf("a.bat")));
    ClickOn("T206_SpeedButton_BatAdd");
    TypeAtEnd(L"echo n");
    Answer(kAppTitle, IDOK);
    {
        // Has to exist before the click, since the name box is open while OK is being carried out.
        NameBoxHand hand(Dialogs(), w.NameCaption(), {NameReply::TypeName, L"n.bat"});
        ClickOn("HotSpeedButtonOK");
        ASSERT_TRUE(hand.Done()) << hand.Problem();
    }
    boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 3u) << testing::PrintToString(boxes);
    // The first box comes from New, the other two from OK. The error names n.bat, the file just
    // typed, and no longer a.bat.
    EXPECT_EQ(boxes[0], YesNoCancel(w.SaveTitle(), w.ChangedFile(disk.PathOf("a.bat"))));
    EXPECT_EQ(boxes[1], NameBox(w));
    ExpectSaveError(boxes[2], disk.PathOf("n.bat"));
    ExpectNothingChanged(disk.Path(), {"a.bat"});
    // A rebuilt list would have no row selected, as after a successful save of a new batch; here
    // row 0 is still selected.
    EXPECT_EQ(Now(), (Ui{true, true, true, true, {"a.bat"}, 0})) << "no rebuild after a failed save";
    EXPECT_TRUE(AsksForAName()) << "the new batch should still be in the editor";

    // Nor can its file be deleted (the new batch, which Delete would drop,
    // is let go first).
    ClickRow("a.bat");
    // Given after the row click, so the question about the new batch is expected from Delete. Its
    // own question and the error box follow.
    Answer(w.SaveTitle(), IDNO, w.UnsavedNewBatch());
    Answer(w.DeleteTitle(), IDYES);
    Answer(kAppTitle, IDOK);
    ClickOn("T206_SpeedButton_BatDel");
    boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 3u) << "expected two questions and an error box: " << testing::PrintToString(boxes);
    EXPECT_EQ(boxes[2].caption, kAppTitle);
    // Finding the start at position 0 is a prefix test; the reason behind it is left open.
    EXPECT_EQ(boxes[2].text.rfind(w.DeleteFailedStart(disk.PathOf("a.bat")), 0), 0u) << boxes[2];
    EXPECT_EQ(NamesIn(disk.Path()), std::vector<std::string>{"a.bat"});
    ASSERT_TRUE(FreeAllForms());
}

TEST_F(SaveFault, ADiskThatFillsUpDuringTheSaveKeepsTheOldFile) {
    RamDisk disk(64);
    if (!disk.Mounted()) GTEST_SKIP() << "no small disk to fill: " << disk.Problem();
    ASSERT_TRUE(disk.Problem().empty()) << disk.Problem();
    // 40,000 bytes on a 64 KB disk: a second copy cannot fit beside it.
    std::string big;
    // Each line has 18 bytes, so the loop ends after 2,223 lines with 40,014 bytes. The cut to
    // 40,000 leaves "echo" as the last line, without a line break.
    for (int line = 1; big.size() < 40000; ++line) {
        char text[32];
        std::snprintf(text, sizeof text, "echo Zeile %05d\r\n", line);
        big += text;
    }
    big.resize(40000);
    ASSERT_TRUE(WriteFileBytes(disk.PathOf("big.bat"), big));

    ASSERT_NE(OpenFormOn(disk.Path()), nullptr);
    const Words w = Texts();
    ClickRow("big.bat");
    ASSERT_EQ(EditorText().size(), big.size()) << "the file in the editor";
    // One character is enough to make the text unsaved. The save then needs 40,001 bytes, while at
    // most 65,536 - 40,000 = 25,536 are free.
    TypeAtEnd(L"x");
    Answer(w.SaveTitle(), IDYES);
    Answer(kAppTitle, IDOK);
    ClickOn("HotSpeedButtonOK");
    const std::vector<Box> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], Question(w.SaveTitle(), w.SaveQuestion(disk.PathOf("big.bat"))));
    ExpectSaveError(boxes[1], disk.PathOf("big.bat"));

    const std::optional<std::string> after = ReadFileBytes(disk.PathOf("big.bat"));
    ASSERT_TRUE(after.has_value()) << "the old file is gone";
    // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not 40,000 bytes of
    // text.
    EXPECT_TRUE(*after == big) << "the old file changed: " << after->size() << " bytes, was " << big.size();
    EXPECT_EQ(NamesIn(disk.Path()), std::vector<std::string>{"big.bat"}) << "a partial file was left";
    EXPECT_TRUE(Listener().Heard().empty()) << "a failed save must not tell the host it was applied";
    EXPECT_EQ(Module().Changed(), 1);
    ASSERT_TRUE(FreeAllForms());
}

TEST_F(SaveFault, AFileTheEditorCouldNotShowInFullIsNotSaved) {
    struct Row {
        const char* label;
        int language;
        bool byHost;  // ModulSaveChanges instead of a click on OK
    };
    const Row rows[] = {{"OK", 0, false}, {"OK, English", 1, false}, {"ModulSaveChanges", 0, true}};
    // The length must be given, or the string would end at the zero byte: 8 + 1 + 9 + 2 = 20
    // bytes.
    const std::string bytes("echo vor\0echo nach\r\n", 20);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::string path = Folder().PathOf("a.bat");
        ASSERT_TRUE(Folder().Write("a.bat", bytes));
        ASSERT_NE(OpenForm(row.language), nullptr);
        const Words w = Texts();
        ClickRow("a.bat");
        EXPECT_EQ(EditorText(), "echo vor") << "the editor shows the text before the zero byte";
        TypeAtEnd(L" x");
        Answer(kAppTitle, IDOK, w.CutView(path));
        if (row.byHost) {
            const vx::host::SaveResult saved = Module().SaveChanges();
            // Nothing was written, yet the call returns 1 and raises nothing, unlike the save of a
            // read-only or locked file.
            EXPECT_TRUE(saved.ok() && saved.value == 1) << "ModulSaveChanges gave " << saved.value;
        } else {
            ClickOn("HotSpeedButtonOK");
        }
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Message(w.CutView(path))}) << "told instead of asked";
        // Saving the 10 characters in the editor would have lost everything behind the zero byte.
        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(bytes)) << "the file changed";
        EXPECT_EQ(Listener().Heard(), kApplied) << "OK still ends by telling the host";
        EXPECT_EQ(Module().Changed(), 2);
        EXPECT_EQ(Now(), (Ui{true, true, true, true, {"a.bat"}, 0}));
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(SaveFault, ModulSaveChangesRaisesTheModulesExceptionWithTheReason) {
    for (Fault fault : {Fault::ReadOnlyFile, Fault::LockedFile}) {
        SCOPED_TRACE(FaultName(fault));
        const std::string path = Folder().PathOf("a.bat");
        ASSERT_TRUE(Folder().Write("a.bat", kOld));
        ASSERT_NE(OpenForm(), nullptr);
        const Words w = Texts();
        EditOldFile();
        const std::string typed = EditorText();

        std::optional<FileLock> lock;
        if (fault == Fault::LockedFile) {
            ASSERT_TRUE(lock.emplace(path).Held());
        }
        if (fault == Fault::ReadOnlyFile) {
            ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        // Only the question gets an answer: on this path the reason travels in the exception and
        // not in a box.
        Answer(w.SaveTitle(), IDYES);
        const vx::host::SaveResult saved = Module().SaveChanges();
        lock.reset();

        ASSERT_TRUE(saved.called);
        // The value means nothing once an exception was raised, so this is settled before anything
        // else is looked at.
        ASSERT_TRUE(saved.exception.has_value()) << "ModulSaveChanges returned " << saved.value << " instead";
        EXPECT_EQ(saved.exception->code, vx::host::kModuleExceptionCode)
            << "exception code 0x" << std::hex << saved.exception->code << ": " << saved.exception->message;
        // With this flag a handler cannot resume the module at the point of the raise; the host
        // has to unwind.
        EXPECT_TRUE(saved.exception->flags & EXCEPTION_NONCONTINUABLE) << "flags " << saved.exception->flags;
        const std::string start = w.SaveFailedStart(path);
        EXPECT_EQ(saved.exception->message.compare(0, start.size(), start), 0)
            << "expected \"" << start << "<the reason>\", got \"" << saved.exception->message << "\"";
        if (fault == Fault::ReadOnlyFile) {
            // The same words the error box shows when the save comes from OK.
            EXPECT_EQ(saved.exception->message, w.ReadOnlyRefusal(path));
        }
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(path))})
            << "the host reports the failure, the module shows no box of its own";
        ExpectNothingChanged(Folder().Path(), {"a.bat"});

        // The module is whole afterwards: the next save works.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        Answer(w.SaveTitle(), IDYES);
        const vx::host::SaveResult again = Module().SaveChanges();
        // The typed text outlived the exception: this save takes it from the editor without any
        // new typing.
        EXPECT_TRUE(again.ok() && again.value == 1)
            << "the second ModulSaveChanges: " << (again.exception ? again.exception->message : "no exception");
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(path))});
        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(typed));
        EXPECT_EQ(Listener().Heard(), kApplied);
        ASSERT_TRUE(FreeAllForms());
        StartOver();
    }
}

}  // namespace
