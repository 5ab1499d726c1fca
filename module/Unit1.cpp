// The batch manager form: construction, creation, showing, language.
#include "Unit1.h"

#include "BatchDirValue.h"
#include "FormLayouts.h"

bool NewBatchMode = false;

TFormVendix73::TFormVendix73()
    : TfrmTippTemplate(forms::Vendix73Style(), forms::Vendix73Patches(), forms::Vendix73Controls()) {
    SetName("FormVendix73");
    SetCaption("Batch Verwalter/Generator");

    T206_GroupBox_Batch = Find<vx::GroupBox>("T206_GroupBox_Batch");
    T206_Memo = Find<vx::Memo>("T206_Memo");
    T206_GroupBox_Liste = Find<vx::GroupBox>("T206_GroupBox_Liste");
    T206_Panel_BatListe = Find<vx::Panel>("T206_Panel_BatListe");
    T206_SpeedButton_BatAdd = Find<vx::SpeedButton>("T206_SpeedButton_BatAdd");
    T206_SpeedButton_BatDel = Find<vx::SpeedButton>("T206_SpeedButton_BatDel");
    T206_SpeedButton_BatRUN = Find<vx::SpeedButton>("T206_SpeedButton_BatRUN");
    T206_ListView_BatListe = Find<vx::ListView>("T206_ListView_BatListe");
    T206_GroupBoxBatVerz = Find<vx::GroupBox>("T206_GroupBoxBatVerz");
    T206_SpeedButton_BatVerz = Find<vx::SpeedButton>("T206_SpeedButton_BatVerz");
    T206_Edit_BatVerz = Find<vx::Edit>("T206_Edit_BatVerz");

    T206_Edit_BatVerz->onChange = [this] { T206_Edit_BatVerzChange(T206_Edit_BatVerz); };
    T206_SpeedButton_BatVerz->onClick = [this] { T206_SpeedButton_BatVerzClick(T206_SpeedButton_BatVerz); };
    T206_ListView_BatListe->onChange = [this] { T206_ListView_BatListeChange(T206_ListView_BatListe); };
    // After Cancel the row stays selected: clicking it opens the file again.
    T206_ListView_BatListe->onItemClick = [this](int row) {
        if (row >= 0 && row == T206_ListView_BatListe->SelectedIndex() && !T206_GroupBox_Batch->Visible())
            T206_ListView_BatListeChange(T206_ListView_BatListe);
    };
    T206_SpeedButton_BatAdd->onClick = [this] { T206_SpeedButton_BatAddClick(T206_SpeedButton_BatAdd); };
    T206_SpeedButton_BatDel->onClick = [this] { T206_SpeedButton_BatDelClick(T206_SpeedButton_BatDel); };
    T206_SpeedButton_BatRUN->onClick = [this] { T206_SpeedButton_BatRUNClick(T206_SpeedButton_BatRUN); };
    T206_Memo->onChange = [this] { T206_MemoChange(T206_Memo); };
}

void TFormVendix73::FormCreate(vx::Component* sender) {
    TfrmTippTemplate::FormCreate(sender);
    if (!ModuleEnabled) return;
    NewBatchMode = false;
    T206_GroupBox_Batch->SetVisible(false);
    T206_SpeedButton_BatDel->SetEnabled(false);
    if (const std::optional<std::string> folder = ReadBatchDir()) {
        // One listing, not two: the field's own change event stays quiet.
        T206_Edit_BatVerz->SetTextQuietly(*folder);
        T206_Edit_BatVerzChange(nullptr);
    } else {
        T206_Edit_BatVerz->SetTextQuietly("");
    }
}

void TFormVendix73::FormShow(vx::Component* sender) {
    TfrmTippTemplate::FormShow(sender);
    SetWidth(410);
}

void TFormVendix73::Sprache(int32_t language) {
    TfrmTippTemplate::Sprache(language);
    const bool english = language == 1;
    HotSpeedButtonUndo->SetCaption(english ? "Cancel" : "Abbrechen");
    T206_GroupBoxBatVerz->SetCaption(english ? "Batch Directory:" : "Batch Verzeichnis:");
    T206_SpeedButton_BatVerz->SetHint(english ? "Select Batch Directory" : "Batch Verzeichnis auswählen");
    T206_GroupBox_Liste->SetCaption(english ? "Batches" : "Batch Liste");
    T206_GroupBox_Batch->SetCaption(english ? "Edit Batch" : "Batch Bearbeitung");
    T206_SpeedButton_BatAdd->SetHint(english ? "Create new Batch" : "Neuen Batch erstellen");
    T206_SpeedButton_BatDel->SetHint(english ? "Delete selected Batch" : "Markierten Batch entfernen");
    T206_SpeedButton_BatRUN->SetHint(english ? "Run selected Batch" : "Markierten Batch starten");
}

std::string TFormVendix73::BatchPath(const std::string& fileName) const {
    return T206_Edit_BatVerz->Text() + "\\" + fileName;
}
