#pragma once

#include <cstdint>

// Crash capture: handlers for the fault signals (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT) on an alternate stack hand the crash, in exception terms,
// to one filter. After the filter the signal takes its default action, which
// ends the process. Everything on this path is async-signal-safe.

constexpr std::uint32_t EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
constexpr std::uint32_t EXCEPTION_IN_PAGE_ERROR = 0xC0000006;
constexpr std::uint32_t EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D;
constexpr std::uint32_t EXCEPTION_FLT_DENORMAL_OPERAND = 0xC000008D;
constexpr std::uint32_t EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E;
constexpr std::uint32_t EXCEPTION_FLT_INEXACT_RESULT = 0xC000008F;
constexpr std::uint32_t EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090;
constexpr std::uint32_t EXCEPTION_FLT_OVERFLOW = 0xC0000091;
constexpr std::uint32_t EXCEPTION_FLT_UNDERFLOW = 0xC0000093;
constexpr std::uint32_t EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;
constexpr std::uint32_t EXCEPTION_INT_OVERFLOW = 0xC0000095;
constexpr std::uint32_t EXCEPTION_PRIV_INSTRUCTION = 0xC0000096;
constexpr std::uint32_t EXCEPTION_STACK_OVERFLOW = 0xC00000FD;
// An abort raised by the program itself (a failed check, an unhandled
// exception).
constexpr std::uint32_t EXCEPTION_PROGRAM_ABORT = 0xE06D7363;

struct EXCEPTION_RECORD {
    std::uint32_t ExceptionCode = 0;
    std::uint64_t ExceptionAddress = 0;
    std::uint32_t NumberParameters = 0;
    // Access violations: 0 read, 1 write; the address.
    std::uint64_t ExceptionInformation[2] = {};
    int signal = 0;
};

// The x86-64 registers of the crash; valid is false where the machine or the
// signal gives none.
struct CrashContext {
    bool valid = false;
    std::uint64_t Rax = 0, Rbx = 0, Rcx = 0, Rdx = 0, Rsi = 0, Rdi = 0, Rbp = 0, Rsp = 0, Rip = 0;
    std::uint64_t R8 = 0, R9 = 0, R10 = 0, R11 = 0, R12 = 0, R13 = 0, R14 = 0, R15 = 0;
    std::uint64_t EFlags = 0;
    std::uint16_t SegCs = 0, SegSs = 0, SegDs = 0, SegEs = 0, SegFs = 0, SegGs = 0;
};

struct EXCEPTION_POINTERS {
    EXCEPTION_RECORD* ExceptionRecord = nullptr;
    CrashContext* ContextRecord = nullptr;
};

using CrashFilter = int (*)(EXCEPTION_POINTERS* pointers);

// Installs the handlers and the alternate stack (once) and sets the filter
// (nullptr: none, the signals just take their default action).
void InstallCrashSignalHandlers(CrashFilter filter);
void SetCrashFilter(CrashFilter filter);
