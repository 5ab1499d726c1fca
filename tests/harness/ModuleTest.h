// The fixtures every Windows test of the module builds on.
//
// HostTest gives a test what the host's side of the process has: a clean
// registry (no "Software\Merovax\Tessarine" under HKCU or HKLM at the start
// and at the end), a watcher that answers the module's modal boxes and
// fails the test for every box it did not expect, a hidden "Merovax"
// listener window, and real input from a second thread.
//
// ModuleTest adds the module, loaded as the suite's host loads it: LoadLibrary
// of the built Vendix73.dll next to the test program, the five exports by
// name, ModulCreate through the register convention with a check that the
// stack came back balanced. After each test every form of the module is
// freed (ModulFree, then the host's close request for older forms) and the
// DLL is unloaded, so the next test starts with freshly loaded flags.
// With VX_TEST_SCREENSHOTS set to a Windows folder, each test leaves a .bmp
// of the screen there as it was at the test's end.
//
//     class MyTest : public vx::test::ModuleTest {};
//     TEST_F(MyTest, TitleShowsCaption) {
//         auto args = vx::test::DefaultCreateArgs();
//         args.caption = "Mein Tipp";
//         HWND form = CreateForm(args);
//         ASSERT_NE(form, nullptr);
//         EXPECT_EQ(vx::test::WindowText(Control("StaticTextTitle")), "Mein Tipp");
//     }
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "DialogWatcher.h"
#include "HostListener.h"
#include "InputDriver.h"
#include "hostlib/CreateArgs.h"
#include "hostlib/ModuleClient.h"

namespace vx::test {

// The suite host's defaults (German, Windows XP, valid everywhere, help id
// 206, at 100, 100, 410 x 460).
vx::host::CreateArgs DefaultCreateArgs();

// Dispatches this thread's messages for the given time.
void Pump(DWORD milliseconds);
// Pumps until the condition holds or the time is up; returns the condition.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs);

class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    DialogWatcher& Dialogs() { return *dialogs_; }
    HostListener& Listener() { return *listener_; }
    InputDriver& Input() { return input_; }

    // "BSControl" under HKCU: a REG_DWORD, or no value at all.
    static void SetBsControl(std::optional<DWORD> value);

    // Fails the test for every box the watcher did not expect, and for boxes
    // still open; then forgets them (called by TearDown, and by table tests
    // between their rows).
    void CheckNoUnexpectedBoxes();

private:
    std::unique_ptr<DialogWatcher> dialogs_;
    std::unique_ptr<HostListener> listener_;
    InputDriver input_;
};

class ModuleTest : public HostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    vx::host::ModuleClient& Module() { return client_; }
    // Loads the DLL again after UnloadModule (fresh flags); asserts inside.
    bool LoadModule();
    // Frees every form, then unloads the DLL; false when the DLL stayed mapped.
    bool UnloadModule();
    // The module has handed out an accessible object, from which on it keeps
    // itself loaded until the process ends: the unload (also the one of
    // TearDown) then checks that the DLL stays mapped.
    void ExpectModuleStaysMapped() { staysMapped_ = true; }

    struct Created {
        vx::host::CreateResult call;
        HWND form = nullptr;  // the form this call made, null when none
    };
    // ModulCreate with these arguments, and the form it made. Checks the call
    // itself (result 0, stack balanced, callee-saved registers kept, nothing
    // escaped) and reports a failure for each.
    Created Create(const vx::host::CreateArgs& args = DefaultCreateArgs());
    // The same, and a failure unless exactly one new visible form came up.
    HWND CreateForm(const vx::host::CreateArgs& args = DefaultCreateArgs());

    // The module's live forms in the order they were made; the newest.
    std::vector<HWND> Forms() const;
    HWND Form() const;
    // A control of the newest form by its layout name; a failure when missing.
    HWND Control(std::string_view name) const;

    // ModulFree, then the host's close request (code 0) for any older form,
    // until no form of the module is left; false when one stays.
    bool FreeAllForms();
    // Sends the host message to a form and lets it act.
    void SendHostMessage(HWND form, WPARAM code, LPARAM argument);

private:
    std::vector<HWND> LiveModuleForms() const;

    vx::host::ModuleClient client_;
    std::vector<HWND> created_;
    bool staysMapped_ = false;
};

}  // namespace vx::test
