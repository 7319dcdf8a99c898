/*
 * Checks how the quick login list in user.dat is kept: newest entry first, no entry twice and a
 * fixed number of lines. The fixture fills every key with a known line, the tests save one more
 * entry, and the keys are read back through the ini reader to see which line ended up where.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/session/world/quick_login.h"
#include "tests/client/session/world_install.h"
#include "util/ini/ini_file.h"

namespace {

std::string Entry(const std::string& file, int index) {
    char key[16];
    std::snprintf(key, sizeof(key), "entry%d", index);
    char value[256];
    IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false);
    IniGetString(file.c_str(), "quick", key, value, sizeof(value), "", false);
    return value;
}

// The tests compare whole strings, so the order of the fields and the comma and space between them
// must match what SaveQuickLoginEntry writes.
std::string Line(int n) {
    return "hero" + std::to_string(n) + ", ok, 10.0.0.5, 10622, 1, 3";
}

class QuickLogin : public ::testing::Test {
protected:
    void SetUp() override {
        std::string quick = "[quick]\n";
        for (int i = 0; i < kQuickLoginEntries; ++i) {
            quick += "entry" + std::to_string(i) + "=" + Line(i) + "\n";
        }
        install_.WriteUserDat(quick);
    }
    std::string File() const { return install_.File("user.dat"); }

    WorldInstall install_{""};
};

TEST_F(QuickLogin, AnEleventhLineDropsTheOldest) {
    SaveQuickLoginEntry(File().c_str(), "newcomer", "ok", "10.0.0.5", 10622, 2, 3);
    EXPECT_EQ(Entry(File(), 0), "newcomer, ok, 10.0.0.5, 10622, 2, 3");
    // Each old line moves down one key: Line(0) is now in entry1 and Line(8) in entry9, which
    // leaves no key for Line(9).
    for (int i = 1; i < kQuickLoginEntries; ++i) {
        EXPECT_EQ(Entry(File(), i), Line(i - 1)) << i;
    }
    EXPECT_EQ(install_.UserDat().find(Line(9)), std::string::npos);
}

TEST_F(QuickLogin, ALineAlreadyPresentMovesToTheFrontOnce) {
    // The match ignores case, and the entry takes the new spelling.
    SaveQuickLoginEntry(File().c_str(), "HERO4", "ok", "10.0.0.5", 10622, 1, 3);
    EXPECT_EQ(Entry(File(), 0), "HERO4, ok, 10.0.0.5, 10622, 1, 3");
    // Line(4) has gone to the front, so only the lines before it move down; Line(5) to Line(9)
    // keep their keys.
    const int expected[] = {0, 1, 2, 3, 5, 6, 7, 8, 9};
    for (int i = 1; i < kQuickLoginEntries; ++i) {
        EXPECT_EQ(Entry(File(), i), Line(expected[i - 1])) << i;
    }
}

TEST(QuickLoginEmpty, AFirstLineLeavesTheOtherKeysEmpty) {
    WorldInstall install("");
    const std::string file = install.File("user.dat");
    SaveQuickLoginEntry(file.c_str(), "solo", "", "127.0.0.1", 1, 0, -1);
    // An empty text keeps its place between the commas, so the later fields do not shift.
    EXPECT_EQ(Entry(file, 0), "solo, , 127.0.0.1, 1, 0, -1");
    EXPECT_EQ(Entry(file, 1), "");
    EXPECT_EQ(Entry(file, 9), "");
}

}  // namespace

namespace {

TEST(QuickLoginText, ALineBreakInTheServicesTextStaysInsideTheEntry) {
    WorldInstall install("");
    install.WriteUserDat("[main]\nwindowed=0\n");
    const std::string file = install.File("user.dat");
    SaveQuickLoginEntry(file.c_str(), "hero", "hi\r\n[main]\nwindowed=1", "10.0.0.5", 1, 1, 1);
    // The carriage return and each line feed become one space, hence two spaces after "hi" and one
    // after "[main]".
    EXPECT_EQ(Entry(file, 0), "hero, hi  [main] windowed=1, 10.0.0.5, 1, 1, 1");
    const std::string text = install.UserDat();
    EXPECT_EQ(text.find("\nwindowed=1"), std::string::npos);
    EXPECT_NE(text.find("[main]\nwindowed=0\n"), std::string::npos);
}

}  // namespace
