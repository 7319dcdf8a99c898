#pragma once

#include <cstdint>

namespace updater {

// Machine state at a crash, in the register names of the report.
struct CrashRegisters {
  uint64_t eax = 0, ebx = 0, ecx = 0, edx = 0, esi = 0, edi = 0, ebp = 0, esp = 0, eip = 0, eflags = 0;
  uint32_t cs = 0, ss = 0, ds = 0, es = 0, fs = 0, gs = 0;
};

struct CrashInfo {
  uint32_t code = 0;           // exception code, see ExceptionName
  bool hasAccessInfo = false;  // an access violation with its address
  bool write = false;          // the access was a write
  uint64_t address = 0;        // the address accessed
  CrashRegisters registers;
};

// Exception codes of the report.
enum CrashCode : uint32_t {
  kCrashControlC = 0x40010005,
  kCrashMisalignment = 0x80000002,
  kCrashBreakpoint = 0x80000003,
  kCrashAccessViolation = 0xC0000005,
  kCrashInPageError = 0xC0000006,
  kCrashIllegalInstruction = 0xC000001D,
  kCrashFloatDivideByZero = 0xC000008E,
  kCrashFloatInexact = 0xC000008F,
  kCrashFloatInvalid = 0xC0000090,
  kCrashFloatOverflow = 0xC0000091,
  kCrashFloatUnderflow = 0xC0000093,
  kCrashIntegerDivideByZero = 0xC0000094,
  kCrashIntegerOverflow = 0xC0000095,
  kCrashPrivilegedInstruction = 0xC0000096,
  kCrashCppException = 0xE06D7363,
};

const char* ExceptionName(uint32_t code);

// The exception code of a signal and its si_code.
uint32_t ExceptionCodeForSignal(int signal, int signalCode);

// Appends a crash report to fileName ("errorlog.txt" when empty) in the
// program's folder; only the first call of a process writes. Safe to call
// from a signal handler: no allocation, memory read through guarded reads.
int WriteCrashReport(const CrashInfo& info, const char* where, const char* fileName);

}  // namespace updater
