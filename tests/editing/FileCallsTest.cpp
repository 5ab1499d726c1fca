// The save and the read with the module's file calls replaced: this program
// carries the module itself (not the DLL), puts recording stand-ins into
// its file table, and drives the form with real clicks and keys. Through
// them the order of the save's calls is checked, and faults are met that
// Windows seldom shows and Wine never: a replace that removed the old file
// but could not rename the new one, a flush that fails, a move back that
// fails on Windows 9x, a file too large for memory. The files are compared
// byte for byte.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Application.h"
#include "EditingTest.h"
#include "Error.h"
#include "FileApi.h"
#include "Form.h"
#include "MainTippU.h"
#include "RefusalTexts.h"
#include "RefusingHeap.h"
#include "TestRegistry.h"
#include "Unit1.h"

namespace {

using namespace vx::test;
using namespace vx::test::editing;

const std::string kOld = "echo alt\r\n";
const std::vector<HostNotice> kApplied = {{9999, 2}};

std::string Hex(DWORD value) {
    char text[16];
    wsprintfA(text, "0x%lX", value);
    return text;
}

// ---- the stand-ins ----

struct FakeFiles {
    FileFunctions real = {};
    std::string folder;    // names in it are recorded without it
    std::string tempPath;  // the last name GetTempFileName gave
    std::vector<std::string> calls;
    std::map<HANDLE, std::string> handles;  // open handles and their names as recorded

    // Faults and answers; unset ones do what Windows does.
    std::function<BOOL(LPCSTR replaced, LPCSTR replacement)> replace;
    std::function<std::optional<BOOL>(LPCSTR from, LPCSTR to)> move;  // nullopt: the real move
    std::optional<DWORD> flushError;
    std::function<std::optional<DWORD>(LPCSTR name)> attributes;  // nullopt: the real attributes
    std::optional<ULONGLONG> reportedSize;

    std::string Name(const std::string& path) const {
        if (!tempPath.empty() && lstrcmpiA(path.c_str(), tempPath.c_str()) == 0) return "<temp>";
        if (!tempPath.empty() && lstrcmpiA(path.c_str(), (tempPath + ".old").c_str()) == 0) return "<temp>.old";
        if (path.size() > folder.size() && _strnicmp(path.c_str(), folder.c_str(), folder.size()) == 0 &&
            path[folder.size()] == '\\')
            return path.substr(folder.size() + 1);
        return path;
    }
    std::string NameOf(HANDLE h) const {
        const auto it = handles.find(h);
        return it == handles.end() ? "handle " + Hex(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(h))) : it->second;
    }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    // Where a call was made first or last; -1 when never.
    int First(const std::string& call) const {
        const auto it = std::find(calls.begin(), calls.end(), call);
        return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
    }
    int Last(const std::string& call) const {
        const auto it = std::find(calls.rbegin(), calls.rend(), call);
        return it == calls.rend() ? -1 : static_cast<int>(calls.rend() - it) - 1;
    }
};
FakeFiles* g_fake = nullptr;

HANDLE WINAPI FakeCreateFile(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                             DWORD disposition, DWORD flags, HANDLE templateFile) {
    const HANDLE h = g_fake->real.createFile(name, access, share, security, disposition, flags, templateFile);
    const DWORD error = GetLastError();
    g_fake->calls.push_back("CreateFile(" + g_fake->Name(name) + ")");
    if (h != INVALID_HANDLE_VALUE) g_fake->handles[h] = g_fake->Name(name);
    SetLastError(error);
    return h;
}

BOOL WINAPI FakeReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped) {
    g_fake->calls.push_back("ReadFile(" + g_fake->NameOf(file) + ")");
    return g_fake->real.readFile(file, buffer, size, read, overlapped);
}

BOOL WINAPI FakeWriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
    g_fake->calls.push_back("WriteFile(" + g_fake->NameOf(file) + ")");
    return g_fake->real.writeFile(file, buffer, size, written, overlapped);
}

BOOL WINAPI FakeFlushFileBuffers(HANDLE file) {
    g_fake->calls.push_back("FlushFileBuffers(" + g_fake->NameOf(file) + ")");
    if (g_fake->flushError) {
        SetLastError(*g_fake->flushError);
        return FALSE;
    }
    return g_fake->real.flushFileBuffers(file);
}

BOOL WINAPI FakeCloseHandle(HANDLE handle) {
    g_fake->calls.push_back("CloseHandle(" + g_fake->NameOf(handle) + ")");
    g_fake->handles.erase(handle);
    return g_fake->real.closeHandle(handle);
}

