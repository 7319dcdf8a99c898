/*
 * Turns a fatal signal into an exception-style record and hands it to one filter.
 * InstallCrashSignalHandlers registers OnCrashSignal, which copies the registers, classifies the
 * fault from them and the signal info, calls the filter, then restores the default action and
 * raises the signal again. The filter pointer is atomic because a handler may read it while
 * another thread replaces it. The record and the context live on the handler's stack, so the
 * filter must not keep pointers to them.
 */
#include "platform/crash/crash_signals.h"

#include <signal.h>
#include <ucontext.h>

#include <atomic>
#include <cstdlib>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kAlternateStackSize = 256 * 1024;

std::atomic<CrashFilter> g_filter{nullptr};

std::uint32_t FpeCode(int code) {
    switch (code) {
        case FPE_INTDIV: return EXCEPTION_INT_DIVIDE_BY_ZERO;
        case FPE_INTOVF: return EXCEPTION_INT_OVERFLOW;
        case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF: return EXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND: return EXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES: return EXCEPTION_FLT_INEXACT_RESULT;
        case FPE_FLTSUB: return EXCEPTION_FLT_DENORMAL_OPERAND;
        default: return EXCEPTION_FLT_INVALID_OPERATION;
    }
}

void FillContext(const ucontext_t* uc, CrashContext& context) {
#if defined(__x86_64__)
    const greg_t* g = uc->uc_mcontext.gregs;
    auto r = [g](int index) { return static_cast<std::uint64_t>(g[index]); };
    context.valid = true;
    context.Rax = r(REG_RAX);
    context.Rbx = r(REG_RBX);
    context.Rcx = r(REG_RCX);
    context.Rdx = r(REG_RDX);
    context.Rsi = r(REG_RSI);
    context.Rdi = r(REG_RDI);
    context.Rbp = r(REG_RBP);
    context.Rsp = r(REG_RSP);
    context.Rip = r(REG_RIP);
    context.R8 = r(REG_R8);
    context.R9 = r(REG_R9);
    context.R10 = r(REG_R10);
    context.R11 = r(REG_R11);
    context.R12 = r(REG_R12);
    context.R13 = r(REG_R13);
    context.R14 = r(REG_R14);
    context.R15 = r(REG_R15);
    context.EFlags = r(REG_EFL);
    std::uint64_t segments = r(REG_CSGSFS);  // cs, gs, fs, ss in 16-bit fields
    context.SegCs = static_cast<std::uint16_t>(segments & 0xFFFF);
    context.SegGs = static_cast<std::uint16_t>((segments >> 16) & 0xFFFF);
    context.SegFs = static_cast<std::uint16_t>((segments >> 32) & 0xFFFF);
    context.SegSs = static_cast<std::uint16_t>((segments >> 48) & 0xFFFF);
#else
    (void)uc;
    (void)context;
#endif
}

void FillRecord(int signal, const siginfo_t* info, const CrashContext& context, EXCEPTION_RECORD& record) {
    record.signal = signal;
    record.ExceptionAddress = context.valid ? context.Rip : 0;
    // Only a signal the system raised for the faulting instruction (a positive
    // code) carries an address; in one sent by a process (kill, sigqueue) the
    // same bytes hold the sender's process and user ids.
    const bool raisedByFault = info != nullptr && info->si_code > 0;
    auto faultAddress = raisedByFault ? reinterpret_cast<std::uint64_t>(info->si_addr) : 0;
    switch (signal) {
        case SIGSEGV: {
            record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
            // A signal sent by a process has no address to judge, so it stays a plain access
            // violation without parameters.
            if (!raisedByFault) break;
            // The distance is measured in either direction. With Rsp at 0x7000 and a fault at
            // 0x6ff8 it is 8, below 65536, so the code becomes a stack overflow and no parameters
            // are set.
            std::uint64_t distance =
                faultAddress > context.Rsp ? faultAddress - context.Rsp : context.Rsp - faultAddress;
            // A fault next to the stack pointer is the stack running into its guard page.
            if (context.valid && distance < 65536) {
                record.ExceptionCode = EXCEPTION_STACK_OVERFLOW;
                break;
            }
            record.NumberParameters = 2;
            // Slot 0, read or write, is left to OnCrashSignal, which has the page-fault error code
            // at hand.
            record.ExceptionInformation[1] = faultAddress;
            break;
        }
        case SIGBUS: record.ExceptionCode = EXCEPTION_IN_PAGE_ERROR; break;
        case SIGFPE: record.ExceptionCode = FpeCode(info->si_code); break;
        case SIGILL:
            record.ExceptionCode =
                info->si_code == ILL_PRVOPC ? EXCEPTION_PRIV_INSTRUCTION : EXCEPTION_ILLEGAL_INSTRUCTION;
            break;
        default: record.ExceptionCode = EXCEPTION_PROGRAM_ABORT; break;
    }
    if (signal != SIGSEGV && signal != SIGBUS && signal != SIGFPE && signal != SIGILL) return;
    // Without registers the fault address stands in: for SIGILL and SIGFPE that is the
    // instruction, for SIGSEGV and SIGBUS the memory it touched.
    if (!context.valid && raisedByFault) record.ExceptionAddress = faultAddress;
}

void OnCrashSignal(int signal, siginfo_t* info, void* ucontextPointer) {
    const auto* uc = static_cast<const ucontext_t*>(ucontextPointer);
    CrashContext context;
    FillContext(uc, context);
    EXCEPTION_RECORD record;
    FillRecord(signal, info, context, record);
#if defined(__x86_64__)
    // Bit 1 of the x86 page-fault error code marks a write: code 6 gives 1, code 4 gives 0.
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters > 1)
        record.ExceptionInformation[0] = (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0 ? 1 : 0;
#endif
    EXCEPTION_POINTERS pointers;
    pointers.ExceptionRecord = &record;
    pointers.ContextRecord = &context;
    // Loaded once, so the null test and the call see the same filter even if SetCrashFilter runs
    // in between.
    CrashFilter filter = g_filter.load();
    if (filter != nullptr) filter(&pointers);
    // The system's own handling: the default action once this handler returns.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    // The signal is blocked while its own handler runs, so this leaves it pending; it strikes with
    // the default action once the handler returns.
    raise(signal);
}

}  // namespace

void InstallCrashSignalHandlers(CrashFilter filter) {
    // Stored before the early return, so a second call still replaces the filter, and before the
    // handlers exist, so the first signal finds it.
    g_filter.store(filter);
    static bool installed = false;
    if (installed) return;
    installed = true;
    static char* alternateStack = static_cast<char*>(std::malloc(kAlternateStackSize));
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = kAlternateStackSize;
    // The stack is registered for the calling thread only and is not freed, as the kernel goes on
    // using it. If the allocation failed, the handlers run on the ordinary stack.
    if (alternateStack != nullptr) sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnCrashSignal;
    // SA_SIGINFO supplies the fault details and registers; SA_ONSTACK lets the handler run when
    // the thread's own stack is exhausted.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

void SetCrashFilter(CrashFilter filter) { g_filter.store(filter); }
