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
#include "SystemError.h"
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
    bool writesNothing = false;  // each write says it succeeded, with 0 bytes written and no error
    std::function<std::optional<DWORD>(LPCSTR name)> attributes;  // nullopt: the real attributes
    std::optional<ULONGLONG> reportedSize;
    // The UTF-16 folder search failing with this error while it is set.
    std::optional<DWORD> findWideError;
    // The file system has no short names (8.3 names off).
    bool noShortNames = false;
    // The folder searched by the ANSI calls only, as on the Windows 9x family.
    bool noWideFind = false;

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
    if (g_fake->writesNothing) {
        if (written) *written = 0;
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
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
    const HANDLE find = g_fake->real.findFirstFile(pattern, data);
    if (find != INVALID_HANDLE_VALUE && g_fake->noShortNames) data->cAlternateFileName[0] = '\0';
    return find;
}
BOOL WINAPI FakeFindNextFile(HANDLE find, LPWIN32_FIND_DATAA data) {
    const BOOL found = g_fake->real.findNextFile(find, data);
    if (found && g_fake->noShortNames) data->cAlternateFileName[0] = '\0';
    return found;
}
BOOL WINAPI FakeFindClose(HANDLE find) { return g_fake->real.findClose(find); }

HANDLE WINAPI FakeFindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
    if (g_fake->noWideFind) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return INVALID_HANDLE_VALUE;
    }
    if (g_fake->findWideError) {
        SetLastError(*g_fake->findWideError);
        return INVALID_HANDLE_VALUE;
    }
    const HANDLE find = g_fake->real.findFirstFileW(pattern, data);
    if (find != INVALID_HANDLE_VALUE && g_fake->noShortNames) data->cAlternateFileName[0] = L'\0';
    return find;
}
BOOL WINAPI FakeDeleteFileW(LPCWSTR name) {
    g_fake->calls.push_back("DeleteFileW");
    return g_fake->real.deleteFileW(name);
}
BOOL WINAPI FakeFindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data) {
    const BOOL found = g_fake->real.findNextFileW(find, data);
    if (found && g_fake->noShortNames) data->cAlternateFileName[0] = L'\0';
    return found;
}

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
            &FakeFindFirstFileW,
            g_fake->real.moveFileW,
            withReplace ? g_fake->real.replaceFileW : nullptr,
            &FakeFindNextFileW,
            g_fake->real.createFileW,
            g_fake->real.getFileAttributesW,
            g_fake->real.setFileAttributesW,
            &FakeDeleteFileW};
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
// Codes without words of the module's own are told in the system's.
std::string ReasonOf(DWORD code) {
    const std::string words = code == ERROR_WRITE_FAULT     ? "das Laufwerk konnte nicht schreiben"
                              : code == ERROR_ACCESS_DENIED ? "der Zugriff wurde verweigert"
                              : code == ERROR_FILE_EXISTS   ? "die Datei ist bereits vorhanden"
                              : code == ERROR_DISK_FULL     ? "der Datenträger ist voll"
                                                            : vx::SystemMessage(code).c_str();
    return words + " (Code " + std::to_string(code) + ")";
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

    // Fresh stand-ins for a row, then the form on the test's folder (or
    // on `storedFolder`); `adjust` changes the table before the form lists
    // the folder.
    void Start(Windows windows, const std::string& storedFolder = {},
               const std::function<void(FileFunctions&)>& adjust = nullptr) {
        CloseForm();
        fake_ = FakeFiles();
        fake_.real = saved_;
        fake_.folder = folder_.Path();
        FileApi() = FakeTable(windows == Windows::Replacing);
        if (adjust) adjust(FileApi());
        ASSERT_TRUE(reg::SetString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir",
                                   storedFolder.empty() ? folder_.Path() : storedFolder));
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

    // a.bat and `longName` listed, then a letter typed into the folder
    // field (a folder that is not there: no rows); a Backspace lists it anew.
    void ListThenLeaveTheFolder(const std::string& longName) {
        ASSERT_TRUE(folder_.Write("a.bat", kOld));
        ASSERT_TRUE(folder_.Write(longName, kOld));
        Start(Windows::Replacing);
        ASSERT_EQ(ListViewRows(Control("T206_ListView_BatListe")), (std::vector<std::string>{"a.bat", longName}));
        Input().Click(ScreenCentre(Control("T206_Edit_BatVerz")));
        Input().Key(VK_END);
        Input().Type(L"x");
        ASSERT_TRUE(PumpUntil([&] { return ListViewRows(Control("T206_ListView_BatListe")).empty(); }, 3000));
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
        return EditAndSaveSelected();
    }

    // A word typed after the text of the selected file; OK, Yes.
    std::string EditAndSaveSelected() {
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

// A write that says it succeeded but wrote nothing (a full disk on some
// network redirectors and old drivers): the temporary file is cut, so it
// must not take the old file's place.
TEST_F(FileCalls, AWriteOfNoBytesWithoutAnErrorRefusesTheSaveAndKeepsTheOldFile) {
    for (const Windows windows : {Windows::Replacing, Windows::Nine}) {
        SCOPED_TRACE(Describe(windows));
        ASSERT_TRUE(folder_.Write("a.bat", kOld));
        Start(windows);
        fake_.writesNothing = true;
        const std::string typed = EditAndSave();
        const std::string path = folder_.PathOf("a.bat");
        EXPECT_EQ(TakeBoxes(), (std::vector<Box>{Question(Words{}.SaveTitle(), Words{}.SaveQuestion(path)),
                                                 {kAppTitle, Words{}.SaveFailedStart(path) + ReasonOf(ERROR_DISK_FULL) + ".",
                                                  "OK"}}));
        EXPECT_EQ(Bytes("a.bat"), HexBytes(kOld)) << "the old file must stay as it was:" << Calls();
        EXPECT_EQ(NamesIn(folder_.Path()), std::vector<std::string>{"a.bat"}) << "a temporary file was left";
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

// ---- Windows 9x: the ANSI calls alone ----

// Windows 9x has the UTF-16 calls only as calls that fail.
HANDLE WINAPI NotImplementedFindFirstFileW(LPCWSTR, LPWIN32_FIND_DATAW) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return INVALID_HANDLE_VALUE;
}
BOOL WINAPI NotImplementedFindNextFileW(HANDLE, LPWIN32_FIND_DATAW) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
}
BOOL WINAPI NotImplementedMoveFileW(LPCWSTR, LPCWSTR) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
}
HANDLE WINAPI NotImplementedCreateFileW(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return INVALID_HANDLE_VALUE;
}
DWORD WINAPI NotImplementedGetFileAttributesW(LPCWSTR) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return INVALID_FILE_ATTRIBUTES;
}
BOOL WINAPI NotImplementedSetFileAttributesW(LPCWSTR, DWORD) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
}
BOOL WINAPI NotImplementedDeleteFileW(LPCWSTR) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
}

