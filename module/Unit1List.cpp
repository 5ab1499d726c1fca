// The batch folder and its list: storing the folder, listing it, choosing
// it with the picker, and showing the selected file in the editor.
#include "Application.h"
#include "BatchDirValue.h"
#include "BatchFolder.h"
#include "DirectoryPicker.h"
#include "TextLines.h"
#include "Unit1.h"
#include "WaitCursor.h"

void TFormVendix73::T206_Edit_BatVerzChange(vx::Component* sender) {
    const UnsavedAnswer answer = BeforeFolderChange(sender);
    if (!answer) return;
    const std::string folder = T206_Edit_BatVerz->Text();
    if (folder.empty()) {
        // No folder lists nothing, as one that is not there: the rows' paths
        // would name files in the root of the current drive. Emptied before
        // the store, which may fail and end the change.
        ShowListed({}, {});
        StoreBatchDir(folder);
        return;
    }
    StoreBatchDir(folder);
    vx::WaitCursor wait;
    std::vector<std::string> fileNames;
    std::vector<std::string> names = ListBatchFiles(folder, &fileNames);
    ShowListed(std::move(names), std::move(fileNames));
}

void TFormVendix73::ShowListed(std::vector<std::string> names, std::vector<std::string> fileNames) {
    T206_ListView_BatListe->SetItems(std::move(names), std::move(fileNames));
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
        viewCut_ = false;
        // Until the whole file is in the editor, the view is nothing to save.
        viewUnread_ = true;
        NoteLoading(T206_ListView_BatListe->ItemData(selected));
        vx::WaitCursor wait;
        try {
            const std::string bytes = ReadWholeFile(BatchPath(T206_ListView_BatListe->ItemData(selected)));
            bool cut = false;
            const std::string text = vx::ToEditorText(bytes, &cut);
            T206_Memo->SetLines(text, true);
            viewCut_ = cut;
            viewUnread_ = false;
        } catch (...) {
            // The file shows empty (not the one shown before): what the user
            // types into it counts as unsaved, as in any file. Emptied only
            // here: a text put in replaces the old one in one step.
            T206_Memo->Clear();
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
