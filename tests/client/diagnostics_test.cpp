/*
 * Checks the text logs and the fixed-size crash record. The log tests point the user folders at a
 * temporary folder before opening anything, then compare the file contents with what was written,
 * once with a second process writing to the same file. The record tests set process-wide client
 * state and installed content, read the derived fields, and put the globals back so that later
 * tests in the same process do not inherit them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "client/diagnostics/crash_record.h"
#include "client/diagnostics/diagnostic_logs.h"
#include "client/state/client_state.h"
#include "client/state/installed_content.h"
#include "tests/client/child_process.h"
#include "tests/client/content_levels.h"
#include "util/folders/data_folders.h"
#include "util/time/trace_marks.h"

namespace {

TEST(DiagnosticLogsTest, LinesAreWrittenAsFormattedAndCutAt1023Characters) {
    TemporaryFolder folder;
    SetUserFolders(folder.Path().c_str(), folder.Path().c_str());
    // Written before the log is open, this line is dropped without harm: the file contents checked
    // below start with the port line.
    DebugLog("not open yet\n");
    ASSERT_TRUE(OpenDebugLog());
    ASSERT_TRUE(OpenCriticalLog());
    EXPECT_TRUE(IsDebugLogOpen());
    DebugLog("Port: %d (%d)\n", 10622, 7);
    DebugLog("%s", std::string(2000, 'x').c_str());
    CriticalLog("no line break");
    EXPECT_EQ(folder.Read("debug.log"), "Port: 10622 (7)\n" + std::string(1023, 'x'));  // flushed at once
    CloseLogs();
    EXPECT_FALSE(IsDebugLogOpen());
    DebugLog("after closing\n");
    EXPECT_EQ(folder.Read("critical.log"), "no line break");
    ASSERT_TRUE(OpenDebugLog());  // each run starts empty
    CloseLogs();
    EXPECT_EQ(folder.Read("debug.log"), "");
}

TEST(DiagnosticLogsTest, ASecondClientAppendsWholeLinesToTheLogsTheFirstHasOpen) {
    TemporaryFolder folder;
    SetUserFolders(folder.Path().c_str(), folder.Path().c_str());
    ASSERT_TRUE(OpenDebugLog());
    DebugLog("first client, line one\n");
    // The child opens a log that the parent still holds open. Here opening must keep the existing
    // line, whereas reopening a closed log empties it. The parent's next line must then land
    // behind the child's text and not at the place where the parent last stopped writing.
    ChildResult second = RunInChild([] {
        if (!OpenDebugLog()) return 1;
        DebugLog("second client started\n");
        CloseLogs();
        return 0;
    });
    ASSERT_EQ(second.exitStatus, 0) << second.errorOutput;
    DebugLog("first client, line two\n");
    CloseLogs();
    EXPECT_EQ(folder.Read("debug.log"),
              "first client, line one\nsecond client started\nfirst client, line two\n");
}

TEST(CrashRecordTest, CommonFieldsOfTheRecord) {
    // These are 20 marks, 0x101 to 0x114. The last 16 begin at 0x105, whose low byte is the 0x05
    // expected in the first place.
    for (int mark = 0x101; mark <= 0x114; ++mark) PushTraceMark(mark);
    Client().run.windowedMode = 1;
    Client().run.secondInstance = 1;
    Client().choice.currentRegion = 300;
    Client().run.lastFigureMode = 2;
    // Cleared first, so that the one flag set next is what decides the client type 5.
    InstalledContent() = InstalledContentFlags{};
    InstalledContent().zoneSetBMissing = 1;
    CrashRecord record;
    // Filling the record with 0xAB makes a field that is left unwritten show up as nonzero, which
    // gives the checks for zero below their meaning.
    std::memset(&record, 0xAB, sizeof record);
    FillCrashRecord(record, "a module name that is longer than thirty-one characters");
    // 31 characters are kept, and the terminator follows them.
    EXPECT_EQ(std::string(record.name), "a module name that is longer th");
    EXPECT_EQ(std::string(record.buildTag, 7), "fts1231");
    EXPECT_EQ(record.buildTag[7], '\0');
    EXPECT_EQ(record.exceptionCode, 0u);
    EXPECT_EQ(record.optionBits & (kOptionWindowed | kOptionSecondInstance), kOptionWindowed | kOptionSecondInstance);
    EXPECT_EQ(record.traceMarks[0], 0x05);  // the last 16 marks, oldest first, low bytes
    EXPECT_EQ(record.traceMarks[15], 0x14);
    EXPECT_EQ(record.marker, 2);
    EXPECT_EQ(record.clientType, 5);
    EXPECT_EQ(record.figureMode, 2);
    EXPECT_EQ(record.region, 300);
    EXPECT_EQ(record.reserved[0], 0);
    EXPECT_EQ(record.codeAddresses[3], 0u);
    Client().run.windowedMode = 0;
    Client().run.secondInstance = 0;
    Client().choice.currentRegion = 0;
    InstalledContent() = InstalledContentFlags{};
}

TEST(CrashRecordTest, ClientTypeByInstalledContent) {
    struct Case {
        InstalledContentFlags flags;
        int type;
    };
    const ContentLevels levels = MakeContentLevels();
    const Case cases[] = {{levels.quendral, 7},
                          {levels.ashcrown, 6},
                          {levels.zoneSetBMissing, 5},
                          {levels.zoneSetAMissing, 4},
                          {levels.base, 3}};
    for (const Case& c : cases) {
        // Replaces the whole set of flags, so nothing from the previous case can influence the
        // type.
        InstalledContent() = c.flags;
        EXPECT_EQ(ClientTypeByte(), c.type);
    }
    InstalledContent() = InstalledContentFlags{};
}

}  // namespace
