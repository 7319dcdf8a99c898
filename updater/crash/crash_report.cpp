/*
 * Appends a crash report to a file beside the program: a heading with the exception and module,
 * system facts, registers, code bytes, a stack dump and the loaded modules. WriteCrashReport runs
 * these steps in order and sends their text through one ReportWriter. MapsReader and FindMapping
 * relate addresses to modules through /proc/self/maps, and SafeRead fetches memory that may not be
 * readable. Report text and paths are kept in fixed buffers, not in heap strings.
 */
#include "updater/crash/crash_report.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cinttypes>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace updater {
namespace {

// Set by the first report and not cleared again, so a second crash, even one raised while
// reporting, returns at once and cannot loop.
std::atomic<bool> g_written{false};

// Text written in pieces of about 950 characters.
class ReportWriter {
 public:
  explicit ReportWriter(int fd) : fd_(fd) {}
  ~ReportWriter() { Flush(); }

  void Print(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char line[512];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length <= 0) {
      return;
    }
    // vsnprintf returns the length the full text needs, which can exceed the buffer. A piece of
    // 600 characters is cut to 511.
    const size_t size = static_cast<size_t>(length) < sizeof line ? static_cast<size_t>(length) : sizeof line - 1;
    // At most 949 bytes wait here from earlier calls and a piece adds at most 511, so 1460 fit in
    // the 2048. The test keeps the copy in bounds if one of those sizes is changed.
    if (used_ + size > sizeof buffer_) {
      Flush();
    }
    std::memcpy(buffer_ + used_, line, size);
    used_ += size;
    if (used_ >= 950) {
      Flush();
    }
  }

  void Flush() {
    size_t done = 0;
    // write may accept only part of the data, so the loop continues from where it stopped. On an
    // error the remaining text is dropped, so reporting goes on and does not hang here.
    while (done < used_) {
      const ssize_t written = write(fd_, buffer_ + done, used_ - done);
      if (written <= 0) {
        break;
      }
      done += static_cast<size_t>(written);
    }
    used_ = 0;
  }

 private:
  int fd_;
  char buffer_[2048];
  size_t used_ = 0;
};

// Reads memory of this process without faulting.
bool SafeRead(uint64_t address, void* out, size_t size) {
  iovec local{out, size};
  iovec remote{reinterpret_cast<void*>(static_cast<uintptr_t>(address)), size};
  // The kernel does the copying and returns an error or a short count for an unreadable address,
  // where a direct access would raise another signal. Only a complete read counts as success.
  return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

// One line of /proc/self/maps.
struct Mapping {
  uint64_t start = 0;
  uint64_t end = 0;
  uint64_t offset = 0;
  char path[PATH_MAX] = {};
};

// Walks /proc/self/maps line by line with a fixed buffer.
class MapsReader {
 public:
  // If the open fails, fd_ is negative and ReadLine reports the end at once, so lookups simply
  // find nothing.
  MapsReader() : fd_(open("/proc/self/maps", O_RDONLY | O_CLOEXEC)) {}
  ~MapsReader() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }

  bool Next(Mapping& mapping) {
    char line[PATH_MAX + 128];
    if (!ReadLine(line, sizeof line)) {
      return false;
    }
    // Clears the previous line's path, which would otherwise stick to a mapping that has none.
    mapping = Mapping{};
    char* cursor = line;
    // In "00400000-00452000 r-xp 00001000 08:02 17 /bin/x" the start is 0x400000, the end 0x452000
    // and the offset 0x1000. The + 1 on the next line steps over the dash.
    mapping.start = std::strtoull(cursor, &cursor, 16);
    mapping.end = std::strtoull(cursor + 1, &cursor, 16);
    // permissions, then the offset
    while (*cursor == ' ') ++cursor;
    while (*cursor != ' ' && *cursor != '\0') ++cursor;
    mapping.offset = std::strtoull(cursor, &cursor, 16);
    // The fields between offset and path contain no slash, so the first one starts the path.
    // Entries such as [stack] have none and keep an empty path.
    char* path = std::strchr(cursor, '/');
    if (path != nullptr) {
      std::snprintf(mapping.path, sizeof mapping.path, "%s", path);
    }
    return true;
  }

 private:
  bool ReadLine(char* line, size_t size) {
    size_t used = 0;
    while (true) {
      if (pos_ >= filled_) {
        const ssize_t got = fd_ >= 0 ? read(fd_, buffer_, sizeof buffer_) : -1;
        if (got <= 0) {
          // A last line without a newline is still returned if it holds any characters.
          line[used] = '\0';
          return used > 0;
        }
        filled_ = static_cast<size_t>(got);
        pos_ = 0;
      }
      const char c = buffer_[pos_++];
      if (c == '\n') {
        line[used] = '\0';
        return true;
      }
      // Characters that do not fit are read and dropped, so the next call begins at a new line.
      // One byte stays free for the terminator.
      if (used + 1 < size) {
        line[used++] = c;
      }
    }
  }

  int fd_;
  char buffer_[4096];
  size_t filled_ = 0;
  size_t pos_ = 0;
};

