// The editor commands: New, typing, OK (save), Undo (cancel), Delete, Run.
// Each acts on the form's document: the file it shows or the new batch.
#include "Application.h"
#include "BatchFile.h"
#include "BatchFolder.h"
#include "BatchNames.h"
#include "BatchTexts.h"
#include "MessageBoxes.h"
#include "SystemError.h"
#include "FileApi.h"
#include "InputBox.h"
#include "RecycleFile.h"
#include "Shell.h"
#include "StartPath.h"
#include "TextLines.h"
#include "Unit1.h"
#include "UnsavedTexts.h"
#include "BatchPaths.h"

namespace {
bool Confirmed(const vx::String& text, const vx::String& title) {
    return vx::MessageBoxes::MessageBox(text, title, MB_YESNO) == IDYES;
}
}  // namespace

// An editor without a window would read as empty: that is no text to save.
vx::Result<vx::String> TFormVendix73::SavableEditorText(const vx::String& path) const {
    if (!T206_Memo->Handle())
        return vx::Error(BatchTexts::EditorGone(path));
    vx::String text = T206_Memo->Text();
    // What a refused copy left is no text to save: it would empty the file.
    if (text.Refused()) return vx::NoMemory();
    return text;
}

vx::Error TFormVendix73::AfterAnswer(const UnsavedAnswer& answer, vx::Error result) {
    // Only a broadcast: nothing that could fail is left to report.
    if (answer.Saved()) static_cast<void>(TfrmTippTemplate::HotSpeedButtonOKClick(nullptr));
    return result;
}

vx::Error TFormVendix73::T206_SpeedButton_BatAddClick(vx::Component*) {
    UnsavedAnswer answer = AskAboutUnsavedText();
    if (!answer) return answer.TakeError();
    T206_GroupBox_Batch->SetVisible(true);
    T206_Memo->Clear();
    T206_Memo->SetFocus();
    // Saved into the folder the list shows (absolute, as listed); the
    // selected row stays the file that Run and Delete act on.
    doc_.StartNew(listedFolder_);
    SyncNewBatchMode();
    return AfterAnswer(answer, {});
}

void TFormVendix73::T206_MemoChange(vx::Component*) {
    doc_.Typed();
    if (!FormShown) return;
    HotSpeedButtonOK->SetEnabled(true);
    ChangesApplied = false;
    ModuleChanged = true;
}

vx::Error TFormVendix73::HotSpeedButtonOKClick(vx::Component* sender) {
    // A failed save ends OK here, as the rest of it does not run then.
    if (vx::Error e = SaveDocument(true)) return e;
    return TfrmTippTemplate::HotSpeedButtonOKClick(sender);
}

vx::Error TFormVendix73::SaveDocument(bool confirm) {
    TakeBackPendingSelection();
    const vx::String& path = doc_.FilePath();
    switch (doc_.WhereSaveGoes()) {
    case BatchDocument::SaveKind::Nothing: return {};
    case BatchDocument::SaveKind::Unread: vx::MessageBoxes::ShowMessage(BatchTexts::Unreadable(path)); return {};
    case BatchDocument::SaveKind::CutView: vx::MessageBoxes::ShowMessage(BatchTexts::CutView(path)); return {};
    case BatchDocument::SaveKind::ReadOnly: vx::MessageBoxes::ShowMessage(BatchTexts::ReadOnly(path)); return {};
    case BatchDocument::SaveKind::Unreachable: vx::MessageBoxes::ShowMessage(BatchTexts::Unreachable(path)); return {};
    // Without a folder the path would name the root of the current drive.
    case BatchDocument::SaveKind::NoFolder: vx::MessageBoxes::ShowMessage(BatchTexts::NoFolder()); return {};
    case BatchDocument::SaveKind::NewFile: return SaveNewBatch();
    case BatchDocument::SaveKind::OverFile: break;
    }
    // The form owns the question, but the host's window may own it (when the
    // host asks for the save): a row opened under it is another document.
    const uint32_t asked = doc_.Generation();
    if (confirm && !Confirmed(BatchTexts::SaveQuestion(vx::String(path)), BatchTexts::SaveTitle())) return {};
    if (doc_.Generation() != asked || doc_.WhereSaveGoes() != BatchDocument::SaveKind::OverFile) return {};
    return SaveOverFile();
}

