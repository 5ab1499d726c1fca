// Keeping the user's work: the question before an action drops text the
// editor holds unsaved (another row, no row, New, another folder), and the
// question before a save overwrites what another program wrote.
#include <windows.h>
#include <commctrl.h>

#include "Application.h"
#include "BatchTexts.h"
#include "MessageBoxes.h"
#include "TextChange.h"
#include "TextLines.h"
#include "FlagScope.h"
#include "Unit1.h"
#include "UnsavedTexts.h"
#include "SystemError.h"

namespace {

constexpr UINT_PTR kSettleSelectionTimer = 0x5E1;


TextSelection SelectionOf(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

void Select(HWND edit, const TextSelection& selection) {
    SendMessageA(edit, EM_SETSEL, selection.start, selection.end);
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

}  // namespace

// ---- Is anything unsaved? ----

bool TFormVendix73::HoldsUnsavedText() const {
    HWND memo = T206_Memo->Handle();
    // Untouched since loaded or saved: no need to read a large text back.
    // A view cut at a zero byte counts too: it cannot be saved over its
    // file, but the typed text is the user's (Yes tells why it stays).
    return doc_.HoldsUnsavedText(T206_Memo->Modified(),
                                 static_cast<size_t>(GetWindowTextLengthA(memo)),
                                 [this] { return T206_Memo->Text(); });
}

void TFormVendix73::ResetEditorModified() { T206_Memo->SetModified(false); }

UnsavedAnswer TFormVendix73::AskAboutUnsavedText() {
    TakeBackPendingSelection();
    if (!HoldsUnsavedText()) return {};
    const vx::String question = doc_.GetState() == BatchDocument::State::NewBatch
                                    ? UnsavedTexts::UnsavedNewBatch()
                                    : UnsavedTexts::ChangedFile(doc_.FilePath());
    switch (vx::MessageBoxes::MessageBox(question, BatchTexts::SaveTitle(), MB_YESNOCANCEL)) {
    case IDYES: break;
    case IDNO: doc_.Drop(); return {};
    default: return UnsavedAnswer::Stay();
    }
    // OK's own save, without its confirmation and without its last step,
    // which comes after the action. A failure is told as OK tells it.
    if (vx::Error e = SaveDocument(false)) return UnsavedAnswer::Failed(std::move(e));
    // No name given, or the user kept another program's change: nothing saved.
    if (HoldsUnsavedText()) return UnsavedAnswer::Stay();
    return UnsavedAnswer::SavedFirst();
}

// ---- The hooks ----

UnsavedAnswer TFormVendix73::BeforeFolderChange(vx::Component* sender) {
    const vx::String now = T206_Edit_BatVerz->Text();
    // A refused copy of the field is not what it shows: the change ends here.
    if (now.Refused()) return UnsavedAnswer::Failed(vx::NoMemory());
    // The program's own listings (at creation) ask nothing.
    if (sender != T206_Edit_BatVerz) {
        shownFolder_ = now;
        return {};
    }
    // Typed over with the same text (a character with itself, the path
    // pasted over itself): the folder stays, and so does unsaved text, which
    // a new listing would hide.
    if (now == shownFolder_) return HoldsUnsavedText() ? UnsavedAnswer::Stay() : UnsavedAnswer{};
    TakeBackPendingSelection();
    if (!HoldsUnsavedText()) {
        shownFolder_ = now;
        return {};
    }
    // Typed: the field shows the change already. The old text comes back for
    // the question; the caret where it was.
    HWND field = T206_Edit_BatVerz->Handle();
    const TextSelection after = SelectionOf(field);
    const TextSelection before = SelectionBeforeChange(shownFolder_, now, GetKeyState(VK_DELETE) < 0);
    if (vx::Error e = T206_Edit_BatVerz->SetTextQuietly(shownFolder_)) return UnsavedAnswer::Failed(std::move(e));
    Select(field, before);
    UnsavedAnswer answer = AskAboutUnsavedText();
    if (!answer) return answer;
    if (vx::Error e = T206_Edit_BatVerz->SetTextQuietly(now)) return UnsavedAnswer::Failed(std::move(e));
    Select(field, after);
    shownFolder_ = now;
    return answer;
}

UnsavedAnswer TFormVendix73::BeforeChosenFolder(const vx::String& folder) {
    // The folder already shown changes nothing, so it drops nothing.
    if (folder == T206_Edit_BatVerz->Text()) return {};
    return AskAboutUnsavedText();
}

// The list view tells of a new selection only once it has made it, and a
// click tells in several steps (all rows off, the new one on). With text
// unsaved, the handler waits until the list is done, puts the old row back
// quietly and asks; the user's choice is made again only after Yes or No.
bool TFormVendix73::SelectionMayChange() {
    if (restoringRow_ || doc_.SelectionPending()) return false;
    if (!HoldsUnsavedText()) return true;
    const bool pending = SetTimer(Handle(), kSettleSelectionTimer, USER_TIMER_MINIMUM, &SettleSelectionTimer) != 0;
    doc_.SetSelectionPending(pending);
    // No timer to be had: the change goes through as it always did.
    return !pending;
}

void CALLBACK TFormVendix73::SettleSelectionTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    // The timer is set on the form's own window (SelectionMayChange).
    auto* form = static_cast<TFormVendix73*>(vx::Control::FromHandle(hwnd));
    if (!form) {
        KillTimer(hwnd, id);
        return;
    }
    // A mouse button still held over the list (a drag): wait for it.
    if (GetCapture() != nullptr) return;
    vx::Form::DispatchScope alive(form);
    vx::Application::Guard([form] { return form->SettleSelection(); });
}

vx::Error TFormVendix73::SettleSelection() {
    KillTimer(Handle(), kSettleSelectionTimer);
    doc_.SetSelectionPending(false);
    vx::ListView* list = T206_ListView_BatListe;
    // Rebuilt or saved meanwhile: an ordinary change.
    if (!HoldsUnsavedText()) return T206_ListView_BatListeChange(list);
    const int shown = RowOfDocument();
    const int target = list->SelectedIndex();
    if (target == shown) return {};
    const vx::String targetName = target >= 0 ? list->ItemData(target) : vx::String();
    ShowRowQuietly(shown);
    UnsavedAnswer answer = AskAboutUnsavedText();
    if (!answer) return answer.TakeError();
    // A saved new batch rebuilt the list: the row is found again by its name.
    int row = target;
    if (row >= 0 && (row >= list->Count() || list->ItemData(row) != targetName)) row = RowNamed(targetName);
    if (row != list->SelectedIndex()) {
        list->SetSelectedIndex(row);
        if (row >= 0) list->EnsureVisible(row);
    }
    return AfterAnswer(answer, {});
}

void TFormVendix73::TakeBackPendingSelection() {
    if (!doc_.SelectionPending()) return;
    KillTimer(Handle(), kSettleSelectionTimer);
    doc_.SetSelectionPending(false);
    const int shown = RowOfDocument();
    if (T206_ListView_BatListe->SelectedIndex() != shown) ShowRowQuietly(shown);
}

void TFormVendix73::ShowRowQuietly(int row) {
    FlagScope quiet(restoringRow_);
    T206_ListView_BatListe->SetSelectedIndex(row);
    if (row >= 0) T206_ListView_BatListe->EnsureVisible(row);
}
