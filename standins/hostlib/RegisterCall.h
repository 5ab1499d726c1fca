#pragma once
// Calls a ten-argument function in the Delphi "register" convention:
// arguments 1-3 in EAX, EDX, ECX, arguments 4-10 pushed in order (10 ends up
// next to the return address), the callee removes the 28 stack bytes.
#include <cstdint>

namespace vx::host {

struct RegisterCallOutcome {
    std::int32_t eax = 0;
    // ESP after the call minus ESP before the pushes: 0 when the callee
    // removed its 28 bytes, -28 when it removed none.
    std::int32_t stackDelta = 0;
    // EBX, ESI, EDI (callee-saved in that convention) came back unchanged.
    bool registersKept = false;
};

RegisterCallOutcome CallRegister10(void* function, const std::int32_t (&args)[10]);

}  // namespace vx::host
