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
bool Confirmed(const std::string& text, const std::string& title) {
    return vx::Dialogs::MessageBox(text, title, MB_YESNO) == IDYES;
}
}  // namespace

void TFormVendix73::T206_SpeedButton_BatAddClick(vx::Component*) {
    const UnsavedAnswer answer = BeforeNewBatch();
    if (!answer) return;
    T206_GroupBox_Batch->SetVisible(true);
    T206_Memo->Clear();
    T206_Memo->SetFocus();
    NewBatchMode = true;
}

void TFormVendix73::T206_MemoChange(vx::Component*) {
    textDropped_ = false;
    if (!FormShown) return;
    HotSpeedButtonOK->SetEnabled(true);
    ChangesApplied = false;
    ModuleChanged = true;
}

void TFormVendix73::HotSpeedButtonOKClick(vx::Component* sender) {
    TakeBackPendingSelection();
    if (NewBatchMode) {
        const std::string name = vx::InputBox(BatchTexts::NameCaption(), BatchTexts::NamePrompt(), BatchTexts::kNameDefault);
        if (!NewBatchMode) {
            // Another row was opened under the name box (the host's window
            // owns it, the form stays usable): the new batch is gone.
        } else if (!name.empty() && name != BatchTexts::kNameDefault) {
            const std::string path = BatchPath(name);
            // A name Windows cannot take is refused before anything touches
            // the disk: a device name would "exist" and reach the device.
            // The rest of OK does not run, as when a save fails.
            if (const NameFault fault = CheckNewName(name, path)) {
                switch (fault.kind) {
                case NameFault::Character: throw vx::Error(BatchTexts::UnusableCharacter(path, fault.detail[0]));
                case NameFault::Device: throw vx::Error(BatchTexts::DeviceName(path, fault.detail));
                default: throw vx::Error(BatchTexts::PathTooLong(path));
                }
            }
            // A new batch never replaces an existing file without asking.
            if ((!FileExists(path) || Confirmed(BatchTexts::ReplaceQuestion(path), BatchTexts::SaveTitle())) &&
                NewBatchMode) {
                SaveBatchFile(path, vx::ToFileBytes(T206_Memo->Text()));
                T206_Edit_BatVerzChange(nullptr);
            }
        } else {
            vx::Dialogs::ShowMessage(BatchTexts::MissingName());
        }
    } else if (const int selected = T206_ListView_BatListe->SelectedIndex(); selected >= 0) {
        const std::string path = BatchPath(T206_ListView_BatListe->Item(selected));
        if (viewCut_) {
            // The editor shows only the text before a zero byte: saving it
            // would cut the file.
            vx::Dialogs::ShowMessage(BatchTexts::CutView(path));
        } else if ((savingForQuestion_ || Confirmed(BatchTexts::SaveQuestion(path), BatchTexts::SaveTitle())) &&
                   StillShows(selected, path)) {
            SaveOverSelectedFile(selected, path);
        }
    }
    if (!savingForQuestion_) TfrmTippTemplate::HotSpeedButtonOKClick(sender);
}

void TFormVendix73::HotSpeedButtonUndoClick(vx::Component* sender) {
    T206_Memo->Clear();
    T206_GroupBox_Batch->SetVisible(false);
    TfrmTippTemplate::HotSpeedButtonUndoClick(sender);
}

void TFormVendix73::T206_SpeedButton_BatDelClick(vx::Component*) {
    if (const int selected = T206_ListView_BatListe->SelectedIndex(); selected >= 0) {
        const std::string path = BatchPath(T206_ListView_BatListe->Item(selected));
        if (Confirmed(BatchTexts::DeleteQuestion(path), BatchTexts::DeleteTitle())) {
            const DWORD error = DeleteFileA(path.c_str()) ? ERROR_SUCCESS : GetLastError();
            T206_Edit_BatVerzChange(nullptr);
            T206_SpeedButton_BatDel->SetEnabled(false);
            NewBatchMode = false;
            // Told after the list shows what is on disk; already gone is fine.
            // Whether the file is still there decides, not the call's result:
            // on a read-only medium Wine reports success and keeps the file.
            if (FileExists(path))
                throw vx::Error(BatchTexts::DeleteFailed(
                    path, error != ERROR_SUCCESS ? vx::SystemMessage(error) : BatchTexts::StillThere()));
        }
    }
    NewBatchMode = false;
}

void TFormVendix73::T206_SpeedButton_BatRUNClick(vx::Component*) {
    const int selected = T206_ListView_BatListe->SelectedIndex();
    if (selected < 0) return;
    const std::string path = BatchPath(T206_ListView_BatListe->Item(selected));
    // In its own folder, as when opened from Explorer: relative paths in it
    // mean the same on every run.
    const int rc = vx::ShellStart(Handle(), path, "", FolderOfBatch(path), SW_SHOW);
    T206_Edit_BatVerzChange(nullptr);
    T206_SpeedButton_BatDel->SetEnabled(false);
    T206_SpeedButton_BatRUN->SetEnabled(false);
    NewBatchMode = false;
    if (rc <= 32) vx::Dialogs::ShowMessage(BatchTexts::RunFailed(path, vx::ShellErrorText(rc)));
}
