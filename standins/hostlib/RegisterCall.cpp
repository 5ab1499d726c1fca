#include "RegisterCall.h"

// The call itself is a hand-written function: the compiler must not touch
// ESP between the pushes and the call, and the stack check needs to know
// exactly where ESP stood before the pushes (EBP - 12, after the prologue).
//   void vx_register_call(const int32_t* args, void* fn, int32_t* out)
//   out[0] = EAX, out[1] = stack delta, out[2] = 1 if EBX/ESI/EDI survived
extern "C" void vx_register_call(const std::int32_t* args, void* fn, std::int32_t* out)
    __asm__("vx_register_call");

__asm__(R"(
    .intel_syntax noprefix
    .text
    .p2align 4
vx_register_call:
    push ebp
    mov ebp, esp
    push ebx
    push esi
    push edi
    mov eax, [ebp+8]
    push dword ptr [eax+12]
    push dword ptr [eax+16]
    push dword ptr [eax+20]
    push dword ptr [eax+24]
    push dword ptr [eax+28]
    push dword ptr [eax+32]
    push dword ptr [eax+36]
    mov edx, [eax+4]
    mov ecx, [eax+8]
    mov eax, [eax]
    mov ebx, 0x5EB15EB1
    mov esi, 0x5E515E51
    mov edi, 0x5ED15ED1
    call dword ptr [ebp+12]
    mov ecx, [ebp+16]
    mov [ecx], eax
    mov edx, esp
    sub edx, ebp
    add edx, 12
    mov [ecx+4], edx
    xor edx, edx
    cmp ebx, 0x5EB15EB1
    jne 1f
    cmp esi, 0x5E515E51
    jne 1f
    cmp edi, 0x5ED15ED1
    jne 1f
    inc edx
1:  mov [ecx+8], edx
    cld
    lea esp, [ebp-12]
    pop edi
    pop esi
    pop ebx
    pop ebp
    ret
    .att_syntax prefix
)");

namespace vx::host {

RegisterCallOutcome CallRegister10(void* function, const std::int32_t (&args)[10]) {
    std::int32_t out[3] = {};
    vx_register_call(args, function, out);
    RegisterCallOutcome outcome;
    outcome.eax = out[0];
    outcome.stackDelta = out[1];
    outcome.registersKept = out[2] != 0;
    return outcome;
}

}  // namespace vx::host
