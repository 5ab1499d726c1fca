#include "BatchTexts.h"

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
