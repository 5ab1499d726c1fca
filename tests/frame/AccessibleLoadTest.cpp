// What an accessibility client gets from an image button, and from where
// the library behind it comes: an "oleacc.dll" lying in the current
// directory (the folder the directory picker last opened) must never be
// loaded into the host; the system's own is used where it exists. An
// object a client still holds after the host freed the module can be
// released: the module stays loaded once it has handed one out.
#include <ole2.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Harness.h"

namespace {

using namespace vx::test;

constexpr const char* kMarker = "planted-oleacc-ran.txt";

std::string SystemFolder() {
    char path[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryA(path, MAX_PATH);
    return std::string(path, n < MAX_PATH ? n : 0);
}

// The process's current directory, changed for a while.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& folder) {
        char old[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, old);
        old_ = old;
        changed_ = SetCurrentDirectoryA(folder.c_str()) != FALSE;
    }
    ~CurrentDirectory() {
        if (changed_) SetCurrentDirectoryA(old_.c_str());
    }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;
    bool Changed() const { return changed_; }

private:
    std::string old_;
    bool changed_ = false;
};

std::string Narrow(BSTR text) {
    if (!text) return {};
    const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

class AccessibleButtons : public ModuleTest {};

TEST_F(AccessibleButtons, AnOleaccInTheCurrentDirectoryNeverRunsAndTheButtonStillAnswersAsPushButton) {
    // Nothing may have loaded the library yet, or the module's own load
    // would only find the one in the process.
    ASSERT_EQ(GetModuleHandleA("oleacc.dll"), nullptr) << "oleacc.dll is in the test's process already";
    TempFolder folder("vxplant");
    ASSERT_TRUE(CopyFileTo(ProgramFolder() + "PlantedOleacc.dll", folder.PathOf("oleacc.dll")));
    CurrentDirectory inFolder(folder.Path());
    ASSERT_TRUE(inFolder.Changed());

    HWND form = CreateForm();
    ASSERT_NE(form, nullptr);
    HWND button = Control("HotSpeedButtonOK");
    ASSERT_NE(button, nullptr);
    // As a client asks: the window's client object, wParam 0 for this process.
    const LRESULT answer = SendMessageA(button, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_FALSE(folder.Exists(kMarker)) << "the oleacc.dll of the current directory was loaded: "
                                        << folder.Read(kMarker).value_or("");

    // Where the system has the library, the button answers through it.
    const std::string systemOleacc = SystemFolder() + "\\oleacc.dll";
    HMODULE oleacc = LoadLibraryA(systemOleacc.c_str());
    if (!oleacc) {
        std::printf("[   note   ] no %s here: no accessible object is expected\n", systemOleacc.c_str());
        EXPECT_EQ(answer, 0) << "an object without the system's library";
        return;
    }
    using ObjectFromLresultFn = HRESULT(WINAPI*)(LRESULT, REFIID, WPARAM, void**);
    const auto objectFromLresult =
        reinterpret_cast<ObjectFromLresultFn>(reinterpret_cast<void*>(GetProcAddress(oleacc, "ObjectFromLresult")));
    ASSERT_NE(objectFromLresult, nullptr);
    ASSERT_GT(answer, 0) << "the button gave no accessible object";
    // Handed out: the module keeps itself loaded from now on.
    ExpectModuleStaysMapped();
    IAccessible* object = nullptr;
    ASSERT_EQ(objectFromLresult(answer, __uuidof(IAccessible), 0, reinterpret_cast<void**>(&object)), S_OK);
    ASSERT_NE(object, nullptr);
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    EXPECT_EQ(object->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(self, &name), S_OK);
    // Named by its caption, or by its hint when it has none (as OK).
    const std::string caption = WindowText(button);
    EXPECT_EQ(Narrow(name), caption.empty() ? HintOf(button) : caption);
    SysFreeString(name);
    object->Release();
    EXPECT_FALSE(folder.Exists(kMarker)) << "the oleacc.dll of the current directory was loaded";
}

// The system's oleacc, and a function of it; null (with a note) where there is none.
template <class Fn>
Fn OleaccFunction(const char* name) {
    HMODULE oleacc = LoadLibraryA((SystemFolder() + "\\oleacc.dll").c_str());
    if (!oleacc) return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(oleacc, name)));
}

using AccessibleObjectFromWindowFn = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);

TEST_F(AccessibleButtons, AnObjectHeldPastTheUnloadIsReleasedSafelyAndTheModuleStaysMapped) {
    const auto fromWindow = OleaccFunction<AccessibleObjectFromWindowFn>("AccessibleObjectFromWindow");
    if (!fromWindow) GTEST_SKIP() << "no oleacc.dll in " << SystemFolder() << ": no accessible objects";
    ASSERT_NE(CreateForm(), nullptr);
    HWND button = Control("HotSpeedButtonOK");
    ASSERT_NE(button, nullptr);
    IAccessible* object = nullptr;
    ASSERT_EQ(fromWindow(button, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                         reinterpret_cast<void**>(&object)),
              S_OK);
    ASSERT_NE(object, nullptr);
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    ASSERT_EQ(object->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);

    // The host frees the form and the library, as a screen reader holds on.
    const std::string path = Module().Path();
    ExpectModuleStaysMapped();
    // Not ended here when it fails: the calls below then show what a client meets.
    EXPECT_TRUE(UnloadModule());
    EXPECT_NE(GetModuleHandleA(path.c_str()), nullptr) << "the module was unmapped while a client held its object";
    // The object answers without its button, and goes with the last Release.
    BSTR name = nullptr;
    EXPECT_NE(object->get_accName(self, &name), S_OK) << "a name without a button: " << Narrow(name);
    SysFreeString(name);
    object->Release();
    EXPECT_NE(GetModuleHandleA(path.c_str()), nullptr) << "the module went with the object";
}

TEST_F(AccessibleButtons, WithNoObjectHandedOutTheUnloadStillUnmapsTheModule) {
    ASSERT_NE(CreateForm(), nullptr);
    HWND button = Control("HotSpeedButtonOK");
    ASSERT_NE(button, nullptr);
    // Questions the module leaves to the system: no object of its own goes out.
    for (const LONG id : {static_cast<LONG>(OBJID_WINDOW), static_cast<LONG>(OBJID_CARET), 12345L})
        SendMessageA(button, WM_GETOBJECT, 0, static_cast<LPARAM>(id));
    const std::string path = Module().Path();
    ASSERT_TRUE(UnloadModule()) << "the module stayed mapped";
    EXPECT_EQ(GetModuleHandleA(path.c_str()), nullptr);
}

}  // namespace
