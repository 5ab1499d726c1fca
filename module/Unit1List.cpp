// The batch folder and its list: storing the folder, listing it, choosing
// it with the picker, and showing the selected file in the editor.
#include "Application.h"
#include "BatchDirValue.h"
#include "BatchFile.h"
#include "BatchFolder.h"
#include "BatchTexts.h"
#include "DirectoryPicker.h"
#include "FileApi.h"
#include "TextLines.h"
#include "Unit1.h"
#include "WaitCursor.h"
#include "SystemError.h"
#include "BatchPaths.h"
#include "BatchRead.h"

vx::Error TFormVendix73::T206_Edit_BatVerzChange(vx::Component* sender) {
    UnsavedAnswer answer = BeforeFolderChange(sender);
    if (!answer) return answer.TakeError();
    return AfterAnswer(answer, ShowFolder(T206_Edit_BatVerz->Text()));
}

vx::Error TFormVendix73::ShowFolder(const vx::String& folder) {
    // A refused copy of the field reads as no folder: nothing is listed or stored then.
    if (folder.Refused()) return vx::NoMemory();
    // Listed first: what the list shows never waits for the registry.
    vx::Error listed = ListFolder(folder);
    vx::Error stored = RememberFolder(folder);
    return listed ? std::move(listed) : std::move(stored);
}

vx::Error TFormVendix73::RememberFolder(const vx::String& folder) {
    vx::Error e = StoreBatchDir(folder);
    if (!e || storeFailureTold_) return {};
    storeFailureTold_ = true;
    return e;
}

vx::Error TFormVendix73::ListFolder(const vx::String& folder) {
    // No folder lists nothing, as one that is not there: the rows' paths
    // would name files in the root of the current drive.
    if (folder.empty()) return ShowListed(folder, {}, {});
    vx::WaitCursor wait;
    vx::Vector<vx::String> fileNames;
    // Resolved once: the rows, New and every rebuild name this folder
    // whatever the current directory does afterwards.
    const vx::String absolute = AbsoluteFolder(folder);
    // A refused allocation cut the listing (ListBatchFiles: NoMemory): the
    // list keeps what it shows, and so does the document (every action goes
    // by its path).
    vx::Result<vx::Vector<vx::String>> names = ListBatchFiles(absolute, &fileNames);
    if (names.Failed()) {
        vx::Error e = names.TakeError();
        if (e.OfMemory()) return e;
        // The rows would be the old folder's: the list shows none.
        if (vx::Error shown = ShowListed(absolute, {}, {})) return shown;
        return e;
    }
    return ShowListed(absolute, std::move(*names), std::move(fileNames));
}

vx::Error TFormVendix73::ShowListed(const vx::String& folder, vx::Vector<vx::String> names,
                                    vx::Vector<vx::String> fileNames) {
    // Sorting them was refused its memory: the list keeps what it shows.
    if (!T206_ListView_BatListe->SetItems(std::move(names), std::move(fileNames))) return vx::NoMemory();
    listedFolder_ = folder;
    // Listed now: what changed before is in the rows.
    watch_.Watch(folder);
    folderChanged_ = false;
    ShowNoSelection();
    return {};
}

// The state of a list without a selection.
void TFormVendix73::ShowNoSelection() {
    T206_GroupBox_Batch->SetVisible(false);
    T206_SpeedButton_BatDel->SetEnabled(false);
    T206_SpeedButton_BatRUN->SetEnabled(false);
    HotSpeedButtonOK->SetEnabled(false);
    doc_.Clear();
    documentRow_ = -1;
    SyncNewBatchMode();
}

void TFormVendix73::SyncNewBatchMode() {
    NewBatchMode = doc_.GetState() == BatchDocument::State::NewBatch;
    ShowDocumentView();
}

int TFormVendix73::RowOfDocument() const {
    const vx::ListView* list = T206_ListView_BatListe;
    if (doc_.RowName().empty()) return -1;
    if (documentRow_ >= 0 && documentRow_ < list->Count() && list->ItemData(documentRow_) == doc_.RowName())
        return documentRow_;
    return RowNamed(doc_.RowName());
}

