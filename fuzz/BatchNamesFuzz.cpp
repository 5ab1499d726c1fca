// Whether Windows can take a typed name for a new batch file: the verdict
// follows the rules for file names whatever the bytes, and the case of the
// letters does not change it.
#include <cstdint>
#include <set>
#include <string>

#include "BatchNames.h"
#include "Check.h"
#include "StdText.h"

namespace {

// Changes only ASCII letters, byte for byte, so the length stays the same and bytes such as 0xB9
// in a device name are left as they are.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Built once, on the first call: 4 plain names and 13 for each of COM and LPT, 30 in all. They are
// in capitals, so a name must go through Upper before the lookup.
const std::set<std::string>& Devices() {
    static const std::set<std::string> devices = [] {
        std::set<std::string> d = {"CON", "PRN", "AUX", "NUL"};
        for (const char* stem : {"COM", "LPT"}) {
            for (char digit = '0'; digit <= '9'; ++digit) d.insert(std::string(stem) + digit);
            for (char superscript : {'\xB9', '\xB2', '\xB3'}) d.insert(std::string(stem) + superscript);
        }
        return d;
    }();
    return devices;
}

bool Forbidden(char c) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast they would count as
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 32 || c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' || c == '*';
}

// The first part of the name (between separators) that names a device.
bool FindDevicePart(const std::string& name, std::string* part) {
    std::string current;
    // Runs one step past the last character so that the last part, which no separator closes, is
    // tested too.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '\\' || name[i] == '/') {
            // For "con .txt" the cut at the first dot gives "con ", the blank at the end goes, and
            // CON is found; the caller still receives the whole "con .txt".
            std::string stem = current.substr(0, current.find('.'));
            while (!stem.empty() && stem.back() == ' ') stem.pop_back();
            if (Devices().count(Upper(stem))) {
                *part = current;
                return true;
            }
            current.clear();
        } else {
            current += name[i];
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // First byte: the length of the folder; the rest: the typed name.
    const std::string folder = "C:\\" + std::string(data[0], 'd');
    const std::string name(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string path = folder + "\\" + name;
    const NameFault fault = CheckNewName(Vx(name), Vx(path));

    size_t bad = 0;
    while (bad < name.size() && !Forbidden(name[bad])) ++bad;
    std::string part;
    // The branches fix the order of the verdicts: "con?" is a Character fault, and a device name
    // in an overlong path is a Device fault.
    if (bad < name.size()) {
        VX_CHECK(fault.kind == NameFault::Character, "a forbidden character is refused as such");
        VX_CHECK(Std(fault.detail) == std::string(1, name[bad]), "the first forbidden character is named");
    } else if (FindDevicePart(name, &part)) {
        VX_CHECK(fault.kind == NameFault::Device, "a part that names a device is refused as such");
        VX_CHECK(Std(fault.detail) == part, "the part that names the device is named");
    } else if (path.size() > kLongestPath) {
        VX_CHECK(fault.kind == NameFault::TooLong, "a path beyond the longest is refused as too long");
    } else {
        VX_CHECK(!fault, "any other name is taken");
    }
    VX_CHECK(CheckNewName(Vx(Upper(name)), Vx(folder + "\\" + Upper(name))).kind == fault.kind,
             "the case of the letters does not change the verdict");
    // The prefix holds no forbidden character and no device name, so the first fault found must
    // still be of the same kind.
    if (fault.kind == NameFault::Character || fault.kind == NameFault::Device)
        VX_CHECK(CheckNewName(Vx("sub\\" + name), Vx(path)).kind == fault.kind, "a sub-folder in front changes nothing");
    return 0;
}
