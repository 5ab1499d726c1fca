// A file that another program changed between loading and saving is not
// overwritten without a question (OK and ModulSaveChanges alike); No keeps
// that program's bytes and the editor's text; a file deleted meanwhile is
// written again without the question; the module's own saves do not count.
#include <windows.h>

#include <string>
#include <vector>

#include "EditingTest.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

// kTyped has to stay kLoaded plus the " und getippt" that the tests type, because it is compared
// both with the editor and with the bytes on disk.
const std::string kLoaded = "echo geladen";
const std::string kTheirs = "echo von einem anderen Programm";
const std::string kTyped = "echo geladen und getippt";

// Moves a file's last-write time, as a program does that writes without
// changing the size.
bool TouchLater(const std::string& path, int seconds) {
    // Opened for its attributes only, so neither the bytes nor the size can change here. A missing
    // file makes the function return false, as OPEN_EXISTING creates nothing.
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    FILETIME written{};
    bool ok = GetFileTime(file, nullptr, nullptr, &written) != FALSE;
    // A FILETIME counts steps of 100 ns in two 32-bit halves. The sum is done on the joined 64-bit
    // value, so that a carry out of the low half reaches the high one; 3 seconds add 30,000,000.
    ULARGE_INTEGER t{};
    t.LowPart = written.dwLowDateTime;
    t.HighPart = written.dwHighDateTime;
    t.QuadPart += static_cast<ULONGLONG>(seconds) * 10000000ULL;
    written.dwLowDateTime = t.LowPart;
    written.dwHighDateTime = t.HighPart;
    // If the time could not be read, nothing is set: `written` would then be zero plus the shift.
    // The handle is closed on either way.
    ok = ok && SetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
    return ok;
}

// Rewrites a file with other bytes and puts its last-write time back, as
// copy and restore tools do.
bool RewriteKeepingTheTime(const std::string& path, const std::string& bytes) {
    WIN32_FILE_ATTRIBUTE_DATA before{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &before)) return false;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    ok = ok && SetFileTime(file, nullptr, nullptr, &before.ftLastWriteTime);
    CloseHandle(file);
    WIN32_FILE_ATTRIBUTE_DATA after{};
    return ok && GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &after) &&
           CompareFileTime(&after.ftLastWriteTime, &before.ftLastWriteTime) == 0;
}

class ChangedElsewhere : public EditingTest {};

TEST_F(ChangedElsewhere, IsNotOverwrittenWithoutAQuestion) {
    enum class Meanwhile { Rewritten, SameSizeLater, OtherSizeSameTime, Deleted };
    struct Row {
        const char* label;
        Meanwhile meanwhile;
        bool throughHost;  // ModulSaveChanges instead of a click on OK
        int language;
        int answer;  // to the overwrite question
    };
    const Row rows[] = {
        {"rewritten, OK, Yes", Meanwhile::Rewritten, false, 0, IDYES},
        {"rewritten, OK, No, English", Meanwhile::Rewritten, false, 1, IDNO},
        {"the same size, a later time, the host saves, No", Meanwhile::SameSizeLater, true, 0, IDNO},
        {"another size, the old time put back, OK, No", Meanwhile::OtherSizeSameTime, false, 0, IDNO},
        {"rewritten, the host saves, Yes, English", Meanwhile::Rewritten, true, 1, IDYES},
        {"deleted, OK", Meanwhile::Deleted, false, 0, IDYES},
        {"deleted, the host saves, English", Meanwhile::Deleted, true, 1, IDYES},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::string path = Folder().PathOf("a.bat");
        ASSERT_TRUE(Folder().Write("a.bat", kLoaded));
        ASSERT_TRUE(Folder().Write("b.bat", "rem b"));
        ASSERT_NE(OpenForm(row.language), nullptr);
        const Words w = Texts();
        ClickRow("a.bat");
        TypeAtEnd(L" und getippt");

        std::string theirs = kTheirs;
        switch (row.meanwhile) {
        case Meanwhile::Rewritten: ASSERT_TRUE(Folder().Write("a.bat", kTheirs)); break;
        case Meanwhile::SameSizeLater:
            theirs = "echo GELADEN";
            ASSERT_TRUE(Folder().Write("a.bat", theirs));
            ASSERT_TRUE(TouchLater(path, 3));
            break;
        case Meanwhile::OtherSizeSameTime: ASSERT_TRUE(RewriteKeepingTheTime(path, kTheirs)); break;
        case Meanwhile::Deleted:
            ASSERT_TRUE(DeleteFileA(path.c_str()));
            // The list follows the folder: the row goes, the editor stays.
            EXPECT_TRUE(PumpUntil([&] { return Now().rows == std::vector<std::string>{"b.bat"}; }, 5000));
            break;
        }
        Listener().Clear();

        Answer(w.SaveTitle(), IDYES, w.SaveQuestion(path));
        Answer(w.SaveTitle(), row.answer, w.ChangedElsewhere(path));
        if (row.throughHost) {
            const vx::host::SaveResult saved = Module().SaveChanges();
            EXPECT_TRUE(saved.ok() && saved.value == 1) << "ModulSaveChanges gave " << saved.value;
        } else {
            ClickOn("HotSpeedButtonOK");
        }
        std::vector<Box> expected = {Question(w.SaveTitle(), w.SaveQuestion(path))};
        if (row.meanwhile != Meanwhile::Deleted) expected.push_back(Question(w.SaveTitle(), w.ChangedElsewhere(path)));
        EXPECT_EQ(TakeBoxes(), expected);

        const bool written = row.meanwhile == Meanwhile::Deleted || row.answer == IDYES;
        EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(written ? kTyped : theirs));
        EXPECT_EQ(EditorText(), kTyped) << "the editor keeps its text";
        // A file written again comes back into the list, selected.
        const Ui same = {true, true, true, true, {"a.bat", "b.bat"}, 0};
        if (row.meanwhile == Meanwhile::Deleted) PumpUntil([&] { return Now() == same; }, 5000);
        EXPECT_EQ(Now(), same) << "no control changes";
        EXPECT_EQ(Listener().Heard(), (std::vector<HostNotice>{{9999, 2}})) << "the rest of OK runs, also after No";
        EXPECT_EQ(Module().Changed(), 2);

        // Once written, the module's own save is what it compares with; after
        // No it is still the other program's change.
        Answer(w.SaveTitle(), IDYES, w.SaveQuestion(path));
        Answer(w.SaveTitle(), IDNO, w.ChangedElsewhere(path));
        ClickOn("HotSpeedButtonOK");
        expected = {Question(w.SaveTitle(), w.SaveQuestion(path))};
        if (!written) expected.push_back(Question(w.SaveTitle(), w.ChangedElsewhere(path)));
        EXPECT_EQ(TakeBoxes(), expected) << "the second OK";
        ASSERT_TRUE(FreeAllForms());
    }
}

