/*
 * Makes a child process crash in several ways and checks, from the parent, what the crash handler
 * leaves behind. In a crash test the child arms the handler, sets the report path and then faults,
 * mostly by way of CrashWith. The parent reads the child's signal or exit status and searches the
 * text of errorlog.txt in a temporary folder. Arming has to come before the fault, and all of it
 * happens in the child, so the test process keeps its own signal handling. The last two tests need
 * no crash and call the name lookup and the time formatting directly.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <string>

#include "client/diagnostics/crash_handler.h"
#include "client/diagnostics/crash_report.h"
#include "client/diagnostics/exception_names.h"
#include "tests/client/child_process.h"
#include "util/time/trace_marks.h"

namespace {

// Volatile, so the compiler cannot assume the value is zero and fold away the null read or the
// division that are meant to fault at run time.
volatile std::uintptr_t g_zero = 0;

// The sanitizers are switched off here because their own checks would report the null read before
// the plain SIGSEGV reaches the crash handler.
__attribute__((noinline, no_sanitize("address", "undefined"))) int ReadAddressZero() {
    return *reinterpret_cast<volatile int*>(g_zero);
}

// On x86 an integer division by zero traps in the processor and arrives as SIGFPE. The
// undefined-behaviour check is off so that it does not catch the division first.
__attribute__((noinline, no_sanitize("undefined"))) int DivideByZero() {
    volatile int divisor = static_cast<int>(g_zero);
    return 7 / divisor;
}

volatile int g_depth = 0;

// The addition after the call and the volatile array keep this from becoming a loop, so each level
// uses more than 256 bytes of stack. An 8 MiB stack therefore ends before 32768 levels, long
// before the counter could approach the end of its range.
__attribute__((noinline)) int RecurseForever() {
    volatile char frame[256];
    g_depth = g_depth + 1;
    frame[0] = static_cast<char>(g_depth);
    if (g_depth < 0) return frame[0];
    return RecurseForever() + frame[0];
}

int OverflowTheStack() { return RecurseForever(); }

// Another process sends the signal of an access violation; no access failed.
int ReceiveSegvFromAnotherProcess() {
    // Taken before the fork, because getpid in the forked process would name that process instead
    // of the one that is to be hit.
    const pid_t target = getpid();
    if (fork() == 0) {
        kill(target, SIGSEGV);
        // _exit skips the exit handlers and the stdio buffers that the forked copy inherited, so
        // nothing is run or written twice.
        _exit(0);
    }
    // pause returns whenever a handled signal has been dealt with, so the loop keeps the process
    // waiting until one ends it.
    for (;;) pause();
}

// The guard, the path and the marks must be in place before the crash function runs, as nothing
// after that call is expected to execute. The twelve marks give the report's GSXM section a known
// tail.
int CrashWith(int (*crash)(), const std::string& reportPath) {
    InstallMainThreadCrashGuard();
    SetCrashReportPath(reportPath.c_str());
    for (int mark = 1; mark <= 12; ++mark) PushTraceMark(mark);
    return crash();
}

// The search moves on by one character after a hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(CrashReportTest, AnAccessViolationLeavesOneReportInTheGivenLayout) {
    TemporaryFolder folder;
    std::string report = folder.File("errorlog.txt");
    ChildResult result = RunInChild([&]() { return CrashWith(ReadAddressZero, report); });
    EXPECT_EQ(result.signal, SIGSEGV);
    std::string text = folder.Read("errorlog.txt");
    // rfind with position 0 can match only at the very start, so this checks that the text begins
    // with four line breaks.
    EXPECT_EQ(text.rfind("\r\n\r\n\r\n\r\n", 0), 0u);
    EXPECT_NE(text.find(" caused an Access Violation in module "), std::string::npos) << text;
    EXPECT_NE(text.find("Exception handler called in main thread.\r\n"), std::string::npos);
    EXPECT_NE(text.find("Cver Skellmoor fts1231\r\n"), std::string::npos);
    EXPECT_NE(text.find("Error occurred at "), std::string::npos);
    EXPECT_NE(text.find(" processor(s), type 8664.\r\n"), std::string::npos);
    EXPECT_NE(text.find("Read from location 00000000 caused an access violation.\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nRegisters:\r\nRAX="), std::string::npos);
    EXPECT_NE(text.find("Bytes at CS:EIP:\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nStack dump:\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nGSXM:\r\n"), std::string::npos);
    // 50 marks: 38 empty ones first, then 1 to 12, ten a line.
    EXPECT_NE(text.find("\r\n0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 "), std::string::npos);
    // The 38 empty marks fill three lines of ten and eight places of the fourth. Marks 1 and 2
    // complete that line, and 3 to 12 make up the fifth.
    EXPECT_NE(text.find("0000 0001 0002 \r\n0003 0004 0005 0006 0007 0008 0009 0010 0011 0012 \r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\tModule list: names, addresses, sizes, time stamps and file times:\r\n"), std::string::npos);
    EXPECT_NE(text.find("client_tests, loaded at 0x"), std::string::npos);
    EXPECT_EQ(Count(text, "Registers:"), 1u);
}

TEST(CrashReportTest, TheStackDumpEndsEachLineAfterEightWords) {
    TemporaryFolder folder;
    std::string report = folder.File("errorlog.txt");
    RunInChild([&]() { return CrashWith(ReadAddressZero, report); });
    std::string text = folder.Read("errorlog.txt");
    std::size_t start = text.find("Stack dump:\r\n");
    std::size_t end = text.find("\r\nGSXM:");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // 13 is the length of "Stack dump:" with its line break. The end was searched with the break
    // in front of "GSXM:", so the last dump line keeps its own break, which is checked next.
    std::string dump = text.substr(start + 13, end - start - 13);
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(dump.substr(dump.size() - 2), "\r\n");
    std::size_t lineStart = 0;
    while (lineStart < dump.size()) {
        std::size_t lineEnd = dump.find("\r\n", lineStart);
        // Stops the test when a line has no end. Otherwise npos + 2 would wrap round to 1 and the
        // loop would start over without end.
        ASSERT_NE(lineEnd, std::string::npos);
        std::string line = dump.substr(lineStart, lineEnd - lineStart);
        EXPECT_LE(Count(line, " "), 8u) << line;  // the address's blank and seven between words
        lineStart = lineEnd + 2;
    }
}

TEST(CrashReportTest, ADivisionByZeroIsNamed) {
    TemporaryFolder folder;
    std::string report = folder.File("errorlog.txt");
    ChildResult result = RunInChild([&]() { return CrashWith(DivideByZero, report); });
    EXPECT_EQ(result.signal, SIGFPE);
    EXPECT_NE(folder.Read("errorlog.txt").find(" caused an Integer Divide by Zero in module "), std::string::npos);
}

TEST(CrashReportTest, ASignalSentByAnotherProcessNamesNoFaultAddress) {
    TemporaryFolder folder;
    std::string report = folder.File("errorlog.txt");
    ChildResult result = RunInChild([&]() { return CrashWith(ReceiveSegvFromAnotherProcess, report); });
    EXPECT_EQ(result.signal, SIGSEGV);
    std::string text = folder.Read("errorlog.txt");
    EXPECT_NE(text.find(" caused an Access Violation in module "), std::string::npos) << text.substr(0, 300);
    // The search is case-sensitive, so the heading's "Access Violation" does not match. What must
    // be missing is the sentence that names a location, since no access took place.
    EXPECT_EQ(text.find("caused an access violation.\r\n"), std::string::npos) << text.substr(0, 600);
}

TEST(CrashReportTest, AStackOverflowIsReportedFromTheAlternateStack) {
    TemporaryFolder folder;
    std::string report = folder.File("errorlog.txt");
    // With the normal stack used up, a handler has no room to run there. Without an alternate
    // stack the kernel would end the child before a report could be written.
    ChildResult result = RunInChild([&]() { return CrashWith(OverflowTheStack, report); });
    EXPECT_EQ(result.signal, SIGSEGV);
    EXPECT_NE(folder.Read("errorlog.txt").find(" caused a Stack Overflow in module "), std::string::npos)
        << folder.Read("errorlog.txt").substr(0, 300);
}

TEST(CrashReportTest, ASecondCrashEndsTheProcessWithoutASecondReport) {
    TemporaryFolder folder;
    std::string report = folder.File("errorlog.txt");
    // The handler is called directly, with no signal involved. Status 255 instead of 0 shows that
    // the final return is not reached.
    ChildResult result = RunInChild([&]() {
        PrepareCrashReport();
        SetCrashReportPath(report.c_str());
        HandleCrash(nullptr, "main thread");
        HandleCrash(nullptr, "main thread");
        return 0;
    });
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(Count(folder.Read("errorlog.txt"), "Exception handler called in"), 1u);
}

TEST(CrashReportTest, AfterTheQuietFilterACrashLeavesNoReport) {
    TemporaryFolder folder;
    std::string report = folder.File("errorlog.txt");
    ChildResult result = RunInChild([&]() {
        InstallMainThreadCrashGuard();
        SetCrashReportPath(report.c_str());
        // Installed after the guard, so that the quiet filter is what meets the fault: the child
        // exits with 255 instead of dying from SIGSEGV.
        InstallCrashFilter();
        return ReadAddressZero();
    });
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_FALSE(folder.Exists("errorlog.txt"));
}

// The names bring their own article because the report puts them straight after "caused ". A code
// without a name gets a fixed text.
TEST(CrashReportTest, ExceptionNames) {
    EXPECT_STREQ(GetExceptionName(0xC0000005), "an Access Violation");
    EXPECT_STREQ(GetExceptionName(0xC00000FD), "a Stack Overflow");
    EXPECT_STREQ(GetExceptionName(0xC000008C), "a Array Bounds Exceeded");
    EXPECT_STREQ(GetExceptionName(0x12345678), "Unknown exception type");
}

TEST(CrashReportTest, FileTimesRoundSecondsDownToEven) {
    char text[64];
    PrepareCrashReport();
    // 2001-09-09 01:46:41 UTC, shifted by the local offset the report uses.
    std::int64_t when = 1000000001;
    ASSERT_TRUE(FormatFileTime(when, text, sizeof text));
    std::string formatted = text;
    ASSERT_GE(formatted.size(), 2u);
    // The text ends in two digits of seconds. The chosen time has the odd second 41, which should
    // come out as 40; a local offset of whole minutes does not change that.
    int seconds = std::stoi(formatted.substr(formatted.size() - 2));
    EXPECT_EQ(seconds % 2, 0);
    EXPECT_FALSE(FormatFileTime(100, text, sizeof text));  // before the file-time range
}

}  // namespace
