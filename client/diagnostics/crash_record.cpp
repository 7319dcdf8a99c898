/*
 * Fills the fixed-size crash record and passes it to the registered sender. PrepareCrashRecord
 * stores the system version early, FillCrashRecord joins it with run state, options and trace
 * marks, and the caller then adds the exception fields before SendCrashRecordToService.
 */
#include "client/diagnostics/crash_record.h"

#include <cstring>
#include <ctime>

#include "client/diagnostics/system_report.h"
#include "client/state/client_state.h"
#include "client/state/installed_content.h"
#include "game/state/settings/menu_options.h"
#include "ui/manager/calls/ifm_input.h"
#include "util/system/system_info.h"
#include "util/time/trace_marks.h"

namespace {

// The time of day when the program's globals were set up.
const std::time_t g_processStartTime = std::time(nullptr);
// Stays 0 in the records until PrepareCrashRecord has run.
int g_windowsVersion = 0;
CrashRecordSender g_crashRecordSender = nullptr;

}  // namespace

void PrepareCrashRecord() { g_windowsVersion = GetWindowsVersion(); }

void FillCrashRecord(CrashRecord& record, const char* name) {
    const ClientRun& run = Client().run;
    // Must come first: the copies below add no terminators, and fields the caller does not set
    // have to read as zero.
    std::memset(&record, 0, sizeof record);
    const char* text = name != nullptr ? name : "";
    std::size_t length = std::strlen(text);
    // At most 31 bytes, so the last byte of the name stays zero.
    std::memcpy(record.name, text, length < 31 ? length : 31);
    std::memcpy(record.buildTag, "fts1231", 7);
    std::uint32_t bits = 0;
    if (run.windowedMode != 0) bits |= kOptionWindowed;
    if (run.secondInstance != 0) bits |= kOptionSecondInstance;
    if (IsOldRiverMode()) bits |= kOptionOldRiver;
    if (IsOldTerrainMode()) bits |= kOptionOldTerrain;
    // Reversed against the other options: the bit is set when the setting is 0.
    if (MenuOptions().tree == 0) bits |= kOptionTreesOff;
    if (IFM_CrashRecordFlag() != 0) bits |= kOptionInterfaceFlag;
    record.optionBits = bits;
    std::int32_t marks[kTraceMarkCount];
    CopyTraceMarks(marks);
    // Index 0 takes the sixteenth mark from the end and index 15 the last one. Only the low byte
    // fits: 300 is stored as 44.
    for (int i = 0; i < 16; ++i)
        record.traceMarks[i] = static_cast<std::uint8_t>(marks[kTraceMarkCount - 16 + i] & 0xFF);
    record.marker = 2;
    record.clientType = static_cast<std::uint8_t>(ClientTypeByte());
    record.windowsVersion = static_cast<std::uint8_t>(g_windowsVersion & 0xFF);
    record.figureMode = run.lastFigureMode;
    record.region = static_cast<std::uint16_t>(Client().choice.currentRegion);
    record.secondsRunning = static_cast<std::uint32_t>(std::time(nullptr) - g_processStartTime);
}

// The same fixed word in all three exception fields tells a reported data error from a real crash.
void ReportClientError(const char* tag) {
    CrashRecord record;
    FillCrashRecord(record, tag);
    record.exceptionCode = kReportedErrorWord;
    record.codeSegment = kReportedErrorWord;
    record.instruction = kReportedErrorWord;
    SendCrashRecordToService(record);
}

void SetCrashRecordSender(CrashRecordSender sender) { g_crashRecordSender = sender; }

void SendCrashRecordToService(const CrashRecord& record) {
    if (g_crashRecordSender != nullptr) g_crashRecordSender(record);
}
