// Renaming the selected file (F2 in the list): a name box with the same
// rules as a new batch, a question before a file of the new name goes, and
// the document, the editor and the row following the file to its new name.
#include "BatchFile.h"
#include "BatchFolder.h"
#include "BatchNames.h"
#include "BatchTexts.h"
#include "MessageBoxes.h"
#include "SystemError.h"
#include "FileApi.h"
#include "FileRename.h"
#include "InputBox.h"
#include "RecycleFile.h"
#include "Unit1.h"
#include "BatchPaths.h"

using namespace FileRename;

namespace {
// The name without its extension, which the name box selects: typing
// replaces the name and keeps ".bat".
int StemLength(const vx::String& name) {
    const size_t dot = name.find_last_of('.');
    return static_cast<int>(dot == vx::String::npos || dot == 0 ? name.size() : dot);
}
}  // namespace

vx::Error TFormVendix73::RenameSelectedFile() {
    TakeBackPendingSelection();
    const int row = T206_ListView_BatListe->SelectedIndex();
    if (row < 0 || doc_.FilePath().empty() || row != RowOfDocument()) return {};
    if (!doc_.Reachable()) return vx::Error(BatchTexts::Unreachable(doc_.FilePath()));
    // Typing into the shown file first: saved (Yes) it goes along under the
    // new name, let go (No) the file is shown as it is on disk. A new batch
    // in the editor is not the file's and stays as it is.
    const bool droppedBefore = doc_.TextDropped();
    UnsavedAnswer answer =
        doc_.GetState() == BatchDocument::State::NewBatch ? UnsavedAnswer() : AskAboutUnsavedText();
    if (!answer) return answer.TakeError();
    bool renamed = false;
    vx::Error e = AskAndRename(row, renamed);
    // No let the typing go for a rename that did not happen: it is the
    // user's again, as before the question.
    if (!renamed && !droppedBefore && doc_.TextDropped()) doc_.Keep();
    return AfterAnswer(answer, std::move(e));
}

vx::Error TFormVendix73::AskAndRename(int row, bool& renamed) {
    const vx::String oldName = T206_ListView_BatListe->Item(row);
    const uint32_t asked = doc_.Generation();
    vx::Result<vx::String> typed =
        vx::InputBox(BatchTexts::RenameCaption(), BatchTexts::RenamePrompt(), oldName, 0, StemLength(oldName));
    if (typed.Failed()) return typed.TakeError();
    // Another row was opened under the box (the host's window owns it).
    if (doc_.Generation() != asked) return {};
    // Cancel gives the name back as it was.
    if (*typed == oldName) return {};
    if (typed->empty()) {
        vx::MessageBoxes::ShowMessage(BatchTexts::MissingName());
        return {};
    }
    return RenameDocumentFile(*typed, renamed);
}

vx::Error TFormVendix73::RenameDocumentFile(const vx::String& name, bool& renamed) {
    const vx::String from = doc_.FilePath();
    const size_t slash = from.find_last_of('\\');
    // In the file's own folder, whatever the folder field shows now.
    const vx::String typedPath = (slash == vx::String::npos ? vx::String() : from.substr(0, slash)) + "\\" + name;
    // A rename stays in the file's folder: a name leading elsewhere would
    // take the file out of the list, and its row would be another file's.
    if (name.find_first_of("\\/") != vx::String::npos)
        return vx::Error(BatchTexts::RenameRefused(from, typedPath, NameFault::Character,
                                                   name.substr(name.find_first_of("\\/"), 1)));
    if (const NameFault fault = CheckNewName(name, typedPath))
        return vx::Error(BatchTexts::RenameRefused(from, typedPath, fault.kind, fault.detail));
    const vx::String to = AbsolutePath(typedPath);
    // A cut path names another place: the root of the drive, for one.
    if (typedPath.Refused() || to.Refused()) return vx::NoMemory();
    const vx::WideString fromWide = WideReach(from, doc_.WidePath());
    const vx::WideString toWide = WideReach(to, {});
    const uint32_t asked = doc_.Generation();
    // Only the case changes: the same file, nothing is in the way.
    const bool sameFile = lstrcmpiA(to.c_str(), from.c_str()) == 0;
    if (!sameFile && MayExist(to, toWide)) {
        if (vx::MessageBoxes::MessageBox(BatchTexts::ReplaceQuestion(to), BatchTexts::RenameCaption(), MB_YESNO) != IDYES)
            return {};
        if (doc_.Generation() != asked) return {};
        // A rename never replaces: the file in the way goes first, into the
        // Recycle Bin where there is one. A folder in the way stays, and the
        // rename then fails with the system's reason.
        const DWORD attributes =
            toWide.empty() ? FileApi().getFileAttributes(to.c_str()) : FileApi().getFileAttributesW(toWide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            // The file goes aside first: one that cannot be moved (held open
            // by another program) fails here, before the file in the way is
            // touched; on any later failure it comes back.
            const vx::String aside = FreeNameBeside(from);
            const vx::WideString noWide;
            if (aside.empty() || !Move({from, fromWide}, {aside, noWide})) return MoveFailed(from, to);
            const DWORD error = RecycleOrDelete(Handle(), to, toWide);
            if (FileExists(to, toWide)) {
                Move({aside, noWide}, {from, fromWide});
                return vx::Error(BatchTexts::RenameFailed(
                    from, to, error != ERROR_SUCCESS ? vx::ReasonText(error) : BatchTexts::StillThere()));
            }
            if (!Move({aside, noWide}, {to, toWide})) {
                vx::Error e = MoveFailed(from, to);
                Move({aside, noWide}, {from, fromWide});
                return e;
            }
            return Renamed(to, renamed);
        }
    }
    if (vx::Error e = MoveTo({from, fromWide}, {to, toWide}, sameFile)) return e;
    return Renamed(to, renamed);
}

vx::Error TFormVendix73::Renamed(const vx::String& to, bool& renamed) {
    renamed = true;
    // Let go of (No to the unsaved-text question): the file is shown anew.
    const bool showAnew = doc_.TextDropped();
    doc_.Renamed(to, LastPart(to));
    if (vx::Error e = RefreshList(true)) return e;
    if (showAnew && RowOfDocument() >= 0) return ShowSelectedRow();
    return {};
}