// Deletes every file of the folder, by the names the UTF-16 calls give.
void DeleteEveryFileIn(const std::string& folder) {
    for (const std::wstring& name : WideNamesIn(folder)) DeleteFileW((WideOf(folder) + L"\\" + name).c_str());
}

// Where only the ANSI calls work, a name the code page cannot hold (CJK
// under code page 1252) comes as "??.bat", which reaches no file: the row
// stands for the file's short name, by which it is opened, saved and
// deleted.
TEST_F(FileCalls, WithoutUtf16CallsANameTheCodePageCannotHoldGoesByItsShortName) {
    struct Row {
        const char* what;
        bool failingCalls;  // every UTF-16 call there but failing; otherwise the find calls absent
    };
    const Row rows[] = {{"the UTF-16 find calls absent", false},
                        {"every UTF-16 call failing, as on Windows 9x", true}};
    const std::wstring nihon = L"\x65E5\x672C.bat";  // two CJK characters
    const std::string text = "echo nihon\r\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        DeleteEveryFileIn(folder_.Path());
        const std::wstring widePath = WideOf(folder_.Path()) + L"\\" + nihon;
        ASSERT_TRUE(WriteFileBytes(widePath, text));
        ASSERT_TRUE(folder_.Write("b.bat", "echo b\r\n"));
        const std::string shortName = ShortNameOf(widePath);
        if (shortName.empty()) GTEST_SKIP() << "this file system gives no short names";
        const std::string path = folder_.PathOf(shortName);
        const bool failing = row.failingCalls;
        Start(Windows::Nine, {}, [failing](FileFunctions& api) {
            api.findFirstFileW = failing ? &NotImplementedFindFirstFileW : nullptr;
            api.findNextFileW = failing ? &NotImplementedFindNextFileW : nullptr;
            if (!failing) return;
            api.moveFileW = &NotImplementedMoveFileW;
            api.createFileW = &NotImplementedCreateFileW;
            api.getFileAttributesW = &NotImplementedGetFileAttributesW;
            api.setFileAttributesW = &NotImplementedSetFileAttributesW;
            api.deleteFileW = &NotImplementedDeleteFileW;
        });
        HWND list = Control("T206_ListView_BatListe");
        ASSERT_EQ(ListViewRows(list), (std::vector<std::string>{"??.bat", "b.bat"})) << "as the ANSI calls name it";

        ClickRow("??.bat");
        EXPECT_TRUE(TakeBoxes().empty()) << "opening it failed";
        EXPECT_EQ(HexBytes(EditorText()), HexBytes(text));

        const std::string typed = EditAndSaveSelected();
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(Words{}.SaveTitle(), Words{}.SaveQuestion(path))});
        EXPECT_EQ(HexBytes(ReadFileBytes(path).value_or("<missing>")), HexBytes(typed)) << "saved by its short name";
        EXPECT_TRUE(TemporaryFilesIn(folder_.Path()).empty()) << Calls();
        EXPECT_EQ(Listener().Heard(), kApplied);
        Listener().Clear();

        Dialogs().Expect({.caption = Words{}.DeleteTitle(), .answer = IDYES});
        Dialogs().Expect({.caption = kAppTitle, .answer = IDOK, .times = -1});
        ClickOn("T206_SpeedButton_BatDel");
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(Words{}.DeleteTitle(), Words{}.DeleteQuestion(path))});
        EXPECT_EQ(WideNamesIn(folder_.Path()), std::vector<std::wstring>{L"b.bat"}) << "exactly the file must be gone";
        EXPECT_EQ(ListViewRows(Control("T206_ListView_BatListe")), std::vector<std::string>{"b.bat"});
        CheckNoUnexpectedBoxes();
    }
    DeleteEveryFileIn(folder_.Path());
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

