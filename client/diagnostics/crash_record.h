#pragma once

#include <cstdint>

// The 100-byte record sent to the service after a crash or a data error.
// The fields marked as network order are converted by the sender.
struct CrashRecord {
    char name[32];                  // module of the crash, or the error tag
    char buildTag[8];               // "fts1231"
    std::uint32_t exceptionCode;    // network order
    std::uint32_t codeSegment;      // network order
    std::uint32_t instruction;      // network order
    std::uint32_t optionBits;       // network order
    std::uint8_t traceMarks[16];    // low bytes of the last 16 marks, oldest first
    std::uint8_t marker;            // 2
    std::uint8_t clientType;
    std::uint8_t windowsVersion;
    std::uint8_t figureMode;
    std::uint16_t region;           // network order
    std::uint8_t reserved[2];
    std::uint32_t secondsRunning;   // network order
    std::uint32_t codeAddresses[4];
};
static_assert(sizeof(CrashRecord) == 100);

inline constexpr std::uint32_t kReportedErrorWord = 0xDEAD10AD;

// Option bits.
inline constexpr std::uint32_t kOptionWindowed = 1;
inline constexpr std::uint32_t kOptionSecondInstance = 2;
inline constexpr std::uint32_t kOptionOldRiver = 4;
inline constexpr std::uint32_t kOptionOldTerrain = 8;
inline constexpr std::uint32_t kOptionTreesOff = 16;
inline constexpr std::uint32_t kOptionInterfaceFlag = 32;

// Zeroes the record and fills the common fields.
void FillCrashRecord(CrashRecord& record, const char* name);
// Sends a record for a data error named by a short tag.
void ReportClientError(const char* tag);

// Sends a record to the service (code 55). The messages floor above hands
// its sender in at start-up; until then records are not sent.
using CrashRecordSender = void (*)(const CrashRecord& record);
void SetCrashRecordSender(CrashRecordSender sender);
void SendCrashRecordToService(const CrashRecord& record);
// Takes the values the crash path cannot ask for safely (the system's
// version code); called once at start.
void PrepareCrashRecord();