// Reads the maps afresh for each lookup. The end address is exclusive, and found is left alone
// when no mapping holds the address.
bool FindMapping(uint64_t address, Mapping& found) {
  MapsReader maps;
  Mapping mapping;
  while (maps.Next(mapping)) {
    if (address >= mapping.start && address < mapping.end) {
      found = mapping;
      return true;
    }
  }
  return false;
}

const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

// "%d/%d/%d %02d:%02d:%02d" of a time, seconds in the two-second steps of a
// DOS date.
void FormatDosTime(time_t when, char* out, size_t size) {
  tm local{};
  localtime_r(&when, &local);
  // tm_mon counts from 0 and tm_year from 1900. Clearing the lowest bit turns 37 seconds into 36.
  std::snprintf(out, size, "%d/%d/%d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                local.tm_hour, local.tm_min, local.tm_sec & ~1);
}

unsigned ProcessorType() {
#if defined(__x86_64__)
  return 8664;
#elif defined(__i386__)
  return 586;
#else
  return 0;
#endif
}

void WriteSystemLines(ReportWriter& out, const char* programPath) {
  char now[64];
  FormatDosTime(std::time(nullptr), now, sizeof now);
  out.Print("Error occurred at %s.\r\n", now);
  const char* user = std::getenv("USER");
  out.Print("%s, run by %s.\r\n", programPath[0] != '\0' ? programPath : "Unknown",
            user != nullptr && *user != '\0' ? user : "Unknown");
  out.Print("%ld processor(s), type %u.\r\n", sysconf(_SC_NPROCESSORS_ONLN), ProcessorType());
  const uint64_t bytes =
      static_cast<uint64_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  // Rounds up to whole units of 1048576 bytes: 1048577 bytes are shown as 2.
  out.Print("%" PRIu64 " MBytes physical memory.\r\n", (bytes + 1048575) / 1048576);
}

void WriteStackDump(ReportWriter& out, uint64_t stackPointer) {
  out.Print("\r\nStack dump:\r\n");
  Mapping stack;
  if (!FindMapping(stackPointer, stack)) {
    out.Print("Exception encountered during stack dump.\r\n");
    return;
  }
  // The stack grows downwards, so the part in use runs from the stack pointer up to the end of its
  // mapping. The limit of 2048 words makes 8192 bytes, or 256 rows of 8.
  uint64_t words = (stack.end - stackPointer) / 4;
  if (words > 2048) {
    words = 2048;
  }
  for (uint64_t i = 0; i < words; ++i) {
    const uint64_t address = stackPointer + i * 4;
    uint32_t word = 0;
    // Reading one word at a time keeps everything printed before the first unreadable address.
    if (!SafeRead(address, &word, sizeof word)) {
      out.Print("Exception encountered during stack dump.\r\n");
      return;
    }
    if (i % 8 == 0) {
      out.Print("%08" PRIx64 ": ", address);
    }
    // A row also ends after the last word: with 10 words the breaks come after the 8th and the
    // 10th.
    const bool lineEnd = i % 8 == 7 || i + 1 == words;
    out.Print("%08x%s", word, lineEnd ? "\r\n" : " ");
  }
}

void WriteModuleList(ReportWriter& out) {
  out.Print("\r\n\tModule list: names, addresses, sizes, time stamps and file times:\r\n");
  MapsReader maps;
  Mapping mapping;
  while (maps.Next(mapping)) {
    char magic[4];
    // The ELF header sits at file offset 0, so a module's other segments are skipped here, and the
    // magic bytes rule out mapped data files. The literal is split because "\x7fE" would read the
    // E as another hex digit.
    if (mapping.offset != 0 || mapping.path[0] != '/' || !SafeRead(mapping.start, magic, sizeof magic) ||
        std::memcmp(magic, "\x7f" "ELF", 4) != 0) {
      continue;
    }
    struct stat info {};
    char date[96] = "";
    long long size = 0;
    // When the file can't be examined, for example because it was deleted after loading, the
    // module is still listed, with size 0 and no date.
    if (stat(mapping.path, &info) == 0) {
      size = static_cast<long long>(info.st_size);
      char when[64];
      FormatDosTime(info.st_mtime, when, sizeof when);
      std::snprintf(date, sizeof date, " - file date is %s", when);
    }
    out.Print("%s, loaded at 0x%08" PRIx64 " - %lld bytes - %08x%s\r\n", mapping.path, mapping.start, size, 0u, date);
  }
}

}  // namespace

