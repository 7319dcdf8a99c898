/*
 * Lets forked children write crash reports or die from a signal, and reads the log from the
 * parent. A child is needed because a process writes one report at most and a fatal signal would
 * end the test program. The logs lie beside the program and are appended to, so the tests delete
 * them first to keep old text out of the checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_files.h"
#include "updater/crash/crash_filter.h"
#include "updater/crash/crash_report.h"
#include "updater/platform/file_system.h"
#include "updater/platform/process.h"

namespace updater {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs body in a child process and returns how it ended.
template <typename Body>
int InChild(Body body) {
  // The child leaves through _exit, so it neither goes on with the remaining tests nor flushes
  // output buffers inherited from the parent. The result is the raw waitpid status, to be read
  // with macros such as WIFSIGNALED.
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// The report functions take a bare file name and put it in the program's own folder, so the tests
// look there and not in the current folder.
std::string ReportPath(const char* name) { return FolderOf(OwnProgramPath()) + "/" + name; }

// Both the signal and its detail code go into the lookup; an unknown exception code gives a fixed
// text.
TEST(CrashReport, NamesExceptionsBySignal) {
  EXPECT_STREQ(ExceptionName(ExceptionCodeForSignal(SIGSEGV, SEGV_MAPERR)), "an Access Violation");
  EXPECT_STREQ(ExceptionName(ExceptionCodeForSignal(SIGFPE, FPE_INTDIV)), "an Integer Divide by Zero");
  EXPECT_STREQ(ExceptionName(ExceptionCodeForSignal(SIGILL, ILL_ILLOPC)), "an Illegal Instruction");
  EXPECT_STREQ(ExceptionName(ExceptionCodeForSignal(SIGBUS, BUS_ADRALN)), "a Datatype Misalignment");
  EXPECT_STREQ(ExceptionName(ExceptionCodeForSignal(SIGTRAP, 0)), "a Breakpoint");
  EXPECT_STREQ(ExceptionName(0x12345678), "Unknown exception type");
}

TEST(CrashReport, WritesOneReportPerProcessAndAppends) {
  const std::string path = ReportPath("crash_report_test.log");
  unlink(path.c_str());
  // The registers are pointed at these arrays so that the dumps show known values. Elements
  // without an initialiser are zero, which is why 00 follows 90 c3 in the code bytes.
  uint32_t stackWords[64] = {0x11111111, 0x22222222};
  static const unsigned char code[16] = {0x90, 0xc3};
  auto write = [&] {
    CrashInfo info;
    info.code = kCrashAccessViolation;
    info.hasAccessInfo = true;
    info.address = 0;
    info.registers.eip = reinterpret_cast<uintptr_t>(code);
    info.registers.esp = reinterpret_cast<uintptr_t>(stackWords);
    info.registers.eax = 0xabcdef;
    WriteCrashReport(info, "main thread", "crash_report_test.log");
    WriteCrashReport(info, "second", "crash_report_test.log");
  };
  InChild(write);
  const std::string first = test::ReadTestFile(path);
  EXPECT_THAT(first, HasSubstr("caused an Access Violation in module "));
  EXPECT_THAT(first, HasSubstr("Exception handler called in main thread.\r\n"));
  EXPECT_THAT(first, Not(HasSubstr("second")));
  EXPECT_THAT(first, HasSubstr("Read from location 00000000 caused an access violation.\r\n"));
  EXPECT_THAT(first, HasSubstr("EAX=00abcdef"));
  EXPECT_THAT(first, HasSubstr("Bytes at CS:EIP:\r\n90 c3 00 "));
  EXPECT_THAT(first, HasSubstr("11111111 22222222"));
  EXPECT_THAT(first, HasSubstr("Module list: names, addresses, sizes, time stamps and file times:"));
  EXPECT_THAT(first, HasSubstr(" - file date is "));
  // The new child starts without the first one's mark that a report was written, so it reports
  // again. The earlier text must remain as the exact start of the file, and the search from
  // first.size() looks at the added part alone.
  InChild(write);
  const std::string both = test::ReadTestFile(path);
  EXPECT_EQ(both.compare(0, first.size(), first), 0) << "a second process appends";
  EXPECT_NE(both.find("Exception handler called in main thread.", first.size()), std::string::npos);
  unlink(path.c_str());
}

// The filter must write its report and then let SIGFPE take its usual effect; a handler that
// exited normally would make WIFSIGNALED false.
TEST(CrashFilter, ReportsAFaultAndLetsTheSignalEndTheProcess) {
  const std::string path = ReportPath("patch_exc.log");
  unlink(path.c_str());
  const int status = InChild([] {
    InstallCrashFilter();
    raise(SIGFPE);
  });
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGFPE);
  const std::string report = test::ReadTestFile(path);
  EXPECT_THAT(report, HasSubstr("Exception handler called in main thread."));
  EXPECT_THAT(report, HasSubstr("Stack dump:"));
  unlink(path.c_str());
}

}  // namespace
}  // namespace updater
