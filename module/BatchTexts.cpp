#include "BatchTexts.h"

#include "BatchNames.h"
#include "LanguageText.h"

vx::String BatchTexts::DeleteTitle() { return Text(TextId::DeleteTitle); }
vx::String BatchTexts::DeleteQuestion(const vx::String& path) { return Text(TextId::DeleteQuestion, path); }
vx::String BatchTexts::SaveTitle() { return Text(TextId::SaveTitle); }
vx::String BatchTexts::SaveQuestion(const vx::String& path) { return Text(TextId::SaveQuestion, path); }
vx::String BatchTexts::ReplaceQuestion(const vx::String& path) { return Text(TextId::ReplaceQuestion, path); }
vx::String BatchTexts::NameCaption() { return Text(TextId::NameCaption); }
vx::String BatchTexts::NamePrompt() { return Text(TextId::NamePrompt); }
vx::String BatchTexts::MissingName() { return Text(TextId::MissingName); }
vx::String BatchTexts::CutView(const vx::String& path) { return Text(TextId::CutView, path); }
vx::String BatchTexts::Unreadable(const vx::String& path) { return Text(TextId::Unreadable, path); }
vx::String BatchTexts::NoFolder() { return Text(TextId::NoFolder); }

vx::String BatchTexts::RunFailed(const vx::String& path, const vx::String& reason) {
    return Text(TextId::RunFailed, path, reason);
}

vx::String BatchTexts::DeleteFailed(const vx::String& path, const vx::String& reason) {
    return Text(TextId::DeleteFailed, path, reason);
}

vx::String BatchTexts::Unreachable(const vx::String& path) { return Text(TextId::Unreachable, path); }
vx::String BatchTexts::ListingFailed(const vx::String& folder) { return Text(TextId::ListingFailed, folder); }
vx::String BatchTexts::StillThere() { return Text(TextId::StillThere); }
vx::String BatchTexts::CannotSave(const vx::String& path) { return Text(TextId::CannotSave, path); }
vx::String BatchTexts::CannotRead(const vx::String& path) { return Text(TextId::CannotRead, path); }
vx::String BatchTexts::ReadOnly(const vx::String& path) { return CannotSave(path) + Text(TextId::ReadOnlyFile); }
vx::String BatchTexts::EditorGone(const vx::String& path) { return CannotSave(path) + Text(TextId::EditorGone); }
vx::String BatchTexts::TooLarge(const vx::String& path) { return Text(TextId::TooLarge, path); }

vx::String BatchTexts::NewTextKept(const vx::String& path, const vx::String& reason, const vx::String& moveReason,
                                   const vx::String& kept) {
    return CannotSave(path) + ": " + reason + Text(TextId::NewTextKept, moveReason, kept);
}

vx::String BatchTexts::OldFileAside(const vx::String& path, const vx::String& reason, const vx::String& backReason,
                                    const vx::String& aside, const vx::String& kept) {
    return CannotSave(path) + ": " + reason + Text(TextId::OldFileAside, backReason, aside, kept);
}

vx::String BatchTexts::BatchDirNotStored(const vx::String& reason) { return Text(TextId::BatchDirNotStored, reason); }
vx::String BatchTexts::SavedUnlisted(const vx::String& path) { return Text(TextId::SavedUnlisted, path); }
vx::String BatchTexts::ReadOnlyNote() { return Text(TextId::ReadOnlyNote); }
vx::String BatchTexts::CutNote() { return Text(TextId::CutNote); }

namespace {
// What is wrong with a character of a typed name, and the "?" a character
// the code page cannot hold has become.
vx::String CannotContain(unsigned char u, const vx::String& character) {
    const vx::String which = u < 32 ? Text(TextId::ControlCharacter, vx::ToText(u))
                                    : Text(TextId::NamedCharacter, character);
    vx::String text = Text(TextId::NameCannotContain, which);
    if (u == '?') text += Text(TextId::QuestionMarkShown);
    return text;
}

vx::String TooLongPath(size_t length) {
    return Text(TextId::PathTooLong, vx::ToText(length), vx::ToText(kLongestPath));
}
}  // namespace

vx::String BatchTexts::UnusableCharacter(const vx::String& path, char c) {
    return Text(TextId::CannotSaveAs, path) + CannotContain(static_cast<unsigned char>(c), vx::String(1, c)) +
           Text(TextId::ChooseAnother);
}

vx::String BatchTexts::DeviceName(const vx::String& path, const vx::String& part) {
    return Text(TextId::CannotSaveAs, path) + Text(TextId::DeviceName, part) + Text(TextId::ChooseAnother);
}

vx::String BatchTexts::PathTooLong(const vx::String& path) {
    return Text(TextId::CannotSaveAs, path) + TooLongPath(path.size()) + Text(TextId::ChooseShorter);
}

// ---- Renaming ----

vx::String BatchTexts::RenameCaption() { return Text(TextId::RenameCaption); }
vx::String BatchTexts::RenamePrompt() { return Text(TextId::RenamePrompt); }

vx::String BatchTexts::RenameFailed(const vx::String& from, const vx::String& to, const vx::String& reason) {
    return Text(TextId::RenameFailed, from, to, reason);
}

vx::String BatchTexts::RenameRefused(const vx::String& from, const vx::String& to, int kind, const vx::String& detail) {
    vx::String why;
    if (kind == NameFault::Character)
        why = CannotContain(static_cast<unsigned char>(detail.empty() ? '?' : detail[0]), detail);
    else if (kind == NameFault::Device)
        why = Text(TextId::DeviceName, detail);
    else
        why = TooLongPath(to.size());
    return Text(TextId::RenameRefused, from, to) + why + Text(TextId::ChooseAnother);
}
