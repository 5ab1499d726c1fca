/*
 * Gives each test a clean registry, a dialog watcher, a host listener and a freshly loaded module,
 * and takes them down again with checks. Forms are found by comparing the module's top-level
 * windows before and after a create call, and are remembered in creation order for later lookups.
 * Teardown frees the forms, unloads the module and then lets the base fixture report stray boxes,
 * so the watcher is still answering while the module goes away.
 */
#include "ModuleTest.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Pixels.h"
#include "TestRegistry.h"
#include "WindowClasses.h"
#include "WindowQueries.h"
#include "hostlib/ModuleWindows.h"

namespace vx::test {

vx::host::CreateArgs DefaultCreateArgs() { return vx::host::CreateArgs(); }

void Pump(DWORD milliseconds) { vx::host::PumpMessages(milliseconds); }

// Messages are dispatched between the tests of the condition, so it may depend on windows of this
// thread. At the timeout it is tested once more, which counts a change made by the last pump.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start >= timeoutMs) return condition();
        vx::host::PumpMessages(10);
    }
}

// ---- HostTest ----

void HostTest::SetUp() {
    EXPECT_TRUE(reg::ResetModuleKeys()) << "could not remove " << reg::kTessarine << " before the test";
    dialogs_ = std::make_unique<DialogWatcher>();
    listener_ = std::make_unique<HostListener>();
    ASSERT_NE(listener_->Handle(), nullptr) << "the Merovax listener window could not be made";
}

void HostTest::TearDown() {
    // Has to come before the reset, as it asks the watcher for its records.
    CheckNoUnexpectedBoxes();
    dialogs_.reset();
    listener_.reset();
    EXPECT_TRUE(reg::ResetModuleKeys()) << "could not remove " << reg::kTessarine << " after the test";
}

void HostTest::CheckNoUnexpectedBoxes() {
    if (!dialogs_) return;
    // A box that came up at the very end still gets recorded and answered.
    Pump(30);
    for (HWND box : dialogs_->OpenBoxes()) {
        const SeenDialog d = ReadDialog(box);
        ADD_FAILURE() << "a box is still open at the end: " << d.Summary();
        // Cancel is tried first; a box that has just an OK button needs the second call.
        DialogWatcher::Answer(box, IDCANCEL);
        DialogWatcher::Answer(box, IDOK);
        Pump(30);
    }
    for (const SeenDialog& d : dialogs_->Unexpected()) ADD_FAILURE() << "unexpected " << d.Summary();
    // Clearing both lists keeps a second call from reporting the same boxes again and old rules
    // from answering later ones.
    dialogs_->ClearSeen();
    dialogs_->ClearRules();
}

// An empty optional removes the value, so the module can be tested with the setting absent as well
// as with a given number.
void HostTest::SetBsControl(std::optional<DWORD> value) {
    if (value) {
        EXPECT_TRUE(reg::SetDword(HKEY_CURRENT_USER, reg::kTessarine, "BSControl", *value));
    } else {
        EXPECT_TRUE(reg::DeleteValue(HKEY_CURRENT_USER, reg::kTessarine, "BSControl"));
    }
}

// ---- ModuleTest ----

void ModuleTest::SetUp() {
    HostTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so this one must stop by
    // itself.
    if (HasFatalFailure()) return;
    // A pointer left over a place where a form comes up would make it hot.
    Input().MoveTo(InputDriver::Parking());
    ASSERT_TRUE(LoadModule());
}

void ModuleTest::TearDown() {
    // VX_TEST_SCREENSHOTS=<folder>: the screen as the test left it, per test.
    if (const char* folder = std::getenv("VX_TEST_SCREENSHOTS")) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        // Captured before the unload below, which closes the forms.
        SaveBmp(CaptureScreen(screen),
                std::string(folder) + "\\" + info->test_suite_name() + "." + info->name() + ".bmp");
    }
    EXPECT_TRUE(UnloadModule());
    HostTest::TearDown();
}

bool ModuleTest::LoadModule() {
    const bool loaded = client_.Load();
    EXPECT_TRUE(loaded) << client_.LastError();
    // Handles of an earlier load must go: Windows can reuse their values for other windows.
    created_.clear();
    return loaded;
}

bool ModuleTest::UnloadModule() {
    if (!client_.IsLoaded()) return true;
    const bool freed = FreeAllForms();
    // Fetched before Unload because the mapping check and the messages need it afterwards.
    const std::string path = client_.Path();
    client_.Unload();
    // GetModuleHandle finds a DLL as long as it is mapped, so null shows that the last reference
    // is gone.
    const bool unmapped = GetModuleHandleA(path.c_str()) == nullptr;
    // Here the expectation is reversed: the module must still be mapped, and finding it unmapped
    // is the failure.
    if (staysMapped_) {
        EXPECT_FALSE(unmapped) << path << " was unmapped by FreeLibrary although it had handed out an accessible "
                                          "object, which a client may still release";
        return freed && !unmapped;
    }
    if (!unmapped) {
        std::string windows;
        for (HWND w : ProcessTopLevelWindows())
            windows += "\n  " + Describe(w) + " instance " +
                       std::to_string(reinterpret_cast<uintptr_t>(reinterpret_cast<HMODULE>(GetWindowLongPtrA(w, GWLP_HINSTANCE))));
        ADD_FAILURE() << path << " is still mapped after FreeLibrary; windows of the process:" << windows;
    }
    return freed && unmapped;
}

