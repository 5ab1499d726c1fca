// Whether another program added, removed or renamed an entry of the listed
// folder: a change notification of the system (Windows 95 on), asked
// without waiting from the form's timer, so that no thread is needed. And
// how often the list may be rebuilt for it: a large folder that changes all
// the time must not keep the host's thread busy.
#pragma once
#include <windows.h>

#include <cstdint>
#include "Text.h"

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
    // counts as a change, since its entries may be others now.
    bool Changed();

    const vx::String& Folder() const { return folder_; }
    bool Watching() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    bool Open();

    vx::String folder_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    HANDLE letGo_ = INVALID_HANDLE_VALUE;
    DWORD lastTry_ = 0;
};

// When the next rebuild for a change may run: not before the last one has
// been over for several times as long as it took, and never more often than
// the timer looks. A rebuild of 100,000 names (about 0.8 s) then takes at
// most a sixth of the host's time.
class RebuildPacing {
public:
    static constexpr uint32_t kTimesTheCost = 5;

    void Rebuilt(uint32_t startedAt, uint32_t endedAt) {
        lastEnd_ = endedAt;
        lastCost_ = endedAt - startedAt;
    }
    bool MayRebuild(uint32_t now) const { return now - lastEnd_ >= kTimesTheCost * lastCost_; }
    uint32_t LastCost() const { return lastCost_; }

private:
    uint32_t lastEnd_ = 0;
    uint32_t lastCost_ = 0;
};