// The editor's text, read for a save, refused by the heap: the save must
// not go on with what the refused copy left (nothing) and empty the file.
// OK, and Yes to the question before a new batch is begun.
TEST_F(FileCalls, AnEditorTextTheHeapRefusedForASaveLeavesTheFileAsItWas) {
    std::string whole;
    while (whole.size() < 40000) whole += "echo 1234567\r\n";
    for (const bool byQuestion : {false, true}) {
        SCOPED_TRACE(byQuestion ? "Yes before New" : "OK");
        ASSERT_TRUE(folder_.Write("a.bat", whole));
        ASSERT_TRUE(folder_.Write("b.bat", kOld));
        Start(Windows::Replacing);
        ClickRow("a.bat");
        ASSERT_EQ(EditorText().size(), whole.size());
        TypeAtEnd(L"echo neu");
        Dialogs().Expect({.caption = Words{}.SaveTitle(), .answer = IDYES, .times = -1});
        Dialogs().Expect({.caption = kAppTitle, .answer = IDOK, .times = -1});
        {
            // The editor's text does not fit; the question's and the paths do.
            RefusedAbove refused(20000);
            ClickOn(byQuestion ? "T206_SpeedButton_BatAdd" : "HotSpeedButtonOK");
            EXPECT_TRUE(PumpUntil([&] { return !Dialogs().Seen().empty(); }, 5000));
        }
        bool told = false;
        for (const Box& box : TakeBoxes()) {
            if (box == Message(Words{}.NoMemory())) told = true;
        }
        EXPECT_TRUE(told) << "the refusal was not told";
        const std::string after = ReadFileBytes(folder_.PathOf("a.bat")).value_or("<missing>");
        EXPECT_TRUE(after == whole) << "a.bat holds " << after.size() << " bytes, not its " << whole.size();
        EXPECT_TRUE(TemporaryFilesIn(folder_.Path()).empty());
        EXPECT_EQ(EditorText().size(), whole.size() + 8) << "the typing must stay in the editor";
        CheckNoUnexpectedBoxes();
    }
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

// A repaint is nobody's command: the buttons drawn while the heap refuses
// their pictures' pixels show without them and tell nothing, neither then
// nor to a later handler; the next repaint draws the pictures again.
TEST_F(FileCalls, ButtonsPaintedWhileTheHeapRefusesTheirPicturesTellNothing) {
    ASSERT_TRUE(folder_.Write("a.bat", kOld));
    Start(Windows::Replacing);
    const HWND form = form_->Handle();
    // Greyed and not: a disabled button's picture is composed otherwise.
    ClickOn("T206_SpeedButton_BatAdd");
    TypeAtEnd(L"echo neu");
    {
        RefusedAbove refused(64);
        RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump(100);
    }
    EXPECT_TRUE(Dialogs().Seen().empty()) << "a repaint told a refusal";
    RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(100);
    // Later handlers (the typing's, the form's freeing) tell nothing of it.
    TypeAtEnd(L" x");
    EXPECT_EQ(EditorText(), "echo neu x");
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

// A name of the listing refused by the heap is no entry without a name:
// the listing is cut then, told, and the list stays as it was; it must not
// be shown as complete without that file.
TEST_F(FileCalls, AListingWhoseNameTheHeapRefusesIsToldAndNotShownWithoutIt) {
    const std::string longName = std::string(150, 'n') + ".bat";  // within MAX_PATH in every temp folder
    ListThenLeaveTheFolder(longName);
    if (HasFatalFailure()) return;
    Dialogs().Expect({.caption = kAppTitle, .answer = IDOK, .times = -1});
    {
        // Only the long name's block: a string of n characters takes n + 1.
        RefusedOf refused(longName.size() + 1);
        Input().Key(VK_BACK);  // the folder again: listed anew
        EXPECT_TRUE(PumpUntil([&] { return !Dialogs().Seen().empty(); }, 5000)) << "the refusal was not told";
        for (const Box& box : TakeBoxes()) EXPECT_EQ(box, Message(Words{}.NoMemory()));
    }
    EXPECT_EQ(ListViewRows(Control("T206_ListView_BatListe")), std::vector<std::string>{})
        << "the list must stay as it was, not show the folder without the refused name";
    CheckNoUnexpectedBoxes();
}

TEST_F(FileCalls, AListWhoseSortKeysTheHeapRefusesEndsInTheMemoryMessage) {
    // A name whose sort key is longer than the first key buffer.
    const std::string longName = std::string(150, 'n') + ".bat";
    ListThenLeaveTheFolder(longName);
    if (HasFatalFailure()) return;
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

// ---- one document per form: every save, Run and Delete acts on the file shown ----

// Clicks a row of another form's list, found by its caption; `nth` counts
// rows of the same caption.
void ClickRowOf(vx::test::InputDriver& input, HWND form, const std::string& caption, int nth = 0,
                bool waitForSelection = true) {
    HWND list = FindControl(form, "T206_ListView_BatListe");
    const std::vector<std::string> rows = ListViewRows(list);
    int index = -1;
    for (int i = 0, seen = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[i] == caption && seen++ == nth) index = i;
    ASSERT_GE(index, 0) << "no row " << caption;
    RECT r{};
    r.left = LVIR_LABEL;
    ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)));
    input.Click(ClientToScreenPoint(list, {r.left + 8, (r.top + r.bottom) / 2}));
    if (!waitForSelection) return;
    EXPECT_TRUE(PumpUntil([&] { return ListViewSelection(list) == index; }, 1000)) << "not selected: " << caption;
    Pump(20);
}