DWORD WINAPI FakeGetFileSize(HANDLE file, LPDWORD high) {
    g_fake->calls.push_back("GetFileSize(" + g_fake->NameOf(file) + ")");
    if (g_fake->reportedSize) {
        if (high) *high = static_cast<DWORD>(*g_fake->reportedSize >> 32);
        SetLastError(NO_ERROR);
        return static_cast<DWORD>(*g_fake->reportedSize);
    }
    return g_fake->real.getFileSize(file, high);
}

DWORD WINAPI FakeGetFileAttributes(LPCSTR name) {
    if (g_fake->attributes)
        if (const std::optional<DWORD> answer = g_fake->attributes(name)) return *answer;
    return g_fake->real.getFileAttributes(name);
}

BOOL WINAPI FakeSetFileAttributes(LPCSTR name, DWORD attributes) {
    g_fake->calls.push_back("SetFileAttributes(" + g_fake->Name(name) + ", " + Hex(attributes) + ")");
    return g_fake->real.setFileAttributes(name, attributes);
}

UINT WINAPI FakeGetTempFileName(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name) {
    const UINT n = g_fake->real.getTempFileName(folder, prefix, unique, name);
    const DWORD error = GetLastError();
    if (n) g_fake->tempPath = name;
    g_fake->calls.push_back(std::string("GetTempFileName(") + (n ? "<temp>" : "failed") + ")");
    SetLastError(error);
    return n;
}

BOOL WINAPI FakeMoveFile(LPCSTR from, LPCSTR to) {
    g_fake->calls.push_back("MoveFile(" + g_fake->Name(from) + ", " + g_fake->Name(to) + ")");
    if (g_fake->move)
        if (const std::optional<BOOL> answer = g_fake->move(from, to)) return *answer;
    return g_fake->real.moveFile(from, to);
}

BOOL WINAPI FakeDeleteFile(LPCSTR name) {
    g_fake->calls.push_back("DeleteFile(" + g_fake->Name(name) + ")");
    return g_fake->real.deleteFile(name);
}

BOOL WINAPI FakeReplaceFile(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags, LPVOID exclude,
                            LPVOID reserved) {
    g_fake->calls.push_back("ReplaceFile(" + g_fake->Name(replaced) + ", " + g_fake->Name(replacement) + ", " +
                            (backup ? g_fake->Name(backup) : std::string("no backup")) + ")");
    if (g_fake->replace) return g_fake->replace(replaced, replacement);
    return g_fake->real.replaceFile(replaced, replacement, backup, flags, exclude, reserved);
}

HANDLE WINAPI FakeFindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
    return g_fake->real.findFirstFile(pattern, data);
}
BOOL WINAPI FakeFindNextFile(HANDLE find, LPWIN32_FIND_DATAA data) { return g_fake->real.findNextFile(find, data); }
BOOL WINAPI FakeFindClose(HANDLE find) { return g_fake->real.findClose(find); }

// The stand-ins; without ReplaceFile, as on Windows 9x and NT 4.
FileFunctions FakeTable(bool withReplace) {
    return {&FakeCreateFile,
            &FakeReadFile,
            &FakeWriteFile,
            &FakeFlushFileBuffers,
            &FakeCloseHandle,
            &FakeGetFileSize,
            &FakeGetFileAttributes,
            &FakeSetFileAttributes,
            &FakeGetTempFileName,
            &FakeMoveFile,
            &FakeDeleteFile,
            withReplace ? &FakeReplaceFile : nullptr,
            &FakeFindFirstFile,
            &FakeFindNextFile,
            &FakeFindClose,
            g_fake->real.findFirstFileW,
            g_fake->real.moveFileW,
            withReplace ? g_fake->real.replaceFileW : nullptr,
            g_fake->real.findNextFileW};
}

// What a replace does that fails half way without a backup name.
BOOL OldFileGoneNewOneNotRenamed(LPCSTR replaced, LPCSTR) {
    DeleteFileA(replaced);
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    return FALSE;
}
BOOL OldFileRenamedNewOneNotMoved(LPCSTR replaced, LPCSTR) {
    MoveFileA(replaced, (std::string(replaced) + ".~rf").c_str());
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
    return FALSE;
}
BOOL RefusedBeforeAnythingChanged(LPCSTR, LPCSTR) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

// The module's German words for the codes these tests meet, then the code.
std::string ReasonOf(DWORD code) {
    const char* words = code == ERROR_WRITE_FAULT     ? "das Laufwerk konnte nicht schreiben"
                        : code == ERROR_ACCESS_DENIED ? "der Zugriff wurde verweigert"
                                                      : "?";
    return words + (" (Code " + std::to_string(code) + ")");
}

