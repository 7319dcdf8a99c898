/*
 * Appends a text report of a crash to a log file, from the cause and system facts to registers,
 * memory, trace marks and modules. PrepareCrashReport gathers the facts into g_facts while the
 * process is healthy, so that WriteCrashReport can work with stack buffers, plain file calls and
 * SafeReadMemory. Text reaches the file through WriteAll, either from ReportPrint or from the
 * stack dump's own buffer.
 */
#include "client/diagnostics/crash_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <ctime>
#include <string>

#include "client/diagnostics/exception_names.h"
#include "platform/crash/process_maps.h"
#include "platform/crash/safe_format.h"
#include "platform/crash/safe_memory.h"
#include "platform/file/user_folders.h"
#include "platform/system/memory_status.h"
#include "platform/system/user_name.h"
#include "util/text/bounded_text.h"
#include "util/time/trace_marks.h"

namespace {

// The defaults remain wherever preparation has not run or a lookup came back empty; the report
// then goes to errorlog.txt in the current folder.
struct ReportFacts {
    char programPath[512] = "Unknown";
    char programName[128] = "Unknown";
    char userName[201] = "Unknown";
    char reportPath[600] = "errorlog.txt";
    int processors = 1;
    int processorType = 8664;
    std::uint64_t memoryMB = 0;
    long utcOffsetSeconds = 0;
};

ReportFacts g_facts;
// Set before the file is opened, so a failed open also uses up the single attempt.
volatile int g_reportWritten = 0;

// write may take fewer bytes than asked, so the loop goes on from where it stopped. An error or a
// zero result drops the rest.
void WriteAll(int file, const char* text, std::size_t length) {
    while (length > 0) {
        ssize_t written = write(file, text, length);
        if (written <= 0) return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

// Returns a pointer into the given path, not a copy: "/usr/lib/a.so" gives "a.so", and a path
// without a slash comes back whole.
const char* BaseName(const char* path) {
    const char* base = path;
    for (const char* p = path; *p != '\0'; ++p)
        if (*p == '/') base = p + 1;
    return base;
}

// Days since 1970-01-01 to the civil date.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    // Moves day 0 to 1 March of year 0, so that a leap day falls at the end of the counted year.
    // Day 0 of 1970 becomes 719468, which is era 4 and day 135080 of that era.
    days += 719468;
    // An era is 400 years or 146097 days. The adjustment makes the division round down for
    // negative days too.
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Takes out the leap days before dividing by 365; day 135080 gives year 369 of the era.
    unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, and each five months from there span 153 days. Day 306 of the
    // year gives month 10, which is January, and day 1.
    unsigned mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the counted year but belong to the next civil one: 369 + 4 * 400
    // + 1 = 1970.
    year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0));
}

// Stops at the first unreadable byte, so a bad instruction address leaves only the heading.
void WriteCodeBytes(int file, std::uint64_t address) {
    ReportPrint(file, "Bytes at CS:EIP:\r\n");
    for (int i = 0; i < 16; ++i) {
        unsigned char byte = 0;
        if (!SafeReadMemory(reinterpret_cast<const void*>(address + static_cast<std::uint64_t>(i)), &byte, 1))
            break;
        ReportPrint(file, "%02x ", byte);
    }
}

void WriteStackDump(int file, std::uint64_t stackPointer) {
    ReportPrint(file, "\r\nStack dump:\r\n");
    MappingLine stack;
    if (stackPointer == 0 || !FindMapping(stackPointer, &stack)) return;
    std::uint64_t top = stack.end;
    constexpr std::uint64_t kMaxWords = 2048;
    // Runs from the stack pointer up to the end of its mapping, limited to 2048 words or 16 KB.
    std::uint64_t words = (top - stackPointer) / 8;
    if (words > kMaxWords) words = kMaxWords;
    char buffer[960];
    std::size_t used = 0;
    // The report file is opened with O_SYNC, so collecting the dump in a buffer saves a slow write
    // for each word.
    auto flush = [&]() {
        WriteAll(file, buffer, used);
        used = 0;
    };
    for (std::uint64_t i = 0; i < words; ++i) {
        std::uint64_t address = stackPointer + i * 8;
        std::uint64_t word = 0;
        if (!SafeReadMemory(reinterpret_cast<const void*>(address), &word, sizeof word)) break;
        char piece[48];
        std::size_t length = 0;
        if (i % 8 == 0) length = SafeFormat(piece, sizeof piece, "%08lx: ", static_cast<unsigned long>(address));
        // Eight words make a row; the last word also ends its row when that one is shorter.
        bool lineEnd = i % 8 == 7 || i + 1 == words;
        length += SafeFormat(piece + length, sizeof piece - length, lineEnd ? "%016lx\r\n" : "%016lx ",
                             static_cast<unsigned long>(word));
        // Emptied before the copy: a piece is shorter than 48 bytes and so fits the 960-byte
        // buffer after a flush.
        if (used + length >= sizeof buffer) flush();
        std::memcpy(buffer + used, piece, length);
        used += length;
    }
    flush();
}

