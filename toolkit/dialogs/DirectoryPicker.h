// The modal folder picker, "Select Directory", in the style of the old form
// designers' libraries: the open folder's path on a read-only line; a
// "Directories" list with that path as a tree (drive root, then each level,
// indented) and, below it, the folder's sub-folders in case-insensitive order;
// the folder's files greyed out beside it; a "Drives" box; OK, Cancel, and
// Help when a help context is given.
//
// It starts at `directory` (relative paths against the current directory). An
// empty text, a network path without a drive letter, or a folder that cannot
// be opened makes it start at the current directory instead. Opening a folder
// in it, the start folder included, makes that the process's current
// directory while the picker is open (a folder that cannot be opened leaves
// it where it is, with a beep); however it closes, the current directory and
// the drives' current folders are put back as they were: the host's relative
// paths mean what they meant before. It never creates folders.
//
// Double-click or Enter on an entry opens that folder; Enter on the folder
// that is already open, like OK, accepts it. Backspace in the list opens the
// parent. Choosing a drive opens its current folder, or its root. Help calls
// WinHelp with `helpContext` when the application has a help file
// (Application::HelpFile), and does nothing otherwise.
//
// True and the full path ("C:\" for a drive root, no trailing backslash
// otherwise, each name spelt as on the disk) on OK; false on Cancel, Esc or
// the close box, leaving `directory` as it was; false too when the dialog
// cannot be made, which is told in the standard error box.
#pragma once
#include <windows.h>

#include "Text.h"

namespace vx {

bool SelectDirectory(String& directory, int helpContext);

// Control ids of the picker, stable for tests and automation tools. The Tab
// order is: directories, drives, OK, Cancel, Help (the files list is
// disabled, the path line takes no Tab stop). Mnemonics: Alt+D the
// directories, Alt+R the drives, Alt+H Help.
namespace DirectoryPickerIds {
constexpr int kPathLabel = 1001;         // static "Path:"
constexpr int kPath = 1002;              // read-only edit: the open folder
constexpr int kDirectoriesLabel = 1003;  // static "&Directories:"
constexpr int kDirectories = 1004;       // list box: the tree, then the sub-folders
constexpr int kFilesLabel = 1005;        // static "Files: (*.*)", disabled
constexpr int kFiles = 1006;             // list box: the open folder's files, disabled
constexpr int kDrivesLabel = 1007;       // static "D&rives:"
constexpr int kDrives = 1008;            // drop-down list: one entry per drive, item data = its letter
constexpr int kOk = IDOK;
constexpr int kCancel = IDCANCEL;
constexpr int kHelp = 1009;  // only when a help context is given
}  // namespace DirectoryPickerIds

}  // namespace vx