// ---- the fixture ----

enum class Windows { Replacing, Nine };  // Windows 2000 and later, or the 9x family and NT 4
const char* Describe(Windows w) { return w == Windows::Replacing ? "with ReplaceFile" : "without ReplaceFile"; }

class FileCalls : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_FALSE(folder_.Path().empty());
        vx::Application::SetInstance(GetModuleHandleA(nullptr));
        RegisterHostMessage();
        saved_ = FileApi();
        ASSERT_NE(saved_.replaceFile, nullptr) << "this Windows has no ReplaceFileA";
        g_fake = &fake_;
    }

    void TearDown() override {
        CloseForm();
        FileApi() = saved_;
        g_fake = nullptr;
        HostTest::TearDown();
    }

    // Fresh stand-ins for a row, then the form on the test's folder.
    void Start(Windows windows) {
        CloseForm();
        fake_ = FakeFiles();
        fake_.real = saved_;
        fake_.folder = folder_.Path();
        FileApi() = FakeTable(windows == Windows::Replacing);
        ASSERT_TRUE(reg::SetString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", folder_.Path()));
        // As a fresh load of the module has them.
        Language = 0;
        OsType = 13;
        ValidOsMask = 0x1FFFF;
        ModuleChanged = ChangesApplied = DefaultsRequested = FormShown = false;
        form_ = new TFormVendix73();
        form_->AfterConstruction();
        form_->SetLeft(100);
        form_->SetTop(100);
        form_->SetWidth(410);
        form_->SetHeight(460);
        form_->HelpId = 206;
        form_->Show();
        form_->Sprache(0);
        Pump(50);
        Listener().Clear();
    }

    void CloseForm() {
        if (!form_) return;
        vx::Form::Free(form_);
        form_ = nullptr;
        Pump(20);
    }

    HWND Control(const char* name) const { return FindControl(form_->Handle(), name); }
    std::string EditorText() const { return WindowText(Control("T206_Memo")); }

    void ClickOn(const char* name) {
        HWND hwnd = Control(name);
        ASSERT_NE(hwnd, nullptr) << name;
        Input().Click(ScreenCentre(hwnd));
        Pump(20);
    }

    void ClickRow(const std::string& caption) {
        HWND list = Control("T206_ListView_BatListe");
        const std::vector<std::string> rows = ListViewRows(list);
        const auto it = std::find(rows.begin(), rows.end(), caption);
        ASSERT_NE(it, rows.end()) << "no row " << caption;
        const int index = static_cast<int>(it - rows.begin());
        RECT r{};
        r.left = LVIR_LABEL;
        ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)));
        Input().Click(ClientToScreenPoint(list, {r.left + 8, (r.top + r.bottom) / 2}));
        EXPECT_TRUE(PumpUntil([&] { return ListViewSelection(list) == index; }, 1000)) << "not selected: " << caption;
        Pump(20);
    }

    void TypeAtEnd(const std::wstring& text) {
        HWND memo = Control("T206_Memo");
        ASSERT_TRUE(IsWindowVisible(memo)) << "the editor is not shown";
        Input().Click(ScreenCentre(memo));
        Input().Key(VK_END, {VK_CONTROL});
        const std::string expected = EditorText() + std::string(text.begin(), text.end());
        Input().Type(text);
        ASSERT_TRUE(PumpUntil([&] { return EditorText() == expected; }, 1000)) << "typed: " << EditorText();
    }

    // a.bat holding kOld, selected, a word typed after it; OK, Yes.
    std::string EditAndSave() {
        ClickRow("a.bat");
        EXPECT_EQ(EditorText(), kOld);
        TypeAtEnd(L"echo neu");
        const std::string typed = EditorText();
        Dialogs().Expect({.caption = Words{}.SaveTitle(), .answer = IDYES});
        Dialogs().Expect({.caption = kAppTitle, .answer = IDOK, .times = -1});
        fake_.calls.clear();
        ClickOn("HotSpeedButtonOK");
        return typed;
    }

    std::vector<Box> TakeBoxes() {
        Pump(20);
        std::vector<Box> boxes;
        for (const SeenDialog& d : Dialogs().Seen()) {
            std::string buttons;
            for (int id : d.buttonIds)
                buttons += std::string(buttons.empty() ? "" : " ") + (id == IDOK    ? "OK"
                                                                      : id == IDYES ? "Yes"
                                                                      : id == IDNO  ? "No"
                                                                                    : "Cancel");
            boxes.push_back({d.caption, d.Text(), buttons});
        }
        Dialogs().ClearSeen();
        Dialogs().ClearRules();
        return boxes;
    }

    std::string Calls() const {
        std::string text;
        for (const std::string& c : fake_.calls) text += "\n    " + c;
        return text.empty() ? "\n    (none)" : text;
    }

    std::string Bytes(const std::string& name) const {
        return HexBytes(ReadFileBytes(folder_.PathOf(name)).value_or("<missing>"));
    }

    TempFolder folder_{"filecalls"};
    FakeFiles fake_;
    FileFunctions saved_ = {};
    TFormVendix73* form_ = nullptr;
};