// The names carry their article because the heading puts them straight after the word "caused".
const char* ExceptionName(uint32_t code) {
  switch (code) {
    case 0x40010005: return "a Control-C";
    case 0x40010008: return "a Control-Break";
    case 0x80000002: return "a Datatype Misalignment";
    case 0x80000003: return "a Breakpoint";
    case 0xC0000005: return "an Access Violation";
    case 0xC0000006: return "an In Page Error";
    case 0xC0000017: return "a No Memory";
    case 0xC000001D: return "an Illegal Instruction";
    case 0xC0000025: return "a Noncontinuable Exception";
    case 0xC0000026: return "an Invalid Disposition";
    case 0xC000008C: return "a Array Bounds Exceeded";
    case 0xC000008D: return "a Float Denormal Operand";
    case 0xC000008E: return "a Float Divide by Zero";
    case 0xC000008F: return "a Float Inexact Result";
    case 0xC0000090: return "a Float Invalid Operation";
    case 0xC0000091: return "a Float Overflow";
    case 0xC0000092: return "a Float Stack Check";
    case 0xC0000093: return "a Float Underflow";
    case 0xC0000094: return "an Integer Divide by Zero";
    case 0xC0000095: return "an Integer Overflow";
    case 0xC0000096: return "a Privileged Instruction";
    case 0xC00000FD: return "a Stack Overflow";
    case 0xC0000142: return "a DLL Initialization Failed";
    case 0xE06D7363: return "a Microsoft C++ Exception";
    default: return "Unknown exception type";
  }
}

// Translates a POSIX signal and its si_code into the codes that ExceptionName knows. A signal not
// handled here gives 0, which is then reported as an unknown exception type.
uint32_t ExceptionCodeForSignal(int signal, int signalCode) {
  switch (signal) {
    case SIGSEGV:
      return kCrashAccessViolation;
    case SIGBUS:
      return signalCode == BUS_ADRALN ? kCrashMisalignment : kCrashInPageError;
    case SIGILL:
      return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? kCrashPrivilegedInstruction
                                                                  : kCrashIllegalInstruction;
    case SIGTRAP:
      return kCrashBreakpoint;
    case SIGINT:
      return kCrashControlC;
    // An uncaught C++ exception ends in abort through std::terminate. A direct call of abort looks
    // the same here and gets the same name.
    case SIGABRT:
      return kCrashCppException;
    case SIGFPE:
      switch (signalCode) {
        case FPE_INTDIV: return kCrashIntegerDivideByZero;
        case FPE_INTOVF: return kCrashIntegerOverflow;
        case FPE_FLTDIV: return kCrashFloatDivideByZero;
        case FPE_FLTOVF: return kCrashFloatOverflow;
        case FPE_FLTUND: return kCrashFloatUnderflow;
        case FPE_FLTRES: return kCrashFloatInexact;
        default: return kCrashFloatInvalid;
      }
    default:
      return 0;
  }
}

