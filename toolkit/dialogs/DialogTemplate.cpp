#include "DialogTemplate.h"

#include "Application.h"
#include "SystemError.h"
#include "ToolkitTexts.h"
#include "VisualStyles.h"

namespace vx {

namespace {

constexpr size_t kCountIndex = 4;  // DLGTEMPLATE: style, exStyle (two words each), then cdit

// MonitorFromWindow / GetMonitorInfoA came with Windows 98 and 2000; the
// headers we compile against predate them, so they are looked up by name.
struct MonitorInfo {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};
using MonitorFromWindowFn = HANDLE(WINAPI*)(HWND, DWORD);
using GetMonitorInfoFn = BOOL(WINAPI*)(HANDLE, MonitorInfo*);
constexpr DWORD kMonitorDefaultToNearest = 2;

RECT WorkAreaFor(HWND window) {
    RECT work{};
    HMODULE user = GetModuleHandleA("user32.dll");
    auto fromWindow = user ? reinterpret_cast<MonitorFromWindowFn>(
                                 reinterpret_cast<void*>(GetProcAddress(user, "MonitorFromWindow")))
                           : nullptr;
    auto getInfo = user ? reinterpret_cast<GetMonitorInfoFn>(
                              reinterpret_cast<void*>(GetProcAddress(user, "GetMonitorInfoA")))
                        : nullptr;
    if (fromWindow && getInfo) {
        if (HANDLE monitor = fromWindow(window, kMonitorDefaultToNearest)) {
            MonitorInfo info{};
            info.cbSize = sizeof info;
            if (getInfo(monitor, &info)) return info.rcWork;
        }
    }
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return work;
}

}  // namespace

DialogTemplate::DialogTemplate(const char* caption, int width, int height, DWORD style, const char* fontName,
                               int pointSize) {
    PutDword(style | DS_SETFONT);
    PutDword(0);  // extended style
    Put(0);  // item count, patched by Add
    Put(0);  // x, y: the dialog procedure places the dialog
    Put(0);
    Put(static_cast<WORD>(width));
    Put(static_cast<WORD>(height));
    Put(0);  // no menu
    Put(0);  // the standard dialog class
    PutText(caption);
    Put(static_cast<WORD>(pointSize));
    PutText(fontName);
}

void DialogTemplate::Add(const DialogItem& item) {
    AlignToDword();
    PutDword(item.style | WS_CHILD | WS_VISIBLE);
    PutDword(item.exStyle);
    Put(static_cast<WORD>(item.x));
    Put(static_cast<WORD>(item.y));
    Put(static_cast<WORD>(item.width));
    Put(static_cast<WORD>(item.height));
    Put(static_cast<WORD>(item.id));
    Put(0xFFFF);  // the class as an atom
    Put(static_cast<WORD>(item.itemClass));
    PutText(item.text);
    Put(0);  // no creation data
    // A refused piece leaves the words short of the count's place.
    if (!words_.Refused()) words_[kCountIndex] = ++count_;
}

Result<INT_PTR> DialogTemplate::Run(HWND owner, DLGPROC procedure, void* param) const {
    // A piece the heap refused is missing from the words, while the count
    // of items says it is there: Windows would read past their end.
    if (words_.Refused()) return NoMemory();
    // The template must start on a DWORD boundary, which a vector of WORDs
    // does not promise.
    Vector<DWORD> block((words_.size() + 1) / 2, 0);
    if (block.Refused()) return NoMemory();
    CopyMemory(block.data(), words_.data(), words_.size() * sizeof(WORD));
    VisualStyles::Scope look;
    SetLastError(0);
    const INT_PTR result =
        DialogBoxIndirectParamA(Application::Instance(), reinterpret_cast<const DLGTEMPLATE*>(block.data()), owner,
                                procedure, reinterpret_cast<LPARAM>(param));
    if (result == -1) return LastError(Texts().dialogNotMade);
    return result;
}

void DialogTemplate::Put(WORD word) {
    // A refusal stays in the words (Refused), which Run asks.
    (void)words_.push_back(word);
}

void DialogTemplate::PutDword(DWORD value) {
    Put(LOWORD(value));
    Put(HIWORD(value));
}

// Texts in a template are UTF-16 even for the ANSI functions; converted
// with their zero straight into the words.
void DialogTemplate::PutText(const char* text) {
    const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    const size_t at = words_.size();
    if (n > 1 && words_.resize(at + n))
        MultiByteToWideChar(CP_ACP, 0, text, -1, reinterpret_cast<WCHAR*>(words_.data() + at), n);
    else
        Put(0);
}

void DialogTemplate::AlignToDword() {
    if (words_.size() % 2) Put(0);
}

void CenterDialog(HWND dialog) {
    RECT self{};
    GetWindowRect(dialog, &self);
    const int width = self.right - self.left;
    const int height = self.bottom - self.top;

    HWND owner = GetWindow(dialog, GW_OWNER);
    const bool overOwner = owner && IsWindowVisible(owner) && !IsIconic(owner);
    const RECT work = WorkAreaFor(overOwner ? owner : dialog);
    RECT around = work;
    if (overOwner) GetWindowRect(owner, &around);

    int left = around.left + (around.right - around.left - width) / 2;
    int top = around.top + (around.bottom - around.top - height) / 2;
    if (left + width > work.right) left = work.right - width;
    if (top + height > work.bottom) top = work.bottom - height;
    if (left < work.left) left = work.left;
    if (top < work.top) top = work.top;
    SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE DialogTextExtent(HWND dialog, const String& text) {
    SIZE size{};
    HDC dc = GetDC(dialog);
    if (!dc) return size;
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    RECT r{0, 0, 0, 0};
    // DrawText, not GetTextExtentPoint32: it leaves out the mnemonic's ampersand as the static does.
    DrawTextA(dc, text.empty() ? " " : text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
    size.cx = text.empty() ? 0 : r.right - r.left;
    size.cy = r.bottom - r.top;
    if (old) SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    return size;
}

}  // namespace vx
