#include "FolderWatch.h"

namespace {
constexpr DWORD kRetryEvery = 1000;
constexpr DWORD kLetGoEvery = 2000;
constexpr DWORD kWhat = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;
}  // namespace

void FolderWatch::Watch(const vx::String& folder) {
    if (folder == folder_ && Watching()) return;
    // One watch waits to be closed at most: a second folder change before
    // the timer came (typing a path) closes the older one now.
    CloseLetGo();
    letGo_ = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    folder_ = folder;
    if (!folder_.empty()) Open();
}

void FolderWatch::CloseLetGo() {
    if (letGo_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(letGo_);
    letGo_ = INVALID_HANDLE_VALUE;
}

void FolderWatch::Close() {
    if (handle_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(handle_);
    handle_ = INVALID_HANDLE_VALUE;
}

bool FolderWatch::Open() {
    lastTry_ = GetTickCount();
    // "C:" would watch the drive's current directory, as the listing of
    // "C:\*.bat" does not: the root is watched as "C:\".
    const vx::String path = folder_.size() == 2 && folder_[1] == ':' ? folder_ + "\\" : folder_;
    handle_ = FindFirstChangeNotificationA(path.c_str(), FALSE, kWhat);
    return handle_ != INVALID_HANDLE_VALUE;
}

bool FolderWatch::Changed() {
    if (folder_.empty()) return false;
    if (!Watching()) return GetTickCount() - lastTry_ >= kRetryEvery && Open();
    bool changed = WaitForSingleObject(handle_, 0) == WAIT_OBJECT_0;
    // Armed again before the rebuild: a change during it is told next time.
    // A watch that cannot be armed (the folder went) is opened anew later.
    if (changed && !FindNextChangeNotification(handle_)) Close();
    if (Watching() && GetTickCount() - lastTry_ >= kLetGoEvery) {
        // Closed first: a deletion waiting for the last handle ends here.
        Close();
        if (!Open()) changed = true;
    }
    return changed;
}
