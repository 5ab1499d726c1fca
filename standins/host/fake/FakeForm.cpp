/*
 * Shows the values a module received in a single window and reacts to its buttons and to the
 * registered "Merovax" message. ShowForm replaces an earlier form, registers message and class,
 * then builds the children; from there FormProc hands host codes to OnHostMessage and button
 * clicks to OnCommand. The instance, window, message number and change state are shared globals,
 * so one form exists at a time. SetInstance belongs before ShowForm, because the class and its
 * windows are created with that handle.
 */
#include "FakeForm.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace fake {

namespace {

const char kClassName[] = "FakeVendix73Form";
HINSTANCE g_instance = nullptr;
HWND g_form = nullptr;
// 0 after ShowForm, 1 after the Change button, 2 after OK; SetChangedState can overwrite it with
// any value.
int g_changed = 0;
UINT g_message = 0;

// A text as the host passes it: the length sits in the 4 bytes before the
// characters, the reference count in the 4 before that.
std::string DescribeText(const char* name, const char* text) {
    std::string lines;
    if (!text) return std::string(name) + "=<null>\r\n";
    std::int32_t header[2];
    std::memcpy(header, text - 8, sizeof header);
    // strlen stops at the first zero byte, so a text with one inside is reported too: stored
    // length 4 for "ab", zero, "c" against a strlen of 2 gives MISMATCH.
    const bool lengthOk = header[1] == static_cast<std::int32_t>(std::strlen(text));
    char info[96];
    std::snprintf(info, sizeof info, "%s.refcount=%ld\r\n%s.length=%ld %s\r\n", name,
                  static_cast<long>(header[0]), name, static_cast<long>(header[1]),
                  lengthOk ? "ok" : "MISMATCH");
    return std::string(name) + "=" + text + "\r\n" + info;
}

std::string Describe(const Received& v) {
    char numbers[256];
    std::snprintf(numbers, sizeof numbers,
                  "left=%ld\r\ntop=%ld\r\nwidth=%ld\r\nheight=%ld\r\nos=%ld\r\nlanguage=%ld\r\n",
                  static_cast<long>(v.left), static_cast<long>(v.top),
                  static_cast<long>(v.width), static_cast<long>(v.height),
                  static_cast<long>(v.os), static_cast<long>(v.language));
    char tail[96];
    std::snprintf(tail, sizeof tail, "mask=0x%08lX\r\nhelpid=%ld",
                  static_cast<unsigned long>(v.mask), static_cast<long>(v.helpId));
    return numbers + DescribeText("caption", v.caption) + DescribeText("hint", v.hint) + tail;
}

// The broadcast includes this program's own top-level windows, so the Switch button's code 200
// also comes back to this form through FormProc. SendMessageA returns only after the receivers
// have handled it.
void Broadcast(WPARAM code, LPARAM arg) { SendMessageA(HWND_BROADCAST, g_message, code, arg); }

void OnHostMessage(HWND hwnd, WPARAM code, LPARAM arg) {
    // MoveWindow takes position and size together, so the current rectangle supplies the three
    // values a code leaves alone. With a form at 100,100 sized 410 by 460, code 12 and argument
    // 500 changes only the width to 500.
    RECT r;
    GetWindowRect(hwnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    switch (code) {
    case 0: DestroyWindow(hwnd); break;
    case 10: MoveWindow(hwnd, static_cast<int>(arg), r.top, w, h, TRUE); break;
    case 11: MoveWindow(hwnd, r.left, static_cast<int>(arg), w, h, TRUE); break;
    case 12: MoveWindow(hwnd, r.left, r.top, static_cast<int>(arg), h, TRUE); break;
    case 13: MoveWindow(hwnd, r.left, r.top, w, static_cast<int>(arg), TRUE); break;
    case 200:
        ShowWindow(hwnd, SW_SHOW);
        SetForegroundWindow(hwnd);
        break;
    default: break;
    }
}

void OnCommand(int id) {
    switch (id) {
    case kChangeId: g_changed = 1; break;
    case kSwitchId: Broadcast(200, 0); break;
    case kOkId:
        // Set before the broadcast, since receivers run before SendMessageA returns and may
        // already ask for the state.
        g_changed = 2;
        Broadcast(9999, DefaultsRequested() ? 1 : 2);
        break;
    default: break;
    }
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    try {
        // The number is known only at run time, so it cannot be a case label. The zero test keeps
        // WM_NULL, which is 0, from passing as a host message while nothing is registered.
        if (msg == g_message && g_message != 0) {
            OnHostMessage(hwnd, wp, lp);
            return 0;
        }
        switch (msg) {
        case WM_COMMAND:
            OnCommand(LOWORD(wp));
            return 0;
        case WM_DESTROY:
            // The form can also go away through host code 0 or its close box; clearing the handle
            // here keeps DestroyForm and DefaultsRequested from using a dead window.
            if (hwnd == g_form) g_form = nullptr;
            return 0;
        default: break;
        }
    } catch (...) {
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

bool RegisterFormClass() {
    WNDCLASSA wc = {};
    // The class outlives a destroyed form, and registering the same name again would fail, so a
    // later ShowForm reuses it.
    if (GetClassInfoA(g_instance, kClassName, &wc)) return true;
    wc.lpfnWndProc = FormProc;
    wc.hInstance = g_instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    return RegisterClassA(&wc) != 0;
}

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w,
           int h, int id) {
    // For a child window the menu parameter carries the control id, which WM_COMMAND and
    // GetDlgItem use later.
    HWND child = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_instance,
                                 nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    return child;
}

}  // namespace

void SetInstance(HINSTANCE instance) { g_instance = instance; }

bool ShowForm(const Received& v) {
    DestroyForm();
    g_message = RegisterWindowMessageA("Merovax");
    if (!RegisterFormClass()) return false;
    g_form = CreateWindowExA(0, kClassName, v.caption ? v.caption : "FakeVendix73",
                             WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, v.left,
                             v.top, v.width, v.height, nullptr, nullptr, g_instance, nullptr);
    if (!g_form) return false;
    RECT c;
    GetClientRect(g_form, &c);
    // Keeps 32 pixels for the button row. With a client height of 400, bottom is 368: the text
    // runs from 8 to 360 and the buttons start at 372.
    const int bottom = c.bottom - 32;
    Child(g_form, "STATIC", Describe(v).c_str(), SS_LEFT | SS_NOPREFIX, 8, 8, c.right - 16,
          bottom - 16, kValuesId);
    Child(g_form, "BUTTON", "&Defaults", BS_AUTOCHECKBOX | WS_TABSTOP, 8, bottom + 4, 80, 22,
          kDefaultsId);
    Child(g_form, "BUTTON", "&Change", BS_PUSHBUTTON | WS_TABSTOP, 96, bottom + 4, 70, 23,
          kChangeId);
    Child(g_form, "BUTTON", "&Switch", BS_PUSHBUTTON | WS_TABSTOP, 172, bottom + 4, 70, 23,
          kSwitchId);
    Child(g_form, "BUTTON", "OK", BS_PUSHBUTTON | WS_TABSTOP, 248, bottom + 4, 70, 23, kOkId);
    g_changed = 0;
    ShowWindow(g_form, SW_SHOW);
    UpdateWindow(g_form);
    return true;
}

bool DestroyForm() {
    if (g_form) DestroyWindow(g_form);
    g_form = nullptr;
    return true;
}

int ChangedState() { return g_changed; }
void SetChangedState(int state) { g_changed = state; }

bool DefaultsRequested() {
    // Without a form the box counts as unchecked.
    HWND box = g_form ? GetDlgItem(g_form, kDefaultsId) : nullptr;
    return box && SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace fake
