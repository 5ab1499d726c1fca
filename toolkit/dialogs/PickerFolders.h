// What the folder picker reads of the disk: full paths, a folder as its
// drive and names (spelt as the disk has them), a folder's sub-folders and
// files in the locale's order. Windows is kept from asking for a disk
// while drives and folders are probed (QuietDriveErrors).
#pragma once
#include <windows.h>

#include <optional>

#include "Text.h"
#include "Vector.h"

namespace vx::PickerFolders {

// Keeps Windows from asking for a disk while drives and folders are probed.
class QuietDriveErrors {
public:
    QuietDriveErrors() : old_(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~QuietDriveErrors() { SetErrorMode(old_); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    UINT old_;
};

// Drive letters are plain ASCII, whatever the C runtime's locale (the
// module links none: module/PluginCFunctions.cpp).
inline bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline char DriveLetterUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The path made full (GetFullPathName); empty when it cannot be.
String FullPath(const String& text);
String CurrentDirectory();

// A folder on a drive with a letter: the root, then the names below it.
struct Folder {
    char drive = 'C';
    Vector<String> names;

    String Root() const { return String(1, drive) + ":\\"; }
    // "C:\" for the root, "C:\a\b" below it.
    String Path(size_t depth) const {
        String path = Root();
        for (size_t i = 0; i < depth && i < names.size(); ++i) {
            if (i) path += '\\';
            path += names[i];
        }
        return path;
    }
    String Path() const { return Path(names.size()); }
};

// Reads a full path into a Folder, each name spelt as the disk has it (which
// also turns short 8.3 names into the long ones). Nothing for network paths,
// device paths and names with wildcards.
std::optional<Folder> ParseFolder(const String& full);

struct Listing {
    Vector<String> folders;
    Vector<String> files;
};

// The folder's sub-folders and files, sorted; nothing when it cannot be read.
std::optional<Listing> ReadFolder(const Folder& folder);

}  // namespace vx::PickerFolders