int TFormVendix73::RowNamed(const vx::String& fileName) const {
    const vx::ListView* list = T206_ListView_BatListe;
    for (int i = 0; i < list->Count(); ++i)
        if (list->ItemData(i) == fileName) return i;
    return -1;
}

vx::Error TFormVendix73::T206_SpeedButton_BatVerzClick(vx::Component*) {
    vx::String folder = T206_Edit_BatVerz->Text();
    if (!vx::SelectDirectory(folder, 1000)) return {};
    UnsavedAnswer answer = BeforeChosenFolder(folder);
    if (!answer) return answer.TakeError();
    return AfterAnswer(answer, T206_Edit_BatVerz->SetText(folder));
}

vx::Error TFormVendix73::T206_ListView_BatListeChange(vx::Component*) {
    if (!SelectionMayChange()) return {};
    return ShowSelectedRow();
}

vx::Error TFormVendix73::ShowSelectedRow() {
    const int selected = T206_ListView_BatListe->SelectedIndex();
    if (selected < 0) {
        ShowNoSelection();
        return {};
    }
    // The row's file name as the listing gave it (ListBatchFiles): its
    // caption, a short name, kUnreachable, or the mark and a UTF-16 name.
    const vx::String fileName = T206_ListView_BatListe->ItemData(selected);
    const bool reachable = !IsUnreachable(fileName);
    const vx::WideString wideName = WideNameOf(fileName);
    // Resolved once: the document keeps this path whatever the folder field
    // or the current directory do afterwards. A name only the UTF-16 calls
    // reach is shown as the list shows it, and reached by its exact name.
    const vx::String path = AbsolutePath(listedFolder_ + "\\" +
                                         (wideName.empty() && reachable ? fileName : T206_ListView_BatListe->Item(selected)));
    // A cut path would name another file for the document.
    if (path.Refused()) return vx::NoMemory();
    vx::WideString widePath;
    if (!wideName.empty()) widePath = WideText(path.substr(0, path.find_last_of('\\') + 1)) + wideName;
    widePath = WideReach(path, widePath);
    // Before reading: a change made while we read is then seen at the save.
    // A file read-only now is shown so: what is typed could not be saved.
    const DWORD attributes = reachable ? FileAttributes(path, widePath) : INVALID_FILE_ATTRIBUTES;
    const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    doc_.Open(path, widePath, fileName, reachable ? StampOf(path, widePath) : FileStamp{}, reachable, readOnly);
    documentRow_ = selected;
    SyncNewBatchMode();
    T206_SpeedButton_BatRUN->SetEnabled(true);
    T206_SpeedButton_BatDel->SetEnabled(true);
    T206_GroupBox_Batch->SetVisible(true);
    vx::Error e = reachable ? ReadIntoEditor(path, widePath) : vx::Error(BatchTexts::Unreachable(path));
    if (e) {
        // The file shows empty (not the one shown before): what the user
        // types into it counts as unsaved, as in any file. Emptied only
        // here: a text put in replaces the old one in one step.
        T206_Memo->Clear();
        doc_.ReadFailed();
        ResetEditorModified();
    }
    HotSpeedButtonOK->SetEnabled(false);
    SyncNewBatchMode();
    return e;
}

vx::Error TFormVendix73::ReadIntoEditor(const vx::String& path, const vx::WideString& widePath) {
    vx::WaitCursor wait;
    vx::Result<vx::String> bytes = ReadWholeFile(path, widePath);
    if (bytes.Failed()) return bytes.TakeError();
    bool cut = false;
    const vx::String text = vx::ToEditorText(*bytes, &cut);
    // A refused allocation cut the copy: a part is not the file.
    if (text.Refused()) return vx::NoMemory();
    if (vx::Error e = T206_Memo->SetLines(text, true)) return e;
    doc_.Read(T206_Memo->Text(), cut);
    ResetEditorModified();
    return {};
}