// Returns 0 on every path, so the result does not tell whether a report was written.
int WriteCrashReport(const CrashInfo& info, const char* where, const char* fileName) {
  if (g_written.exchange(true)) {
    return 0;
  }
  char programPath[PATH_MAX] = "";
  // readlink adds no terminator, so one byte is kept free for the NUL set on the next line. A
  // failure returns -1 and leaves an empty path.
  const ssize_t length = readlink("/proc/self/exe", programPath, sizeof programPath - 1);
  programPath[length > 0 ? length : 0] = '\0';
  char programName[256] = "Unknown";
  if (length > 0) {
    std::snprintf(programName, sizeof programName, "%s", BaseName(programPath));
    // Drops the extension at the last dot: "tool.bin" becomes "tool".
    if (char* dot = std::strrchr(programName, '.')) {
      *dot = '\0';
    }
  }
  char reportPath[PATH_MAX + 64];
  const char* name = fileName != nullptr && fileName[0] != '\0' ? fileName : "errorlog.txt";
  if (length > 0) {
    // Counts up to and including the last slash: "/opt/app/tool" gives 9, so "/opt/app/" goes in
    // front of the report name. Without a program path the report goes to the working folder.
    const int folderLength = static_cast<int>(BaseName(programPath) - programPath);
    std::snprintf(reportPath, sizeof reportPath, "%.*s%s", folderLength, programPath, name);
  } else {
    std::snprintf(reportPath, sizeof reportPath, "%s", name);
  }
  // O_APPEND keeps earlier reports. O_SYNC makes each write reach the storage before it returns,
  // which matters in a process that is about to end.
  const int fd = open(reportPath, O_WRONLY | O_CREAT | O_APPEND | O_SYNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    static const char kMessage[] = "Error creating exception report\n";
    ssize_t ignored = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    (void)ignored;
    return 0;
  }
  {
    // The enclosing block ends the writer's life, and with it flushes the last text, before the
    // descriptor is closed.
    ReportWriter out(fd);
    const CrashRegisters& r = info.registers;
    Mapping module;
    // The module is the one whose mapping holds the instruction pointer. A jump to an unmapped
    // address, or code in memory without a file, gives "Unknown".
    const char* moduleName = FindMapping(r.eip, module) && module.path[0] != '\0' ? BaseName(module.path) : "Unknown";
    out.Print("\r\n\r\n\r\n\r\n");
    out.Print("%s caused %s in module %s at %04x:%08" PRIx64 ".\r\n", programName, ExceptionName(info.code),
              moduleName, r.cs, r.eip);
    out.Print("Exception handler called in %s.\r\n", where);
    WriteSystemLines(out, programPath);
    if (info.code == kCrashAccessViolation && info.hasAccessInfo) {
      out.Print("%s location %08" PRIx64 " caused an access violation.\r\n", info.write ? "Write to" : "Read from",
                info.address);
    }
    out.Print("\r\nRegisters:\r\n");
    out.Print("EAX=%08" PRIx64 " CS=%04x EIP=%08" PRIx64 " EFLGS=%08" PRIx64 "\r\n", r.eax, r.cs, r.eip, r.eflags);
    out.Print("EBX=%08" PRIx64 " SS=%04x ESP=%08" PRIx64 " EBP=%08" PRIx64 "\r\n", r.ebx, r.ss, r.esp, r.ebp);
    out.Print("ECX=%08" PRIx64 " DS=%04x ESI=%08" PRIx64 " FS=%04x\r\n", r.ecx, r.ds, r.esi, r.fs);
    out.Print("EDX=%08" PRIx64 " ES=%04x EDI=%08" PRIx64 " GS=%04x\r\n", r.edx, r.es, r.edi, r.gs);
    out.Print("Bytes at CS:EIP:\r\n");
    for (uint64_t i = 0; i < 16; ++i) {
      unsigned char byte = 0;
      if (SafeRead(r.eip + i, &byte, 1)) {
        out.Print("%02x ", byte);
      } else {
        out.Print("?? ");
      }
    }
    WriteStackDump(out, r.esp);
    WriteModuleList(out);
  }
  close(fd);
  return 0;
}

}  // namespace updater
