// The editor commands: New, typing, OK (save), Undo (cancel), Delete, Run.
#include "BatchFile.h"
#include "BatchFolder.h"
#include "BatchNames.h"
#include "BatchTexts.h"
#include "Dialogs.h"
#include "Error.h"
#include "InputBox.h"
#include "Shell.h"
#include "TextLines.h"
#include "Unit1.h"

namespace {
bool Confirmed(const vx::String& text, const vx::String& title) {
    return vx::Dialogs::MessageBox(text, title, MB_YESNO) == IDYES;
}

// The editor's text as the file's bytes. An editor without a window would
// read as empty: that is no text to save.
}  // namespace

vx::Result<vx::String> TFormVendix73::SavableEditorText(const vx::String& path) const {
    if (!T206_Memo->Handle())
        return vx::Error("Cannot save the file " + path + ": the editor has no window, so its text cannot be read.");
    return T206_Memo->Text();
}

vx::Error TFormVendix73::T206_SpeedButton_BatAddClick(vx::Component*) {
    UnsavedAnswer answer = BeforeNewBatch();
    if (!answer) return answer.TakeError();
    T206_GroupBox_Batch->SetVisible(true);
    T206_Memo->Clear();
    T206_Memo->SetFocus();
    NewBatchMode = true;
    return {};
}

void TFormVendix73::T206_MemoChange(vx::Component*) {
    textDropped_ = false;
    if (!FormShown) return;
    HotSpeedButtonOK->SetEnabled(true);
    ChangesApplied = false;
    ModuleChanged = true;
}

vx::Error TFormVendix73::HotSpeedButtonOKClick(vx::Component* sender) {
    TakeBackPendingSelection();
    if (NewBatchMode && T206_Edit_BatVerz->Text().empty()) {
        // Without a folder the path would name the root of the current drive.
        vx::Dialogs::ShowMessage(BatchTexts::NoFolder());
    } else if (NewBatchMode) {
        // The caret before ".BAT": a typed name keeps the extension.
        vx::Result<vx::String> typed =
            vx::InputBox(BatchTexts::NameCaption(), BatchTexts::NamePrompt(), BatchTexts::kNameDefault, 0);
        if (typed.Failed()) return typed.TakeError();
        const vx::String name = *typed;
        if (!NewBatchMode) {
            // Another row was opened under the name box (the host's window
            // owns it, the form stays usable): the new batch is gone.
        } else if (!name.empty() && name != BatchTexts::kNameDefault) {
            const vx::String path = BatchPath(name);
            // A name Windows cannot take is refused before anything touches
            // the disk: a device name would "exist" and reach the device.
            // The rest of OK does not run, as when a save fails.
            if (const NameFault fault = CheckNewName(name, path)) {
                switch (fault.kind) {
                case NameFault::Character: return vx::Error(BatchTexts::UnusableCharacter(path, fault.detail[0]));
                case NameFault::Device: return vx::Error(BatchTexts::DeviceName(path, fault.detail));
                default: return vx::Error(BatchTexts::PathTooLong(path));
                }
            }
            // A new batch never replaces an existing file without asking.
            if ((!FileExists(path) || Confirmed(BatchTexts::ReplaceQuestion(path), BatchTexts::SaveTitle())) &&
                NewBatchMode) {
                vx::Result<vx::String> text = SavableEditorText(path);
                if (text.Failed()) return text.TakeError();
                if (vx::Error e = SaveBatchFile(path, vx::ToFileBytes(*text))) return e;
                if (vx::Error e = T206_Edit_BatVerzChange(nullptr)) return e;
            }
        } else {
            vx::Dialogs::ShowMessage(BatchTexts::MissingName());
        }
    } else {
        // The selected file, when the editor shows the whole of it; else
        // nothing may be saved over it. Taken again after the question, so
        // that the text saved is the one shown with the path asked about.
        enum class View { None, Hidden, Unread, Cut, Whole };
        auto selected = [this](vx::String& path) {
            const int index = T206_ListView_BatListe->SelectedIndex();
            if (index < 0) return View::None;
            path = BatchPath(T206_ListView_BatListe->ItemData(index));
            // Cancel emptied and hid the editor: it holds no text for the file.
            if (!T206_GroupBox_Batch->Visible()) return View::Hidden;
            if (viewUnread_) return View::Unread;
            // The editor shows only the text before a zero byte.
            if (viewCut_) return View::Cut;
            return View::Whole;
        };
        vx::String path;
        switch (selected(path)) {
        case View::Unread: vx::Dialogs::ShowMessage(BatchTexts::Unreadable(path)); break;
        case View::Cut: vx::Dialogs::ShowMessage(BatchTexts::CutView(path)); break;
        case View::Whole:
            if (savingForQuestion_ || Confirmed(BatchTexts::SaveQuestion(path), BatchTexts::SaveTitle())) {
                vx::String now;
                const int row = T206_ListView_BatListe->SelectedIndex();
                if (selected(now) == View::Whole && now == path)
                    if (vx::Error e = SaveOverSelectedFile(row, path)) return e;
            }
            break;
        default: break;
        }
    }
    if (!savingForQuestion_) return TfrmTippTemplate::HotSpeedButtonOKClick(sender);
    return {};
}

