// The batch folder and its list: storing the folder, listing it, choosing
// it with the picker, and showing the selected file in the editor.
#include "Application.h"
#include "BatchFolder.h"
#include "DirectoryPicker.h"
#include "Error.h"
#include "Registry.h"
#include "TextLines.h"
#include "Unit1.h"
#include "WaitCursor.h"

void TFormVendix73::T206_Edit_BatVerzChange(vx::Component* sender) {
    const UnsavedAnswer answer = BeforeFolderChange(sender);
    if (!answer) return;
    const std::string folder = T206_Edit_BatVerz->Text();
    {
        vx::Registry reg(HKEY_LOCAL_MACHINE);
        try {
            reg.OpenKeyOrThrow(kBatchDirKey, true);
        } catch (const vx::Error& e) {
            // Say what was to be written, not only which key refused.
            throw vx::Error("The batch folder cannot be stored in the registry value \"BatchDir\". " +
                            std::string(e.what()));
        }
        reg.WriteString("BatchDir", folder);
        reg.CloseKey();
    }
    if (folder.empty()) return;
    {
        vx::WaitCursor wait;
        T206_ListView_BatListe->SetItems(ListBatchFiles(folder));
    }
    // The state of a list without a selection.
    T206_GroupBox_Batch->SetVisible(false);
    T206_SpeedButton_BatDel->SetEnabled(false);
    T206_SpeedButton_BatRUN->SetEnabled(false);
    HotSpeedButtonOK->SetEnabled(false);
    NewBatchMode = false;
}

void TFormVendix73::T206_SpeedButton_BatVerzClick(vx::Component*) {
    std::string folder = T206_Edit_BatVerz->Text();
    if (!vx::SelectDirectory(folder, 1000)) return;
    const UnsavedAnswer answer = BeforeChosenFolder(folder);
    if (answer) T206_Edit_BatVerz->SetText(folder);
}

void TFormVendix73::T206_ListView_BatListeChange(vx::Component*) {
    if (!SelectionMayChange()) return;
    const int selected = T206_ListView_BatListe->SelectedIndex();
    if (selected >= 0) {
        T206_SpeedButton_BatRUN->SetEnabled(true);
        T206_SpeedButton_BatDel->SetEnabled(true);
        T206_GroupBox_Batch->SetVisible(true);
        T206_Memo->Clear();
        viewCut_ = false;
        NoteLoading(T206_ListView_BatListe->Item(selected));
        vx::WaitCursor wait;
        try {
            const std::string bytes = ReadWholeFile(BatchPath(T206_ListView_BatListe->Item(selected)));
            bool cut = false;
            const std::string text = vx::ToEditorText(bytes, &cut);
            T206_Memo->SetLines(text, true);
            viewCut_ = cut;
        } catch (...) {
            // The file shows empty: what the user types into it counts as
            // unsaved, as in any file.
            NoteLoaded();
            throw;
        }
        NoteLoaded();
    } else {
        T206_GroupBox_Batch->SetVisible(false);
        T206_SpeedButton_BatDel->SetEnabled(false);
        T206_SpeedButton_BatRUN->SetEnabled(false);
    }
    HotSpeedButtonOK->SetEnabled(false);
    NewBatchMode = false;
}
