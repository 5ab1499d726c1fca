// The Windows file calls of the batch manager's reading, listing and
// saving, through a table that tests replace: faults that Windows seldom
// shows and Wine never (a replace that fails half way, a flush that fails,
// a file too large for memory) can then be met, and the order of the calls
// checked. The tests carry the module itself; the DLL keeps its exports.
#pragma once
#include <windows.h>

struct FileFunctions {
    HANDLE(WINAPI* createFile)(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                               DWORD disposition, DWORD flags, HANDLE templateFile);
    BOOL(WINAPI* readFile)(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped);
    BOOL(WINAPI* writeFile)(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);
    BOOL(WINAPI* flushFileBuffers)(HANDLE file);
    BOOL(WINAPI* closeHandle)(HANDLE handle);
    DWORD(WINAPI* getFileSize)(HANDLE file, LPDWORD high);
    DWORD(WINAPI* getFileAttributes)(LPCSTR name);
    BOOL(WINAPI* setFileAttributes)(LPCSTR name, DWORD attributes);
    UINT(WINAPI* getTempFileName)(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name);
    BOOL(WINAPI* moveFile)(LPCSTR from, LPCSTR to);
    BOOL(WINAPI* deleteFile)(LPCSTR name);
    // Windows 2000 and later; null on the Windows 9x family and NT 4.
    BOOL(WINAPI* replaceFile)(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags, LPVOID exclude,
                              LPVOID reserved);
    HANDLE(WINAPI* findFirstFile)(LPCSTR pattern, LPWIN32_FIND_DATAA data);
    BOOL(WINAPI* findNextFile)(HANDLE find, LPWIN32_FIND_DATAA data);
    BOOL(WINAPI* findClose)(HANDLE find);
    // For renaming a file whose own name the ANSI code page cannot hold, by
    // that name; null where the system lacks them (ReplaceFileW before
    // Windows 2000); the Windows 9x family has them only as calls that fail.
    HANDLE(WINAPI* findFirstFileW)(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
    BOOL(WINAPI* moveFileW)(LPCWSTR from, LPCWSTR to);
    BOOL(WINAPI* replaceFileW)(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, LPVOID exclude,
                               LPVOID reserved);
    // For listing by the exact names (with findFirstFileW and findClose).
    BOOL(WINAPI* findNextFileW)(HANDLE find, LPWIN32_FIND_DATAW data);
    // For reading, saving and deleting a file that no ANSI name reaches
    // (its own name has characters the code page lacks, and it has no short
    // name); looked up, like the others in UTF-16.
    HANDLE(WINAPI* createFileW)(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                DWORD disposition, DWORD flags, HANDLE templateFile);
    DWORD(WINAPI* getFileAttributesW)(LPCWSTR name);
    BOOL(WINAPI* setFileAttributesW)(LPCWSTR name, DWORD attributes);
    BOOL(WINAPI* deleteFileW)(LPCWSTR name);
};

// The functions in use: Windows' own unless a test put others in.
FileFunctions& FileApi();
