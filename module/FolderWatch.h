// Whether another program added, removed or renamed an entry of the listed
// folder: a change notification of the system (Windows 95 on), asked
// without waiting from the form's timer, so that no thread is needed.
#pragma once
#include <windows.h>

#include <cstdint>
#include "Text.h"

#include "RebuildPacing.h"

class FolderWatch {
public:
    FolderWatch() = default;
    ~FolderWatch() {
        Close();
        CloseLetGo();
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches this folder's names (files and sub-folders) from now on; the
    // folder watched before is let go. The same folder again keeps its
    // watch. An empty folder watches nothing.
    void Watch(const vx::String& folder);
    void Close();
    // Closing a watch takes Wine about 15 ms (its pending request is
    // cancelled): the watch let go by Watch is closed here, from the timer,
    // not in the listing the user waits for.
    void CloseLetGo();
    // Whether a change was told since the last call (and the watch is armed
    // again). A folder that could not be watched (not there yet, gone) is
    // tried again, at most once a second; when it can be watched again, that
    // counts as a change, since its entries may be others now. Every two
    // seconds the watch is let go and made again: a folder that another
    // program deletes goes only once no handle is open on it (Windows keeps
    // it "delete pending", Wine keeps it whole, and neither tells a
    // watcher), so it is gone within two seconds; a folder gone counts as a
    // change.
    bool Changed();

    const vx::String& Folder() const { return folder_; }
    bool Watching() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    bool Open();

    vx::String folder_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    HANDLE letGo_ = INVALID_HANDLE_VALUE;
    DWORD lastTry_ = 0;  // when Open last ran
};
