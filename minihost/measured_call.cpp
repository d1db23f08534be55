#include "measured_call.h"

// The thunk is written in assembly: only there can the stack pointer be read on both sides of
// the call. It keeps the stack 16-byte aligned at the call, as the compilers assume.
#if defined(_MSC_VER)

extern "C" __declspec(naked) uint32_t __cdecl minihost_measured_call(minihost::Entry, const uint32_t*, uint32_t,
                                                                     int32_t*) {
    __asm {
        push ebp
        mov ebp, esp
        push ebx
        push esi
        push edi
        mov esi, [ebp + 12]
        mov ecx, [ebp + 16]
        mov eax, ecx
        shl eax, 2
        mov edx, esp
        sub edx, eax
        and edx, -16
        add edx, eax
        mov esp, edx
    push_next:
        test ecx, ecx
        jz pushed
        dec ecx
        push dword ptr [esi + ecx * 4]
        jmp push_next
    pushed:
        mov edi, esp
        call dword ptr [ebp + 8]
        mov ecx, esp
        sub ecx, edi
        mov edx, [ebp + 20]
        mov [edx], ecx
        lea esp, [ebp - 12]
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret
    }
}

#else

#if defined(_WIN32)
#define MEASURED_CALL_SYMBOL "_minihost_measured_call"
#else
#define MEASURED_CALL_SYMBOL "minihost_measured_call"
#endif

// cdecl: entry at 8(%ebp), words at 12, count at 16, removed at 20.
asm(R"(
    .text
    .globl )" MEASURED_CALL_SYMBOL R"(
)" MEASURED_CALL_SYMBOL R"(:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    movl %ecx, %eax
    shll $2, %eax
    movl %esp, %edx
    subl %eax, %edx
    andl $-16, %edx
    addl %eax, %edx
    movl %edx, %esp
1:
    testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:
    movl %esp, %edi
    call *8(%ebp)
    movl %esp, %ecx
    subl %edi, %ecx
    movl 20(%ebp), %edx
    movl %ecx, (%edx)
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

#endif
