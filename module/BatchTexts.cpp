#include "BatchTexts.h"

#include "BatchNames.h"
#include "MainTippU.h"

namespace {
bool English() { return Language == 1; }
}  // namespace

std::string BatchTexts::DeleteTitle() { return English() ? "Confirm Delete" : "Löschbestätigung"; }

std::string BatchTexts::DeleteQuestion(const std::string& path) {
    return English() ? "Do you realy want to delete " + path + " ?"
                     : "Soll die Datei " + path + " wirklich gelöscht werden ?";
}

std::string BatchTexts::SaveTitle() { return English() ? "Confirm Save" : "Speicherbestätigung"; }

std::string BatchTexts::SaveQuestion(const std::string& path) {
    return English() ? "Do you realy want to save " + path + " ?"
                     : "Soll die Datei " + path + " wirklich gespeichert werden ?";
}

std::string BatchTexts::ReplaceQuestion(const std::string& path) {
    return English() ? "The file " + path + " already exists. Do you want to replace it ?"
                     : "Die Datei " + path + " existiert bereits. Soll sie ersetzt werden ?";
}

std::string BatchTexts::NameCaption() { return English() ? "New Batch" : "Neuer Batch"; }

std::string BatchTexts::NamePrompt() { return English() ? "Enter a Filename:" : "Bitte geben Sie einen Dateinamen ein:"; }

std::string BatchTexts::MissingName() {
    return English() ? "You have to specify a filename ;-)"
                     : "Sie müssen schon einen Dateinamen angeben, sonst kann die Datei leider nicht abgespeichert "
                       "werden ;-)";
}

std::string BatchTexts::CutView(const std::string& path) {
    return English() ? "The file " + path + " contains data that the editor cannot show; it was not saved."
                     : "Die Datei " + path + " enthält Daten, die der Editor nicht anzeigen kann; sie wurde nicht "
                                             "gespeichert.";
}

std::string BatchTexts::Unreadable(const std::string& path) {
    return English() ? "The file " + path + " could not be read; it was not saved."
                     : "Die Datei " + path + " konnte nicht gelesen werden; sie wurde nicht gespeichert.";
}

std::string BatchTexts::NoFolder() {
    return English() ? "Please choose a batch directory first." : "Bitte wählen Sie zuerst ein Batch Verzeichnis aus.";
}

std::string BatchTexts::RunFailed(const std::string& path, const std::string& reason) {
    return English() ? "The file " + path + " could not be started: " + reason + "."
                     : "Die Datei " + path + " konnte nicht gestartet werden: " + reason + ".";
}

std::string BatchTexts::DeleteFailed(const std::string& path, const std::string& reason) {
    return English() ? "The file " + path + " could not be deleted: " + reason + "."
                     : "Die Datei " + path + " konnte nicht gelöscht werden: " + reason + ".";
}

std::string BatchTexts::StillThere() {
    return English() ? "the system reported it deleted, but it is still there"
                     : "das System meldete sie als gelöscht, aber sie ist noch da";
}

namespace {
std::string CannotSaveAs(const std::string& path) {
    return English() ? "The file cannot be saved as " + path + ": "
                     : "Die Datei kann nicht als " + path + " gespeichert werden: ";
}
std::string ChooseAnother() {
    return English() ? " Please choose another name." : " Bitte wählen Sie einen anderen Namen.";
}
}  // namespace

std::string BatchTexts::UnusableCharacter(const std::string& path, char c) {
    const auto u = static_cast<unsigned char>(c);
    std::string which;
    if (u < 32) {
        which = English() ? "a control character (code " + std::to_string(u) + ")"
                          : "kein Steuerzeichen (Code " + std::to_string(u) + ")";
    } else {
        which = English() ? "the character \"" + std::string(1, c) + "\""
                          : "das Zeichen „" + std::string(1, c) + "“ nicht";
    }
    std::string text = CannotSaveAs(path) +
                       (English() ? "a file name cannot contain " + which + "."
                                  : "Ein Dateiname darf " + which + " enthalten.");
    if (c == '?')
        text += English() ? " A character that the system's code page cannot hold is shown as \"?\"."
                          : " Ein Zeichen, das die Codepage des Systems nicht darstellen kann, erscheint als „?“.";
    return text + ChooseAnother();
}

std::string BatchTexts::DeviceName(const std::string& path, const std::string& part) {
    return CannotSaveAs(path) +
           (English() ? "\"" + part + "\" is a name Windows reserves for a device."
                      : "„" + part + "“ ist ein Name, den Windows für ein Gerät reserviert.") +
           ChooseAnother();
}

std::string BatchTexts::PathTooLong(const std::string& path) {
    const std::string length = std::to_string(path.size()), most = std::to_string(kLongestPath);
    return CannotSaveAs(path) +
           (English() ? "the path has " + length + " characters, Windows allows at most " + most + "."
                      : "Der Pfad hat " + length + " Zeichen, Windows erlaubt höchstens " + most + ".") +
           (English() ? " Please choose a shorter name." : " Bitte wählen Sie einen kürzeren Namen.");
}
