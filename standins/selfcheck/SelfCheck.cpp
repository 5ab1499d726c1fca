// StandinsSelfCheck.exe: drives the fake modules through vx_hostlib and
// checks every value that crosses the boundary. Run it next to the DLLs.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Checks.h"
#include "hostlib/HostString.h"
#include "hostlib/ModuleClient.h"
#include "hostlib/ModuleWindows.h"

void CheckHelpTexts(const std::string& folder);

namespace {

using vx::host::CreateArgs;
using vx::host::HostString;
using vx::host::ModuleClient;

// Cuts the program's path after its last slash and keeps the slash, so file names can be appended
// directly. Without a slash, npos + 1 wraps to 0 and the folder is empty.
std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// The "key=value" lines the fake form shows.
std::map<std::string, std::string> FormValues(HWND form) {
    std::map<std::string, std::string> values;
    char text[8192] = {};
    GetDlgItemTextA(form, 100, text, sizeof text);
    const std::string all = text;
    std::size_t at = 0;
    // Splits the text at CR LF and each line at its first equals sign, so a value may contain
    // further ones; lines without the sign are skipped and a repeated key keeps the last value.
    // For left=100 and top=100 on two lines, the first ends at 8, the second runs from 10 to 17,
    // the end of the text, and at = 19 ends the loop.
    while (at < all.size()) {
        std::size_t end = all.find("\r\n", at);
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(at, end - at);
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
        at = end + 2;
    }
    return values;
}

// The head of this thread's structured-exception handler chain (FS:[0]).
void* ExceptionChainHead() {
    void* head;
    // FS:[0] holds the newest handler registration of the thread on 32-bit x86. The volatile keeps
    // the read from being merged with an earlier one, which matters because CheckSave compares the
    // head at different times.
    __asm__ volatile("movl %%fs:0, %0" : "=r"(head));
    return head;
}

// A top-level window of our own that records the modules' broadcasts.
std::vector<std::pair<WPARAM, LPARAM>> g_heard;
LRESULT CALLBACK ListenerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == ModuleClient::HostMessage()) {
        g_heard.emplace_back(wp, lp);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}
HWND MakeListener() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ListenerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SelfCheckListener";
    RegisterClassA(&wc);
    // A hidden popup is still a top-level window and so gets broadcasts; a message-only window
    // would not.
    return CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                           wc.hInstance, nullptr);
}

void CheckHostStrings() {
    HostString constant = HostString::Constant("Batch");
    check::Equal(constant.RefCount(), -1, "constant text: count -1");
    check::Equal(constant.Length(), 5, "constant text: length");
    std::int32_t header[2];
    // The header is two 32-bit values directly before the characters: the count at -8 and the
    // length at -4. For "Batch" they are -1 and 5.
    std::memcpy(header, constant.Chars() - 8, sizeof header);
    check::That(header[0] == -1 && header[1] == 5, "header sits before the characters");
    check::That(constant.Chars()[5] == '\0', "zero byte after the characters");
    check::That(reinterpret_cast<std::uintptr_t>(constant.Chars()) % 4 == 0, "characters aligned");
    HostString counted = HostString::Counted("x");
    check::Equal(counted.RefCount(), 1, "counted text: count 1");
    HostString empty = HostString::Constant("");
    check::That(empty.Pointer() == nullptr, "empty text passes as null");
    check::That(empty.Chars() && *empty.Chars() == '\0' && empty.Length() == 0,
                "empty text still has storage");
    check::Equal(HostString::Read(constant.Chars()), "Batch", "Read through the length");
    check::Equal(HostString::Read(nullptr), "", "Read of null");
}

