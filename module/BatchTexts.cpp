#include "BatchTexts.h"

#include "BatchNames.h"
#include "MainTippU.h"

namespace {
bool English() { return Language == 1; }
}  // namespace

vx::String BatchTexts::DeleteTitle() { return English() ? "Confirm Delete" : "Löschbestätigung"; }

vx::String BatchTexts::DeleteQuestion(const vx::String& path) {
    return English() ? "Do you realy want to delete " + path + " ?"
                     : "Soll die Datei " + path + " wirklich gelöscht werden ?";
}

vx::String BatchTexts::SaveTitle() { return English() ? "Confirm Save" : "Speicherbestätigung"; }

vx::String BatchTexts::SaveQuestion(const vx::String& path) {
    return English() ? "Do you realy want to save " + path + " ?"
                     : "Soll die Datei " + path + " wirklich gespeichert werden ?";
}

vx::String BatchTexts::ReplaceQuestion(const vx::String& path) {
    return English() ? "The file " + path + " already exists. Do you want to replace it ?"
                     : "Die Datei " + path + " existiert bereits. Soll sie ersetzt werden ?";
}

vx::String BatchTexts::NameCaption() { return English() ? "New Batch" : "Neuer Batch"; }

vx::String BatchTexts::NamePrompt() { return English() ? "Enter a Filename:" : "Bitte geben Sie einen Dateinamen ein:"; }

vx::String BatchTexts::MissingName() {
    return English() ? "You have to specify a filename ;-)"
                     : "Sie müssen schon einen Dateinamen angeben, sonst kann die Datei leider nicht abgespeichert "
                       "werden ;-)";
}

vx::String BatchTexts::CutView(const vx::String& path) {
    return English() ? "The file " + path + " contains data that the editor cannot show; it was not saved."
                     : "Die Datei " + path + " enthält Daten, die der Editor nicht anzeigen kann; sie wurde nicht "
                                             "gespeichert.";
}

vx::String BatchTexts::Unreadable(const vx::String& path) {
    return English() ? "The file " + path + " could not be read; it was not saved."
                     : "Die Datei " + path + " konnte nicht gelesen werden; sie wurde nicht gespeichert.";
}

vx::String BatchTexts::NoFolder() {
    return English() ? "Please choose a batch directory first." : "Bitte wählen Sie zuerst ein Batch Verzeichnis aus.";
}

vx::String BatchTexts::RunFailed(const vx::String& path, const vx::String& reason) {
    return English() ? "The file " + path + " could not be started: " + reason + "."
                     : "Die Datei " + path + " konnte nicht gestartet werden: " + reason + ".";
}

vx::String BatchTexts::DeleteFailed(const vx::String& path, const vx::String& reason) {
    return English() ? "The file " + path + " could not be deleted: " + reason + "."
                     : "Die Datei " + path + " konnte nicht gelöscht werden: " + reason + ".";
}

vx::String BatchTexts::Unreachable(const vx::String& path) {
    return English() ? "The file " + path +
                           " cannot be opened, saved, run or deleted here: its name has characters that the system's "
                           "code page cannot hold, and it has no short name to reach it by. Rename it in Explorer."
                     : "Die Datei " + path +
                           " kann hier nicht geöffnet, gespeichert, gestartet oder gelöscht werden: Ihr Name enthält "
                           "Zeichen, die die Codepage des Systems nicht darstellen kann, und sie hat keinen kurzen "
                           "Namen. Bitte benennen Sie sie im Explorer um.";
}

vx::String BatchTexts::ListingFailed(const vx::String& folder) {
    return English() ? "The batch directory " + folder + " could not be listed"
                     : "Das Batch Verzeichnis " + folder + " konnte nicht gelesen werden";
}

vx::String BatchTexts::StillThere() {
    return English() ? "the system reported it deleted, but it is still there"
                     : "das System meldete sie als gelöscht, aber sie ist noch da";
}

vx::String BatchTexts::CannotSave(const vx::String& path) {
    return English() ? "Cannot save the file " + path : "Die Datei " + path + " kann nicht gespeichert werden";
}

vx::String BatchTexts::CannotRead(const vx::String& path) {
    return English() ? "Cannot read the file " + path : "Die Datei " + path + " kann nicht gelesen werden";
}

vx::String BatchTexts::ReadOnly(const vx::String& path) {
    return CannotSave(path) + (English() ? ": the file is read-only." : ": die Datei ist schreibgeschützt.");
}

vx::String BatchTexts::EditorGone(const vx::String& path) {
    return CannotSave(path) + (English() ? ": the editor has no window, so its text cannot be read."
                                         : ": der Editor hat kein Fenster, sein Text kann also nicht gelesen werden.");
}

vx::String BatchTexts::TooLarge(const vx::String& path) {
    return English() ? "The file " + path + " is too large for the editor."
                     : "Die Datei " + path + " ist zu groß für den Editor.";
}

vx::String BatchTexts::NewTextKept(const vx::String& path, const vx::String& reason, const vx::String& moveReason,
                                   const vx::String& kept) {
    return CannotSave(path) + ": " + reason +
           (English() ? ". Moving the new text into its place failed too: " + moveReason +
                            ". The new text is kept in " + kept + "."
                      : ". Auch den neuen Text an ihre Stelle zu bringen, schlug fehl: " + moveReason +
                            ". Der neue Text ist in " + kept + " erhalten.");
}

vx::String BatchTexts::OldFileAside(const vx::String& path, const vx::String& reason, const vx::String& backReason,
                                    const vx::String& aside, const vx::String& kept) {
    return CannotSave(path) + ": " + reason +
           (English() ? ". Putting the old file back failed too: " + backReason + ". The old file is now " + aside +
                            "; the new text is kept in " + kept + "."
                      : ". Auch die alte Datei zurückzulegen, schlug fehl: " + backReason +
                            ". Die alte Datei ist jetzt " + aside + "; der neue Text ist in " + kept + " erhalten.");
}

