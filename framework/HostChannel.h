// The registered window message "Merovax" between the host and its modules:
// its number, its codes, and the sending side. What the tip form does with
// one it receives is TfrmTippTemplate::HandleHostMessage (MainTippMessages.cpp).
#pragma once
#include <cstdint>

// Number of the registered window message "Merovax"; 0 until registered,
// and 0 if the system refused it (then the module neither sends nor acts).
extern uint16_t HostMessage;
void RegisterHostMessage();

enum HostCode : int32_t {
    kCodeClose = 0,
    kCodeLeft = 10,
    kCodeTop = 11,
    kCodeWidth = 12,
    kCodeHeight = 13,
    kCodeNothing = 100,
    kCodeSwitchWindows = 200,
    kCodeApplied = 9999,
};

// Sends a host message to every top-level window, synchronously.
void BroadcastHostMessage(int32_t code, int32_t argument);
