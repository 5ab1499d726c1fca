#include "BatchPaths.h"

#include <windows.h>

vx::WideString WideText(const vx::String& text) {
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    vx::WideString out(n > 1 ? n - 1 : 0, L'\0');
    // Only into the room made: a refused one leaves the empty string, whose zero is no buffer.
    if (n > 1 && out.size() == static_cast<size_t>(n - 1)) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), n);
    if (text.Refused()) out.Refuse();
    return out;
}

vx::WideString WideReach(const vx::String& path, const vx::WideString& exact) {
    if (!exact.empty() || AreFileApisANSI()) return exact;
    for (size_t i = 0; i < path.size(); ++i)
        if (static_cast<unsigned char>(path[i]) >= 0x80) return WideText(path);
    return {};
}

vx::String AbsoluteFolder(const vx::String& folder) {
    if (folder.empty()) return {};
    // Through a name in it: "C:" is that drive's root for the listing, not
    // its current directory.
    vx::String path = AbsolutePath(folder + "\\x");
    const size_t slash = path.find_last_of('\\');
    path.Shorten(slash == vx::String::npos ? 0 : slash);
    return path;
}

vx::String AbsolutePath(const vx::String& path) {
    if (path.Refused()) return path;
    char full[MAX_PATH] = {};
    char* name = nullptr;
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, &name);
    if (n == 0 || n >= sizeof full) return path;
    return full;
}

vx::String FolderOfBatch(const vx::String& path) {
    const size_t slash = path.find_last_of('\\');
    vx::String folder = slash == vx::String::npos ? vx::String() : path.substr(0, slash);
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    if (folder.empty() || folder.back() == ':') folder += '\\';
    return folder;
}