void WriteTraceMarks(int file) {
    ReportPrint(file, "\r\nGSXM:\r\n");
    std::int32_t marks[kTraceMarkCount];
    CopyTraceMarks(marks);
    for (int i = 0; i < kTraceMarkCount; ++i) {
        if (i % 10 == 0) ReportPrint(file, "\r\n");
        ReportPrint(file, "%04d ", marks[i]);
    }
    ReportPrint(file, "\r\n");
}

void WriteRegisters(int file, const CrashContext& c) {
    ReportPrint(file, "\r\n");
    ReportPrint(file, "Registers:\r\n");
    // The variable arguments must have the exact type that %lx expects.
    auto u = [](std::uint64_t v) { return static_cast<unsigned long>(v); };
    ReportPrint(file, "RAX=%016lx CS=%04x RIP=%016lx EFLGS=%08lx\r\n", u(c.Rax), c.SegCs, u(c.Rip), u(c.EFlags));
    ReportPrint(file, "RBX=%016lx SS=%04x RSP=%016lx RBP=%016lx\r\n", u(c.Rbx), c.SegSs, u(c.Rsp), u(c.Rbp));
    ReportPrint(file, "RCX=%016lx DS=%04x RSI=%016lx FS=%04x\r\n", u(c.Rcx), c.SegDs, u(c.Rsi), c.SegFs);
    ReportPrint(file, "RDX=%016lx ES=%04x RDI=%016lx GS=%04x\r\n", u(c.Rdx), c.SegEs, u(c.Rdi), c.SegGs);
    ReportPrint(file, "R8=%016lx R9=%016lx R10=%016lx R11=%016lx\r\n", u(c.R8), u(c.R9), u(c.R10), u(c.R11));
    ReportPrint(file, "R12=%016lx R13=%016lx R14=%016lx R15=%016lx\r\n", u(c.R12), u(c.R13), u(c.R14), u(c.R15));
}

struct ModuleWalk {
    int file;
    std::uint64_t lastBase;
};

bool VisitModule(const MappingLine& line, void* context) {
    auto* walk = static_cast<ModuleWalk*>(context);
    // A library has several mappings; only the one at file offset 0 holds its header and gives its
    // load address. Comparing with lastBase passes over bases at or below the last one listed.
    if (line.path[0] != '/' || line.offset != 0 || !line.readable || line.start <= walk->lastBase) return true;
    walk->lastBase = line.start;
    WriteModuleLine(walk->file, line.start, line.path);
    return true;
}

}  // namespace

void PrepareCrashReport() {
    std::string program = GetProgramPath();
    // Without a program path the names and the report path keep their defaults.
    if (!program.empty()) {
        CopyBounded(g_facts.programPath, sizeof g_facts.programPath, program.c_str());
        std::string name = BaseName(g_facts.programPath);
        std::size_t dot = name.rfind('.');
        // Drops the last extension, so "client.bin" becomes "client"; a name that starts with its
        // only dot stays whole.
        if (dot != std::string::npos && dot > 0) name.resize(dot);
        CopyBounded(g_facts.programName, sizeof g_facts.programName, name.c_str());
        std::string folder = GetProgramFolder();
        CopyBounded(g_facts.reportPath, sizeof g_facts.reportPath, (folder + "/errorlog.txt").c_str());
    }
    std::string user = GetUserName();
    if (!user.empty()) CopyBounded(g_facts.userName, sizeof g_facts.userName, user.c_str());
    long processors = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 when the count is not known.
    g_facts.processors = processors > 0 ? static_cast<int>(processors) : 1;
    // Rounds up to whole megabytes: one byte over 512 MB gives 513.
    g_facts.memoryMB = (GetPhysicalMemoryBytes() + (1u << 20) - 1) >> 20;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r may take locks and read time zone files, so it is called here and the crash path
    // only adds the stored offset.
    if (localtime_r(&now, &local) != nullptr) g_facts.utcOffsetSeconds = local.tm_gmtoff;
}

void SetCrashReportPath(const char* path) {
    if (path != nullptr) CopyBounded(g_facts.reportPath, sizeof g_facts.reportPath, path);
}

void ReportPrint(int file, const char* format, ...) {
    char line[1024];
    std::va_list arguments;
    va_start(arguments, format);
    std::size_t length = SafeFormatV(line, sizeof line, format, arguments);
    va_end(arguments);
    WriteAll(file, line, length);
}

// On false the output buffer is left untouched, so the caller must not print it without setting it
// first.
bool FormatFileTime(std::int64_t unixTime, char* out, int outSize) {
    if (out == nullptr || outSize <= 0) return false;
    std::int64_t local = unixTime + g_facts.utcOffsetSeconds;
    // Rounds down for times before 1970: second -1 is day -1 with 86399 seconds of the day, not
    // day 0.
    std::int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    std::int64_t secondsOfDay = local - days * 86400;
    int year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(days, year, month, day);
    if (year < 1980) return false;
    int hours = static_cast<int>(secondsOfDay / 3600);
    int minutes = static_cast<int>(secondsOfDay / 60 % 60);
    // Clearing the lowest bit gives even seconds: 59 becomes 58.
    int seconds = static_cast<int>(secondsOfDay % 60) & ~1;
    SafeFormat(out, static_cast<std::size_t>(outSize), "%d/%d/%d %02d:%02d:%02d", month, day, year, hours, minutes,
               seconds);
    return true;
}

