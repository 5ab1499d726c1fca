/*
 * Reads and writes whole files and lists folders for the tests, through the ANSI or the UTF-16
 * file calls. The read and write functions open a handle and pass it unchecked to one of two
 * shared helpers, which test it for a failed open and close it. Failure comes back as nullopt,
 * false or an empty result.
 */
#include "Files.h"

#include <windows.h>

#include <algorithm>

#include "Texts.h"

namespace vx::test {

namespace {

// Lets a test read a file that another handle still holds open for writing or deletion; without
// these flags such an open ends in a sharing violation.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The whole of an open file; closes it.
std::optional<std::string> ReadAndClose(HANDLE file) {
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    // An empty file skips the read and leaves `read` at 0, so it gives an empty string, which
    // differs from the nullopt of a failed read.
    const BOOL ok = bytes.empty() || ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    if (!ok) return std::nullopt;
    // Keeps just what was read: a file sized at 10 bytes that yields 6 gives 6, without trailing
    // zeros.
    bytes.resize(read);
    return bytes;
}

bool WriteAndClose(HANDLE file, std::string_view bytes) {
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
    return ReadAndClose(
        CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Share mode 0 makes the open fail while another handle has the file open for reading or writing.
// An existing file is emptied first, so its old contents are gone even if the write then fails.
bool WriteFileBytes(const std::string& path, std::string_view bytes) {
    return WriteAndClose(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr), bytes);
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
    // A folder that cannot be searched gives the same empty list as an empty one.
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = data.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    // The search order depends on the file system; sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> ReadFileBytes(const std::wstring& path) {
    return ReadAndClose(
        CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool WriteFileBytes(const std::wstring& path, std::string_view bytes) {
    return WriteAndClose(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr), bytes);
}

std::vector<std::wstring> WideNamesIn(const std::string& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((WideOf(folder) + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

std::string ShortNameOf(const std::wstring& path) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return {};
    FindClose(find);
    char shortName[32] = {};
    // The field holds 14 UTF-16 units; at two bytes each in a double-byte code page that is 28,
    // within the 32 here. The length of -1 copies the terminator too.
    WideCharToMultiByte(CP_ACP, 0, data.cAlternateFileName, -1, shortName, sizeof shortName, nullptr, nullptr);
    return shortName;
}

}  // namespace vx::test