// ---- the flush ----

TEST_F(FileCalls, TheTemporaryFileIsFlushedAfterItsLastWriteThenClosedThenPutInPlace) {
    struct Row {
        const char* what;
        Windows windows;
        bool newBatch;
        std::string putInPlace;
    };
    const Row rows[] = {
        {"replacing a file", Windows::Replacing, false, "ReplaceFile(a.bat, <temp>, no backup)"},
        {"replacing a file on Windows 9x", Windows::Nine, false, "MoveFile(<temp>, a.bat)"},
        {"a new batch", Windows::Replacing, true, "MoveFile(<temp>, neu.bat)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(folder_.Write("a.bat", kOld));
        DeleteFileA(folder_.PathOf("neu.bat").c_str());
        Start(row.windows);
        std::string typed;
        if (row.newBatch) {
            ClickOn("T206_SpeedButton_BatAdd");
            TypeAtEnd(L"echo neu");
            typed = EditorText();
            fake_.calls.clear();
            NameBoxHand hand(Dialogs(), Words{}.NameCaption(), {NameReply::TypeName, L"neu.bat"});
            ClickOn("HotSpeedButtonOK");
            ASSERT_TRUE(hand.Done()) << hand.Problem();
        } else {
            typed = EditAndSave();
        }
        TakeBoxes();
        const int lastWrite = fake_.Last("WriteFile(<temp>)");
        const int flush = fake_.First("FlushFileBuffers(<temp>)");
        const int close = fake_.First("CloseHandle(<temp>)");
        const int put = fake_.First(row.putInPlace);
        EXPECT_GE(lastWrite, 0) << "the text was not written to a temporary file:" << Calls();
        EXPECT_EQ(fake_.Count("FlushFileBuffers(<temp>)"), 1) << "flushes of the temporary file:" << Calls();
        EXPECT_GT(flush, lastWrite) << "the flush must follow the last write:" << Calls();
        EXPECT_GT(close, flush) << "the handle must be closed after the flush:" << Calls();
        EXPECT_GT(put, close) << "the file must be put in place after it was closed:" << Calls();
        EXPECT_EQ(Bytes(row.newBatch ? "neu.bat" : "a.bat"), HexBytes(typed));
        EXPECT_TRUE(TemporaryFilesIn(folder_.Path()).empty());
        EXPECT_EQ(Listener().Heard(), kApplied);
        CheckNoUnexpectedBoxes();
    }
}

TEST_F(FileCalls, AFlushThatFailsRefusesTheSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
    for (const Windows windows : {Windows::Replacing, Windows::Nine}) {
        SCOPED_TRACE(Describe(windows));
        ASSERT_TRUE(folder_.Write("a.bat", kOld));
        Start(windows);
        fake_.flushError = ERROR_WRITE_FAULT;
        const std::string typed = EditAndSave();
        const std::string path = folder_.PathOf("a.bat");
        EXPECT_EQ(TakeBoxes(), (std::vector<Box>{Question(Words{}.SaveTitle(), Words{}.SaveQuestion(path)),
                                                 {kAppTitle, Words{}.SaveFailedStart(path) + ReasonOf(ERROR_WRITE_FAULT) + ".",
                                                  "OK"}}));
        EXPECT_EQ(Bytes("a.bat"), HexBytes(kOld)) << "the old file must stay as it was";
        EXPECT_EQ(NamesIn(folder_.Path()), std::vector<std::string>{"a.bat"}) << "a temporary file was left";
        EXPECT_EQ(fake_.Count("CloseHandle(<temp>)"), 1) << Calls();
        EXPECT_TRUE(Listener().Heard().empty()) << "a refused save must not tell the host";
        EXPECT_EQ(EditorText(), typed) << "the editor keeps the unsaved text";
        CheckNoUnexpectedBoxes();
    }
}

// ---- a replace that fails half way ----

TEST_F(FileCalls, AReplaceThatLostTheOldFileMovesTheNewTextIntoItsPlace) {
    struct Row {
        const char* what;
        std::function<BOOL(LPCSTR, LPCSTR)> replace;
        bool moveFails;        // moving the temporary file into place fails too
        bool saved;            // a.bat holds the new text afterwards
        bool oldKept;          // a.bat holds the old text afterwards
        bool tempKept;         // the new text stays in the temporary file, and the message says so
        std::vector<std::string> others;  // what else the folder holds
    };
    const Row rows[] = {
        {"the old file gone, the new one not renamed (1176)", &OldFileGoneNewOneNotRenamed, false, true, false, false,
         {}},
        {"the old file renamed, the new one not moved (1177)", &OldFileRenamedNewOneNotMoved, false, true, false,
         false, {"a.bat.~rf"}},
        {"1176, and the move into place fails too", &OldFileGoneNewOneNotRenamed, true, false, false, true, {}},
        {"refused before anything changed", &RefusedBeforeAnythingChanged, false, false, true, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (const std::string& name : folder_.Names()) DeleteFileA(folder_.PathOf(name).c_str());
        ASSERT_TRUE(folder_.Write("a.bat", kOld));
        Start(Windows::Replacing);
        fake_.replace = row.replace;
        if (row.moveFails) {
            fake_.move = [](LPCSTR, LPCSTR) -> std::optional<BOOL> {
                SetLastError(ERROR_ACCESS_DENIED);
                return FALSE;
            };
        }
        const std::string typed = EditAndSave();
        const std::string path = folder_.PathOf("a.bat");
        const std::string temp = fake_.tempPath;
        const std::vector<Box> boxes = TakeBoxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0], Question(Words{}.SaveTitle(), Words{}.SaveQuestion(path)));
        std::vector<std::string> expectedNames = row.others;
        if (row.saved || row.oldKept) expectedNames.push_back("a.bat");
        if (row.saved) {
            EXPECT_EQ(boxes.size(), 1u) << "a message after a save that reached its end: "
                                        << testing::PrintToString(boxes);
            EXPECT_EQ(Bytes("a.bat"), HexBytes(typed));
            EXPECT_EQ(Listener().Heard(), kApplied);
        } else {
            ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
            EXPECT_EQ(boxes[1].text.rfind(Words{}.SaveFailedStart(path), 0), 0u) << boxes[1];
            EXPECT_TRUE(Listener().Heard().empty()) << "a failed save must not tell the host";
            EXPECT_EQ(EditorText(), typed) << "the editor keeps the unsaved text";
        }
        if (row.oldKept) {
            EXPECT_EQ(Bytes("a.bat"), HexBytes(kOld)) << "the old file must stay as it was";
        }
        if (row.tempKept) {
            EXPECT_NE(boxes.back().text.find(temp), std::string::npos)
                << "the message must say where the new text is (" << temp << "): " << boxes.back();
            EXPECT_EQ(HexBytes(ReadFileBytes(temp).value_or("<missing>")), HexBytes(typed))
                << "the new text must stay in the temporary file";
            expectedNames.push_back(temp.substr(temp.find_last_of('\\') + 1));
        }
        std::sort(expectedNames.begin(), expectedNames.end());
        EXPECT_EQ(NamesIn(folder_.Path()), expectedNames) << Calls();
        CheckNoUnexpectedBoxes();
    }
}

