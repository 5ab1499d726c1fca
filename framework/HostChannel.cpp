#include "HostChannel.h"

#include <windows.h>

uint16_t HostMessage = 0;

void RegisterHostMessage() {
    static bool done = false;
    if (done) return;
    done = true;
    UINT number = RegisterWindowMessageA("Merovax");
    // Registered messages lie in 0xC000..0xFFFF; anything else counts as refused.
    HostMessage = (number <= 0xFFFF) ? static_cast<uint16_t>(number) : 0;
}

void BroadcastHostMessage(int32_t code, int32_t argument) {
    if (HostMessage == 0) return;
    // Every window that answers has it before this returns; one whose program
    // does not answer is given up on after a bounded wait (at once once
    // Windows counts it as hung) instead of holding up the host's thread.
    constexpr UINT kWaitPerWindowMs = 1000;
    DWORD_PTR result = 0;
    SendMessageTimeoutA(HWND_BROADCAST, HostMessage, static_cast<WPARAM>(code), static_cast<LPARAM>(argument),
                        SMTO_NORMAL | SMTO_ABORTIFHUNG, kWaitPerWindowMs, &result);
}
