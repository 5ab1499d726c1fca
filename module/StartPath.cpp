#include "StartPath.h"

#include <windows.h>

#include "BatchTexts.h"
#include "LanguageText.h"
#include "MainTippU.h"
#include "SystemError.h"

namespace {

// One percent sign alone starts no variable.
template <class Text>
bool CommandLineSafe(const Text& path) {
    size_t percents = 0;
    for (auto c : path)
        if (c == '%') ++percents;
    return percents < 2;
}

vx::String ShortPath(const vx::String& path) {
    vx::String shortPath;
    DWORD room = MAX_PATH;
    for (;;) {
        if (!shortPath.resize(room)) return shortPath;  // Refused
        const DWORD n = GetShortPathNameA(path.c_str(), shortPath.data(), room);
        if (n == 0) return {};
        if (n < room) {
            shortPath.Shorten(n);
            return shortPath;
        }
        room = n + 1;
    }
}

vx::String Refusal() { return Text(TextId::PercentSigns); }

}  // namespace

vx::Result<vx::String> StartablePath(const vx::String& path) {
    if (path.Refused()) return vx::NoMemory();
    if (CommandLineSafe(path)) return path;
    const vx::String shortPath = ShortPath(path);
    if (shortPath.Refused()) return vx::NoMemory();
    if (!shortPath.empty() && CommandLineSafe(shortPath)) return shortPath;
    return vx::Error(BatchTexts::RunFailed(path, Refusal()));
}

vx::Result<vx::String> StartableWidePath(const vx::String& path, const vx::WideString& widePath) {
    if (CommandLineSafe(widePath)) return path;
    return vx::Error(BatchTexts::RunFailed(path, Refusal()));
}
