// One case per README picture. Each saves the module's form, frame and
// title bar included, as <name>.bmp in the folder VX_PICTURES names (a
// Windows path); scripts/screenshots.sh turns them into docs/<name>.png.
// The States cases take the form's other looks, and its boxes, in both
// languages (state-*.bmp) for a reviewer's eyes; they stay in build/.
// The 120 dpi case runs only on a screen of that resolution (the script
// gives it a prefix set so, as tests/run-at-dpi.sh does).
#include "Harness.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace vx::test;

class Pictures : public ModuleTest {
protected:
    void SetUp() override {
        const char* folder = std::getenv("VX_PICTURES");
        if (!folder || !*folder) GTEST_SKIP() << "VX_PICTURES names no folder for the pictures";
        folder_ = folder;
        ModuleTest::SetUp();
    }

    // The whole form as it is on the screen, once everything is painted.
    void Save(HWND form, const std::string& name) {
        ASSERT_NE(form, nullptr) << "no form for " << name;
        RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump(0);
        RECT r{};
        ASSERT_TRUE(GetWindowRect(form, &r));
        const std::string path = folder_ + "\\" + name + ".bmp";
        ASSERT_TRUE(SaveBmp(CaptureScreen(r), path)) << path;
        std::printf("[ picture  ] %s\n", path.c_str());
    }

    std::string folder_;
};

// The form on a folder of the test's own, a row clicked, and its modal boxes
// caught on the screen while they are up.
class States : public Pictures {
protected:
    void TearDown() override {
        // A read-only file is not deleted as it is: left, it would show in
        // the next pictures' list.
        for (const std::string& name : made_) {
            SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(name.c_str());
        }
        EXPECT_TRUE(RemoveDirectoryA(kFolder)) << "the pictures' folder is left with files in it";
        Pictures::TearDown();
    }

    HWND OpenOn(int language) {
        CreateDirectoryA(kFolder, nullptr);
        reg::SetString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", kFolder);
        auto args = DefaultCreateArgs();
        args.language = language;
        return CreateForm(args);
    }
    void Write(const char* name, const std::string& bytes, DWORD attributes = 0) {
        CreateDirectoryA(kFolder, nullptr);
        const std::string path = std::string(kFolder) + "\\" + name;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ASSERT_TRUE(WriteFileBytes(path, bytes)) << path;
        if (attributes) SetFileAttributesA(path.c_str(), attributes);
        made_.push_back(path);
    }
    void ClickRow(const std::string& caption) {
        HWND list = Control("T206_ListView_BatListe");
        const std::vector<std::string> rows = ListViewRows(list);
        int row = -1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == caption) row = static_cast<int>(i);
        ASSERT_GE(row, 0) << caption << " is not listed";
        RECT r{};
        r.left = LVIR_LABEL;
        ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r)));
        Input().Click(ClientToScreenPoint(list, {r.left + 8, (r.top + r.bottom) / 2}));
        Pump(200);
        Input().MoveTo(InputDriver::Parking());
    }
    // Clicks `control`; the first box of this caption that comes up is saved
    // as <name>.bmp and answered with `answer`.
    void PictureOfBox(const char* control, const std::string& caption, const std::string& name, int answer) {
        Dialogs().Expect({.caption = caption, .leaveOpen = true});
        std::thread catcher([&] {
            const DWORD begin = GetTickCount();
            while (GetTickCount() - begin < 5000) {
                for (HWND box : ProcessTopLevelWindows("#32770", true)) {
                    if (WindowText(box) != caption) continue;
                    Sleep(300);  // painted
                    RECT r{};
                    GetWindowRect(box, &r);
                    SaveBmp(CaptureScreen(r), folder_ + "\\" + name + ".bmp");
                    std::printf("[ picture  ] %s\n", name.c_str());
                    DialogWatcher::Answer(box, answer);
                    return;
                }
                Sleep(20);
            }
        });
        Input().Click(ScreenCentre(Control(control)));
        catcher.join();
        Pump(200);
    }

    static constexpr const char* kFolder = "C:\\Batches";
    std::vector<std::string> made_;
};