// Creates the form with the default arguments, then with distinct and extreme ones, and reads back
// what the form shows. A value that landed in the wrong slot then shows up under another key. The
// last call brings back the default form, on which CheckCallsAndMessages builds.
void CheckCreate(ModuleClient& client) {
    const vx::host::CreateResult r = client.Create();
    check::That(r.called && !r.exception, "ModulCreate called");
    check::Equal(r.value, 0, "ModulCreate returns 0");
    // A delta of 0 means the callee took its 28 bytes, seven 4-byte slots, off the stack;
    // CheckUnbalancedCallee expects -28 for one that leaves them there.
    check::Equal(r.stackDelta, 0, "ModulCreate removed its 28 bytes");
    check::That(r.stackBalanced && r.registersKept, "stack balanced, EBX/ESI/EDI kept");
    HWND form = vx::host::WaitForModuleWindow(client.Handle(), 3000);
    check::That(form != nullptr, "the form is found");
    auto v = FormValues(form);
    check::Equal(v["left"], "100", "left");
    check::Equal(v["top"], "100", "top");
    check::Equal(v["width"], "410", "width");
    check::Equal(v["height"], "460", "height");
    check::Equal(v["os"], "13", "os");
    check::Equal(v["language"], "0", "language");
    check::Equal(v["caption"], "Batch Verwalter/Generator", "caption");
    check::Equal(v["caption.refcount"], "-1", "caption passed as a constant");
    check::Equal(v["caption.length"], "25 ok", "caption length header");
    check::Equal(v["hint"], "<null>", "empty hint passes as null");
    check::Equal(v["mask"], "0x0001FFFF", "mask");
    check::Equal(v["helpid"], "206", "help id");
    RECT rect;
    GetWindowRect(form, &rect);
    check::That(rect.left == 100 && rect.top == 100 && rect.right - rect.left == 410,
                "the form took the place it was given");

    // Every argument distinct, extreme, and texts counted, with umlauts.
    CreateArgs a;
    a.left = -7; a.top = 2147483647; a.width = 333; a.height = 222; a.os = 18; a.language = 1;
    a.caption = "Größe äöü ß"; a.hint = ""; a.validOsMask = 0xFFFFFFFF; a.helpId = -206;
    a.constantStrings = false; a.nullForEmpty = false;
    const vx::host::CreateResult r2 = client.Create(a);
    check::That(r2.stackBalanced && r2.registersKept && r2.value == 0, "second create balanced");
    form = vx::host::WaitForModuleWindow(client.Handle(), 3000);
    v = FormValues(form);
    check::That(v["left"] == "-7" && v["top"] == "2147483647" && v["width"] == "333" &&
                    v["height"] == "222", "place in the right registers and slots");
    check::That(v["os"] == "18" && v["language"] == "1" && v["helpid"] == "-206",
                "os, language, help id in the right slots");
    check::Equal(v["mask"], "0xFFFFFFFF", "full mask");
    // The literal is split after DF because a hex escape swallows the hex digits that follow, and
    // e is one. The text has 11 characters; in UTF-8 its six umlauts and sharp s letters would
    // make it 17 bytes, so the length check below also covers the encoding.
    check::Equal(v["caption"], "Gr\xF6\xDF" "e \xE4\xF6\xFC \xDF", "caption in Windows-1252");
    check::Equal(v["caption.refcount"], "1", "counted caption");
    check::Equal(v["caption.length"], "11 ok", "counted caption length");
    check::Equal(v["hint"], "", "empty hint passed as an allocated text");
    check::Equal(v["hint.length"], "0 ok", "empty hint length");
    client.Create();  // back to the usual form
}

// Walks one form through a fixed sequence. Counts and flags carry over from step to step, so the
// order matters: ModulChanged goes from 0 to 1 after Change and to 2 after OK, and the Defaults
// click comes before the OK whose broadcast is expected to carry 1.
void CheckCallsAndMessages(ModuleClient& client, HWND listener) {
    HWND form = vx::host::WaitForModuleWindow(client.Handle(), 3000);
    check::Equal(client.Changed(), 0, "ModulChanged starts at 0");
    check::Equal(client.Nr(), 2, "ModulNr without defaults");
    SendDlgItemMessageA(form, 102, BM_CLICK, 0, 0);  // Change
    check::Equal(client.Changed(), 1, "ModulChanged after a change");
    SendDlgItemMessageA(form, 101, BM_CLICK, 0, 0);  // Defaults
    check::Equal(client.Nr(), 1, "ModulNr with defaults");

    // Drops whatever was heard before, so the count of two covers just the OK and Switch clicks.
    g_heard.clear();
    SendDlgItemMessageA(form, 104, BM_CLICK, 0, 0);  // OK
    SendDlgItemMessageA(form, 103, BM_CLICK, 0, 0);  // Switch
    check::That(listener && g_heard.size() == 2, "two broadcasts heard");
    if (g_heard.size() == 2) {
        check::That(g_heard[0].first == 9999 && g_heard[0].second == 1, "9999 with 1 (defaults)");
        check::That(g_heard[1].first == 200 && g_heard[1].second == 0, "200 with 0");
    }
    check::Equal(client.Changed(), 2, "ModulChanged after OK");

    // Codes 10 to 13 carry left, top, width and height, as the rectangle check below shows.
    check::That(client.SendToForm(10, 150) && client.SendToForm(11, 160), "move sent");
    check::That(client.SendToForm(12, 300) && client.SendToForm(13, 200), "resize sent");
    RECT rect;
    GetWindowRect(form, &rect);
    check::That(rect.left == 150 && rect.top == 160 && rect.right - rect.left == 300 &&
                    rect.bottom - rect.top == 200, "move and resize arrived");
    // Hidden first, so that the visible state afterwards proves that message 200 got through.
    ShowWindow(form, SW_HIDE);
    check::That(client.SendToForm(200, 0) && IsWindowVisible(form), "show reaches a hidden form");
    check::That(client.SendToForm(100, 0) && IsWindow(form), "100 does nothing");
}

