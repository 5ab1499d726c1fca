#include "FileRename.h"

#include "BatchTexts.h"
#include "FileApi.h"
#include "SystemError.h"
#include "BatchPaths.h"

namespace FileRename {

vx::String LastPart(const vx::String& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == vx::String::npos ? path : path.substr(slash + 1);
}

vx::Error MoveFailed(const vx::String& from, const vx::String& to) {
    const DWORD error = GetLastError();
    return vx::Error(BatchTexts::RenameFailed(from, to, vx::ReasonText(error)));
}

BOOL Move(const Name& from, const Name& to) {
    const FileFunctions& api = FileApi();
    if (from.wide.empty() && to.wide.empty()) return api.moveFile(from.ansi.c_str(), to.ansi.c_str());
    const vx::WideString a = from.wide.empty() ? WideText(from.ansi) : from.wide;
    const vx::WideString b = to.wide.empty() ? WideText(to.ansi) : to.wide;
    return api.moveFileW(a.c_str(), b.c_str());
}

vx::String FreeNameBeside(const vx::String& path) {
    const size_t slash = path.find_last_of('\\');
    char made[MAX_PATH] = {};
    const vx::String folder = slash == vx::String::npos ? vx::String(".") : path.substr(0, slash + 1);
    if (!FileApi().getTempFileName(folder.c_str(), "vx7", 0, made)) return {};
    FileApi().deleteFile(made);
    return made;
}

vx::Error MoveTo(const Name& from, const Name& to, bool caseOnly) {
    if (!caseOnly) return Move(from, to) ? vx::Error() : MoveFailed(from.ansi, to.ansi);
    const vx::String between = FreeNameBeside(from.ansi);
    if (between.empty()) return MoveFailed(from.ansi, to.ansi);
    const Name middle{between, {}};
    if (!Move(from, middle)) return MoveFailed(from.ansi, to.ansi);
    if (Move(middle, to)) return {};
    vx::Error e = MoveFailed(from.ansi, to.ansi);
    Move(middle, from);
    return e;
}

}  // namespace FileRename
