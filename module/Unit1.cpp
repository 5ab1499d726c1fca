// The batch manager form: construction, creation, showing, language.
#include "Unit1.h"

#include "Application.h"
#include "BatchDirValue.h"
#include "BatchTexts.h"
#include "FormLayouts.h"
#include "LanguageText.h"

bool NewBatchMode = false;

TFormVendix73::TFormVendix73()
    : TfrmTippTemplate(forms::Vendix73Style(), forms::Vendix73Patches(), forms::Vendix73Controls()) {
    SetName("FormVendix73");
    SetCaption(GermanText(TextId::FormCaption));
    if (LoadError()) return;

    if (!Bind({{T206_GroupBox_Batch, "T206_GroupBox_Batch"},
               {T206_Memo, "T206_Memo"},
               {T206_GroupBox_Liste, "T206_GroupBox_Liste"},
               {T206_Panel_BatListe, "T206_Panel_BatListe"},
               {T206_SpeedButton_BatAdd, "T206_SpeedButton_BatAdd"},
               {T206_SpeedButton_BatDel, "T206_SpeedButton_BatDel"},
               {T206_SpeedButton_BatRUN, "T206_SpeedButton_BatRUN"},
               {T206_ListView_BatListe, "T206_ListView_BatListe"},
               {T206_GroupBoxBatVerz, "T206_GroupBoxBatVerz"},
               {T206_SpeedButton_BatVerz, "T206_SpeedButton_BatVerz"},
               {T206_Edit_BatVerz, "T206_Edit_BatVerz"}}))
        return;
    editorColor_ = T206_Memo->Color();

    using vx::Application::Guarded;
    T206_Edit_BatVerz->onChange = Guarded([this] { return T206_Edit_BatVerzChange(T206_Edit_BatVerz); });
    T206_SpeedButton_BatVerz->onClick =
        Guarded([this] { return T206_SpeedButton_BatVerzClick(T206_SpeedButton_BatVerz); });
    T206_ListView_BatListe->onChange = Guarded([this] { return T206_ListView_BatListeChange(T206_ListView_BatListe); });
    // After Cancel the row stays selected: clicking it opens the file again.
    T206_ListView_BatListe->onItemClick = [this](int row) {
        if (row >= 0 && row == T206_ListView_BatListe->SelectedIndex() && !T206_GroupBox_Batch->Visible())
            vx::Application::Guard([this] { return T206_ListView_BatListeChange(T206_ListView_BatListe); });
    };
    T206_SpeedButton_BatAdd->onClick = Guarded([this] { return T206_SpeedButton_BatAddClick(T206_SpeedButton_BatAdd); });
    T206_SpeedButton_BatDel->onClick = Guarded([this] { return T206_SpeedButton_BatDelClick(T206_SpeedButton_BatDel); });
    T206_SpeedButton_BatRUN->onClick = Guarded([this] { return T206_SpeedButton_BatRUNClick(T206_SpeedButton_BatRUN); });
    T206_Memo->onChange = Guarded([this] { T206_MemoChange(T206_Memo); });
    onKey = [this](const MSG& msg) { return HandleKey(msg); };
}

vx::Error TFormVendix73::FormCreate(vx::Component* sender) {
    if (vx::Error e = TfrmTippTemplate::FormCreate(sender)) return e;
    if (!ModuleEnabled) return {};
    doc_.Clear();
    SyncNewBatchMode();
    T206_GroupBox_Batch->SetVisible(false);
    T206_SpeedButton_BatDel->SetEnabled(false);
    vx::Result<std::optional<vx::String>> folder = ReadBatchDir();
    if (folder.Failed()) return folder.TakeError();
    if (*folder) {
        // One listing, not two: the field's own change event stays quiet.
        if (vx::Error e = T206_Edit_BatVerz->SetTextQuietly(**folder)) return e;
        return T206_Edit_BatVerzChange(nullptr);
    }
    return T206_Edit_BatVerz->SetTextQuietly("");
}

vx::Error TFormVendix73::FormShow(vx::Component* sender) {
    if (vx::Error e = TfrmTippTemplate::FormShow(sender)) return e;
    // Set after the base's FormShow, so 410 holds whatever width that call left, and again on each
    // show.
    SetWidth(410);
    return {};
}

void TFormVendix73::ShowDocumentView() {
    vx::String caption = Text(TextId::EditorGroup);
    // Said where the user looks: at the editor, not only at OK.
    if (doc_.GetState() == BatchDocument::State::Cut)
        caption += " (" + BatchTexts::CutNote() + ")";
    else if (doc_.GetState() == BatchDocument::State::ReadOnly)
        caption += " (" + BatchTexts::ReadOnlyNote() + ")";
    T206_GroupBox_Batch->SetCaption(caption);
    T206_Memo->SetReadOnly(doc_.EditorReadOnly());
    // Greyed as well: a caret blinks in a read-only edit, which would look
    // like one that takes typing.
    const COLORREF color = doc_.EditorReadOnly() ? GetSysColor(COLOR_BTNFACE) : editorColor_;
    if (T206_Memo->Color() != color) T206_Memo->SetColor(color);
}

void TFormVendix73::Sprache(int32_t language) {
    TfrmTippTemplate::Sprache(language);
    HotSpeedButtonUndo->SetCaption(Text(TextId::UndoCaption));
    T206_GroupBoxBatVerz->SetCaption(Text(TextId::FolderGroup));
    T206_SpeedButton_BatVerz->SetHint(Text(TextId::FolderButtonHint));
    T206_GroupBox_Liste->SetCaption(Text(TextId::ListGroup));
    ShowDocumentView();
    T206_SpeedButton_BatAdd->SetHint(Text(TextId::AddHint));
    T206_SpeedButton_BatDel->SetHint(Text(TextId::DeleteHint));
    T206_SpeedButton_BatRUN->SetHint(Text(TextId::RunHint));
}
