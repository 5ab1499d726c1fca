// A pointer of its own for each thread, null until set: a slot of the
// thread's local storage (TlsAlloc), taken at the first Set and given back
// when the module unloads. The compiler's thread_local would bring the C++
// runtime's emulation of it, and with it a thread library.
#pragma once
#include <windows.h>

namespace vx {

template <class T>
class ThreadSlot {
public:
    constexpr ThreadSlot() = default;
    ~ThreadSlot() {
        if (index_ != TLS_OUT_OF_INDEXES) FreeSlot(index_);
    }
    ThreadSlot(const ThreadSlot&) = delete;
    ThreadSlot& operator=(const ThreadSlot&) = delete;

    T* Get() const { return index_ == TLS_OUT_OF_INDEXES ? nullptr : static_cast<T*>(TlsGetValue(index_)); }
    // False when the system has no slot left (the value is not kept then).
    bool Set(T* value) {
        if (index_ == TLS_OUT_OF_INDEXES) index_ = TlsAlloc();
        return index_ != TLS_OUT_OF_INDEXES && TlsSetValue(index_, value);
    }

private:
    // TlsFree, looked up: the module imports nothing it did not always import.
    static void FreeSlot(DWORD index) {
        using TlsFreeFn = BOOL(WINAPI*)(DWORD);
        HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
        auto free = reinterpret_cast<TlsFreeFn>(
            reinterpret_cast<void*>(kernel32 ? GetProcAddress(kernel32, "TlsFree") : nullptr));
        if (free) free(index);
    }

    DWORD index_ = TLS_OUT_OF_INDEXES;
};

}  // namespace vx
