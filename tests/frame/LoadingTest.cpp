// The library as a host meets it: its export and import tables, the flags
// it reports before anything happened, and a load without the help-text
// library beside it.
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>

#include "Harness.h"

namespace {

using namespace vx::test;
using vx::host::Export;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

class ModuleLoading : public ModuleTest {};

TEST_F(ModuleLoading, FlagsReadNoChangeAndNoDefaultsUntilTheUserActs) {
    struct Row {
        const char* when;
        std::function<void()> step;
    };
    const Row rows[] = {
        {"freshly loaded, before any ModulCreate", [] {}},
        {"with a form shown", [this] { CreateForm(); }},
        {"after ModulFree", [this] { EXPECT_EQ(Module().Free(), 1); }},
        {"loaded again", [this] { UnloadModule(), LoadModule(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.when);
        row.step();
        EXPECT_EQ(Module().Changed(), 0) << "ModulChanged " << row.when;
        EXPECT_EQ(Module().Nr(), 2) << "ModulNr " << row.when;
    }
}

TEST_F(ModuleLoading, ExportsTheFiveFunctionsByNameAndOrdinal) {
    std::string error;
    const auto image = pe::Read(Module().Path(), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->exportName, "Vendix73.dll") << "library name in the export directory";

    struct Row {
        Export which;
        const char* name;
        int ordinal;
    };
    const Row rows[] = {{Export::ModulNr, "ModulNr", 1},
                        {Export::ModulSaveChanges, "ModulSaveChanges", 2},
                        {Export::ModulChanged, "ModulChanged", 3},
                        {Export::ModulFree, "ModulFree", 4},
                        {Export::ModulCreate, "ModulCreate", 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto it = std::find_if(image->exports.begin(), image->exports.end(),
                                     [&](const pe::Export& e) { return e.name == row.name; });
        ASSERT_NE(it, image->exports.end()) << "no export named " << row.name;
        EXPECT_EQ(it->ordinal, row.ordinal) << "ordinal of " << row.name;
        const FARPROC byName = GetProcAddress(Module().Handle(), row.name);
        const FARPROC byOrdinal = Module().ExportByOrdinal(row.which);
        EXPECT_NE(byName, nullptr) << "GetProcAddress by name";
        EXPECT_EQ(reinterpret_cast<void*>(byOrdinal), reinterpret_cast<void*>(byName))
            << "ordinal " << row.ordinal << " leads elsewhere than the name";
    }
    EXPECT_TRUE(Module().OrdinalsMatchNames());
    std::string all;
    for (const pe::Export& e : image->exports) all += " " + (e.name.empty() ? "#" + std::to_string(e.ordinal) : e.name);
    EXPECT_EQ(image->exports.size(), std::size(rows)) << "exports:" << all;
}

TEST_F(ModuleLoading, ImportsOnlyLibrariesEveryWindows95AndNt4HasAndGetHelpTextByName) {
    // Windows' own libraries that every Windows 95 and NT 4 has; anything
    // else would have to ship with the module. Not msvcrt.dll (the C
    // runtime came with later releases and with other programs) nor
    // shlwapi.dll (with Internet Explorer 4).
    const std::set<std::string> system = {"kernel32.dll", "user32.dll",   "gdi32.dll", "advapi32.dll",
                                          "shell32.dll",  "comctl32.dll", "comdlg32.dll", "ole32.dll",
                                          "oleaut32.dll", "version.dll"};
    std::string error;
    const auto image = pe::Read(Module().Path(), &error);
    ASSERT_TRUE(image) << error;
    bool merotext = false;
    for (const pe::ImportedLibrary& lib : image->imports) {
        SCOPED_TRACE(lib.dll);
        const std::string name = Lower(lib.dll);
        if (name == "merotext.dll") {
            merotext = true;
            EXPECT_EQ(lib.byName, std::vector<std::string>{"GetHelpText"}) << "functions taken from " << lib.dll;
            EXPECT_TRUE(lib.byOrdinal.empty()) << lib.byOrdinal.size() << " function(s) from " << lib.dll
                                               << " imported by ordinal";
            continue;
        }
        EXPECT_TRUE(system.count(name)) << "the module imports from " << lib.dll
                                        << ", which not every Windows 95 and NT 4 has: "
                                        << testing::PrintToString(lib.byName);
    }
    EXPECT_TRUE(merotext) << "Merotext.dll is not in the import table";
    // Bound when the module is loaded, not at the first call.
    EXPECT_NE(GetModuleHandleA("Merotext.dll"), nullptr) << "loading the module did not load Merotext.dll";
}

TEST_F(ModuleLoading, TakesFromComctl32OnlyWhatItsVersion400OfWindows95AndNt4Has) {
    // Windows 95 and NT 4 ship comctl32 4.00: a DLL that imports anything
    // newer by name does not load there at all. What the module takes from
    // 4.70 on (_TrackMouseEvent, the version) it looks up at run time.
    const std::set<std::string> version400 = {
        "InitCommonControls", "ImageList_Create", "ImageList_Destroy", "ImageList_Add", "ImageList_AddMasked",
        "ImageList_Draw", "ImageList_DrawEx", "ImageList_GetImageCount", "ImageList_GetIconSize",
        "ImageList_ReplaceIcon", "ImageList_SetBkColor", "ImageList_LoadImageA", "ImageList_GetImageInfo",
        "ImageList_Remove", "ImageList_Replace", "ImageList_GetIcon", "CreateStatusWindowA", "DrawStatusTextA",
        "CreateToolbarEx", "CreateUpDownControl", "PropertySheetA", "CreatePropertySheetPageA",
        "DestroyPropertySheetPage", "MenuHelp", "GetEffectiveClientRect", "ShowHideMenuCtl", "CreateMappedBitmap"};
    std::string error;
    const auto image = pe::Read(Module().Path(), &error);
    ASSERT_TRUE(image) << error;
    bool comctl32 = false;
    for (const pe::ImportedLibrary& lib : image->imports) {
        SCOPED_TRACE(lib.dll);
        for (const std::string& function : lib.byName)
            EXPECT_NE(function, "_TrackMouseEvent") << "imported by name from " << lib.dll;
        if (Lower(lib.dll) != "comctl32.dll") continue;
        comctl32 = true;
        for (const std::string& function : lib.byName)
            EXPECT_TRUE(version400.count(function)) << function << " is not in comctl32 4.00";
        EXPECT_TRUE(lib.byOrdinal.empty()) << "functions of comctl32 imported by ordinal";
    }
    EXPECT_TRUE(comctl32) << "comctl32.dll is not in the import table";
}

// A copy of the DLL in a folder of its own, loaded by a child process whose
// current directory is that folder: the test program's folder (which has
// Merotext.dll) is not searched.
class LoadingElsewhere : public HostTest {};

TEST_F(LoadingElsewhere, WithoutMerotextTheModuleFailsToLoadCleanly) {
    TempFolder folder("vxload");
    const std::string dll = folder.PathOf("Vendix73.dll");
    ASSERT_TRUE(CopyFileTo(ProgramFolder() + "Vendix73.dll", dll));
    struct Row {
        const char* setting;
        bool withMerotext;
        DWORD expected;  // exit code of the child: 0 loaded, else the load's error
    };
    const Row rows[] = {{"Vendix73.dll alone", false, ERROR_MOD_NOT_FOUND},
                        {"Merotext.dll beside it", true, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting);
        if (row.withMerotext) {
            ASSERT_TRUE(CopyFileTo(ProgramFolder() + "Merotext.dll", folder.PathOf("Merotext.dll")));
        }
        const ChildLoad load = TryLoadInChildProcess(dll, folder.Path());
        ASSERT_TRUE(load.started) << "the loading process did not run or did not end";
        EXPECT_EQ(load.exitCode, row.expected)
            << "result of LoadLibrary (0 loaded, 126 a library it needs was not found, 0xC... a crash)";
    }
    EXPECT_TRUE(ProcessTopLevelWindows(nullptr, true).empty()) << "loading showed a window";
    EXPECT_TRUE(folder.Remove()) << "the copies stayed in use after the loading process ended";
}

}  // namespace
