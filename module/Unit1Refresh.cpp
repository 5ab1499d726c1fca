// The list follows the folder: another program's new, removed or renamed
// files show by themselves (the form's timer asks the folder's change
// notification), and F5 lists the folder at once. A new listing keeps the
// document: the editor, its text, and its row selected while it is there.
#include <windows.h>
#include <commctrl.h>

#include "Application.h"
#include "BatchFolder.h"
#include "FlagScope.h"
#include "Unit1.h"
#include "SystemError.h"

namespace {
constexpr UINT_PTR kWatchTimer = 0x5E2;
// How often the form looks: a change shows within about half a second, as
// long as listing the folder is quick (RebuildPacing).
constexpr UINT kLookEvery = 300;
}  // namespace

void TFormVendix73::OnHandleCreated() {
    TfrmTippTemplate::OnHandleCreated();
    StartWatching();
}

void TFormVendix73::StartWatching() {
    // Without a timer the list does not follow by itself; F5 still lists.
    SetTimer(Handle(), kWatchTimer, kLookEvery, &WatchTimer);
}

void CALLBACK TFormVendix73::WatchTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    auto* form = static_cast<TFormVendix73*>(vx::Control::FromHandle(hwnd));
    if (!form) {
        KillTimer(hwnd, id);
        return;
    }
    // A handler is running (a question, the name box, the picker, the
    // host's save): the list does not change under it. The change waits.
    if (vx::Form::Running()) return;
    vx::Form::DispatchScope alive(form);
    vx::Application::Guard([form] { return form->WatchTick(); });
}

vx::Error TFormVendix73::WatchTick() {
    watch_.CloseLetGo();
    if (watch_.Changed()) folderChanged_ = true;
    if (!folderChanged_) return {};
    const uint32_t now = GetTickCount();
    if (!pacing_.MayRebuild(now)) return {};
    // A click or a drag in the list, or a new selection waiting for the
    // unsaved-text question: the next look.
    if (GetCapture() != nullptr || doc_.SelectionPending()) return {};
    vx::Error e = RefreshList(false);
    pacing_.Rebuilt(now, GetTickCount());
    return e;
}

vx::Error TFormVendix73::ShortOfMemory(bool byUser) {
    if (byUser) return vx::NoMemory();
    // The form's own look is nobody's command: a refusal of the heap met on
    // the way is not told but tried again at the next look.
    folderChanged_ = true;
    return {};
}

vx::Error TFormVendix73::RefreshList(bool byUser) {
    folderChanged_ = false;
    if (listedFolder_.empty() || !ModuleEnabled) return {};
    TakeBackPendingSelection();
    vx::Vector<vx::String> fileNames;
    vx::Result<vx::Vector<vx::String>> names = ListBatchFiles(listedFolder_, &fileNames);
    if (names.Failed()) {
        vx::Error e = names.TakeError();
        // A cut listing is not what is on disk: the list keeps what it shows.
        // The form's own look asked for nothing: it tries again at the next
        // look instead of telling a refusal the user did not cause.
        if (e.OfMemory()) return ShortOfMemory(byUser);
        // The form's own look tells nothing: a box at every change of a
        // folder that cannot be listed would keep the user from working.
        return byUser ? std::move(e) : vx::Error();
    }
    vx::ListView* list = T206_ListView_BatListe;
    const int top = list->TopRow();
    if (!list->SetItems(std::move(*names), std::move(fileNames))) return ShortOfMemory(byUser);
    documentRow_ = -1;
    const int row = RowOfDocument();
    if (row >= 0) {
        // Quietly: the document is already shown, nothing is read again.
        FlagScope quiet(restoringRow_);
        list->SetSelectedIndex(row);
        documentRow_ = row;
    }
    list->ScrollToRow(top);
    // The document's file gone from the folder: its row goes, the editor
    // keeps the text (a save writes the file again), and there is nothing
    // on disk to run or delete until it is back.
    if (!doc_.FilePath().empty()) {
        T206_SpeedButton_BatDel->SetEnabled(row >= 0);
        T206_SpeedButton_BatRUN->SetEnabled(row >= 0);
    }
    return {};
}
