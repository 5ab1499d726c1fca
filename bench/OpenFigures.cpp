// Opening a batch file: the list item selected, until the editor is filled
// and drawn; beside reading the file and one SetWindowTextA of the text,
// already converted, into a plain multi-line edit.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>

#include "Bench.h"
#include "TextLines.h"

namespace bench {

namespace {

// Batch text of exactly `size` bytes, CR LF lines, a few umlauts.
std::string BatchText(size_t size) {
    std::string text;
    // The loop stops after the line that reaches the size, so the text can run past it by nearly
    // one line. The longest line is about 100 bytes, and the spare 128 avoid a reallocation for
    // it.
    text.reserve(size + 128);
    // The umlauts are single bytes of the Windows ANSI code page (0xFC is u umlaut), so one byte
    // is one character in the ANSI calls that follow.
    text += "@echo off\r\nrem Sicherung der Arbeitsdaten, erzeugt f\xFCr den Test\r\nsetlocal\r\n";
    char line[256];
    for (unsigned i = 0; text.size() < size; ++i) {
        int n = 0;
        switch (i % 6) {
        case 0: n = std::snprintf(line, sizeof line, "rem ---- Schritt %u ----\r\n", i / 6); break;
        case 1: n = std::snprintf(line, sizeof line, "set QUELLE_%u=C:\\Daten\\Projekt %u\\Ablage\r\n", i % 97, i); break;
        case 2:
            n = std::snprintf(line, sizeof line,
                              "if exist \"%%QUELLE_%u%%\\datei_%05u.dat\" copy /y \"%%QUELLE_%u%%\\datei_%05u.dat\" "
                              "\"D:\\Sicherung\\\" >nul\r\n",
                              i % 97, i, i % 97, i);
            break;
        // The literal is split after \xFC because a hex escape takes every hex digit that follows,
        // and the f of "ft" is one.
        case 3: n = std::snprintf(line, sizeof line, "echo Schritt %u gepr\xFC" "ft: %%ERRORLEVEL%%\r\n", i / 6); break;
        case 4: n = std::snprintf(line, sizeof line, "if errorlevel 1 goto fehler_%u\r\n", i % 13); break;
        default: n = std::snprintf(line, sizeof line, "\tdel /q \"%%TEMP%%\\vx_%u.tmp\" 2>nul\r\n", i); break;
        }
        text.append(line, n);
    }
    // Cuts the text to length, most likely in the middle of a line, so the last two bytes are
    // overwritten with a line end.
    text.resize(size);
    if (size >= 2) {
        text[size - 2] = '\r';
        text[size - 1] = '\n';
        // If the cut fell right after a CR LF and one more byte, the LF has just been replaced by
        // the new CR and the text would end in CR CR LF. The older CR becomes a space, leaving one
        // proper line end.
        if (size >= 3 && text[size - 3] == '\r') text[size - 3] = ' ';
    }
    return text;
}

// Reads column 0, since iSubItem stays zero. Text longer than MAX_PATH - 1 characters arrives cut,
// and would then not match in IndexOf.
std::string ItemText(HWND list, int index) {
    char text[MAX_PATH] = {};
    LVITEMA item = {};
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    SendMessageA(list, LVM_GETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
    return text;
}

// Compares exactly, including case, with one message per item. It is called outside the timed
// stretches, so its cost does not count.
int IndexOf(HWND list, const std::string& name) {
    const int n = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
        if (ItemText(list, i) == name) return i;
    throw CannotMeasure("the list does not show " + name);
}

// The state mask limits the change to these two bits. A list view notifies its parent during the
// call, so work done in that handler falls within the time of the caller. Selecting an item
// already in this state changes nothing and triggers nothing, which is why another item has to be
// selected in between.
void Select(HWND list, int index) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
}

std::string ReadAll(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw CannotMeasure("cannot read " + path);
    const DWORD size = GetFileSize(h, nullptr);
    std::string bytes(size, '\0');
    DWORD read = 0;
    // An empty file needs no read and gives an empty string. The handle is closed before the
    // result is tested, so the throw below does not leak it.
    const BOOL ok = size == 0 || ReadFile(h, bytes.data(), size, &read, nullptr);
    CloseHandle(h);
    if (!ok || read != size) throw CannotMeasure("cannot read " + path);
    return bytes;
}

// Makes a separate font with the same description, which the caller must delete. Returns null when
// the window reports no font, meaning it draws with the system font; the edits then keep that
// default as well.
HFONT CopyFont(HWND from) {
    LOGFONTA lf = {};
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(from, WM_GETFONT, 0, 0));
    if (!font || !GetObjectA(font, sizeof lf, &lf)) return nullptr;
    return CreateFontIndirectA(&lf);
}

struct Case {
    const char* label;
    size_t size;
    // Warm-up rounds and measured runs, as handed to MeasurePair.
    int warm, runs;
};

// "100 KB" becomes "open_100KB.bat". The label must contain a space: without one, find returns
// npos and erase throws.
std::string FileNameFor(const Case& c) {
    std::string name = std::string("open_") + c.label + ".bat";
    name.erase(name.find(' '), 1);
    return name;
}

}  // namespace