// The fake module picks its behaviour from FAKEVX_SAVE, which works because a DLL shares the
// environment of its process; null removes the variable. It is set before the call it is meant for
// and cleared at the end, so later calls save normally.
void CheckSave(ModuleClient& client) {
    SetEnvironmentVariableA("FAKEVX_SAVE", nullptr);
    vx::host::SaveResult r = client.SaveChanges();
    check::That(r.ok() && r.value == 1, "ModulSaveChanges = 1");

    // Taken before the first raise: a guard frame left registered after a call would make the head
    // differ.
    void* const chain = ExceptionChainHead();
    for (const char* mode : {"raise", "raise-noncontinuable"}) {
        SetEnvironmentVariableA("FAKEVX_SAVE", mode);
        bool allCaught = true;
        for (int i = 0; i < 200; ++i) {
            r = client.SaveChanges();
            allCaught = allCaught && r.exception && r.exception->FromModule() && r.value == 0;
        }
        check::That(allCaught, std::string(mode) + ": caught 200 times");
        check::That(r.exception && r.exception->message ==
                                       "Die \xC4nderungen konnten nicht gespeichert werden.",
                    std::string(mode) + ": the module's message");
        check::That(ExceptionChainHead() == chain, std::string(mode) + ": handler chain restored");
    }
    // r still holds the result of the last pass, so this relies on raise-noncontinuable being last
    // in the list.
    check::That(r.exception && (r.exception->flags & EXCEPTION_NONCONTINUABLE),
                "non-continuable flag seen");

    SetEnvironmentVariableA("FAKEVX_SAVE", "av");
    r = client.SaveChanges();
    check::That(r.exception && r.exception->code == EXCEPTION_ACCESS_VIOLATION && !r.ok(),
                "an access violation comes back too (" +
                    (r.exception ? r.exception->message : "value " + std::to_string(r.value)) + ")");
    check::That(r.exception && r.exception->message.find("access violation") != std::string::npos,
                "and is described");

    SetEnvironmentVariableA("FAKEVX_SAVE", "debugstring");
    // The call has to finish with its normal value: an exception handled further in must not end
    // it.
    r = client.SaveChanges();
    check::That(r.ok() && r.value == 1, "exceptions the system handles inside stay there");
    SetEnvironmentVariableA("FAKEVX_SAVE", nullptr);
    check::That(ExceptionChainHead() == chain, "handler chain unchanged at the end");

    bool cppStillWorks = false;
    try {
        throw std::runtime_error("x");
    } catch (const std::exception&) {
        cppStillWorks = true;
    }
    check::That(cppStillWorks, "C++ exceptions still work afterwards");
}

// Runs last on this client: Free removes the form, and Unload drops the DLL. The handle lookup
// then returns null only if no other reference keeps the module loaded.
void CheckFree(ModuleClient& client) {
    check::Equal(client.Free(), 1, "ModulFree = 1");
    check::That(client.FindModuleWindow(false) == nullptr, "the form is gone");
    check::That(!client.SendToForm(200, 0), "nothing to send to");
    client.Unload();
    check::That(GetModuleHandleA("FakeVendix73.dll") == nullptr, "unloaded");
}

void CheckUnbalancedCallee(const std::string& folder) {
    ModuleClient client;
    check::That(client.Load(folder + "FakeVendix73Cdecl.dll"), "caller-cleans fake loads");
    const vx::host::CreateResult r = client.Create();
    check::That(r.called && !r.stackBalanced, "a callee that removes nothing is noticed");
    check::Equal(r.stackDelta, -28, "by 28 bytes");
    client.Free();
}

void CheckLoadFailures(const std::string& folder) {
    ModuleClient client;
    check::That(!client.Load(folder + "NoSuchModule.dll"), "missing DLL refused");
    // No DLL was opened, so no export can be listed; a DLL that loads but is no module, like
    // Merotext.dll, gives a list instead.
    check::That(client.MissingExports().empty() &&
                    client.LastError().find("NoSuchModule.dll") != std::string::npos,
                "and the error names it");
    check::That(!client.Create().called && client.Nr() == -1, "calls without a module do nothing");
}

}  // namespace

// One client goes through create, use, save and free in that order, since the later stages work on
// the form the earlier ones left. Its scope ends before the other fakes are loaded. The listener
// has to exist before the first broadcast. A C++ exception is counted as a failure, so the exit
// code is 0 only when no check failed.
int main() {
    try {
        const std::string folder = ProgramFolder();
        HWND listener = MakeListener();
        CheckHostStrings();
        {
            ModuleClient client;
            const bool loaded = client.Load(folder + "FakeVendix73.dll");
            check::That(loaded, "FakeVendix73.dll loads: " + client.LastError());
            if (loaded) {
                check::That(client.OrdinalsMatchNames(), "ordinals 1-5 match the names");
                CheckCreate(client);
                CheckCallsAndMessages(client, listener);
                CheckSave(client);
                CheckFree(client);
            }
        }
        CheckUnbalancedCallee(folder);
        CheckLoadFailures(folder);
        CheckHelpTexts(folder);
        DestroyWindow(listener);
    } catch (const std::exception& e) {
        check::That(false, std::string("unexpected C++ exception: ") + e.what());
    }
    std::printf("%d passed, %d failed\n", check::Passed(), check::Failed());
    return check::Failed() == 0 ? 0 : 1;
}