TEST_F(FileCalls, TwoFormsKeepANewBatchEachAndAskAboutItAsTheirOwn) {
    ASSERT_TRUE(folder_.Write("a.bat", kOld));
    ASSERT_TRUE(folder_.Write("b.bat", "echo b\r\n"));
    Start(Windows::Replacing);
    auto* other = new TFormVendix73();
    other->AfterConstruction();
    other->SetLeft(620);
    other->SetTop(100);
    other->SetWidth(410);
    other->SetHeight(460);
    other->Show();
    other->Sprache(0);
    Pump(50);
    const Words w;

    // A new batch in the first form, a file opened in the second.
    ClickRow("a.bat");
    ClickOn("T206_SpeedButton_BatAdd");
    TypeAtEnd(L"echo neu");
    const std::string typed = EditorText();
    ClickRowOf(Input(), other->Handle(), "b.bat");
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{});

    // A row click in the first form asks about its new batch (Cancel).
    Dialogs().Expect({.text = w.UnsavedNewBatch(), .answer = IDCANCEL});
    ClickRowOf(Input(), form_->Handle(), "b.bat", 0, false);
    PumpUntil([&] { return !Dialogs().Seen().empty(); }, 2000);
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{YesNoCancel(w.SaveTitle(), w.UnsavedNewBatch())});
    EXPECT_EQ(EditorText(), typed) << "Cancel keeps the new batch";

    // OK in the first form saves the new batch under a name, not over a.bat.
    {
        NameBoxHand hand(Dialogs(), w.NameCaption(), {NameReply::TypeName, L"neu.bat"});
        ClickOn("HotSpeedButtonOK");
        ASSERT_TRUE(hand.Done()) << hand.Problem();
    }
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{NameBox(w)});
    EXPECT_EQ(Bytes("a.bat"), HexBytes(kOld)) << "a.bat must keep its text";
    EXPECT_EQ(Bytes("neu.bat"), HexBytes(typed));
    vx::Form::Free(other);
    Pump(20);
    CheckNoUnexpectedBoxes();
}

