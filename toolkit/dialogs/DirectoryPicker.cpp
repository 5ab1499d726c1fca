#include "DirectoryPicker.h"

#include <algorithm>
#include <optional>
#include "Vector.h"

#include "Application.h"
#include "CurrentDirectoryKeeper.h"
#include "DialogTemplate.h"
#include "MessageBoxes.h"
#include "PickerFolders.h"
#include "SystemError.h"
#include "ToolkitTexts.h"

namespace vx {

namespace {

using namespace DirectoryPickerIds;
using namespace PickerFolders;

// Messages the dialog sends itself: keys the directories list passes on,
// and a double-clicked entry, opened once the list has finished its click.
constexpr UINT kListEnter = WM_APP + 1;
constexpr UINT kListBack = WM_APP + 2;
constexpr UINT kOpenEntry = WM_APP + 3;

// The layout in dialog units (MS Sans Serif 8).
constexpr int kWidth = 273;
constexpr int kHeight = 175;
constexpr int kIconSize = 16;  // pixels: the folder glyph's cell
constexpr int kIndent = 8;     // pixels per tree level

// One line of the directories list.
struct Entry {
    String name;
    int level;
    bool open;  // the root, a folder on the way, or the open folder itself
};

// Small GDI objects that go away with the scope.
class GdiObject {
public:
    explicit GdiObject(HGDIOBJ object) : object_(object) {}
    ~GdiObject() {
        if (object_) DeleteObject(object_);
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    HGDIOBJ get() const { return object_; }

private:
    HGDIOBJ object_;
};

// A folder glyph in a 16 x 16 cell: closed, or open with its front flap down.
void DrawFolder(HDC dc, int x, int y, bool open) {
    GdiObject pen(CreatePen(PS_SOLID, 1, RGB(112, 88, 0)));
    GdiObject back(CreateSolidBrush(open ? RGB(224, 184, 64) : RGB(248, 216, 104)));
    GdiObject front(CreateSolidBrush(RGB(255, 236, 150)));
    HGDIOBJ oldPen = SelectObject(dc, pen.get());
    HGDIOBJ oldBrush = SelectObject(dc, back.get());
    Rectangle(dc, x + 1, y + 3, x + 7, y + 6);   // the tab
    Rectangle(dc, x + 1, y + 5, x + 15, y + 14);  // the body
    if (open) {
        SelectObject(dc, front.get());
        const POINT flap[] = {{x + 4, y + 8}, {x + 15, y + 8}, {x + 13, y + 13}, {x + 1, y + 13}};
        Polygon(dc, flap, 4);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

int ItemHeight(HWND dialog) { return std::max<int>(DialogTextExtent(dialog, "Ag").cy + 3, kIconSize + 1); }

class Picker {
public:
    Picker(const String& start, int helpContext) : start_(start), helpContext_(helpContext) {}

    static INT_PTR CALLBACK Procedure(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);

    DialogTemplate Template() const;
    const String& Result() const { return result_; }

private:
    static LRESULT CALLBACK ListProcedure(HWND list, UINT msg, WPARAM wp, LPARAM lp);

    INT_PTR Handle(UINT msg, WPARAM wp, LPARAM lp);
    void Init();
    void FillDrives();
    bool Open(const String& text);
    void ShowFolder(const Listing& listing);
    void ShowDrive();
    void OpenEntry(int index);
    void OpenChosenDrive();
    void Accept();
    void ShowHelp();
    void DrawEntry(const DRAWITEMSTRUCT& item) const;
    HWND Item(int id) const { return GetDlgItem(dialog_, id); }
    // The message being handled met a refusal of the heap; false for Open.
    bool Refuse() {
        refused_ = true;
        return false;
    }

    // First made, last gone: what Open moves is put back however the picker closes.
    CurrentDirectoryKeeper keeper_;
    String start_;
    int helpContext_;
    HWND dialog_ = nullptr;
    WNDPROC listProc_ = nullptr;
    std::optional<Folder> folder_;  // what is open
    Vector<Entry> entries_;
    String result_;
    bool refused_ = false;  // told by Procedure when the message is done
};

DialogTemplate Picker::Template() const {
    using C = DialogItemClass;
    // The words are the form's language's, put in as the items are added.
    static constexpr DialogItem kItems[] = {
        {C::Static, kPathLabel, "", SS_LEFT | SS_NOPREFIX | WS_GROUP, 7, 8, 22, 8},
        {C::Edit, kPath, "", ES_LEFT | ES_AUTOHSCROLL | ES_READONLY, 30, 8, 178, 9},
        {C::Static, kDirectoriesLabel, "", SS_LEFT | WS_GROUP, 7, 22, 124, 8},
        {C::ListBox, kDirectories, "",
         LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, 7, 32,
         124, 108, WS_EX_CLIENTEDGE},
        {C::Static, kFilesLabel, "", SS_LEFT | SS_NOPREFIX | WS_DISABLED | WS_GROUP, 138, 22, 70, 8},
        {C::ListBox, kFiles, "", LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_DISABLED, 138, 32, 70, 108,
         WS_EX_CLIENTEDGE},
        {C::Static, kDrivesLabel, "", SS_LEFT | WS_GROUP, 7, 146, 124, 8},
        {C::ComboBox, kDrives, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 156, 124, 90},
        {C::Button, kOk, "", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 216, 7, 50, 14},
        {C::Button, kCancel, "", BS_PUSHBUTTON | WS_TABSTOP, 216, 24, 50, 14},
        {C::Button, kHelp, "", BS_PUSHBUTTON | WS_TABSTOP, 216, 41, 50, 14},  // with a help context only
    };
    const ToolkitTexts& texts = Texts();
    DialogTemplate t(texts.pickerCaption, kWidth, kHeight);
    for (DialogItem item : kItems) {
        if (item.id == kHelp && helpContext_ == 0) continue;
        switch (item.id) {
        case kPathLabel: item.text = texts.pickerPath; break;
        case kDirectoriesLabel: item.text = texts.pickerDirectories; break;
        case kFilesLabel: item.text = texts.pickerFiles; break;
        case kDrivesLabel: item.text = texts.pickerDrives; break;
        case kOk: item.text = texts.ok; break;
        case kCancel: item.text = texts.cancel; break;
        case kHelp: item.text = texts.pickerHelp; break;
        default: break;
        }
        t.Add(item);
    }
    return t;
}

// The boundary to Windows: what fails in a handler ends in the error box here.
INT_PTR CALLBACK Picker::Procedure(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_MEASUREITEM) {
        // Comes before WM_INITDIALOG, while the list is being made.
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        if (measure->CtlID != static_cast<UINT>(kDirectories)) return FALSE;
        measure->itemHeight = static_cast<UINT>(ItemHeight(dialog));
        return TRUE;
    }
    Picker* picker = nullptr;
    if (msg == WM_INITDIALOG) {
        picker = reinterpret_cast<Picker*>(lp);
        picker->dialog_ = dialog;
        SetWindowLongPtrA(dialog, DWLP_USER, lp);
    } else {
        picker = reinterpret_cast<Picker*>(GetWindowLongPtrA(dialog, DWLP_USER));
    }
    if (!picker) return FALSE;
    const INT_PTR result = picker->Handle(msg, wp, lp);
    if (!picker->refused_) return result;
    picker->refused_ = false;
    if (msg == WM_DRAWITEM) return TRUE;  // an error box per repaint would help nobody
    Application::Report(NoMemory());
    if (msg == WM_INITDIALOG) EndDialog(dialog, IDCANCEL);
    return TRUE;
}

// The directories list wants Enter (open the entry) and Backspace (open the
// parent) for itself; everything else is the list box's own.
LRESULT CALLBACK Picker::ListProcedure(HWND list, UINT msg, WPARAM wp, LPARAM lp) {
    HWND dialog = GetParent(list);
    auto* picker = reinterpret_cast<Picker*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (!picker || !picker->listProc_) return DefWindowProcA(list, msg, wp, lp);
    const WNDPROC original = picker->listProc_;
    {
        switch (msg) {
        case WM_GETDLGCODE: {
            const auto* key = reinterpret_cast<const MSG*>(lp);
            LRESULT code = CallWindowProcA(original, list, msg, wp, lp);
            if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
            return code;
        }
        case WM_KEYDOWN:
            if (wp == VK_RETURN) {
                SendMessageA(dialog, kListEnter, 0, 0);
                return 0;
            }
            if (wp == VK_BACK) {
                SendMessageA(dialog, kListBack, 0, 0);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wp == '\r' || wp == '\b') return 0;
            break;
        case WM_NCDESTROY:
            SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
            picker->listProc_ = nullptr;
            break;
        }
    }
    return CallWindowProcA(original, list, msg, wp, lp);
}

INT_PTR Picker::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG:
        Init();
        return FALSE;  // the focus is set
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        if (item->CtlID != static_cast<UINT>(kDirectories)) return FALSE;
        DrawEntry(*item);
        return TRUE;
    }
    case WM_HELP:
        ShowHelp();
        return TRUE;
    case kListEnter: {
        const int selected = static_cast<int>(SendMessageA(Item(kDirectories), LB_GETCURSEL, 0, 0));
        const int open = folder_ ? static_cast<int>(folder_->names.size()) : -1;
        if (selected < 0 || selected == open)
            Accept();
        else
            OpenEntry(selected);
        return TRUE;
    }
    case kListBack:
        if (folder_ && !folder_->names.empty()) OpenEntry(static_cast<int>(folder_->names.size()) - 1);
        return TRUE;
    case kOpenEntry:
        OpenEntry(static_cast<int>(wp));
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wp);
        const int code = HIWORD(wp);
        switch (id) {
        case IDOK:
            Accept();
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog_, IDCANCEL);
            return TRUE;
        case kHelp:
            if (code == BN_CLICKED) ShowHelp();
            return TRUE;
        case kDirectories:
            if (code == LBN_DBLCLK) {
                const WPARAM selected = SendMessageA(Item(kDirectories), LB_GETCURSEL, 0, 0);
                PostMessageA(dialog_, kOpenEntry, selected, 0);
            }
            return TRUE;
        case kDrives:
            // Arrow keys on the closed box choose at once; in the dropped
            // list only the final choice counts.
            if (code == CBN_SELENDOK ||
                (code == CBN_SELCHANGE && !SendMessageA(Item(kDrives), CB_GETDROPPEDSTATE, 0, 0)))
                OpenChosenDrive();
            else if (code == CBN_SELENDCANCEL)
                ShowDrive();
            return TRUE;
        }
        return FALSE;
    }
    }
    return FALSE;
}

