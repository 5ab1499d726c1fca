/*
 * Builds the questions put before unsaved batch text is dropped or a file changed elsewhere is
 * overwritten, in English or German.
 */
#include "UnsavedTexts.h"

#include "MainTippU.h"

namespace {
// Read at each call, so a question follows the language set at that moment; any value but 1 gives
// German.
bool English() { return Language == 1; }
}  // namespace

vx::String UnsavedTexts::ChangedFile(const vx::String& path) {
    return English() ? "The file " + path + " has been changed. Do you want to save the changes ?"
                     : "Die Datei " + path + " wurde geändert. Sollen die Änderungen gespeichert werden ?";
}

// Takes no path because a new batch has no file name until OK asks for one.
vx::String UnsavedTexts::UnsavedNewBatch() {
    return English() ? "The new batch has not been saved yet. Do you want to save it ?"
                     : "Der neue Batch wurde noch nicht gespeichert. Soll er gespeichert werden ?";
}

// Asked with Yes/No: any answer but Yes leaves the file alone and the typed text unsaved in the
// editor.
vx::String UnsavedTexts::ChangedElsewhere(const vx::String& path) {
    return English() ? "The file " + path +
                           " has been changed by another program since it was opened. Do you want to overwrite it "
                           "anyway ?"
                     : "Die Datei " + path +
                           " wurde seit dem Öffnen von einem anderen Programm geändert. Soll sie trotzdem "
                           "überschrieben werden ?";
}