void OpenFigures(const Options& options, Module& module, Scratch& scratch, Table& table) {
    // The larger the file, the fewer the rounds, which keeps the whole figure short; the 10 MB
    // case has no warm-up.
    std::vector<Case> cases = {{"100 KB", 100 * 1024, 2, 9}, {"1 MB", 1024 * 1024, 1, 5},
                               {"10 MB", 10 * 1024 * 1024, 0, 3}};
    if (options.quick) cases = {{"100 KB", 100 * 1024, 1, 3}, {"1 MB", 1024 * 1024, 1, 2}};

    const std::string folder = scratch.Sub("open");
    MakeFolder(folder);
    // The small file the editor returns to before each measured opening, so that every run starts
    // from the same contents and involves a real change of selection.
    const std::string tinyText = "@echo off\r\necho klein\r\n";
    WriteFile(folder + "\\a_klein.bat", tinyText);
    for (const Case& c : cases) WriteFile(folder + "\\" + FileNameFor(c), BatchText(c.size));

    RegistryState::Clean();
    HWND form = module.Create();
    HWND edit = module.Control("T206_Edit_BatVerz");
    HWND list = module.Control("T206_ListView_BatListe");
    HWND memo = module.Control("T206_Memo");
    // The files are all written by now, so the list filled from this folder can show them. Drain
    // lets the form handle what the new text set off before the first lookup.
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    Drain();
    const int tiny = IndexOf(list, "a_klein.bat");

    // The baseline's edit: the memo's size and font, both scroll bars, no
    // word wrap, no limit.
    RECT memoRect;
    GetWindowRect(memo, &memoRect);
    const int w = memoRect.right - memoRect.left, h = memoRect.bottom - memoRect.top;
    HWND top = MakeTopWindow("plain edit", 500, 100, w + 40, h + 60);
    HWND plain = CreateWindowExA(0, "EDIT", "",
                                 WS_CHILD | WS_VISIBLE | ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                                     WS_VSCROLL | WS_HSCROLL,
                                 8, 8, w, h, top, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(plain, EM_LIMITTEXT, 0, 0);
    HFONT font = CopyFont(memo);
    if (font) SendMessageA(plain, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The memo's own styles, for the parts.
    HWND styled = CreateWindowExA(GetWindowLongA(memo, GWL_EXSTYLE), "EDIT", "",
                                  (GetWindowLongA(memo, GWL_STYLE) | WS_CHILD | WS_VISIBLE) & ~WS_DISABLED, 8, 8, w,
                                  h, top, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(styled, EM_LIMITTEXT, 0, 0);
    if (font) SendMessageA(styled, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Both edits lie on the same spot in the same window. One stays hidden, so that painting the
    // window draws a single edit.
    ShowWindow(styled, SW_HIDE);

    std::vector<std::string> parts;
    for (const Case& c : cases) {
        const std::string name = FileNameFor(c);
        const std::string path = folder + "\\" + name;
        const int index = IndexOf(list, name);
        const std::string file = ReadAll(path);
        const vx::String converted = vx::ToEditorText(vx::TextView(file.data(), file.size()));
        // The length after line-end conversion, not the file size: the two differ if the
        // conversion adds or removes characters. Both sides are checked against it.
        const int expected = static_cast<int>(converted.size());

        // Going back to the small file and draining the queue happen before the clock starts. The
        // timed part is the selection, with the loading it triggers, and the painting; the checks
        // come after t1, so they cost nothing, yet a run that did not load the file is not counted
        // as a fast one.
        auto ours = [&] {
            Select(list, tiny);
            Drain();
            const double t0 = Now();
            Select(list, index);
            Paint(form);
            const double t1 = Now();
            module.CheckNoBoxes("opening a file");
            if (GetWindowTextLengthA(memo) != expected || !IsWindowVisible(memo))
                throw CannotMeasure("the editor does not show " + name);
            return t1 - t0;
        };
        // Mirrors the steps above: small text first, untimed, then read, set and paint. The bytes
        // read are not what is shown, because the text was converted beforehand and the conversion
        // stays out of the baseline.
        auto baseline = [&] {
            SetWindowTextA(plain, tinyText.c_str());
            Paint(top);
            const double t0 = Now();
            const std::string bytes = ReadAll(path);
            SetWindowTextA(plain, converted.c_str());
            Paint(top);
            const double t1 = Now();
            if (GetWindowTextLengthA(plain) != expected || bytes.size() != c.size)
                throw CannotMeasure("the plain edit does not hold " + name);
            return t1 - t0;
        };
        Samples o, b;
        MeasurePair(c.warm, c.runs, ours, baseline, o, b);
        table.AddTimed(std::string("open a ") + c.label + " batch file", o, b, 1.3, "<= 1.3x");
        Say("open %s: ours %s, plain edit %s", c.label, FormatTime(o.Median()).c_str(), FormatTime(b.Median()).c_str());

        // The parts, once each after the runs above warmed everything.
        double t = Now();
        const std::string bytes = ReadAll(path);
        const double read = Now() - t;
        t = Now();
        const vx::String text = vx::ToEditorText(vx::TextView(bytes.data(), bytes.size()));
        const double convert = Now() - t;
        // The plain edit still holds this case's full text from the last baseline run, so the
        // length query is timed on the big text.
        t = Now();
        const int length = GetWindowTextLengthA(plain);
        const double lengthTime = Now() - t;
        // The edits swap places for this one measurement and swap back below, so that the next
        // case again times the plain edit alone.
        ShowWindow(plain, SW_HIDE);
        ShowWindow(styled, SW_SHOW);
        SetWindowTextA(styled, tinyText.c_str());
        Paint(top);
        t = Now();
        SetWindowTextA(styled, text.c_str());
        Paint(top);
        const double styledTime = Now() - t;
        // Drops the big text before the edit is hidden, so it does not stay in memory during the
        // next case.
        SetWindowTextA(styled, "");
        ShowWindow(styled, SW_HIDE);
        ShowWindow(plain, SW_SHOW);
        Paint(top);
        char line[512];
        std::snprintf(line, sizeof line,
                      "  %-7s read %s, line-end conversion %s, GetWindowTextLength %s (%s chars), SetWindowTextA "
                      "into an edit with the memo's styles %s; plain edit %s; ours %s",
                      c.label, FormatTime(read).c_str(), FormatTime(convert).c_str(), FormatTime(lengthTime).c_str(),
                      FormatCount(length).c_str(), FormatTime(styledTime).c_str(), FormatTime(b.Median()).c_str(),
                      FormatTime(o.Median()).c_str());
        // Collected here and added after the loop, so the notes stand together under one heading.
        parts.push_back(line);
    }
    Select(list, tiny);
    // Destroying the window takes both child edits with it. The font may be deleted only after
    // that, as they were using it.
    DestroyWindow(top);
    if (font) DeleteObject(font);
    module.Free();
    RemoveTree(folder);
    table.AddNote("Opening a file, the parts (once each, after the runs):");
    for (const std::string& l : parts) table.AddNote(l);
}

}  // namespace bench
