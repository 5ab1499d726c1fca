// The batch manager: a folder, the batch files in it, and an editor for the
// selected or a new one, inside the tip form frame.
#pragma once
#include <optional>
#include "Text.h"

#include "Panels.h"
#include "Edit.h"
#include "BatchDocument.h"
#include "FolderWatch.h"
#include "ListView.h"
#include "MainTippU.h"
#include "SpeedButton.h"
#include "UnsavedAnswer.h"

// The form that changed last holds a new, unnamed batch. Nothing in the
// module decides by it (each form asks its own document); it is kept in
// step for code that looks at the module from outside, as the tests do.
extern bool NewBatchMode;

class TFormVendix73 : public TfrmTippTemplate {
public:
    TFormVendix73();

    vx::GroupBox* T206_GroupBox_Batch = nullptr;
    vx::Memo* T206_Memo = nullptr;
    vx::GroupBox* T206_GroupBox_Liste = nullptr;
    vx::Panel* T206_Panel_BatListe = nullptr;
    vx::SpeedButton* T206_SpeedButton_BatAdd = nullptr;
    vx::SpeedButton* T206_SpeedButton_BatDel = nullptr;
    vx::SpeedButton* T206_SpeedButton_BatRUN = nullptr;
    vx::ListView* T206_ListView_BatListe = nullptr;
    vx::GroupBox* T206_GroupBoxBatVerz = nullptr;
    vx::SpeedButton* T206_SpeedButton_BatVerz = nullptr;
    vx::Edit* T206_Edit_BatVerz = nullptr;

    void Sprache(int32_t language) override;
    vx::Error FormCreate(vx::Component* sender) override;
    vx::Error T206_Edit_BatVerzChange(vx::Component* sender);
    vx::Error T206_SpeedButton_BatVerzClick(vx::Component* sender);
    vx::Error T206_ListView_BatListeChange(vx::Component* sender);
    vx::Error T206_SpeedButton_BatAddClick(vx::Component* sender);
    vx::Error T206_SpeedButton_BatDelClick(vx::Component* sender);
    vx::Error T206_SpeedButton_BatRUNClick(vx::Component* sender);
    void T206_MemoChange(vx::Component* sender);
    vx::Error HotSpeedButtonOKClick(vx::Component* sender) override;
    void HotSpeedButtonUndoClick(vx::Component* sender) override;
    vx::Error FormShow(vx::Component* sender) override;

    // The editor's text for saving to path; an Error when the editor has no
    // window to read it from (nothing may then be written).
    vx::Result<vx::String> SavableEditorText(const vx::String& path) const;

protected:
    void OnHandleCreated() override;

private:
    // ---- The list (Unit1List.cpp) ----
    // Lists this folder and stores it in "BatchDir"; the list shows the
    // folder whether or not the registry takes it.
    vx::Error ShowFolder(const vx::String& folder);
    // The listed folder again (after a save, Delete, Run).
    vx::Error Relist() { return ListFolder(listedFolder_); }
    vx::Error ListFolder(const vx::String& folder);
    // Shows these rows of this folder with nothing selected: the editor
    // hidden, Delete, Run and OK disabled, no document.
    vx::Error ShowListed(const vx::String& folder, vx::Vector<vx::String> names, vx::Vector<vx::String> fileNames);
    // "BatchDir" written; a failure is told once per form (a user who may
    // not write under HKLM would get a box at every keystroke otherwise).
    vx::Error RememberFolder(const vx::String& folder);
    // The selected row's file into the editor, whole or up to a zero byte.
    vx::Error ShowSelectedRow();
    vx::Error ReadIntoEditor(const vx::String& path, const vx::WideString& widePath);
    // The row of the document's file in the list, -1 for none.
    int RowOfDocument() const;
    // The row whose file name (ItemData) is this; -1 for none.
    int RowNamed(const vx::String& fileName) const;
    // The editor hidden, nothing to delete, run or save: no row selected.
    void ShowNoSelection();
    // NewBatchMode, and the editor as the document says (read-only, the
    // group's caption telling a view that cannot be saved), after it changed.
    void SyncNewBatchMode();
    void ShowDocumentView();

    // ---- Saving and the commands (Unit1Editing.cpp) ----
    // Saves what the document says a save is, asking first when `confirm`;
    // nothing but the save (OK's last step is the caller's).
    vx::Error SaveDocument(bool confirm);
    vx::Error SaveOverFile();
    vx::Error SaveNewBatch();
    // `declined`: the user answered No to the deletion.
    vx::Error DeleteDocumentFile(bool& declined);
    vx::Error RunFile(const vx::String& path, const vx::WideString& widePath);
    // After an action that asked about unsaved text: OK's last step when the
    // answer saved, then the action's own result.
    vx::Error AfterAnswer(const UnsavedAnswer& answer, vx::Error result);

    // ---- Work not saved yet, and files changed elsewhere (Unit1Unsaved.cpp) ----
    // The editor holds typed text that is not in the file it shows, or a new
    // batch with any text, and the user has not let it go.
    bool HoldsUnsavedText() const;
    // Before an action that drops the editor's text: asks Yes/No/Cancel, and
    // on Yes saves as OK does.
    UnsavedAnswer AskAboutUnsavedText();
    UnsavedAnswer BeforeFolderChange(vx::Component* sender);
    UnsavedAnswer BeforeChosenFolder(const vx::String& folder);
    bool SelectionMayChange();
    vx::Error SettleSelection();
    void TakeBackPendingSelection();
    void ShowRowQuietly(int row);
    static void CALLBACK SettleSelectionTimer(HWND hwnd, UINT, UINT_PTR id, DWORD);
    void ResetEditorModified();

    // ---- Following the folder (Unit1Refresh.cpp) ----
    // A refused allocation in a listing: told when the user asked for it
    // (F5), else left for the next look.
    vx::Error ShortOfMemory(bool byUser);
    // The listed folder read again: the document, the editor and its text
    // stay; its row stays selected while it is there. `byUser` (F5) tells a
    // listing that failed; the form's own look at the folder does not.
    vx::Error RefreshList(bool byUser);
    void StartWatching();
    vx::Error WatchTick();
    static void CALLBACK WatchTimer(HWND hwnd, UINT, UINT_PTR id, DWORD);

    // ---- Keys (Unit1Keys.cpp) ----
    // The list's, the editor's and the form's own keys; true when taken.
    bool HandleKey(const MSG& msg);

    // ---- Renaming (Unit1Rename.cpp) ----
    vx::Error RenameSelectedFile();
    vx::Error AskAndRename(int row, bool& renamed);
    vx::Error RenameDocumentFile(const vx::String& name, bool& renamed);
    // The document, the list and the editor after the file got its new name.
    vx::Error Renamed(const vx::String& to, bool& renamed);

    BatchDocument doc_;
    FolderWatch watch_;
    RebuildPacing pacing_;
    bool folderChanged_ = false;  // told by the watch, not yet listed
    vx::String listedFolder_;    // the folder the list shows, as it was given
    vx::String shownFolder_;     // the folder field's text before its latest change
    int documentRow_ = -1;       // where the document's row was last seen
    bool restoringRow_ = false;
    bool storeFailureTold_ = false;
    COLORREF editorColor_ = 0;  // the editor's designed colour (greyed while read-only)
};
