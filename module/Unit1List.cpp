// The batch folder and its list: storing the folder, listing it, choosing
// it with the picker, and showing the selected file in the editor.
#include "Application.h"
#include "BatchDirValue.h"
#include "BatchFolder.h"
#include "DirectoryPicker.h"
#include "TextLines.h"
#include "Unit1.h"
#include "WaitCursor.h"

vx::Error TFormVendix73::T206_Edit_BatVerzChange(vx::Component* sender) {
    UnsavedAnswer answer = BeforeFolderChange(sender);
    if (!answer) return answer.TakeError();
    const vx::String folder = T206_Edit_BatVerz->Text();
    // A refused copy of the field reads as no folder: nothing is listed or stored then.
    if (vx::Memory::Short()) return vx::NoMemory();
    if (folder.empty()) {
        // No folder lists nothing, as one that is not there: the rows' paths
        // would name files in the root of the current drive. Emptied before
        // the store, which may fail and end the change.
        if (vx::Error e = ShowListed({}, {})) return e;
        return StoreBatchDir(folder);
    }
    if (vx::Error e = StoreBatchDir(folder)) return e;
    vx::WaitCursor wait;
    vx::Vector<vx::String> fileNames;
    vx::Vector<vx::String> names = ListBatchFiles(folder, &fileNames);
    // A refused allocation cut the listing: the list keeps what it shows.
    if (vx::Memory::Short()) return vx::NoMemory();
    return ShowListed(std::move(names), std::move(fileNames));
}

vx::Error TFormVendix73::ShowListed(vx::Vector<vx::String> names, vx::Vector<vx::String> fileNames) {
    // Sorting them was refused its memory: the list keeps what it shows.
    if (!T206_ListView_BatListe->SetItems(std::move(names), std::move(fileNames))) return vx::NoMemory();
    // The state of a list without a selection.
    T206_GroupBox_Batch->SetVisible(false);
    T206_SpeedButton_BatDel->SetEnabled(false);
    T206_SpeedButton_BatRUN->SetEnabled(false);
    HotSpeedButtonOK->SetEnabled(false);
    NewBatchMode = false;
    return {};
}

vx::Error TFormVendix73::LoadSelectedFile(int row) {
    vx::Result<vx::String> bytes = ReadWholeFile(BatchPath(T206_ListView_BatListe->ItemData(row)));
    if (bytes.Failed()) return bytes.TakeError();
    bool cut = false;
    const vx::String text = vx::ToEditorText(*bytes, &cut);
    // A refused allocation cut the copy: a part is not the file.
    if (vx::Memory::Short()) return vx::NoMemory();
    if (vx::Error e = T206_Memo->SetLines(text, true)) return e;
    viewCut_ = cut;
    viewUnread_ = false;
    return {};
}

vx::Error TFormVendix73::T206_SpeedButton_BatVerzClick(vx::Component*) {
    vx::String folder = T206_Edit_BatVerz->Text();
    if (!vx::SelectDirectory(folder, 1000)) return {};
    UnsavedAnswer answer = BeforeChosenFolder(folder);
    if (!answer) return answer.TakeError();
    return T206_Edit_BatVerz->SetText(folder);
}

vx::Error TFormVendix73::T206_ListView_BatListeChange(vx::Component*) {
    if (!SelectionMayChange()) return {};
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
        if (vx::Error e = LoadSelectedFile(selected)) {
            // The file shows empty (not the one shown before): what the user
            // types into it counts as unsaved, as in any file. Emptied only
            // here: a text put in replaces the old one in one step.
            T206_Memo->Clear();
            NoteLoaded();
            return e;
        }
        NoteLoaded();
    } else {
        T206_GroupBox_Batch->SetVisible(false);
        T206_SpeedButton_BatDel->SetEnabled(false);
        T206_SpeedButton_BatRUN->SetEnabled(false);
    }
    HotSpeedButtonOK->SetEnabled(false);
    NewBatchMode = false;
    return {};
}
