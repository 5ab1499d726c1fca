// The batch manager's words when OK saves nothing over a file: a view that
// could not be read, no folder for a new batch, an editor without a window.
#pragma once
#include <string>

#include "EditingTest.h"

namespace vx::test::editing {

inline std::string Unreadable(const Words& w, const std::string& path) {
    return w.english ? "The file " + path + " could not be read; it was not saved."
                     : "Die Datei " + path + " konnte nicht gelesen werden; sie wurde nicht gespeichert.";
}

inline std::string NoFolder(const Words& w) {
    return w.english ? "Please choose a batch directory first." : "Bitte wählen Sie zuerst ein Batch Verzeichnis aus.";
}

// A save refused because the editor's text cannot be read.
inline std::string EditorGone(const Words& w, const std::string& path) {
    return w.SaveFailedStart(path) + (w.english ? "the editor has no window, so its text cannot be read."
                                                : "der Editor hat kein Fenster, sein Text kann also nicht gelesen "
                                                  "werden.");
}

}  // namespace vx::test::editing
