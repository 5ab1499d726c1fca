/*
 * Shows a window that drives the module through ModuleClient and displays what comes back. Button
 * clicks pass from Proc through OnMessage and OnCommand to the client's calls, whose outcome goes
 * to the status line and the console; host messages that arrive are logged in the list box. While
 * active_ is set, a 250 ms timer also polls the module's two state values. Open must come first,
 * because the controls are made during its WM_CREATE. Closing the window, by hand or by the exit
 * timer, first tries to free an active form and then posts the quit message.
 */
#include "HostWindow.h"

#include <cstdio>

#include "Console.h"

namespace tryout {

namespace {

const char kClassName[] = "Vendix73TryoutHost";
const int kClientWidth = 300;
const int kClientHeight = 420;
const UINT_PTR kPollTimer = 1;
const UINT_PTR kExitTimer = 2;

// Control ids. Names without a number count on from the one before, so kNr is 1002 and kClose is
// 1027. Labels that are never looked up again get -1 instead.
enum Id {
    kChanged = 1001, kNr, kLog,
    kSave = 1010, kFree, kCreate,
    kLeft = 1020, kTop, kMove, kWidth, kHeight, kResize, kShow, kClose,
    kStatus = 1030,
};

std::string Number(long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    return text;
}

// An unexpected value stays visible: 7 is shown as "7 (?)".
std::string ChangedText(int value) {
    switch (value) {
    case 0: return "0 (no change)";
    case 1: return "1 (changed, not applied)";
    case 2: return "2 (changed and applied)";
    default: return Number(value) + " (?)";
    }
}

std::string NrText(int value) {
    switch (value) {
    case 1: return "1 (defaults requested)";
    case 2: return "2 (no defaults)";
    default: return Number(value) + " (?)";
    }
}

// The argument matters only for 9999, where 1 and 2 mean the same as in NrText.
std::string Meaning(WPARAM code, LPARAM arg) {
    switch (code) {
    case 0: return "close";
    case 10: return "move, left";
    case 11: return "move, top";
    case 12: return "resize, width";
    case 13: return "resize, height";
    case 100: return "nothing";
    case 200: return "switch windows";
    case 9999:
        return arg == 1 ? "OK, defaults requested" : arg == 2 ? "OK, no defaults" : "OK, ?";
    default: return "?";
    }
}

std::string Now() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u.%03u", t.wHour, t.wMinute, t.wSecond,
                  t.wMilliseconds);
    return text;
}

// Beside the form, on the right when there is room, else on the left.
POINT PlaceBeside(const vx::host::CreateArgs& a, int width, int height) {
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1024 wide, with a window 306 wide and a form 600 wide: a form at left 100 gives
    // x = 708, which fits. A form at left 200 gives 808, too far right, then 200 - 306 - 8 = -114,
    // too far left, so the window ends at the screen's right edge, x = 718, and overlaps the form.
    // The check for a negative y comes last, so a window taller than the screen still shows its
    // title bar.
    POINT p{a.left + a.width + 8, a.top};
    if (p.x + width > screenW) p.x = a.left - width - 8;
    if (p.x < 0) p.x = screenW - width > 0 ? screenW - width : 0;
    if (p.y + height > screenH) p.y = screenH - height;
    if (p.y < 0) p.y = 0;
    return p;
}

}  // namespace

// Both arguments are kept as references and must outlive this object. There is no window until
// Open.
HostWindow::HostWindow(vx::host::ModuleClient& client, const Options& options)
    : client_(client), options_(options) {}

// WM_DESTROY clears hwnd_, so a window that was already closed is not destroyed again. The font
// goes last because the controls use it until they are gone.
HostWindow::~HostWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
    if (font_) DeleteObject(font_);
}

bool HostWindow::Open(HINSTANCE instance) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    // Laid out for 96 dpi; the font follows the screen, so the places do too.
    HDC screen = GetDC(nullptr);
    // Needed before CreateWindowExA: Build runs inside that call and scales every control with
    // dpi_.
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpi_ <= 0) dpi_ = 96;

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT r{0, 0, Scaled(kClientWidth), Scaled(kClientHeight)};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const POINT at = PlaceBeside(options_.args, w, h);
    hwnd_ = CreateWindowExA(0, kClassName, "Vendix73 Try-out Host", style, at.x, at.y, w, h,
                            nullptr, nullptr, instance, this);
    if (!hwnd_) return false;
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
    return true;
}