TEST_F(FileCalls, AnUnreadableRowOpenedAfterNewIsNoNewBatch) {
    ASSERT_TRUE(folder_.Write("a.bat", kOld));
    ASSERT_TRUE(folder_.Write("b.bat", "echo b\r\n"));
    Start(Windows::Replacing);
    const Words w;
    ClickOn("T206_SpeedButton_BatAdd");
    FileLock lock(folder_.PathOf("b.bat"));
    ASSERT_TRUE(lock.Held());
    Dialogs().Expect({.caption = kAppTitle, .answer = IDOK});
    ClickRow("b.bat");
    std::vector<Box> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0].text.rfind(w.ReadFailedStart(folder_.PathOf("b.bat")), 0), 0u) << boxes[0];

    // The editor shows the locked file (empty): OK says it cannot be saved,
    // and asks for no name that could replace it.
    TypeAtEnd(L"echo neu");
    lock.Release();
    Dialogs().Expect({.caption = kAppTitle, .answer = IDOK});
    ClickOn("HotSpeedButtonOK");
    const std::string unreadable = "Die Datei " + folder_.PathOf("b.bat") +
                                   " konnte nicht gelesen werden; sie wurde nicht gespeichert.";
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{Message(unreadable)});
    EXPECT_EQ(Bytes("b.bat"), HexBytes("echo b\r\n"));
    EXPECT_EQ(NewBatchMode, false);
    CheckNoUnexpectedBoxes();
}