void Picker::Init() {
    HWND list = Item(kDirectories);
    SendMessageA(list, LB_SETITEMHEIGHT, 0, ItemHeight(dialog_));
    listProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Picker::ListProcedure)));
    FillDrives();

    // The start folder, else the current directory; should even that fail (a
    // network folder), the Windows folder or a drive's root.
    bool opened = !start_.empty() && Open(start_);
    if (!opened) opened = Open(CurrentDirectory());
    if (!opened) {
        char windows[MAX_PATH] = {};
        const UINT n = GetWindowsDirectoryA(windows, sizeof windows);
        opened = n > 0 && n < sizeof windows && Open(windows);
    }
    HWND drives = Item(kDrives);
    const int driveCount = static_cast<int>(SendMessageA(drives, CB_GETCOUNT, 0, 0));
    for (int i = 0; !opened && i < driveCount; ++i) {
        const char letter = static_cast<char>(SendMessageA(drives, CB_GETITEMDATA, i, 0));
        opened = Open(String(1, letter) + ":\\");
    }

    CenterDialog(dialog_);
    SetFocus(list);
}

void Picker::FillDrives() {
    HWND drives = Item(kDrives);
    char buf[4 * 26 + 2] = {};
    const DWORD n = GetLogicalDriveStringsA(sizeof buf, buf);
    if (n == 0 || n >= sizeof buf) return;
    for (const char* root = buf; *root; root += lstrlenA(root) + 1) {
        if (!IsDriveLetter(root[0])) continue;
        const char letter = DriveLetterUpper(root[0]);
        // The letter only: asking for volume labels would spin up floppies
        // and CDs and might keep us waiting on network drives.
        const String text = String(1, letter) + ":";
        const LRESULT index = SendMessageA(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (index >= 0) SendMessageA(drives, CB_SETITEMDATA, index, static_cast<LPARAM>(letter));
    }
}

// Opens a folder: reads it, makes it the current directory, shows it. False,
// and nothing changed, when it is not a folder on a lettered drive or cannot
// be read or entered.
bool Picker::Open(const String& text) {
    if (text.empty()) return false;
    QuietDriveErrors quiet;
    const String full = FullPath(text);
    if (full.Refused()) return Refuse();
    const std::optional<Folder> folder = ParseFolder(full);
    if (!folder) return false;
    const String path = folder->Path();
    if (path.Refused()) return Refuse();
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    const std::optional<Listing> listing = ReadFolder(*folder);
    if (!listing) return false;
    if (listing->folders.Refused() || listing->files.Refused()) return Refuse();
    if (!SetCurrentDirectoryA(path.c_str())) return false;
    // The command prompt's record of each drive's current folder, which
    // GetFullPathName("D:") reads: choosing a drive again returns here.
    const char drive[] = {'=', folder->drive, ':', '\0'};
    keeper_.KeepDriveRecord(folder->drive);
    SetEnvironmentVariableA(drive, path.c_str());

    folder_ = folder;
    ShowFolder(*listing);
    return true;
}

void Picker::ShowFolder(const Listing& listing) {
    const Folder& folder = *folder_;
    // A path longer than the line shows its end, the open folder.
    HWND pathLine = Item(kPath);
    SetWindowTextA(pathLine, folder.Path().c_str());
    const LPARAM end = static_cast<LPARAM>(folder.Path().size());
    SendMessageA(pathLine, EM_SETSEL, end, end);
    SendMessageA(pathLine, EM_SCROLLCARET, 0, 0);

    entries_.clear();
    // A refusal stays in the entries (Refused): the list shows what they hold.
    (void)entries_.push_back(Entry{folder.Root(), 0, true});
    for (size_t i = 0; i < folder.names.size(); ++i)
        (void)entries_.push_back(Entry{folder.names[i], static_cast<int>(i) + 1, true});
    const int level = static_cast<int>(folder.names.size()) + 1;
    for (const String& name : listing.folders) (void)entries_.push_back(Entry{name, level, false});
    if (entries_.Refused()) Refuse();

    HWND list = Item(kDirectories);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const Entry& e : entries_) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.name.c_str()));
    const int open = static_cast<int>(folder.names.size());
    SendMessageA(list, LB_SETCURSEL, open, 0);
    // Show as much of the way down as fits beside the open folder and up to
    // half a list of its sub-folders.
    RECT client{};
    GetClientRect(list, &client);
    const int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    const int rows = height > 0 ? std::max<int>(1, client.bottom / height) : 1;
    const int children = static_cast<int>(listing.folders.size());
    const int top = std::min(open, std::max(0, open + 1 + std::min(children, rows / 2) - rows));
    SendMessageA(list, LB_SETTOPINDEX, top, 0);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);

    HWND files = Item(kFiles);
    SendMessageA(files, WM_SETREDRAW, FALSE, 0);
    SendMessageA(files, LB_RESETCONTENT, 0, 0);
    size_t bytes = 0;
    for (const String& name : listing.files) bytes += name.size() + 1;
    SendMessageA(files, LB_INITSTORAGE, listing.files.size(), bytes);
    for (const String& name : listing.files)
        SendMessageA(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageA(files, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(files, nullptr, TRUE);

    ShowDrive();
}

// Puts the drives box on the open folder's drive.
void Picker::ShowDrive() {
    HWND drives = Item(kDrives);
    const int count = static_cast<int>(SendMessageA(drives, CB_GETCOUNT, 0, 0));
    int match = -1;
    for (int i = 0; folder_ && i < count; ++i)
        if (static_cast<char>(SendMessageA(drives, CB_GETITEMDATA, i, 0)) == folder_->drive) match = i;
    SendMessageA(drives, CB_SETCURSEL, match, 0);
}

void Picker::OpenEntry(int index) {
    if (!folder_ || index < 0 || index >= static_cast<int>(entries_.size())) return;
    const Folder& folder = *folder_;
    const size_t depth = folder.names.size();
    String path;
    if (static_cast<size_t>(index) <= depth) {
        path = folder.Path(static_cast<size_t>(index));  // the root or a folder on the way
    } else {
        path = folder.Path();
        if (!folder.names.empty()) path += '\\';
        path += entries_[index].name;
    }
    if (path.Refused()) {
        Refuse();
        return;
    }
    if (!Open(path) && !refused_) MessageBeep(MB_ICONEXCLAMATION);
}

void Picker::OpenChosenDrive() {
    HWND drives = Item(kDrives);
    const LRESULT index = SendMessageA(drives, CB_GETCURSEL, 0, 0);
    if (index < 0) return;
    const char letter = static_cast<char>(SendMessageA(drives, CB_GETITEMDATA, index, 0));
    if (folder_ && letter == folder_->drive) return;
    const String drive = String(1, letter) + ":";
    if (Open(drive) || Open(drive + "\\")) return;
    MessageBeep(MB_ICONEXCLAMATION);
    ShowDrive();
}

void Picker::Accept() {
    if (!folder_) {
        EndDialog(dialog_, IDCANCEL);  // nothing could be opened at all
        return;
    }
    result_ = folder_->Path();
    if (result_.Refused()) {
        Refuse();
        return;
    }
    EndDialog(dialog_, IDOK);
}

void Picker::ShowHelp() {
    if (helpContext_ == 0) return;
    const String& file = Application::HelpFile();
    if (!file.empty()) WinHelpA(dialog_, file.c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(helpContext_));
}

void Picker::DrawEntry(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= entries_.size()) {
        FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
        if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
        return;
    }
    const Entry& entry = entries_[item.itemID];
    const RECT& cell = item.rcItem;
    FillRect(dc, &cell, GetSysColorBrush(COLOR_WINDOW));

    const int x = cell.left + 2 + entry.level * kIndent;
    DrawFolder(dc, x, cell.top + (cell.bottom - cell.top - kIconSize) / 2, entry.open);

    // Only the name is highlighted, as the old lists did.
    RECT text{x + kIconSize + 3, cell.top, cell.right - 1, cell.bottom};
    RECT measured = text;
    DrawTextA(dc, entry.name.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    text.right = std::min<LONG>(text.right, text.left + (measured.right - measured.left) + 4);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &text, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT inner{text.left + 2, text.top, text.right - 1, text.bottom};
    DrawTextA(dc, entry.name.c_str(), -1, &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &text);
}

}  // namespace

bool SelectDirectory(String& directory, int helpContext) {
    Picker picker(directory, helpContext);
    MessageBoxes::BoxScope scope;
    Result<INT_PTR> answer = picker.Template().Run(scope.Owner(), &Picker::Procedure, &picker);
    // The caller goes on as after Cancel: the error is told here.
    if (answer.Failed()) Application::Report(answer.TakeError());
    if (answer.Failed() || *answer != IDOK) return false;
    directory = picker.Result();
    return true;
}

}  // namespace vx