vx::Error TFormVendix73::SaveOverFile() {
    const vx::String path = doc_.FilePath();
    const uint32_t asked = doc_.Generation();
    // A file deleted meanwhile is written again: nobody's work is in it.
    const vx::WideString widePath = WideReach(path, doc_.WidePath());
    const FileStamp now = StampOf(path, widePath);
    if (doc_.Stamp().exists && now.exists && now != doc_.Stamp()) {
        if (vx::MessageBoxes::MessageBox(UnsavedTexts::ChangedElsewhere(path), BatchTexts::SaveTitle(), MB_YESNO) != IDYES)
            return {};
        TakeBackPendingSelection();
        if (doc_.Generation() != asked || doc_.GetState() != BatchDocument::State::Whole) return {};
    }
    vx::Result<vx::String> text = SavableEditorText(path);
    if (text.Failed()) return text.TakeError();
    if (vx::Error e = SaveBatchFile(path, vx::ToFileBytes(*text), SaveMode::Replace, widePath)) return e;
    doc_.Saved(*text, StampOf(path, widePath));
    ResetEditorModified();
    return {};
}

vx::Error TFormVendix73::SaveNewBatch() {
    const uint32_t asked = doc_.Generation();
    const vx::String folder = doc_.NewFolder();
    // The caret before ".BAT": a typed name keeps the extension.
    vx::Result<vx::String> typed =
        vx::InputBox(BatchTexts::NameCaption(), BatchTexts::NamePrompt(), BatchTexts::kNameDefault, 0);
    if (typed.Failed()) return typed.TakeError();
    // Another row was opened under the name box (the host's window owns it,
    // the form stays usable): the new batch is gone.
    if (doc_.Generation() != asked) return {};
    const vx::String name = *typed;
    if (name.empty() || name == BatchTexts::kNameDefault) {
        vx::MessageBoxes::ShowMessage(BatchTexts::MissingName());
        return {};
    }
    const vx::String typedPath = folder + "\\" + name;
    // A name Windows cannot take is refused before anything touches the
    // disk: a device name would "exist" and reach the device. The rest of
    // OK does not run, as when a save fails.
    if (const NameFault fault = CheckNewName(name, typedPath)) {
        switch (fault.kind) {
        case NameFault::Character: return vx::Error(BatchTexts::UnusableCharacter(typedPath, fault.detail[0]));
        case NameFault::Device: return vx::Error(BatchTexts::DeviceName(typedPath, fault.detail));
        default: return vx::Error(BatchTexts::PathTooLong(typedPath));
        }
    }
    const vx::String path = AbsolutePath(typedPath);
    // A new batch never replaces an existing file without asking; a check
    // that cannot tell asks too, and only Yes lets the save replace.
    const vx::WideString widePath = WideReach(path, {});
    SaveMode mode = SaveMode::CreateNew;
    if (MayExist(path, widePath)) {
        if (!Confirmed(BatchTexts::ReplaceQuestion(path), BatchTexts::SaveTitle())) return {};
        if (doc_.Generation() != asked) return {};
        mode = SaveMode::Replace;
    }
    vx::Result<vx::String> text = SavableEditorText(path);
    if (text.Failed()) return text.TakeError();
    if (vx::Error e = SaveBatchFile(path, vx::ToFileBytes(*text), mode, widePath)) return e;
    doc_.Saved(*text, {});
    SyncNewBatchMode();
    // Saved: a listing that fails now is told, but the save stands (the
    // host's save must not report it as failed, nor OK skip its last step).
    vx::Application::Report(Relist());
    // Saved as typed, but the list shows only "*.bat": the file would seem lost.
    if (!EndsInBat(name)) vx::MessageBoxes::ShowMessage(BatchTexts::SavedUnlisted(path));
    return {};
}