bool HostWindow::Owns(const MSG& msg) const {
    return hwnd_ && msg.hwnd && (msg.hwnd == hwnd_ || IsChild(hwnd_, msg.hwnd));
}

LRESULT CALLBACK HostWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    try {
        // CreateWindowExA has not returned yet, but OnMessage and Build already need hwnd_, so it
        // is stored here from the pointer that Open passed along. Messages that arrive even
        // earlier find no object and get the default handling.
        if (msg == WM_NCCREATE) {
            auto* self = static_cast<HostWindow*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
            self->hwnd_ = hwnd;
            SetWindowLongA(hwnd, GWL_USERDATA, reinterpret_cast<LONG>(self));
        }
        auto* self = reinterpret_cast<HostWindow*>(GetWindowLongA(hwnd, GWL_USERDATA));
        if (self) return self->OnMessage(msg, wp, lp);
    } catch (...) {
        // Nothing may leave a window procedure; the message just goes to the default.
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT HostWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == vx::host::ModuleClient::HostMessage()) {
        OnHostMessage(wp, lp);
        return 0;
    }
    switch (msg) {
    case WM_CREATE:
        Build();
        SetTimer(hwnd_, kPollTimer, 250, nullptr);
        // Seconds become whole milliseconds, rounded by the added 0.5: 1.2346 gives 1235.
        if (options_.exitAfter > 0)
            SetTimer(hwnd_, kExitTimer, static_cast<UINT>(options_.exitAfter * 1000 + 0.5), nullptr);
        return 0;
    case WM_TIMER:
        if (wp == kPollTimer) RefreshValues();
        if (wp == kExitTimer) {
            // A timer repeats until it is killed, so this one is stopped before the shutdown
            // begins.
            KillTimer(hwnd_, kExitTimer);
            WriteOut("exit-after: time is up");
            if (active_) FreeForm();
            DestroyWindow(hwnd_);
        }
        return 0;
    case WM_COMMAND:
        if (HIWORD(wp) == BN_CLICKED) OnCommand(LOWORD(wp));
        return 0;
    case WM_ACTIVATE:
        // On deactivation a control still has the focus and can be remembered. The message is not
        // passed on to DefWindowProcA, which would give the focus to the window itself on
        // activation.
        if (LOWORD(wp) == WA_INACTIVE) focus_ = GetFocus();
        else if (focus_ && IsChild(hwnd_, focus_)) SetFocus(focus_);
        return 0;
    case WM_CLOSE:
        if (active_) FreeForm();
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd_, kPollTimer);
        // Messages that still follow, such as WM_NCDESTROY, must no longer reach this object. With
        // hwnd_ empty, Status and RefreshValues also stop touching the controls.
        SetWindowLongA(hwnd_, GWL_USERDATA, 0);
        hwnd_ = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd_, msg, wp, lp);
    }
}

HWND HostWindow::Add(const char* cls, const char* text, DWORD style, DWORD exStyle, int x, int y,
                     int w, int h, int id) {
    HWND child = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, Scaled(x), Scaled(y),
                                 Scaled(w), Scaled(h),
                                 hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 reinterpret_cast<HINSTANCE>(GetWindowLongA(hwnd_, GWL_HINSTANCE)),
                                 nullptr);
    // The control uses the font without owning it, so Build makes font_ before the first Add and
    // the destructor deletes it after the window.
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return child;
}

