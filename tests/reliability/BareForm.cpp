/*
 * Records a live window tree as plain data and builds bare look-alikes from it as often as wanted.
 * Copy fills windows_ and fonts_ and sizes made_ and madeFonts_ to match, so it has to succeed
 * before the first Make. Make turns each record into a window at the same index, and Destroy takes
 * them down and clears the handles for the next Make. Records refer to parents and fonts by index,
 * not by handle, so they outlast the form they were taken from.
 */
#include "BareForm.h"

#include <commctrl.h>

#include <map>

namespace vx::test::reliability {

namespace {

// The buffer starts zeroed, so a failed call gives an empty string.
std::string ClassOf(HWND hwnd) {
    char name[128] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

std::string TextOf(HWND hwnd) {
    const int n = GetWindowTextLengthA(hwnd);
    std::string text(n + 1, '\0');
    // The buffer has room for the terminator and the resize drops it again: for "abc" n is 3, the
    // buffer 4, the result 3 characters. A failed call returns 0 and leaves an empty string.
    text.resize(GetWindowTextA(hwnd, text.data(), n + 1));
    return text;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool IsToolkitClass(const std::string& name) { return name.rfind("Vx73", 0) == 0; }

// The toolkit's own classes as classes of the test program that do what
// DefWindowProc does, with the class style of the module's own.
bool RegisterPlainClass(const std::string& name, UINT style) {
    WNDCLASSA wc{};
    HINSTANCE self = GetModuleHandleA(nullptr);
    // A second BareForm copying the same form finds the class here already; registering the name
    // twice would fail.
    if (GetClassInfoA(self, name.c_str(), &wc)) return true;
    wc.style = style;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = self;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name.c_str();
    return RegisterClassA(&wc) != 0;
}

}  // namespace

// Depth first: a window is stored before its children, so a parent's index is smaller than theirs.
// Make relies on that order.
void BareForm::CopyWindow(HWND hwnd, int parent, HWND parentHwnd) {
    Window w{};
    w.className = ClassOf(hwnd);
    w.parent = parent;
    w.style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    w.exStyle = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
    GetWindowRect(hwnd, &w.rect);
    // Turns screen coordinates into the parent's client ones, the RECT taken as two points. With
    // the parent's client area at (100, 200), a window at (110, 230)-(160, 250) becomes (10,
    // 30)-(60, 50).
    if (parentHwnd) MapWindowPoints(nullptr, parentHwnd, reinterpret_cast<POINT*>(&w.rect), 2);
    w.id = GetWindowLongA(hwnd, GWL_ID);
    w.text = TextOf(hwnd);
    // Wine's word-wrapping edit keeps memory for its text when it goes: a
    // byte a character for finding word breaks, which a new text frees (the
    // module's edits are emptied as they go), and 3 KB more for the help
    // text's edit with its scroll bar, emptied first or not (the module's
    // own keeps nothing; what differs is not known). The bare copies of
    // such edits get no text: the baseline holds what no program can avoid.
    if (lstrcmpiA(w.className.c_str(), "Edit") == 0 && (w.style & ES_MULTILINE) && !(w.style & ES_AUTOHSCROLL))
        w.text.clear();
    w.font = -1;
    if (HFONT f = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0))) {
        LOGFONTA lf{};
        if (GetObjectA(f, sizeof lf, &lf)) {
            // Windows with equal font descriptions share one entry. The comparison covers every
            // byte of the structure, so a difference anywhere in it adds an entry.
            for (size_t i = 0; i < fonts_.size() && w.font < 0; ++i)
                if (memcmp(&fonts_[i], &lf, sizeof lf) == 0) w.font = static_cast<int>(i);
            if (w.font < 0) {
                fonts_.push_back(lf);
                w.font = static_cast<int>(fonts_.size()) - 1;
            }
        }
    }
    const bool list = w.className == WC_LISTVIEWA;
    if (list) {
        HWND header = reinterpret_cast<HWND>(SendMessageA(hwnd, LVM_GETHEADER, 0, 0));
        const int columns = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
        for (int c = 0; c < columns; ++c) {
            char caption[128] = {};
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = caption;
            column.cchTextMax = sizeof caption;
            SendMessageA(hwnd, LVM_GETCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
            w.columns.push_back(caption);
            w.columnWidths.push_back(column.cx);
        }
        w.rows = static_cast<int>(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0));
        w.listExStyle = static_cast<DWORD>(SendMessageA(hwnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    }
    windows_.push_back(w);
    // An index, since the recursion below may move the vector's elements.
    const int me = static_cast<int>(windows_.size()) - 1;
    // A list view makes its header itself.
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (!list) CopyWindow(c, me, hwnd);
}

bool BareForm::Copy(HWND form, std::string* problem) {
    windows_.clear();
    fonts_.clear();
    CopyWindow(form, -1, nullptr);
    std::map<std::string, bool> registered;
    for (const Window& w : windows_) {
        // Looking a name up enters it as false; it turns true only once its class is registered.
        if (!IsToolkitClass(w.className) || registered[w.className]) continue;
        HWND original = nullptr;
        // The class style of the module's own class, from any of its windows.
        std::vector<HWND> stack{form};
        while (!stack.empty() && !original) {
            HWND h = stack.back();
            stack.pop_back();
            if (ClassOf(h) == w.className) original = h;
            for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) stack.push_back(c);
        }
        const UINT style = original ? static_cast<UINT>(GetClassLongA(original, GCL_STYLE)) : 0;
        if (!RegisterPlainClass(w.className, style)) {
            *problem = "cannot register a plain class " + w.className;
            return false;
        }
        registered[w.className] = true;
    }
    // This drops the old handles, so windows of an earlier Make must be destroyed before the next
    // Copy.
    made_.assign(windows_.size(), nullptr);
    madeFonts_.assign(fonts_.size(), nullptr);
    return true;
}

bool BareForm::Make(HANDLE context, std::string* problem) {
    for (size_t i = 0; i < fonts_.size(); ++i) madeFonts_[i] = CreateFontIndirectA(&fonts_[i]);
    ULONG_PTR cookie = 0;
    // The context must be active while the windows are created, as it decides which version of the
    // common controls their class names mean.
    const bool active = context && context != INVALID_HANDLE_VALUE && ActivateActCtx(context, &cookie);
    HINSTANCE self = GetModuleHandleA(nullptr);
    bool ok = true;
    for (size_t i = 0; i < windows_.size() && ok; ++i) {
        const Window& w = windows_[i];
        HWND parent = w.parent >= 0 ? made_[w.parent] : nullptr;
        // The top window is made hidden and shown only when its children are complete.
        const DWORD style = w.parent >= 0 ? w.style : (w.style & ~WS_VISIBLE);
        HWND h = CreateWindowExA(w.exStyle, w.className.c_str(), w.text.c_str(), style, w.rect.left, w.rect.top,
                                 w.rect.right - w.rect.left, w.rect.bottom - w.rect.top, parent,
                                 parent ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(w.id)) : nullptr,
                                 IsToolkitClass(w.className) ? self : nullptr, nullptr);
        made_[i] = h;
        if (!h) {
            *problem = "cannot make a window of the class " + w.className;
            ok = false;
            break;
        }
        if (w.font >= 0) SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(madeFonts_[w.font]), FALSE);
        // Only list views have columns or rows recorded, so other classes get none of these
        // messages.
        if (!w.columns.empty() || w.rows) {
            SendMessageA(h, LVM_SETEXTENDEDLISTVIEWSTYLE, w.listExStyle, w.listExStyle);
            for (size_t c = 0; c < w.columns.size(); ++c) {
                LVCOLUMNA column{};
                column.mask = LVCF_TEXT | LVCF_WIDTH;
                column.pszText = const_cast<char*>(w.columns[c].c_str());
                column.cx = w.columnWidths[c];
                SendMessageA(h, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
            }
            // In a list with LVS_OWNERDATA this sets the row count; in any other it only reserves
            // room.
            SendMessageA(h, LVM_SETITEMCOUNT, w.rows, 0);
        }
    }
    if (active) DeactivateActCtx(0, cookie);
    if (!ok) {
        // Takes down whatever was made before the failure, fonts included.
        Destroy();
        return false;
    }
    ShowWindow(made_[0], SW_SHOWNA);
    UpdateWindow(made_[0]);
    return true;
}

void BareForm::Destroy() {
    // Destroying the top window destroys its children too, so their handles need only clearing.
    // The fonts go afterwards because the controls use them without owning them.
    if (!made_.empty() && made_[0]) DestroyWindow(made_[0]);
    for (HWND& h : made_) h = nullptr;
    for (HFONT& f : madeFonts_) {
        if (f) DeleteObject(f);
        f = nullptr;
    }
}

// The map sorts by class name: one Button and two Edit windows sharing a font give "3 windows: 1
// Button, 2 Edit, 1 fonts".
std::string BareForm::Describe() const {
    std::map<std::string, int> classes;
    for (const Window& w : windows_) ++classes[w.className];
    std::string out = std::to_string(windows_.size()) + " windows:";
    for (const auto& [name, count] : classes) out += " " + std::to_string(count) + " " + name + ",";
    return out + " " + std::to_string(fonts_.size()) + " fonts";
}

}  // namespace vx::test::reliability