void TFormVendix73::HotSpeedButtonUndoClick(vx::Component* sender) {
    T206_Memo->Clear();
    T206_GroupBox_Batch->SetVisible(false);
    doc_.Cancel();
    SyncNewBatchMode();
    TfrmTippTemplate::HotSpeedButtonUndoClick(sender);
}

vx::Error TFormVendix73::T206_SpeedButton_BatDelClick(vx::Component*) {
    // What the list shows is what the question names: a pending move of the
    // selection is taken back first.
    TakeBackPendingSelection();
    if (doc_.FilePath().empty()) return {};
    // The new batch would go with the rebuilt list: asked about first. The
    // file's own typing goes with the file, which the user deletes.
    const bool droppedBefore = doc_.TextDropped();
    UnsavedAnswer answer =
        doc_.GetState() == BatchDocument::State::NewBatch ? AskAboutUnsavedText() : UnsavedAnswer();
    if (!answer) return answer.TakeError();
    bool declined = false;
    vx::Error e = DeleteDocumentFile(declined);
    // No let the new batch go for a deletion that did not happen.
    if (declined && !droppedBefore) doc_.Keep();
    return AfterAnswer(answer, std::move(e));
}

vx::Error TFormVendix73::DeleteDocumentFile(bool& declined) {
    // Saving the new batch rebuilt the list: no row is selected any more.
    if (doc_.FilePath().empty()) return {};
    const vx::String path = doc_.FilePath();
    if (!doc_.Reachable()) return vx::Error(BatchTexts::Unreachable(path));
    const uint32_t asked = doc_.Generation();
    // Answered No: nothing changed, and a new batch in the editor stays one.
    declined = !Confirmed(BatchTexts::DeleteQuestion(path), BatchTexts::DeleteTitle());
    if (declined || doc_.Generation() != asked) return {};
    const vx::WideString widePath = WideReach(path, doc_.WidePath());
    // Into the Recycle Bin where the drive has one: the user can get it back.
    const DWORD error = RecycleOrDelete(Handle(), path, widePath);
    if (vx::Error e = Relist()) return e;
    // Told after the list shows what is on disk; already gone is fine.
    // Whether the file is still there decides, not the call's result:
    // on a read-only medium Wine reports success and keeps the file.
    if (FileExists(path, widePath))
        return vx::Error(BatchTexts::DeleteFailed(
            path, error != ERROR_SUCCESS ? vx::ReasonText(error) : BatchTexts::StillThere()));
    return {};
}

vx::Error TFormVendix73::T206_SpeedButton_BatRUNClick(vx::Component*) {
    // The document's file, not the row a pending move of the selection
    // points to: the question below takes that move back.
    if (doc_.FilePath().empty()) return {};
    if (!doc_.Reachable()) return vx::Error(BatchTexts::Unreachable(doc_.FilePath()));
    // The file whose row is selected now: a new batch that the question
    // saves (and the list rebuilt after it) does not change which one.
    const vx::String path = doc_.FilePath();
    const vx::WideString widePath = WideReach(path, doc_.WidePath());
    // The list is rebuilt afterwards, which hides the editor: its unsaved
    // text is asked about first. Yes saves it, so the file runs as shown.
    UnsavedAnswer answer = AskAboutUnsavedText();
    if (!answer) return answer.TakeError();
    return AfterAnswer(answer, RunFile(path, widePath));
}

vx::Error TFormVendix73::RunFile(const vx::String& path, const vx::WideString& widePath) {
    // Never a file other than the one shown, which the command line could name.
    vx::Result<vx::String> startable = widePath.empty() ? StartablePath(path) : StartableWidePath(path, widePath);
    if (startable.Failed()) return startable.TakeError();
    // In its own folder, as when opened from Explorer: relative paths in it
    // mean the same on every run.
    const int rc = widePath.empty() ? vx::ShellStart(Handle(), *startable, "", FolderOfBatch(*startable), SW_SHOW)
                                    : vx::ShellStartWide(Handle(), widePath, WideText(FolderOfBatch(path)), SW_SHOW);
    if (vx::Error e = Relist()) return e;
    if (rc <= 32) vx::MessageBoxes::ShowMessage(BatchTexts::RunFailed(path, vx::ShellErrorText(rc)));
    return {};
}