TEST_F(FileCalls, WithoutReplaceFileAFailedMovePutsTheOldFileBackOrSaysWhereItIs) {
    struct Row {
        const char* what;
        bool putBackFails;
    };
    for (const Row& row : {Row{"the old file put back", false}, Row{"putting it back fails too", true}}) {
        SCOPED_TRACE(row.what);
        for (const std::string& name : folder_.Names()) DeleteFileA(folder_.PathOf(name).c_str());
        ASSERT_TRUE(folder_.Write("a.bat", kOld));
        Start(Windows::Nine);
        const std::string path = folder_.PathOf("a.bat");
        // The old file moves aside; the new one cannot take its place, and
        // then, in the second row, the old one cannot come back either.
        fake_.move = [&row, path](LPCSTR from, LPCSTR to) -> std::optional<BOOL> {
            if (lstrcmpiA(to, path.c_str()) != 0) return std::nullopt;
            if (g_fake->Name(from) == "<temp>" || row.putBackFails) {
                SetLastError(ERROR_ACCESS_DENIED);
                return FALSE;
            }
            return std::nullopt;
        };
        const std::string typed = EditAndSave();
        const std::string temp = fake_.tempPath;
        const std::string aside = temp + ".old";
        const std::vector<Box> boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
        EXPECT_EQ(boxes[1].text.rfind(Words{}.SaveFailedStart(path) + ReasonOf(ERROR_ACCESS_DENIED), 0), 0u) << boxes[1];
        EXPECT_EQ(fake_.First("MoveFile(a.bat, <temp>.old)"), fake_.Last("MoveFile(a.bat, <temp>.old)")) << Calls();
        if (!row.putBackFails) {
            EXPECT_EQ(Bytes("a.bat"), HexBytes(kOld)) << "the old file must be back";
            EXPECT_EQ(NamesIn(folder_.Path()), std::vector<std::string>{"a.bat"}) << Calls();
        } else {
            EXPECT_NE(boxes[1].text.find(aside), std::string::npos)
                << "the message must say where the old file is now (" << aside << "): " << boxes[1];
            EXPECT_EQ(HexBytes(ReadFileBytes(aside).value_or("<missing>")), HexBytes(kOld))
                << "the old file must be kept where the message says";
            EXPECT_NE(boxes[1].text.find(temp), std::string::npos)
                << "the message must say where the new text is (" << temp << "): " << boxes[1];
            EXPECT_EQ(HexBytes(ReadFileBytes(temp).value_or("<missing>")), HexBytes(typed));
        }
        EXPECT_TRUE(Listener().Heard().empty()) << "a failed save must not tell the host";
        CheckNoUnexpectedBoxes();
    }
}