void HostWindow::Build() {
    HDC dc = GetDC(hwnd_);
    // 8 points at 96 dpi are 8 * 96 / 72, rounded to 11 pixels. The minus sign asks for that
    // character height rather than the height of the whole cell.
    font_ = CreateFontA(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE,
                        FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma");
    ReleaseDC(hwnd_, dc);

    const auto& a = options_.args;
    Add("STATIC", "ModulChanged:", SS_LEFT, 0, 10, 10, 90, 14, -1);
    Add("STATIC", "-", SS_LEFT | SS_NOPREFIX, 0, 104, 10, 186, 14, kChanged);
    Add("STATIC", "ModulNr:", SS_LEFT, 0, 10, 28, 90, 14, -1);
    Add("STATIC", "-", SS_LEFT | SS_NOPREFIX, 0, 104, 28, 186, 14, kNr);

    // In dialog-style keyboard handling the order of creation is the tab order, and a label's &
    // key leads to the next control that takes the focus. Each label therefore has to be made
    // directly before its field.
    Add("STATIC", "&Merovax messages received (code, lParam):", SS_LEFT, 0, 10, 50, 280, 14, -1);
    Add("LISTBOX", "", WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
        WS_EX_CLIENTEDGE, 10, 66, 280, 160, kLog);

    Add("BUTTON", "&Save", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 10, 234, 88, 23, kSave);
    Add("BUTTON", "&Free", BS_PUSHBUTTON | WS_TABSTOP, 0, 106, 234, 88, 23, kFree);
    Add("BUTTON", "C&reate", BS_PUSHBUTTON | WS_TABSTOP, 0, 202, 234, 88, 23, kCreate);

    Add("BUTTON", "Host messages to the form", BS_GROUPBOX, 0, 10, 266, 280, 114, -1);
    Add("STATIC", "&Left", SS_LEFT, 0, 20, 289, 40, 14, -1);
    Add("EDIT", Number(a.left).c_str(), ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE,
        62, 286, 48, 21, kLeft);
    Add("STATIC", "&Top", SS_LEFT, 0, 118, 289, 40, 14, -1);
    Add("EDIT", Number(a.top).c_str(), ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 160, 286,
        46, 21, kTop);
    Add("BUTTON", "&Move", BS_PUSHBUTTON | WS_TABSTOP, 0, 212, 285, 68, 23, kMove);
    Add("STATIC", "&Width", SS_LEFT, 0, 20, 318, 40, 14, -1);
    Add("EDIT", Number(a.width).c_str(), ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 62, 315,
        48, 21, kWidth);
    Add("STATIC", "&Height", SS_LEFT, 0, 118, 318, 40, 14, -1);
    Add("EDIT", Number(a.height).c_str(), ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 160,
        315, 46, 21, kHeight);
    Add("BUTTON", "Resi&ze", BS_PUSHBUTTON | WS_TABSTOP, 0, 212, 314, 68, 23, kResize);
    Add("BUTTON", "Sho&w", BS_PUSHBUTTON | WS_TABSTOP, 0, 20, 346, 88, 23, kShow);
    Add("BUTTON", "&Close form", BS_PUSHBUTTON | WS_TABSTOP, 0, 118, 346, 88, 23, kClose);

    Add("STATIC", "", SS_LEFT | SS_NOPREFIX | SS_SUNKEN, 0, 10, 390, 280, 20, kStatus);
    focus_ = GetDlgItem(hwnd_, kSave);
    SetFocus(focus_);
}

void HostWindow::OnCommand(int id) {
    switch (id) {
    case kSave: Save(); break;
    case kFree: FreeForm(); break;
    case kCreate: CreateModule(); break;
    case kMove: {
        BOOL okLeft = FALSE, okTop = FALSE;
        const int left = static_cast<int>(GetDlgItemInt(hwnd_, kLeft, &okLeft, TRUE));
        const int top = static_cast<int>(GetDlgItemInt(hwnd_, kTop, &okTop, TRUE));
        // Both fields are checked before anything is sent, so a bad one cannot leave the form half
        // moved. Negative places are allowed, as the TRUE above reads signed numbers.
        if (!okLeft || !okTop) return Status("Move: left and top must be numbers");
        SendToForm(10, left, "move");
        SendToForm(11, top, "move");
        break;
    }
    case kResize: {
        BOOL okWidth = FALSE, okHeight = FALSE;
        const int width = static_cast<int>(GetDlgItemInt(hwnd_, kWidth, &okWidth, TRUE));
        const int height = static_cast<int>(GetDlgItemInt(hwnd_, kHeight, &okHeight, TRUE));
        if (!okWidth || !okHeight) return Status("Resize: width and height must be numbers");
        SendToForm(12, width, "resize");
        SendToForm(13, height, "resize");
        break;
    }
    case kShow: SendToForm(200, 0, "show"); break;
    case kClose: SendToForm(0, 0, "close"); break;
    default: break;
    }
}

void HostWindow::OnHostMessage(WPARAM code, LPARAM arg) {
    const std::string line = Now() + "  " + Number(static_cast<long>(code)) + ", " +
                             Number(static_cast<long>(arg)) + "  " + Meaning(code, arg);
    HWND log = GetDlgItem(hwnd_, kLog);
    WidenLog(log, line);
    // At 1000 lines the oldest one goes before the new one is added, so the log stops growing
    // there.
    if (SendMessageA(log, LB_GETCOUNT, 0, 0) >= 1000) SendMessageA(log, LB_DELETESTRING, 0, 0);
    const LRESULT index = SendMessageA(log, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // Selecting the new line also scrolls it into view.
    SendMessageA(log, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    WriteOut("merovax code=" + Number(static_cast<long>(code)) + " lparam=" +
             Number(static_cast<long>(arg)));
    RefreshValues();
}

// A list box scrolls sideways only as far as it is told.
void HostWindow::WidenLog(HWND log, const std::string& line) {
    HDC dc = GetDC(log);
    // A fresh device context holds the system's default font, so the list box's own font has to be
    // selected for the width to be right.
    HGDIOBJ old = SelectObject(dc, font_);
    SIZE size{};
    GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(log, dc);
    const int wanted = size.cx + 8;
    // The extent only grows, even after the widest line has been dropped from the log.
    if (wanted > logExtent_) {
        logExtent_ = wanted;
        SendMessageA(log, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(wanted), 0);
    }
}

void HostWindow::CreateModule() {
    const vx::host::CreateResult r = client_.Create(options_.args);
    std::string text;
    if (r.exception) {
        text = "ModulCreate: " + r.exception->message;
        ShowError("ModulCreate", r.exception->message);
    } else {
        // Any call that ends without an exception counts as created; the returned value is only
        // displayed. This starts the polling and lets FreeForm through. After an exception active_
        // keeps its old value.
        active_ = true;
        text = "ModulCreate = " + Number(r.value) +
               (r.stackBalanced ? ", stack balanced"
                                : ", stack NOT balanced (ESP moved by " + Number(r.stackDelta) + ")") +
               (r.registersKept ? "" : ", EBX/ESI/EDI changed");
    }
    Status(text);
    RefreshValues();
}

void HostWindow::FreeForm() {
    if (!active_) return Status("ModulFree: no form created");
    const int result = client_.Free();
    if (client_.LastException()) {
        Status("ModulFree: " + client_.LastException()->message);
        return ShowError("ModulFree", client_.LastException()->message);
    }
    // After an exception or any result other than 1 the form still counts as active, so the
    // polling goes on and Free can be tried again.
    if (result == 1) active_ = false;
    Status("ModulFree = " + Number(result) + (result == 1 ? " (done)" : " (failed)"));
    RefreshValues();
}

void HostWindow::Save() {
    const vx::host::SaveResult r = client_.SaveChanges();
    if (r.exception) {
        Status("ModulSaveChanges: " + r.exception->message);
        ShowError("ModulSaveChanges", r.exception->message);
    } else {
        Status("ModulSaveChanges = " + Number(r.value));
    }
    // Saving can change the module's state, so the values are read at once instead of at the next
    // timer tick.
    RefreshValues();
}

void HostWindow::SendToForm(WPARAM code, LPARAM arg, const char* what) {
    if (!client_.SendToForm(code, arg))
        return Status(std::string(what) + ": the module has no form");
    Status(std::string("Sent ") + Number(static_cast<long>(code)) + " (" + what + "), lParam " +
           Number(static_cast<long>(arg)));
}

void HostWindow::RefreshValues() {
    if (!hwnd_) return;
    std::string changed = "-", nr = "-";
    if (active_) {
        // LastException is asked directly after each call, before the next call to the client is
        // made.
        const int c = client_.Changed();
        changed = client_.LastException() ? "exception" : ChangedText(c);
        const int n = client_.Nr();
        nr = client_.LastException() ? "exception" : NrText(n);
    }
    // Only real changes are written: no flicker every 250 ms.
    if (changed != shownChanged_) SetDlgItemTextA(hwnd_, kChanged, (shownChanged_ = changed).c_str());
    if (nr != shownNr_) SetDlgItemTextA(hwnd_, kNr, (shownNr_ = nr).c_str());
}

void HostWindow::Status(const std::string& text) {
    // Without a window the text still goes to the console.
    if (hwnd_) SetDlgItemTextA(hwnd_, kStatus, text.c_str());
    WriteOut(text);
}

// Unattended runs (screenshots, timed runs) must never stop at a box.
void HostWindow::ShowError(const std::string& title, const std::string& text) {
    if (options_.exitAfter > 0 || !options_.screenshot.empty()) return;
    MessageBoxA(hwnd_, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace tryout