vx::String BatchTexts::BatchDirNotStored(const vx::String& reason) {
    return (English() ? "The batch folder cannot be stored in the registry value \"BatchDir\". "
                      : "Das Batch Verzeichnis kann nicht im Registry-Wert „BatchDir“ gespeichert werden. ") +
           reason;
}

vx::String BatchTexts::SavedUnlisted(const vx::String& path) {
    return English() ? "The file " + path +
                           " has been saved. It is not shown in the list, because its name does not end in \".bat\"."
                     : "Die Datei " + path +
                           " wurde gespeichert. Sie erscheint nicht in der Liste, weil ihr Name nicht auf „.bat“ "
                           "endet.";
}

vx::String BatchTexts::ReadOnlyNote() { return English() ? "read-only" : "schreibgeschützt"; }

vx::String BatchTexts::CutNote() {
    return English() ? "shown up to a zero byte, not saved" : "nur bis zu einem Nullbyte gezeigt, nicht speicherbar";
}

namespace {
vx::String CannotSaveAs(const vx::String& path) {
    return English() ? "The file cannot be saved as " + path + ": "
                     : "Die Datei kann nicht als " + path + " gespeichert werden: ";
}
vx::String ChooseAnother() {
    return English() ? " Please choose another name." : " Bitte wählen Sie einen anderen Namen.";
}
}  // namespace

vx::String BatchTexts::UnusableCharacter(const vx::String& path, char c) {
    const auto u = static_cast<unsigned char>(c);
    vx::String which;
    if (u < 32) {
        which = English() ? "a control character (code " + vx::ToText(u) + ")"
                          : "kein Steuerzeichen (Code " + vx::ToText(u) + ")";
    } else {
        which = English() ? "the character \"" + vx::String(1, c) + "\""
                          : "das Zeichen „" + vx::String(1, c) + "“ nicht";
    }
    vx::String text = CannotSaveAs(path) +
                       (English() ? "a file name cannot contain " + which + "."
                                  : "Ein Dateiname darf " + which + " enthalten.");
    if (c == '?')
        text += English() ? " A character that the system's code page cannot hold is shown as \"?\"."
                          : " Ein Zeichen, das die Codepage des Systems nicht darstellen kann, erscheint als „?“.";
    return text + ChooseAnother();
}

vx::String BatchTexts::DeviceName(const vx::String& path, const vx::String& part) {
    return CannotSaveAs(path) +
           (English() ? "\"" + part + "\" is a name Windows reserves for a device."
                      : "„" + part + "“ ist ein Name, den Windows für ein Gerät reserviert.") +
           ChooseAnother();
}

vx::String BatchTexts::PathTooLong(const vx::String& path) {
    const vx::String length = vx::ToText(path.size()), most = vx::ToText(kLongestPath);
    return CannotSaveAs(path) +
           (English() ? "the path has " + length + " characters, Windows allows at most " + most + "."
                      : "Der Pfad hat " + length + " Zeichen, Windows erlaubt höchstens " + most + ".") +
           (English() ? " Please choose a shorter name." : " Bitte wählen Sie einen kürzeren Namen.");
}

// ---- Renaming ----

vx::String BatchTexts::RenameCaption() { return English() ? "Rename Batch" : "Batch umbenennen"; }

vx::String BatchTexts::RenamePrompt() {
    return English() ? "Enter the new filename:" : "Bitte geben Sie den neuen Dateinamen ein:";
}

vx::String BatchTexts::RenameFailed(const vx::String& from, const vx::String& to, const vx::String& reason) {
    return English() ? "The file " + from + " could not be renamed to " + to + ": " + reason + "."
                     : "Die Datei " + from + " konnte nicht in " + to + " umbenannt werden: " + reason + ".";
}

vx::String BatchTexts::RenameRefused(const vx::String& from, const vx::String& to, int kind, const vx::String& detail) {
    vx::String why;
    if (kind == NameFault::Character) {
        const auto u = static_cast<unsigned char>(detail.empty() ? '?' : detail[0]);
        if (u < 32) {
            why = English() ? "a file name cannot contain a control character (code " + vx::ToText(u) + ")."
                            : "Ein Dateiname darf kein Steuerzeichen (Code " + vx::ToText(u) + ") enthalten.";
        } else {
            why = English() ? "a file name cannot contain the character \"" + detail + "\"."
                            : "Ein Dateiname darf das Zeichen „" + detail + "“ nicht enthalten.";
            if (u == '?')
                why += English() ? " A character that the system's code page cannot hold is shown as \"?\"."
                                 : " Ein Zeichen, das die Codepage des Systems nicht darstellen kann, erscheint als „?“.";
        }
    } else if (kind == NameFault::Device) {
        why = English() ? "\"" + detail + "\" is a name Windows reserves for a device."
                        : "„" + detail + "“ ist ein Name, den Windows für ein Gerät reserviert.";
    } else {
        const vx::String length = vx::ToText(to.size()), most = vx::ToText(kLongestPath);
        why = English() ? "the path has " + length + " characters, Windows allows at most " + most + "."
                        : "Der Pfad hat " + length + " Zeichen, Windows erlaubt höchstens " + most + ".";
    }
    return (English() ? "The file " + from + " cannot be renamed to " + to + ": "
                      : "Die Datei " + from + " kann nicht in " + to + " umbenannt werden: ") +
           why + (English() ? " Please choose another name." : " Bitte wählen Sie einen anderen Namen.");
}
