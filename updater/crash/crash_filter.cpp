/*
 * Installs one handler for a fixed set of fatal signals. The handler turns the signal into an
 * exception code, copies the registers from the saved context and passes both to WriteCrashReport.
 * It then restores the default action and raises the signal again, so the process still ends by
 * that signal. Registers and the write flag are read only on x86-64.
 */
#include "updater/crash/crash_filter.h"

#include <signal.h>
#include <ucontext.h>

#include <cstdint>
#include <cstdlib>

#include "updater/crash/crash_report.h"

namespace updater {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};

CrashRegisters RegistersOf(const void* context) {
  CrashRegisters r;
#if defined(__x86_64__)
  const auto* uc = static_cast<const ucontext_t*>(context);
  const greg_t* g = uc->uc_mcontext.gregs;
  r.eax = static_cast<uint64_t>(g[REG_RAX]);
  r.ebx = static_cast<uint64_t>(g[REG_RBX]);
  r.ecx = static_cast<uint64_t>(g[REG_RCX]);
  r.edx = static_cast<uint64_t>(g[REG_RDX]);
  r.esi = static_cast<uint64_t>(g[REG_RSI]);
  r.edi = static_cast<uint64_t>(g[REG_RDI]);
  r.ebp = static_cast<uint64_t>(g[REG_RBP]);
  r.esp = static_cast<uint64_t>(g[REG_RSP]);
  r.eip = static_cast<uint64_t>(g[REG_RIP]);
  r.eflags = static_cast<uint64_t>(g[REG_EFL]);
  // One 64-bit slot packs several selectors: cs in bits 0 to 15, gs in 16 to 31 and fs in 32 to
  // 47.
  const auto segments = static_cast<uint64_t>(g[REG_CSGSFS]);
  r.cs = static_cast<uint32_t>(segments & 0xffff);
  r.gs = static_cast<uint32_t>((segments >> 16) & 0xffff);
  r.fs = static_cast<uint32_t>((segments >> 32) & 0xffff);
#else
  (void)context;
#endif
  return r;
}

bool IsWriteFault(const void* context) {
#if defined(__x86_64__)
  const auto* uc = static_cast<const ucontext_t*>(context);
  // Bit 1 of the x86 page-fault error code is set when the access was a write.
  return (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0;
#else
  (void)context;
  return false;
#endif
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
  CrashInfo crash;
  crash.code = ExceptionCodeForSignal(signal, info->si_code);
  crash.registers = RegistersOf(context);
  if (signal == SIGSEGV) {
    crash.hasAccessInfo = true;
    crash.write = IsWriteFault(context);
    crash.address = reinterpret_cast<uintptr_t>(info->si_addr);
  }
  WriteCrashReport(crash, "main thread", "patch_exc.log");
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  // The default action must be back before raise, or the signal would lead into this handler
  // again.
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

}  // namespace

void InstallCrashFilter() {
  // Static because the kernel uses this memory long after the function has returned. Together with
  // SA_ONSTACK it lets the handler run when the normal stack has overflowed. The setting holds for
  // the calling thread only.
  static char alternateStack[65536];
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) {
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace updater
