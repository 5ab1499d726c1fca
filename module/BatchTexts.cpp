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