// ---- attributes ----

TEST_F(FileCalls, ASaveKeepsTheOldAttributesAndSetsTheArchiveBit) {
    struct Row {
        DWORD before;  // as reported for the old file (its archive bit cleared by a backup)
        DWORD after;
    };
    const Row rows[] = {
        {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_ARCHIVE},
        {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
        {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
         FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
        {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
    };
    for (const Windows windows : {Windows::Replacing, Windows::Nine}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << Describe(windows) << ", before " << Hex(row.before));
            ASSERT_TRUE(folder_.Write("a.bat", kOld));
            Start(windows);
            const std::string path = folder_.PathOf("a.bat");
            const DWORD before = row.before;
            fake_.attributes = [path, before](LPCSTR name) -> std::optional<DWORD> {
                if (lstrcmpiA(name, path.c_str()) == 0 && GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES)
                    return before;
                return std::nullopt;
            };
            const std::string typed = EditAndSave();
            TakeBoxes();
            EXPECT_EQ(Bytes("a.bat"), HexBytes(typed));
            EXPECT_EQ(fake_.Count("SetFileAttributes(a.bat, " + Hex(row.after) + ")"), 1)
                << "expected the old attributes with the archive bit, " << Hex(row.after) << ":" << Calls();
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            CheckNoUnexpectedBoxes();
        }
    }
}

// ---- reading ----

TEST_F(FileCalls, AFileTooLargeForMemoryIsRefusedAndItsHandleClosed) {
    struct Row {
        const char* what;
        ULONGLONG size;
    };
    const Row rows[] = {
        {"over 4 GB", 0x100000000ull},
        {"over 2 GB", 0x80000000ull},
        {"just under the limit, more than memory holds", 0x7FFFFFF0ull},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(folder_.Write("a.bat", kOld));
        Start(Windows::Replacing);
        fake_.reportedSize = row.size;
        fake_.calls.clear();
        Dialogs().Expect({.caption = kAppTitle, .answer = IDOK, .times = -1});
        ClickRow("a.bat");
        const std::string path = folder_.PathOf("a.bat");
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Message(Words{}.TooLarge(path))});
        EXPECT_EQ(fake_.Count("CreateFile(a.bat)"), 1) << Calls();
        EXPECT_EQ(fake_.Count("CloseHandle(a.bat)"), 1) << "the file's handle must be closed:" << Calls();
        EXPECT_EQ(fake_.Count("ReadFile(a.bat)"), 0) << Calls();
        // Nothing holds the file: it can be deleted.
        EXPECT_TRUE(DeleteFileA(path.c_str())) << "the file is still open: error " << GetLastError();
        CheckNoUnexpectedBoxes();
    }
}

// ---- a heap that runs short ----