// The counterpart to the test above: neither the module's own save nor a change made before the
// file is viewed again may bring the overwrite question.
TEST_F(ChangedElsewhere, SavingTwiceAndViewingAgainAsksNothing) {
    const std::string path = Folder().PathOf("a.bat");
    ASSERT_TRUE(Folder().Write("a.bat", kLoaded));
    ASSERT_TRUE(Folder().Write("b.bat", "rem b"));
    ASSERT_NE(OpenForm(), nullptr);
    const Words w = Texts();
    // One rule serves both clicks on OK, since Answer sets no limit on its uses and TakeBoxes is
    // not called between them.
    Answer(w.SaveTitle(), IDYES, w.SaveQuestion(path));
    ClickRow("a.bat");
    TypeAtEnd(L" eins");
    ClickOn("HotSpeedButtonOK");
    TypeAtEnd(L" zwei");
    ClickOn("HotSpeedButtonOK");
    // Two boxes, one for each OK. An overwrite question at the second would show up as a third
    // box, and as one nobody waited for.
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(path)),
                                             Question(w.SaveTitle(), w.SaveQuestion(path))}));
    EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), kLoaded + " eins zwei");

    // Another program writes; viewing the file again takes its state as the new start.
    ASSERT_TRUE(Folder().Write("a.bat", kTheirs));
    // The detour over b.bat makes the selection really change; a click on the row already selected
    // would not.
    ClickRow("b.bat");
    ClickRow("a.bat");
    EXPECT_EQ(EditorText(), kTheirs);
    TypeAtEnd(L" drei");
    // Needed once more, because the TakeBoxes above also cleared the rules.
    Answer(w.SaveTitle(), IDYES, w.SaveQuestion(path));
    ClickOn("HotSpeedButtonOK");
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(path))});
    EXPECT_EQ(Folder().Read("a.bat").value_or("<missing>"), kTheirs + " drei");
}

TEST_F(ChangedElsewhere, IsSeenInAFolderGivenWithTheLongPathPrefix) {
    // "\\?\" is part of the folder's name, not a wildcard.
    const std::string folder = "\\\\?\\" + Folder().Path();
    // The questions must show the path in this prefixed form, while Folder() reaches the same file
    // by its plain path.
    const std::string path = folder + "\\a.bat";
    ASSERT_TRUE(Folder().Write("a.bat", kLoaded));
    ASSERT_NE(OpenFormOn(folder), nullptr);
    const Words w = Texts();
    ClickRow("a.bat");
    // Stops here if the prefixed folder could not be listed or read, as the rest would then say
    // nothing about noticing a change.
    ASSERT_EQ(EditorText(), kLoaded);
    TypeAtEnd(L" und getippt");
    // 31 characters instead of 12, so the size differs here and no shift of the time is needed.
    ASSERT_TRUE(Folder().Write("a.bat", kTheirs));

    Answer(w.SaveTitle(), IDYES, w.SaveQuestion(path));
    Answer(w.SaveTitle(), IDNO, w.ChangedElsewhere(path));
    ClickOn("HotSpeedButtonOK");
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(path)),
                                             Question(w.SaveTitle(), w.ChangedElsewhere(path))}));
    EXPECT_EQ(HexBytes(Folder().Read("a.bat").value_or("<missing>")), HexBytes(kTheirs));
    EXPECT_EQ(EditorText(), kTyped) << "the editor keeps its text";
}

}  // namespace