TEST_F(States, ReadOnlyAndCutFiles) {
    for (int language : {0, 1}) {
        const std::string suffix = language == 1 ? "-english" : "-german";
        Write("Nurlesen.bat", "@echo off\r\nrem Diese Datei ist schreibgesch\xFCtzt.\r\n", FILE_ATTRIBUTE_READONLY);
        Write("Binaer.bat", std::string("@echo off\r\necho vor der Null\0echo danach\r\n", 42));
        HWND form = OpenOn(language);
        ClickRow("Nurlesen.bat");
        Save(form, "state-read-only" + suffix);
        ClickRow("Binaer.bat");
        Save(form, "state-cut" + suffix);
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(States, PickerAndNameBox) {
    for (int language : {0, 1}) {
        const std::string suffix = language == 1 ? "-english" : "-german";
        OpenOn(language);
        PictureOfBox("T206_SpeedButton_BatVerz", language == 1 ? "Select Directory" : "Verzeichnis ausw\xE4hlen",
                     "state-picker" + suffix, IDCANCEL);
        Input().Click(ScreenCentre(Control("T206_SpeedButton_BatAdd")));
        Input().Type(L"echo neu");
        Dialogs().Expect({.caption = "Vendix73", .answer = IDOK});
        PictureOfBox("HotSpeedButtonOK", language == 1 ? "New Batch" : "Neuer Batch", "state-name-box" + suffix,
                     IDCANCEL);
        ASSERT_TRUE(FreeAllForms());
    }
}

TEST_F(Pictures, German) { Save(CreateForm(DefaultCreateArgs()), "look-german"); }

TEST_F(Pictures, English) {
    auto args = DefaultCreateArgs();
    args.language = 1;
    Save(CreateForm(args), "look-english");
}

// Running Windows 98 (4), the tip made for Windows 2000 alone (bit 13).
TEST_F(Pictures, NotValid) {
    auto args = DefaultCreateArgs();
    args.os = 4;
    args.validOsMask = 0x1000;
    Save(CreateForm(args), "look-not-valid");
}

TEST_F(Pictures, AtHighDpi) {
    const int dpi = ScreenDpi();
    if (dpi != 120 && dpi != 144) GTEST_SKIP() << "the screen has " << dpi << " dpi, not 120 or 144";
    Dialogs().Expect({.text = "Big", .answer = IDOK});
    Save(CreateForm(DefaultCreateArgs()), "look-" + std::to_string(dpi) + "dpi");
}

// A folder of batch files, one of them chosen with a click and shown in the editor.
TEST_F(Pictures, BatchFileInTheEditor) {
    const std::string folder = "C:\\Batches";
    CreateDirectoryA(folder.c_str(), nullptr);
    struct File {
        const char* name;
        const char* text;
    };
    const File files[] = {
        {"Sicherung.bat",
         "@echo off\r\nrem Sichert die eigenen Dateien auf Laufwerk D:\r\n"
         "xcopy \"%USERPROFILE%\\Eigene Dateien\" D:\\Sicherung /s /e /y\r\necho Sicherung fertig.\r\npause\r\n"},
        {"Temp leeren.bat", "@echo off\r\ndel /q \"%TEMP%\\*.*\"\r\n"},
        {"Netzwerk.bat", "@echo off\r\nipconfig /all\r\npause\r\n"},
    };
    for (const File& f : files) ASSERT_TRUE(WriteFileBytes(folder + "\\" + f.name, f.text)) << f.name;
    ASSERT_TRUE(reg::SetString(HKEY_LOCAL_MACHINE, reg::kTessarine, "BatchDir", folder));
    HWND form = CreateForm(DefaultCreateArgs());
    ASSERT_NE(form, nullptr);
    HWND list = Control("T206_ListView_BatListe");
    const std::vector<std::string> rows = ListViewRows(list);
    int row = -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == "Sicherung.bat") row = static_cast<int>(i);
    ASSERT_GE(row, 0) << "Sicherung.bat is not listed";
    RECT r{};
    r.left = LVIR_LABEL;
    ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r)));
    Input().Click(ClientToScreenPoint(list, {r.left + 8, (r.top + r.bottom) / 2}));
    HWND memo = Control("T206_Memo");
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(memo) && !WindowText(memo).empty(); }, 5000))
        << "the editor does not show the file";
    Input().MoveTo(InputDriver::Parking());
    Save(form, "look-editor");
    for (const File& f : files) DeleteFileA((folder + "\\" + f.name).c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