TEST_F(FileCalls, ANewBatchReplacesAFileOnlyAfterYesAlsoWhenTheExistenceCheckFails) {
    struct Row {
        const char* what;
        DWORD checkError;  // the first look at the file fails so
        bool asked;        // the replace question comes (answered No)
    };
    const Row rows[] = {
        {"a check that cannot tell counts as there", ERROR_ACCESS_DENIED, true},
        {"a check that says nothing is there", ERROR_FILE_NOT_FOUND, false},
    };
    const Words w;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(folder_.Write("a.bat", kOld));
        Start(Windows::Replacing);
        ClickOn("T206_SpeedButton_BatAdd");
        TypeAtEnd(L"echo neu");
        const std::string path = folder_.PathOf("a.bat");
        bool failed = false;
        fake_.attributes = [&](LPCSTR name) -> std::optional<DWORD> {
            if (failed || lstrcmpiA(name, path.c_str()) != 0) return std::nullopt;
            failed = true;
            SetLastError(row.checkError);
            return INVALID_FILE_ATTRIBUTES;
        };
        Dialogs().Expect({.caption = w.SaveTitle(), .answer = IDNO});
        Dialogs().Expect({.caption = kAppTitle, .answer = IDOK});
        {
            NameBoxHand hand(Dialogs(), w.NameCaption(), {NameReply::TypeName, L"a.bat"});
            ClickOn("HotSpeedButtonOK");
            ASSERT_TRUE(hand.Done()) << hand.Problem();
        }
        const std::vector<Box> boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
        EXPECT_EQ(boxes[0], NameBox(w));
        if (row.asked) {
            EXPECT_EQ(boxes[1], Question(w.SaveTitle(), w.ReplaceQuestion(path)));
        } else {
            EXPECT_EQ(boxes[1].text, w.SaveFailedStart(path) + ReasonOf(ERROR_FILE_EXISTS) + ".") << boxes[1];
        }
        EXPECT_EQ(Bytes("a.bat"), HexBytes(kOld)) << "a.bat must keep its text";
        EXPECT_EQ(NamesIn(folder_.Path()), std::vector<std::string>{"a.bat"}) << "a temporary file was left";
        fake_.attributes = nullptr;
        CheckNoUnexpectedBoxes();
    }
}

TEST_F(FileCalls, AListingThatFailsIsToldAndOnlyAMissingFolderOrMatchListsNothingSilently) {
    struct Row {
        const char* what;
        DWORD error;
        bool told;
    };
    const Row rows[] = {
        {"access denied", ERROR_ACCESS_DENIED, true},
        {"the network gone", ERROR_UNEXP_NET_ERR, true},
        {"no file matches", ERROR_FILE_NOT_FOUND, false},
        {"the folder is not there", ERROR_PATH_NOT_FOUND, false},
    };
    const Words w;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(folder_.Write("a.bat", kOld));
        ASSERT_TRUE(folder_.Write("b.bat", kOld));
        Start(Windows::Replacing);
        ClickRow("a.bat");
        // Deleting lists the folder anew, and that listing fails.
        Dialogs().Expect({.caption = w.DeleteTitle(), .answer = IDYES});
        Dialogs().Expect({.caption = kAppTitle, .answer = IDOK});
        fake_.findWideError = row.error;
        ClickOn("T206_SpeedButton_BatDel");
        fake_.findWideError.reset();
        std::vector<Box> boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), row.told ? 2u : 1u) << testing::PrintToString(boxes);
        if (row.told) {
            EXPECT_EQ(boxes[1], Message("Das Batch Verzeichnis " + folder_.Path() + " konnte nicht gelesen werden: " +
                                        ReasonOf(row.error) + "."));
        }
        EXPECT_EQ(NamesIn(folder_.Path()), std::vector<std::string>{"b.bat"});
        CheckNoUnexpectedBoxes();
    }
}