// The class name alone is not enough; comparing the instance leaves out windows of that class
// which belong to another module.
std::vector<HWND> ModuleTest::LiveModuleForms() const {
    std::vector<HWND> forms;
    for (HWND w : ProcessTopLevelWindows(vx::WindowClasses::kForm))
        if (reinterpret_cast<HMODULE>(GetWindowLongPtrA(w, GWLP_HINSTANCE)) == client_.Handle()) forms.push_back(w);
    return forms;
}

std::vector<HWND> ModuleTest::Forms() const {
    std::vector<HWND> alive;
    for (HWND w : created_)
        if (IsWindow(w)) alive.push_back(w);
    return alive;
}

// The newest form still alive: if three were created and the third has closed, this is the second.
HWND ModuleTest::Form() const {
    const std::vector<HWND> alive = Forms();
    return alive.empty() ? nullptr : alive.back();
}

// A missing control is a non-fatal failure, so the caller goes on and must cope with nullptr.
HWND ModuleTest::Control(std::string_view name) const {
    HWND form = Form();
    HWND control = FindControl(form, name);
    EXPECT_NE(control, nullptr) << "no window for the control " << name << " on the form";
    return control;
}

ModuleTest::Created ModuleTest::Create(const vx::host::CreateArgs& args) {
    Created created;
    // Taken before the call so that new forms can be told apart: with one form before and two
    // after, just the second is added.
    const std::vector<HWND> before = LiveModuleForms();
    created.call = client_.Create(args);
    EXPECT_TRUE(created.call.called) << "no module loaded";
    EXPECT_FALSE(created.call.exception.has_value())
        << "an exception escaped ModulCreate: " << (created.call.exception ? created.call.exception->message : "");
    // After an exception the call has no result, so the value, stack and register checks would
    // mean nothing.
    if (created.call.called && !created.call.exception) {
        EXPECT_EQ(created.call.value, 0) << "ModulCreate's result";
        EXPECT_TRUE(created.call.stackBalanced)
            << "the stack after ModulCreate is off by " << created.call.stackDelta << " bytes (expected 0: the "
            << "callee removes its 28 bytes)";
        EXPECT_TRUE(created.call.registersKept) << "ModulCreate changed EBX, ESI or EDI";
    }
    Pump(20);  // the first paint
    for (HWND w : LiveModuleForms()) {
        if (std::find(before.begin(), before.end(), w) != before.end()) continue;
        // The first new window is the one returned; further ones are still added to `created_`,
        // where CreateForm's count shows them.
        if (!created.form) created.form = w;
        created_.push_back(w);
    }
    return created;
}

HWND ModuleTest::CreateForm(const vx::host::CreateArgs& args) {
    // Counts living forms, so with two before there must be three after; an old form that closes
    // during the call fails the check too.
    const std::vector<HWND> before = Forms();
    Created created = Create(args);
    const std::vector<HWND> after = Forms();
    EXPECT_EQ(after.size(), before.size() + 1) << "ModulCreate should make exactly one new form";
    if (created.form) {
        EXPECT_TRUE(IsWindowVisible(created.form)) << "the new form is not visible";
    }
    return created.form;
}

bool ModuleTest::FreeAllForms() {
    if (!client_.IsLoaded()) return true;
    const UINT message = HostListener::Message();
    // The first round calls Free once; up to nine more send the close message to what is left.
    // Each round pumps, so that closing which takes several messages can finish before the next
    // look.
    for (int round = 0; round < 10; ++round) {
        const std::vector<HWND> forms = LiveModuleForms();
        if (forms.empty()) return true;
        if (round == 0) {
            client_.Free();
        } else {
            // Forms the module no longer refers to: the host closes them.
            for (HWND form : forms)
                if (IsWindow(form)) SendMessageA(form, message, 0, 0);
        }
        Pump(10);
    }
    // The last round ends with a pump, so the forms are looked up afresh before any is reported.
    const std::vector<HWND> left = LiveModuleForms();
    for (HWND w : left) ADD_FAILURE() << "a form of the module stays open: " << Describe(w);
    return left.empty();
}

// Sent to this one form instead of broadcast, so other windows don't hear it. The pump then
// handles what the form posted in response.
void ModuleTest::SendHostMessage(HWND form, WPARAM code, LPARAM argument) {
    SendMessageA(form, HostListener::Message(), code, argument);
    Pump(20);
}

}  // namespace vx::test
