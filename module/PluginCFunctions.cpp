// The few C library functions the module uses, or the compiler calls on its
// own (copies, fills, comparisons of blocks), for the module, which links no
// C runtime DLL: msvcrt.dll is not on every Windows 95. Small and plain, in
// the C locale. module/CMakeLists.txt links this file into the DLL only; the
// tests take the C runtime's.
//
// The blocks come from a heap of the module's own, as the C runtime's came
// from its own: they do not lie among the host's (in the process heap their
// mix with the system's small blocks grew the process by 1.2 MB over the
// first few hundred create/free cycles), and what the module leaves is given
// back when the host frees it.
//
// Compiled without the link-time step and without builtins: the compiler
// must neither turn these loops back into calls of themselves nor drop a
// definition that only code made at the link calls.
#include <windows.h>

#include <cstddef>

namespace {
HANDLE g_heap = nullptr;
}  // namespace

bool StartModuleHeap() {
    g_heap = HeapCreate(0, 0, 0);
    return g_heap != nullptr;
}

void EndModuleHeap() {
    if (g_heap) HeapDestroy(g_heap);
    g_heap = nullptr;
}

extern "C" {

void* malloc(size_t bytes) { return HeapAlloc(g_heap, 0, bytes ? bytes : 1); }

void free(void* block) {
    if (block) HeapFree(g_heap, 0, block);
}

void* realloc(void* block, size_t bytes) {
    if (!block) return malloc(bytes);
    return HeapReAlloc(g_heap, 0, block, bytes ? bytes : 1);
}

void* calloc(size_t count, size_t size) {
    if (size && count > static_cast<size_t>(-1) / size) return nullptr;
    const size_t bytes = count * size;
    return HeapAlloc(g_heap, HEAP_ZERO_MEMORY, bytes ? bytes : 1);
}

// As the C runtime's: the process ends at once, with exit code 3.
void abort() {
    TerminateProcess(GetCurrentProcess(), 3);
    __builtin_unreachable();
}

void* memcpy(void* to, const void* from, size_t count) {
    void* d = to;
    __asm__ volatile("rep movsb" : "+D"(d), "+S"(from), "+c"(count) : : "memory");
    return to;
}

void* memmove(void* to, const void* from, size_t count) {
    unsigned char* d = static_cast<unsigned char*>(to);
    const unsigned char* s = static_cast<const unsigned char*>(from);
    if (d <= s || d >= s + count) return memcpy(to, from, count);
    // Overlapping, the target after the source: from the end down.
    d += count - 1;
    s += count - 1;
    __asm__ volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(count) : : "memory", "cc");
    return to;
}

void* memset(void* to, int c, size_t count) {
    void* d = to;
    __asm__ volatile("rep stosb" : "+D"(d), "+c"(count) : "a"(c) : "memory");
    return to;
}

int memcmp(const void* a, const void* b, size_t count) {
    const unsigned char* x = static_cast<const unsigned char*>(a);
    const unsigned char* y = static_cast<const unsigned char*>(b);
    for (; count; --count, ++x, ++y)
        if (*x != *y) return *x < *y ? -1 : 1;
    return 0;
}

void* memchr(const void* block, int c, size_t count) {
    const unsigned char* p = static_cast<const unsigned char*>(block);
    for (; count; --count, ++p)
        if (*p == static_cast<unsigned char>(c)) return const_cast<unsigned char*>(p);
    return nullptr;
}

size_t strlen(const char* text) {
    const char* end = text;
    while (*end) ++end;
    return static_cast<size_t>(end - text);
}

char* strchr(const char* text, int c) {
    for (;; ++text) {
        if (*text == static_cast<char>(c)) return const_cast<char*>(text);
        if (!*text) return nullptr;
    }
}

int wcscmp(const wchar_t* a, const wchar_t* b) {
    for (; *a == *b; ++a, ++b)
        if (!*a) return 0;
    return static_cast<unsigned short>(*a) < static_cast<unsigned short>(*b) ? -1 : 1;
}

long strtol(const char* text, char** end, int base) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = *p == '0' ? 8 : 10;
    }
    const unsigned long limit = negative ? 0x80000000UL : 0x7FFFFFFFUL;
    unsigned long value = 0;
    bool digits = false, overflow = false;
    for (;; ++p) {
        int digit;
        if (*p >= '0' && *p <= '9') digit = *p - '0';
        else if (*p >= 'a' && *p <= 'z') digit = *p - 'a' + 10;
        else if (*p >= 'A' && *p <= 'Z') digit = *p - 'A' + 10;
        else break;
        if (base < 2 || digit >= base) break;
        digits = true;
        if (value > (limit - static_cast<unsigned long>(digit)) / static_cast<unsigned long>(base)) overflow = true;
        else value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
    }
    if (end) *end = const_cast<char*>(digits ? p : text);
    if (overflow) value = limit;
    return negative ? static_cast<long>(0UL - value) : static_cast<long>(value);
}

}  // extern "C"