// 8.3 names off (as on NTFS volumes other than the system's since Windows
// 8): a name the code page cannot hold has no short name, and its ANSI
// look-alike names another file ("āx.bat" as "ax.bat"). Such a row is
// reached by its exact name through the UTF-16 calls; the other file stays
// as it is.
TEST_F(FileCalls, ANameWithoutAShortNameIsReachedByItsExactName) {
    const std::wstring macron = WideOf(folder_.Path()) + L"\\\x0101x.bat";
    const std::string macronText = "@echo macron> ran.txt\r\n";
    const std::string plain = "@echo plain> ran.txt\r\n";
    ASSERT_TRUE(WriteFileBytes(macron, macronText));
    ASSERT_TRUE(folder_.Write("ax.bat", plain));
    Start(Windows::Replacing);
    fake_.noShortNames = true;
    // The folder again, with a backslash: listed anew, without short names.
    HWND field = Control("T206_Edit_BatVerz");
    Input().Click(ScreenCentre(field));
    Input().Key(VK_END);
    Input().Type(L"\\");
    ASSERT_TRUE(PumpUntil([&] { return ListViewRows(Control("T206_ListView_BatListe")).size() == 2; }, 3000));
    ASSERT_EQ(ListViewRows(Control("T206_ListView_BatListe")), (std::vector<std::string>{"ax.bat", "ax.bat"}));
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{});

    // Each row shows its own file.
    int macronRow = -1;
    std::vector<std::string> shown;
    for (int nth = 0; nth < 2; ++nth) {
        ClickRowOf(Input(), form_->Handle(), "ax.bat", nth);
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{}) << "opening row " << nth;
        shown.push_back(EditorText());
        if (EditorText() == macronText) macronRow = nth;
    }
    std::sort(shown.begin(), shown.end());
    ASSERT_EQ(shown, (std::vector<std::string>{macronText, plain})) << "the two rows must show the two files";

    // Saved into its own file; started as itself; deleted alone.
    ClickRowOf(Input(), form_->Handle(), "ax.bat", macronRow);
    TypeAtEnd(L"rem neu");
    const std::string typed = EditorText();
    Dialogs().Expect({.caption = Words{}.SaveTitle(), .answer = IDYES});
    ClickOn("HotSpeedButtonOK");
    EXPECT_EQ(TakeBoxes().size(), 1u);
    EXPECT_EQ(HexBytes(ReadFileBytes(macron).value_or("<missing>")), HexBytes(typed)) << "the file under its own name";
    EXPECT_EQ(Bytes("ax.bat"), HexBytes(plain)) << "the look-alike's file must stay as it was";
    EXPECT_EQ(NamesIn(folder_.Path()).size(), 2u) << "nothing else may be left";

    ClickOn("T206_SpeedButton_BatRUN");
    std::optional<std::string> ran;
    PumpUntil([&] { return (ran = ReadFileBytes(folder_.PathOf("ran.txt"))) && ran->find('\n') != std::string::npos; },
              15000);
    EXPECT_EQ(ran.value_or("<not run>").rfind("macron", 0), 0u) << ran.value_or("<not run>");
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{});
    DeleteFileA(folder_.PathOf("ran.txt").c_str());

    ClickRowOf(Input(), form_->Handle(), "ax.bat", macronRow);
    Dialogs().Expect({.caption = Words{}.DeleteTitle(), .answer = IDYES});
    ClickOn("T206_SpeedButton_BatDel");
    EXPECT_EQ(TakeBoxes().size(), 1u);
    EXPECT_FALSE(ReadFileBytes(macron)) << "the file was not deleted";
    EXPECT_EQ(Bytes("ax.bat"), HexBytes(plain)) << "the look-alike's file must stay";
    CheckNoUnexpectedBoxes();
}

// Where only the ANSI calls search the folder (the Windows 9x family) and
// a name shown with a "?" has no short name, no call reaches the file: the
// row is listed, and opening, OK, Delete and Run each say why and touch
// nothing.
TEST_F(FileCalls, ANameNoCallReachesIsListedButEveryActionOnItIsRefused) {
    const std::wstring nihon = WideOf(folder_.Path()) + L"\\\x65E5\x672C.bat";
    ASSERT_TRUE(WriteFileBytes(nihon, "echo nihon\r\n"));
    Start(Windows::Nine);
    fake_.noShortNames = true;
    fake_.noWideFind = true;
    HWND field = Control("T206_Edit_BatVerz");
    Input().Click(ScreenCentre(field));
    Input().Key(VK_END);
    Input().Type(L"\\");
    Pump(300);
    ASSERT_EQ(ListViewRows(Control("T206_ListView_BatListe")), std::vector<std::string>{"??.bat"});
    TakeBoxes();
    Dialogs().Expect({.caption = kAppTitle, .answer = IDOK});
    ClickRowOf(Input(), form_->Handle(), "??.bat");
    std::vector<Box> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].text.find("kurzen Namen"), std::string::npos) << boxes[0];
    EXPECT_EQ(EditorText(), "");
    TypeAtEnd(L"echo neu");
    for (const char* button : {"HotSpeedButtonOK", "T206_SpeedButton_BatDel", "T206_SpeedButton_BatRUN"}) {
        SCOPED_TRACE(button);
        Dialogs().Expect({.caption = kAppTitle, .answer = IDOK});
        ClickOn(button);
        PumpUntil([&] { return !Dialogs().Seen().empty(); }, 2000);
        boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
        EXPECT_NE(boxes[0].text.find("kurzen Namen"), std::string::npos) << boxes[0];
    }
    EXPECT_EQ(HexBytes(ReadFileBytes(nihon).value_or("<missing>")), HexBytes("echo nihon\r\n"));
    EXPECT_EQ(NamesIn(folder_.Path()).size(), 1u);
    CheckNoUnexpectedBoxes();
}

