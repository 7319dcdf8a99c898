/*
 * Tests the money writer, the keep name lookup and the UI log, the last by reading back the file
 * it writes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ui/framework/core/money_text.h"
#include "ui/framework/core/ui_log.h"
#include "util/folders/data_folders.h"

namespace {

TEST(MoneyText, WritesTheNonZeroPartsInOrder)
{
    const std::pair<int, const char*> akCases[] = {
        {12345678, "1p 234g 56s 78c "}, {100, "1s "}, {10000, "1g "}, {0, ""}, {10000000, "1p "},
        {99, "99c "}, {-150, "-1s -50c "},
    };
    for (const auto& [iCopper, pcText] : akCases) {
        // The old content must vanish, because WriteMoneyText starts at the front of the buffer;
        // for 0 it leaves an empty string.
        char acText[64] = "junk";
        WriteMoneyText(acText, sizeof(acText), iCopper);
        EXPECT_STREQ(acText, pcText) << iCopper;
    }
    // Six bytes hold five characters and the terminator, so the text is cut in the middle of a
    // part.
    char acSmall[6];
    WriteMoneyText(acSmall, sizeof(acSmall), 12345678);
    EXPECT_STREQ(acSmall, "1p 23");
}

TEST(KeepNames, ByTheLowByteOfTheId)
{
    // 306 is 256 + 50 and is looked up as 50; -1 has the low byte 255, which has no name.
    const std::pair<int, const char*> akCases[] = {
        {133, "Leirvik Castle"}, {134, "Leirvik Castle"}, {57, "Unknown"}, {306, "Caer Benowyc"}, {100, "Dun Crauchon"},
        {-1, "Unknown"},
    };
    for (const auto& [iId, pcName] : akCases)
        EXPECT_STREQ(KeepNameById(iId), pcName) << iId;
}

TEST(UILog, StartsEmptyCutsLongLinesAndEnds)
{
    const std::filesystem::path kFolder =
        std::filesystem::temp_directory_path() / ("uilog_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(kFolder);
    // The folders must be set before the log starts, since they decide where ui.log is created.
    SetUserFolders(kFolder.c_str(), kFolder.c_str());
    UILog_Start();
    UILog("line %d\n", 1);
    // A line is cut to 255 characters, which here also loses its line break, so the ending text
    // follows directly.
    const std::string kLong(300, 'x');
    UILog("%s", kLong.c_str());
    UILog_End();
    std::ifstream kIn(kFolder / "ui.log");
    std::stringstream kText;
    kText << kIn.rdbuf();
    EXPECT_EQ(kText.str(), "UI log starting\nline 1\n" + std::string(255, 'x') + "UI log ending\n");
    UILog_Start();
    std::ifstream kAgain(kFolder / "ui.log");
    std::stringstream kFresh;
    kFresh << kAgain.rdbuf();
    EXPECT_EQ(kFresh.str(), "UI log starting\n");
    std::filesystem::remove_all(kFolder);
}

}  // namespace
