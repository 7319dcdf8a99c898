/*
 * Turns a crash into a record for the service and a written report. InstallMainThreadCrashGuard
 * prepares both and then installs MainThreadFilter, which chooses the label and enters
 * HandleCrash. HandleCrash and InstallCrashFilter share g_crashInProgress: once either has set it,
 * the next entry into HandleCrash ends the process.
 */
#include "client/diagnostics/crash_handler.h"

#include <unistd.h>

#include "client/diagnostics/crash_record.h"
#include "client/diagnostics/crash_report.h"
#include "platform/crash/process_maps.h"
#include "platform/crash/safe_memory.h"

namespace {

volatile unsigned char g_crashInProgress = 0;

// The first four words on the stack that point into the program's own code,
// as offsets from its load address.
void FindCodeAddresses(const CrashContext& context, CrashRecord& record) {
    MappingLine stack;
    MappingLine program;
    if (!FindMapping(context.Rsp, &stack)) return;
    // This function's own address serves to find the mapping that holds the program's code.
    if (!FindMapping(reinterpret_cast<std::uint64_t>(&FindCodeAddresses), &program)) return;
    // A mapping at 0x401000 with file offset 0x1000 gives base 0x400000, so the stack word
    // 0x401234 is recorded as 0x1234.
    std::uint64_t programBase = program.start - program.offset;
    int found = 0;
    for (std::uint64_t address = context.Rsp; address + 8 <= stack.end && found < 4; address += 8) {
        std::uint64_t word = 0;
        // Slots not filled by then keep the zero from FillCrashRecord.
        if (!SafeReadMemory(reinterpret_cast<const void*>(address), &word, sizeof word)) break;
        if (word >= program.start && word < program.end)
            record.codeAddresses[found++] = static_cast<std::uint32_t>(word - programBase);
    }
}

const char* g_crashSection = nullptr;

int MainThreadFilter(EXCEPTION_POINTERS* pointers) {
    return HandleCrash(pointers, g_crashSection != nullptr ? g_crashSection : "main thread");
}

int QuietExitFilter(EXCEPTION_POINTERS*) { _exit(-1); }

}  // namespace

int HandleCrash(EXCEPTION_POINTERS* pointers, const char* threadLabel) {
    // _exit runs no exit handlers or static destructors, which could crash again.
    if (g_crashInProgress != 0) _exit(-1);
    g_crashInProgress = 1;
    const EXCEPTION_RECORD* exception = pointers != nullptr ? pointers->ExceptionRecord : nullptr;
    const CrashContext* context = pointers != nullptr ? pointers->ContextRecord : nullptr;
    MappingLine module;
    const char* moduleName = exception != nullptr ? CrashModuleName(exception->ExceptionAddress, &module) : "Unknown";
    CrashRecord record;
    FillCrashRecord(record, moduleName);
    if (exception != nullptr) {
        record.exceptionCode = exception->ExceptionCode;
        record.instruction = static_cast<std::uint32_t>(exception->ExceptionAddress);
    }
    if (context != nullptr && context->valid) {
        record.codeSegment = context->SegCs;
        FindCodeAddresses(*context, record);
    }
    // The record goes out before the report is written, so trouble with the file cannot hold it
    // back.
    SendCrashRecordToService(record);
    return WriteCrashReport(pointers, threadLabel);
}

void InstallCrashFilter() {
    if (g_crashInProgress == 0) SetCrashFilter(QuietExitFilter);
    g_crashInProgress = 1;
}

// Only the pointer is kept, so the tag must outlive its use; a string literal does.
void SetCrashSection(const char* tag) { g_crashSection = tag; }

void InstallMainThreadCrashGuard() {
    // Both preparations come before the handlers, because a crash may arrive as soon as those are
    // installed.
    PrepareCrashRecord();
    PrepareCrashReport();
    InstallCrashSignalHandlers(MainThreadFilter);
}