// The file's bytes fit, the editor's copy of them does not: the editor must
// not show the part that was copied as if it were the file, and so nothing
// of it may be saved over the file.
TEST_F(FileCalls, AFileWhoseEditorCopyTheHeapRefusesIsNeitherShownCutNorSavedCut) {
    // Lines the editor keeps as they are: its text is as long as the file.
    std::string whole;
    while (whole.size() < 40000) whole += "echo 1234567\r\n";
    ASSERT_TRUE(folder_.Write("a.bat", whole));
    Start(Windows::Replacing);
    Dialogs().Expect({.caption = kAppTitle, .answer = IDOK, .times = -1});
    {
        RefusedAbove refused(whole.size() + 1);  // the read's block and its closing zero
        ClickRow("a.bat");
        const std::vector<Box> boxes = TakeBoxes();
        EXPECT_FALSE(boxes.empty()) << "the refusal was not told";
        // Each handler that meets the refusal tells it (the click's several messages).
        for (const Box& box : boxes) EXPECT_EQ(box, Message(Words{}.NoMemory()));
    }
    EXPECT_EQ(EditorText().size(), 0u) << "a part of the file is shown as the file";
    // The user goes on with what the editor shows: OK saves nothing over the file.
    TypeAtEnd(L"echo neu");
    Dialogs().Expect({.caption = Words{}.SaveTitle(), .answer = IDYES});
    Dialogs().Expect({.caption = kAppTitle, .answer = IDOK, .times = -1});
    ClickOn("HotSpeedButtonOK");
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{Message(Unreadable(Words{}, folder_.PathOf("a.bat")))});
    const std::string after = ReadFileBytes(folder_.PathOf("a.bat")).value_or("<missing>");
    EXPECT_TRUE(after == whole) << "a.bat holds " << after.size() << " bytes, not its " << whole.size();
    EXPECT_TRUE(TemporaryFilesIn(folder_.Path()).empty());
    CheckNoUnexpectedBoxes();
}

