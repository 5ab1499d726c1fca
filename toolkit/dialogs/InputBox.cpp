#include "InputBox.h"

#include <algorithm>

#include "Application.h"
#include "DialogTemplate.h"
#include "MessageBoxes.h"
#include "SystemError.h"
#include "ToolkitTexts.h"

namespace vx {

namespace {

using namespace InputBoxIds;

// The layout in dialog units; WM_INITDIALOG turns it into pixels once the
// prompt has been measured with the dialog's font.
constexpr int kMargin = 7;
constexpr int kPromptGap = 3;
constexpr int kEditHeight = 12;
constexpr int kButtonsGap = 8;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonSpacing = 4;
constexpr int kMinClientWidth = 180;

struct Box {
    const String& caption;
    const String& prompt;
    const String& defaultText;
    int caretAt;
    int selectTo;
    String answer;
};

// Dialog units to pixels: x values scale with the font's width, y values
// with its height.
POINT Pixels(HWND dialog, int x, int y) {
    RECT r{0, 0, x, y};
    MapDialogRect(dialog, &r);
    return POINT{r.right, r.bottom};
}

void Place(HWND dialog, int id, int x, int y, int width, int height) {
    SetWindowPos(GetDlgItem(dialog, id), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Arrange(HWND dialog, const String& prompt) {
    const POINT margin = Pixels(dialog, kMargin, kMargin);
    const POINT gap = Pixels(dialog, kButtonSpacing, kPromptGap);
    const POINT button = Pixels(dialog, kButtonWidth, kButtonHeight);
    const POINT edit = Pixels(dialog, kMinClientWidth, kEditHeight);
    const int buttonsGap = Pixels(dialog, 0, kButtonsGap).y;

    // As wide as the prompt on one line, within a minimum and three quarters
    // of the screen; beyond that the prompt wraps.
    const SIZE text = DialogTextExtent(dialog, prompt);
    const int maxClient = std::max<int>(edit.x, GetSystemMetrics(SM_CXSCREEN) * 3 / 4);
    const int clientWidth = std::clamp<int>(text.cx + 2 * margin.x, edit.x, maxClient);
    const int inner = clientWidth - 2 * margin.x;
    int promptHeight = text.cy;
    if (text.cx > inner) {
        HDC dc = GetDC(dialog);
        if (dc) {
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
            RECT r{0, 0, inner, 0};
            DrawTextA(dc, prompt.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_LEFT);
            promptHeight = std::max<int>(promptHeight, r.bottom - r.top);
            SelectObject(dc, old);
            ReleaseDC(dialog, dc);
        }
    }

    int y = margin.y;
    Place(dialog, kPrompt, margin.x, y, inner, promptHeight);
    y += promptHeight + gap.y;
    Place(dialog, kEdit, margin.x, y, inner, edit.y);
    y += edit.y + buttonsGap;
    const int cancelLeft = clientWidth - margin.x - button.x;
    Place(dialog, kCancel, cancelLeft, y, button.x, button.y);
    Place(dialog, kOk, cancelLeft - gap.x - button.x, y, button.x, button.y);
    y += button.y + margin.y;

    RECT frame{0, 0, clientWidth, y};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterDialog(dialog);
}

String WindowText(HWND window) {
    String text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    if (text.Refused()) return text;  // no room: the empty string's zero is no buffer
    const int n = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    text.Shorten(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

INT_PTR BoxMessage(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    {
        switch (msg) {
        case WM_INITDIALOG: {
            SetWindowLongPtrA(dialog, DWLP_USER, lp);
            const Box& box = *reinterpret_cast<Box*>(lp);
            // The texts are set here rather than in the template: no detour
            // through UTF-16 for what the caller gave.
            SetWindowTextA(dialog, box.caption.c_str());
            SetDlgItemTextA(dialog, kPrompt, box.prompt.c_str());
            SetDlgItemTextA(dialog, kEdit, box.defaultText.c_str());
            Arrange(dialog, box.prompt);
            HWND edit = GetDlgItem(dialog, kEdit);
            SetFocus(edit);
            if (box.caretAt == kSelectAll) {
                SendMessageA(edit, EM_SETSEL, 0, -1);
            } else {
                const int length = static_cast<int>(box.defaultText.size());
                const int at = std::clamp<int>(box.caretAt, 0, length);
                const int to = std::clamp<int>(box.selectTo, at, length);
                SendMessageA(edit, EM_SETSEL, at, to);
            }
            return FALSE;  // we set the focus ourselves
        }
        case WM_COMMAND: {
            auto* box = reinterpret_cast<Box*>(GetWindowLongPtrA(dialog, DWLP_USER));
            if (!box) return FALSE;
            switch (LOWORD(wp)) {
            case IDOK:
                box->answer = WindowText(GetDlgItem(dialog, kEdit));
                // A refused copy of the answer ends the box as Cancel would, after the error box.
                if (box->answer.Refused()) {
                    Application::Report(NoMemory());
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                }
                EndDialog(dialog, IDOK);
                return TRUE;
            case IDCANCEL:
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        }
        }
    }
    return FALSE;
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) { return BoxMessage(dialog, msg, wp, lp); }

}  // namespace

Result<String> InputBox(const String& caption, const String& prompt, const String& defaultText,
                        int caretAt, int selectTo) {
    // Places and sizes here are placeholders: Arrange lays the box out.
    static constexpr DialogItem kItems[] = {
        {DialogItemClass::Static, kPrompt, "", SS_LEFT | WS_GROUP, kMargin, kMargin, kMinClientWidth, 8},
        {DialogItemClass::Edit, kEdit, "", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, kMargin, 20,
         kMinClientWidth, kEditHeight, WS_EX_CLIENTEDGE},
        {DialogItemClass::Button, kOk, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 80, 40, kButtonWidth,
         kButtonHeight},
        {DialogItemClass::Button, kCancel, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 134, 40, kButtonWidth,
         kButtonHeight},
    };
    DialogTemplate t("", kMinClientWidth + 2 * kMargin, 60);
    for (DialogItem item : kItems) {
        // The buttons in the form's language.
        if (item.id == kOk) item.text = Texts().ok;
        if (item.id == kCancel) item.text = Texts().cancel;
        t.Add(item);
    }

    Box box{caption, prompt, defaultText, caretAt, selectTo, {}};
    // A cut text is not what the caller asked to show.
    if (box.caption.Refused() || box.prompt.Refused() || box.defaultText.Refused()) return NoMemory();
    MessageBoxes::BoxScope scope;
    Result<INT_PTR> answer = t.Run(scope.Owner(), BoxProc, &box);
    if (answer.Failed()) return answer.TakeError();
    return *answer == IDOK ? box.answer : defaultText;
}

}  // namespace vx