// Down in the list while the editor holds unsaved text, then Run at once:
// the question and the start are about the file shown, not the row the
// list has moved to before its change settled.
TEST_F(FileCalls, RunRightAfterAMoveInTheListStartsTheFileShown) {
    ASSERT_TRUE(folder_.Write("a.bat", "@echo a> ran-a.txt\r\n"));
    ASSERT_TRUE(folder_.Write("b.bat", "@echo b> ran-b.txt\r\n"));
    Start(Windows::Replacing);
    const Words w;
    ClickRow("a.bat");
    TypeAtEnd(L"rem neu");
    ClickRow("a.bat");  // the focus into the list, the row as it is
    HWND run = Control("T206_SpeedButton_BatRUN");
    Input().MoveTo(ScreenCentre(run));
    Dialogs().Expect({.text = w.ChangedFile(folder_.PathOf("a.bat")), .answer = IDYES});
    // The key and the click in one go: both wait in the queue before the
    // list's change can settle.
    Input().RunOffThread([] {
        INPUT in[4] = {};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = VK_DOWN;
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        in[2].type = in[3].type = INPUT_MOUSE;
        in[2].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[3].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(4, in, sizeof(INPUT));
    });
    PumpUntil([&] { return ReadFileBytes(folder_.PathOf("ran-a.txt")) || ReadFileBytes(folder_.PathOf("ran-b.txt")); },
              15000);
    Pump(1500);
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{YesNoCancel(w.SaveTitle(), w.ChangedFile(folder_.PathOf("a.bat")))});
    EXPECT_TRUE(ReadFileBytes(folder_.PathOf("ran-a.txt"))) << "the file shown did not run";
    EXPECT_FALSE(ReadFileBytes(folder_.PathOf("ran-b.txt"))) << "the row the list moved to was started";
    EXPECT_NE(ReadFileBytes(folder_.PathOf("a.bat")).value_or("").find("rem neu"), std::string::npos)
        << "Yes saves the file shown";
    CheckNoUnexpectedBoxes();
}

// A relative folder ("sub") names the file of the current directory at the
// time it is opened; the host may change that directory afterwards (its own
// file dialogs do), and the save still goes to the file shown.
TEST_F(FileCalls, ARelativeFolderKeepsNamingTheFileThatWasOpened) {
    ASSERT_TRUE(folder_.MakeFolder("sub"));
    ASSERT_TRUE(folder_.MakeFolder("other"));
    ASSERT_TRUE(folder_.MakeFolder("other\\sub"));
    ASSERT_TRUE(folder_.Write("sub\\a.bat", kOld));
    ASSERT_TRUE(folder_.Write("other\\sub\\a.bat", kOld));
    const Words w;
    {
        InDirectory there(folder_.Path());
        ASSERT_TRUE(there.Changed());
        Start(Windows::Replacing, "sub");
        ASSERT_EQ(ListViewRows(Control("T206_ListView_BatListe")), std::vector<std::string>{"a.bat"});
        ClickRow("a.bat");
    }
    InDirectory elsewhere(folder_.PathOf("other"));
    ASSERT_TRUE(elsewhere.Changed());
    TypeAtEnd(L"echo neu");
    const std::string typed = EditorText();
    Dialogs().Expect({.caption = w.SaveTitle(), .answer = IDYES});
    ClickOn("HotSpeedButtonOK");
    EXPECT_EQ(TakeBoxes(), std::vector<Box>{Question(w.SaveTitle(), w.SaveQuestion(folder_.PathOf("sub\\a.bat")))});
    EXPECT_EQ(Bytes("sub\\a.bat"), HexBytes(typed)) << "the file shown";
    EXPECT_EQ(Bytes("other\\sub\\a.bat"), HexBytes(kOld)) << "the file the relative path names now";
    CheckNoUnexpectedBoxes();
}

}  // namespace
