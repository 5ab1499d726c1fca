// The batch manager: a folder, the batch files in it, and an editor for the
// selected or a new one, inside the tip form frame.
#pragma once
#include <optional>
#include "Text.h"

#include "Container.h"
#include "Edit.h"
#include "FileStamp.h"
#include "ListView.h"
#include "MainTippU.h"
#include "SpeedButton.h"
#include "UnsavedAnswer.h"

// The editor holds a new, unnamed batch: OK asks for a file name.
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

    // The path of a batch file: folder field, backslash, name, as they are.
    vx::String BatchPath(const vx::String& fileName) const;
    // The editor's text for saving to path; an Error when the editor has no
    // window to read it from (nothing may then be written).
    vx::Result<vx::String> SavableEditorText(const vx::String& path) const;

private:
    // Shows these rows with nothing selected: the editor hidden, Delete, Run
    // and OK disabled, no new batch.
    vx::Error ShowListed(vx::Vector<vx::String> names, vx::Vector<vx::String> fileNames);
    // The file of this row into the editor, whole or up to a zero byte.
    vx::Error LoadSelectedFile(int row);

    // The selected file's view was cut at a zero byte: saving it would lose data.
    bool viewCut_ = false;
    // The selected file could not be read into the editor: the view holds none of it.
    bool viewUnread_ = false;

    // ---- Work not saved yet, and files changed elsewhere (Unit1Unsaved.cpp) ----
    friend class UnsavedAnswer;
    // The editor holds typed text that is not in the file it shows, or a new
    // batch with any text, and the user has not let it go.
    bool HoldsUnsavedText() const;
    // Before an action that drops the editor's text: asks Yes/No/Cancel, and
    // on Yes saves as OK does.
    UnsavedAnswer AskAboutUnsavedText();
    // Hooks of the handlers, each asking when it has to.
    UnsavedAnswer BeforeNewBatch();
    UnsavedAnswer BeforeFolderChange(vx::Component* sender);
    UnsavedAnswer BeforeChosenFolder(const vx::String& folder);
    bool SelectionMayChange();
    vx::Error SettleSelection();
    void TakeBackPendingSelection();
    void ShowRowQuietly(int row);
    static void CALLBACK SettleSelectionTimer(HWND hwnd, UINT, UINT_PTR id, DWORD);
    // Loading the selected file: its stamp before, its text after.
    void NoteLoading(const vx::String& fileName);
    void NoteLoaded();
    // Saves the editor over the selected file, asking first when another
    // program changed the file since it was loaded or last saved.
    vx::Error SaveOverSelectedFile(int row, const vx::String& path);
    // After a question: the editor still holds the file at this row. A box
    // the host's window owns leaves the form usable, and under it the user
    // may open another row or a new batch.
    bool StillShows(int row, const vx::String& path);

    int shownRow_ = -1;                       // the row the editor's text belongs to
    vx::String shownFolder_;                 // the folder field's text before its latest change
    std::optional<vx::String> loadedText_;   // the shown file's text as loaded or last saved
    vx::String loadedPath_;
    FileStamp loadedStamp_;
    bool textDropped_ = false;                // No: nothing counts as unsaved until the next typing
    bool selectionPending_ = false;           // a selection change waits for the question
    bool restoringRow_ = false;
    bool savingForQuestion_ = false;          // OK saves on behalf of the question
};

inline constexpr const char* kBatchDirKey = "Software\\Merovax\\Tessarine";
