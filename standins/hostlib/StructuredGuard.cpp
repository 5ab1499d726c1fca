#include "StructuredGuard.h"

#include <cstdio>
#include <cstring>

namespace {

// The first two fields are the system's exception registration record; it
// lives on the stack (the system checks that) in RunGuarded's frame.
struct GuardFrame {
    GuardFrame* previous;  // +0
    void* handler;         // +4
    std::uint32_t esp;     // +8  ESP inside vx_guarded_run after its pushes
    std::uint32_t ebp;     // +12 its EBP
    DWORD code;
    DWORD flags;
    void* address;
    DWORD infoCount;
    ULONG_PTR info0;
    char message[1024];
};

}  // namespace

// int vx_guarded_run(GuardFrame*, void (*fn)(void*), void* arg): 0 when fn
// returned, 1 when vx_guard_resume brought control back after an exception.
// vx_guard_resume(GuardFrame*) restores the stack of vx_guarded_run and
// returns from it; the frame is unlinked on both paths.
extern "C" int vx_guarded_run(GuardFrame* frame, void (*fn)(void*), void* arg)
    __asm__("vx_guarded_run");
extern "C" [[noreturn]] void vx_guard_resume(GuardFrame* frame) __asm__("vx_guard_resume");

__asm__(R"(
    .intel_syntax noprefix
    .text
    .p2align 4
vx_guarded_run:
    push ebp
    mov ebp, esp
    push ebx
    push esi
    push edi
    mov eax, [ebp+8]
    mov [eax+8], esp
    mov [eax+12], ebp
    mov edx, dword ptr fs:[0]
    mov [eax], edx
    mov dword ptr fs:[0], eax
    push dword ptr [ebp+16]
    call dword ptr [ebp+12]
    lea esp, [ebp-12]
    mov eax, [ebp+8]
    mov edx, [eax]
    mov dword ptr fs:[0], edx
    xor eax, eax
    pop edi
    pop esi
    pop ebx
    pop ebp
    ret

    .p2align 4
vx_guard_resume:
    mov eax, [esp+4]
    mov ebp, [eax+12]
    mov esp, [eax+8]
    mov edx, [eax]
    mov dword ptr fs:[0], edx
    cld
    mov eax, 1
    pop edi
    pop esi
    pop ebx
    pop ebp
    ret
    .att_syntax prefix
)");

namespace {

bool LeftToSystem(DWORD code) {
    switch (code) {
    case EXCEPTION_BREAKPOINT:
    case EXCEPTION_SINGLE_STEP:
    case EXCEPTION_STACK_OVERFLOW:
    case 0x40010006:  // DBG_PRINTEXCEPTION_C (OutputDebugString)
    case 0x4001000A:  // DBG_PRINTEXCEPTION_WIDE_C
    case 0x406D1388:  // thread naming for debuggers
        return true;
    default:
        return false;
    }
}

// Copies the module's message while its memory is still there.
void CopyMessage(GuardFrame* frame, const EXCEPTION_RECORD* record) {
    frame->message[0] = '\0';
    if (record->ExceptionCode != vx::host::kModuleExceptionCode || record->NumberParameters < 1)
        return;
    const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[0]);
    const UINT_PTR limit = sizeof frame->message - 1;
    if (!text || IsBadStringPtrA(text, limit)) return;
    std::size_t n = 0;
    while (n < limit && text[n]) ++n;
    std::memcpy(frame->message, text, n);
    frame->message[n] = '\0';
}

extern "C" EXCEPTION_DISPOSITION __cdecl GuardHandler(EXCEPTION_RECORD* record,
                                                     void* establisher, CONTEXT*, void*) {
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
        return ExceptionContinueSearch;
    if (LeftToSystem(record->ExceptionCode)) return ExceptionContinueSearch;
    GuardFrame* frame = static_cast<GuardFrame*>(establisher);
    frame->code = record->ExceptionCode;
    frame->flags = record->ExceptionFlags;
    frame->address = record->ExceptionAddress;
    frame->infoCount = record->NumberParameters;
    frame->info0 = record->NumberParameters ? record->ExceptionInformation[0] : 0;
    CopyMessage(frame, record);
    // Lets the frames between ours and the raise run their unwind handlers
    // and leaves ours on top of the chain; then back into vx_guarded_run.
    RtlUnwind(frame, nullptr, record, nullptr);
    vx_guard_resume(frame);
}

}  // namespace

namespace vx::host {

std::string DescribeExceptionCode(DWORD code) {
    const char* name = nullptr;
    switch (code) {
    case kModuleExceptionCode: name = "module exception"; break;
    case EXCEPTION_ACCESS_VIOLATION: name = "access violation"; break;
    case EXCEPTION_INT_DIVIDE_BY_ZERO: name = "integer division by zero"; break;
    case EXCEPTION_ILLEGAL_INSTRUCTION: name = "illegal instruction"; break;
    case EXCEPTION_PRIV_INSTRUCTION: name = "privileged instruction"; break;
    case EXCEPTION_FLT_DIVIDE_BY_ZERO: name = "floating-point division by zero"; break;
    case EXCEPTION_FLT_INVALID_OPERATION: name = "invalid floating-point operation"; break;
    case 0x0EEDFADE: name = "Delphi exception"; break;
    default: break;
    }
    char text[96];
    std::snprintf(text, sizeof text, "structured exception 0x%08lX%s%s%s",
                  static_cast<unsigned long>(code), name ? " (" : "", name ? name : "",
                  name ? ")" : "");
    return text;
}

std::optional<StructuredException> RunGuarded(void (*fn)(void*), void* arg) {
    GuardFrame frame{};
    frame.handler = reinterpret_cast<void*>(&GuardHandler);
    if (vx_guarded_run(&frame, fn, arg) == 0) return std::nullopt;
    StructuredException caught;
    caught.code = frame.code;
    caught.flags = frame.flags;
    caught.address = frame.address;
    caught.message = frame.message[0] ? std::string(frame.message)
                                      : DescribeExceptionCode(frame.code);
    return caught;
}

}  // namespace vx::host