// A folder typed while the heap cannot copy the field's text: the stored
// folder must stay, not become what the refused copy left (nothing).
TEST_F(FileCalls, AFolderTheHeapCannotCopyLeavesTheStoredFolderAsItWas) {
    ASSERT_TRUE(folder_.Write("a.bat", kOld));
    Start(Windows::Replacing);
    const std::string stored = folder_.Path();
    // The field's text with the typed letter does not fit; the key's name does.
    ASSERT_GT(stored.size(), std::string(reg::kTessarine).size());
    HWND field = Control("T206_Edit_BatVerz");
    Input().Click(ScreenCentre(field));
    Input().Key(VK_END);
    Pump(20);
    Dialogs().Expect({.caption = kAppTitle, .answer = IDOK, .times = -1});
    {
        RefusedAbove refused(stored.size() + 1);
        Input().Type(L"x");
        EXPECT_TRUE(PumpUntil([&] { return !Dialogs().Seen().empty(); }, 5000)) << "the refusal was not told";
        // Each handler that meets the refusal tells it (a key's several messages).
        for (const Box& box : TakeBoxes()) EXPECT_EQ(box, Message(Words{}.NoMemory()));
    }
    EXPECT_EQ(reg::ReadString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir").value_or("<missing>"), stored);
    EXPECT_EQ(ListViewRows(Control("T206_ListView_BatListe")), std::vector<std::string>{"a.bat"})
        << "the list must stay as it was";
    CheckNoUnexpectedBoxes();
}

// The name box's template is made in pieces; a piece the heap refuses must
// not leave a template that Windows reads past its end: no box opens then,
// the refusal is told and nothing is saved.
TEST_F(FileCalls, ANameBoxWhoseTemplateTheHeapCutsIsNotOpened) {
    ASSERT_TRUE(folder_.Write("a.bat", kOld));
    Start(Windows::Replacing);
    ClickOn("T206_SpeedButton_BatAdd");
    TypeAtEnd(L"echo neu");
    Dialogs().Expect({.caption = kAppTitle, .answer = IDOK, .times = -1});
    {
        // The field's folder and the box's texts fit; the template's words do not.
        ASSERT_LT(folder_.Path().size() + 2, 128u);
        RefusedAbove refused(128);
        ClickOn("HotSpeedButtonOK");
        EXPECT_TRUE(PumpUntil([&] { return !Dialogs().Seen().empty(); }, 5000)) << "the refusal was not told";
        const std::vector<Box> boxes = TakeBoxes();
        EXPECT_FALSE(boxes.empty()) << "the refusal was not told";
        for (const Box& box : boxes) EXPECT_EQ(box, Message(Words{}.NoMemory()));
    }
    EXPECT_EQ(ListViewRows(Control("T206_ListView_BatListe")), std::vector<std::string>{"a.bat"});
    CheckNoUnexpectedBoxes();
}

// Makes the pages of the empty strings' zeros writable while it lives.
class ZeroWatch {
public:
    ZeroWatch() {
        Unprotect(vx::String().c_str(), 0);
        Unprotect(vx::WideString().c_str(), 1);
    }
    ~ZeroWatch() {
        for (int i = 0; i < 2; ++i)
            if (pages_[i]) VirtualProtect(pages_[i], 1, old_[i], &old_[i]);
    }
    ZeroWatch(const ZeroWatch&) = delete;
    ZeroWatch& operator=(const ZeroWatch&) = delete;

private:
    void Unprotect(const void* at, int i) {
        if (VirtualProtect(const_cast<void*>(at), 1, PAGE_READWRITE, &old_[i])) pages_[i] = const_cast<void*>(at);
    }
    void* pages_[2] = {};
    DWORD old_[2] = {};
};

// The listing's UTF-16 copy of the folder refused: the text it was to hold
// is not written anywhere (the empty string's one zero is no buffer), the
// refusal is told and the list stays as it was.
TEST_F(FileCalls, AListingWhoseWideFolderTheHeapRefusesEndsInTheMemoryMessage) {
    ASSERT_TRUE(folder_.Write("a.bat", kOld));
    Start(Windows::Replacing);
    const size_t length = folder_.Path().size() + 1;  // with the typed letter
    HWND field = Control("T206_Edit_BatVerz");
    Input().Click(ScreenCentre(field));
    Input().Key(VK_END);
    Pump(20);
    Dialogs().Expect({.caption = kAppTitle, .answer = IDOK, .times = -1});
    // The empty strings' zeros lie in read-only memory: a write there would
    // end this program. Made writable, so that such a write is seen.
    const ZeroWatch zeros;
    {
        // The field's text and the pattern "<folder>\*.bat" fit; twice as many bytes do not.
        RefusedAbove refused(length * 7 / 4 + 7);
        Input().Type(L"x");
        EXPECT_TRUE(PumpUntil([&] { return !Dialogs().Seen().empty(); }, 5000)) << "the refusal was not told";
        for (const Box& box : TakeBoxes()) EXPECT_EQ(box, Message(Words{}.NoMemory()));
    }
    EXPECT_EQ(ListViewRows(Control("T206_ListView_BatListe")), std::vector<std::string>{"a.bat"})
        << "the list must stay as it was";
    // Read from memory: the compiler knows what the zeros were made with.
    EXPECT_EQ(*static_cast<const volatile char*>(vx::String().c_str()), '\0') << "an empty string's zero was written over";
    EXPECT_EQ(*static_cast<const volatile wchar_t*>(vx::WideString().c_str()), L'\0')
        << "an empty string's zero was written over";
    CheckNoUnexpectedBoxes();
}

TEST_F(FileCalls, AListWhoseSortKeysTheHeapRefusesEndsInTheMemoryMessage) {
    // A name whose sort key is longer than the first key buffer.
    const std::string longName = std::string(150, 'n') + ".bat";
    ASSERT_TRUE(folder_.Write("a.bat", kOld));
    ASSERT_TRUE(folder_.Write(longName, kOld));
    Start(Windows::Replacing);
    ASSERT_EQ(ListViewRows(Control("T206_ListView_BatListe")), (std::vector<std::string>{"a.bat", longName}));
    HWND field = Control("T206_Edit_BatVerz");
    Input().Click(ScreenCentre(field));
    Input().Key(VK_END);
    Input().Type(L"x");  // a folder that is not there: no rows
    ASSERT_TRUE(PumpUntil([&] { return ListViewRows(Control("T206_ListView_BatListe")).empty(); }, 3000));
    Dialogs().Expect({.caption = kAppTitle, .answer = IDOK, .times = -1});
    const ZeroWatch zeros;
    {
        // The names and the first key buffer fit; the long name's key does not.
        RefusedAbove refused(300);
        Input().Key(VK_BACK);  // the folder again: listed and sorted anew
        EXPECT_TRUE(PumpUntil([&] { return !Dialogs().Seen().empty(); }, 5000)) << "the refusal was not told";
        for (const Box& box : TakeBoxes()) EXPECT_EQ(box, Message(Words{}.NoMemory()));
    }
    EXPECT_EQ(ListViewRows(Control("T206_ListView_BatListe")), std::vector<std::string>{})
        << "the list must stay as it was";
    EXPECT_EQ(*static_cast<const volatile char*>(vx::String().c_str()), '\0') << "an empty string's zero was written over";
    CheckNoUnexpectedBoxes();
}

}  // namespace
