// The batch manager: a folder, the batch files in it, and an editor for the
// selected or a new one, inside the tip form frame.
#pragma once
#include "Container.h"
#include "Edit.h"
#include "ListView.h"
#include "MainTippU.h"
#include "SpeedButton.h"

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
    void FormCreate(vx::Component* sender) override;
    void T206_Edit_BatVerzChange(vx::Component* sender);
    void T206_SpeedButton_BatVerzClick(vx::Component* sender);
    void T206_ListView_BatListeChange(vx::Component* sender);
    void T206_SpeedButton_BatAddClick(vx::Component* sender);
    void T206_SpeedButton_BatDelClick(vx::Component* sender);
    void T206_SpeedButton_BatRUNClick(vx::Component* sender);
    void T206_MemoChange(vx::Component* sender);
    void HotSpeedButtonOKClick(vx::Component* sender) override;
    void HotSpeedButtonUndoClick(vx::Component* sender) override;
    void FormShow(vx::Component* sender) override;

    // The path of a batch file: folder field, backslash, name, as they are.
    std::string BatchPath(const std::string& fileName) const;

private:
    // Shows these rows with nothing selected: the editor hidden, Delete, Run
    // and OK disabled, no new batch.
    void ShowListed(std::vector<std::string> names);

    // The selected file's view was cut at a zero byte: saving it would lose data.
    bool viewCut_ = false;
    // The selected file could not be read into the editor: the view holds none of it.
    bool viewUnread_ = false;
};

inline constexpr const char* kBatchDirKey = "Software\\Merovax\\Tessarine";