void TFormVendix73::HotSpeedButtonUndoClick(vx::Component* sender) {
    T206_Memo->Clear();
    T206_GroupBox_Batch->SetVisible(false);
    TfrmTippTemplate::HotSpeedButtonUndoClick(sender);
}

vx::Error TFormVendix73::T206_SpeedButton_BatDelClick(vx::Component*) {
    if (const int selected = T206_ListView_BatListe->SelectedIndex(); selected >= 0) {
        const vx::String path = BatchPath(T206_ListView_BatListe->ItemData(selected));
        if (Confirmed(BatchTexts::DeleteQuestion(path), BatchTexts::DeleteTitle())) {
            const DWORD error = DeleteFileA(path.c_str()) ? ERROR_SUCCESS : GetLastError();
            if (vx::Error e = T206_Edit_BatVerzChange(nullptr)) return e;
            T206_SpeedButton_BatDel->SetEnabled(false);
            NewBatchMode = false;
            // Told after the list shows what is on disk; already gone is fine.
            // Whether the file is still there decides, not the call's result:
            // on a read-only medium Wine reports success and keeps the file.
            if (FileExists(path))
                return vx::Error(BatchTexts::DeleteFailed(
                    path, error != ERROR_SUCCESS ? vx::SystemMessage(error) : BatchTexts::StillThere()));
        }
    }
    // Answered No: nothing changed, and a new batch in the editor stays one.
    return {};
}

vx::Error TFormVendix73::T206_SpeedButton_BatRUNClick(vx::Component*) {
    const int selected = T206_ListView_BatListe->SelectedIndex();
    if (selected < 0) return {};
    const vx::String path = BatchPath(T206_ListView_BatListe->ItemData(selected));
    // The list is rebuilt afterwards, which hides the editor: its unsaved
    // text is asked about first. Yes saves it, so the file runs as shown.
    UnsavedAnswer answer = AskAboutUnsavedText();
    if (!answer) return answer.TakeError();
    // In its own folder, as when opened from Explorer: relative paths in it
    // mean the same on every run.
    const int rc = vx::ShellStart(Handle(), path, "", FolderOfBatch(path), SW_SHOW);
    if (vx::Error e = T206_Edit_BatVerzChange(nullptr)) return e;
    T206_SpeedButton_BatDel->SetEnabled(false);
    T206_SpeedButton_BatRUN->SetEnabled(false);
    NewBatchMode = false;
    if (rc <= 32) vx::Dialogs::ShowMessage(BatchTexts::RunFailed(path, vx::ShellErrorText(rc)));
    return {};
}