void WriteSystemInfo(int file) {
    char when[64] = "";
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (!FormatFileTime(now.tv_sec, when, sizeof when)) when[0] = '\0';
    ReportPrint(file, "Error occurred at %s.\r\n", when);
    ReportPrint(file, "%s, run by %s.\r\n", g_facts.programPath, g_facts.userName);
    ReportPrint(file, "%d processor(s), type %d.\r\n", g_facts.processors, g_facts.processorType);
    ReportPrint(file, "%lu MBytes physical memory.\r\n", static_cast<unsigned long>(g_facts.memoryMB));
}

void WriteModuleLine(int file, std::uint64_t base, const char* path) {
    unsigned char magic[4] = {};
    // The ELF magic is read from memory at the base, which leaves out mapped data files that are
    // not program images.
    if (!SafeReadMemory(reinterpret_cast<const void*>(base), magic, sizeof magic)) return;
    if (magic[0] != 0x7F || magic[1] != 'E' || magic[2] != 'L' || magic[3] != 'F') return;
    long size = 0;
    char fileTime[64] = "";
    // If the file can no longer be opened, the line is still written, with size 0 and no date.
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat info {};
        if (fstat(fd, &info) == 0) {
            size = static_cast<long>(info.st_size);
            char formatted[48];
            if (FormatFileTime(info.st_mtime, formatted, sizeof formatted))
                SafeFormat(fileTime, sizeof fileTime, " - file date is %s", formatted);
        }
        close(fd);
    }
    ReportPrint(file, "%s, loaded at 0x%08lx - %ld bytes - %08x%s\r\n", path, static_cast<unsigned long>(base), size,
                0u, fileTime);
}

// The result may point into the caller's module, which must therefore live as long as the name is
// used. Mappings without a file path give "Unknown".
const char* CrashModuleName(std::uint64_t address, MappingLine* module) {
    return FindMapping(address, module) && module->path[0] == '/' ? BaseName(module->path) : "Unknown";
}

void WriteModuleList(int file) {
    ReportPrint(file, "\r\n\tModule list: names, addresses, sizes, time stamps and file times:\r\n");
    ModuleWalk walk{file, 0};
    ForEachMapping(VisitModule, &walk);
}

int WriteCrashReport(EXCEPTION_POINTERS* pointers, const char* threadLabel) {
    if (g_reportWritten != 0) return 0;
    g_reportWritten = 1;
    // O_APPEND keeps earlier reports, and O_SYNC has each part on disk before the next step, which
    // may itself crash.
    int file = open(g_facts.reportPath, O_WRONLY | O_CREAT | O_APPEND | O_SYNC | O_CLOEXEC, 0644);
    if (file < 0) {
        static const char kMessage[] = "Error creating exception report\n";
        WriteAll(STDERR_FILENO, kMessage, sizeof kMessage - 1);
        return 0;
    }
    // Default objects let the code below use references even when the pointers or their members
    // are null.
    EXCEPTION_RECORD emptyRecord;
    CrashContext emptyContext;
    const EXCEPTION_RECORD& record =
        pointers != nullptr && pointers->ExceptionRecord != nullptr ? *pointers->ExceptionRecord : emptyRecord;
    const CrashContext& context =
        pointers != nullptr && pointers->ContextRecord != nullptr ? *pointers->ContextRecord : emptyContext;
    MappingLine module;
    const char* moduleName = CrashModuleName(record.ExceptionAddress, &module);
    ReportPrint(file, "\r\n\r\n\r\n\r\n");
    ReportPrint(file, "%s caused %s in module %s at %04x:%08lx.\r\n", g_facts.programName,
                GetExceptionName(record.ExceptionCode), moduleName, context.SegCs,
                static_cast<unsigned long>(record.ExceptionAddress));
    ReportPrint(file, "Exception handler called in %s.\r\n", threadLabel != nullptr ? threadLabel : "");
    ReportPrint(file, "Cver Skellmoor %s\r\n", "fts1231");
    WriteSystemInfo(file);
    // The first parameter tells write from read and the second is the address, so both must be
    // present.
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters > 1) {
        ReportPrint(file, "%s location %08lx caused an access violation.\r\n",
                    record.ExceptionInformation[0] != 0 ? "Write to" : "Read from",
                    static_cast<unsigned long>(record.ExceptionInformation[1]));
    }
    WriteRegisters(file, context);
    WriteCodeBytes(file, record.ExceptionAddress);
    // Without a valid context the address 0 makes the dump stop after its heading.
    WriteStackDump(file, context.valid ? context.Rsp : 0);
    WriteTraceMarks(file);
    WriteModuleList(file);
    close(file);
    return 0;
}
