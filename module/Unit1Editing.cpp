// The editor commands: New, typing, OK (save), Undo (cancel), Delete, Run.
#include "Unit1.h"

void TFormVendix73::T206_SpeedButton_BatAddClick(vx::Component*) {
    T206_GroupBox_Batch->SetVisible(true);
    T206_Memo->Clear();
    T206_Memo->SetFocus();
    NewBatchMode = true;
}

void TFormVendix73::T206_MemoChange(vx::Component*) {
    if (!FormShown) return;
    HotSpeedButtonOK->SetEnabled(true);
    ChangesApplied = false;
    ModuleChanged = true;
}

void TFormVendix73::HotSpeedButtonOKClick(vx::Component* sender) { TfrmTippTemplate::HotSpeedButtonOKClick(sender); }

void TFormVendix73::HotSpeedButtonUndoClick(vx::Component* sender) {
    T206_Memo->Clear();
    T206_GroupBox_Batch->SetVisible(false);
    TfrmTippTemplate::HotSpeedButtonUndoClick(sender);
}

void TFormVendix73::T206_SpeedButton_BatDelClick(vx::Component*) {}

void TFormVendix73::T206_SpeedButton_BatRUNClick(vx::Component*) {}
