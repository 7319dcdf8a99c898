/*
 * Checks that the filter settings survive the trip through their file, using Python's configparser
 * as a second opinion on the format. LoadFilterSettings takes a character name that becomes the
 * file name with ".ign" added, fills the shared filter tables and fixes which file
 * SaveFilterSettings writes later. The tests cover saving, copying a file from the working folder,
 * an existing user file, names that may not become a file, and malformed content.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/python_runner.h"
#include "tests/support/settings_folder.h"
#include "ui/windows/chat/chat_filters.h"

namespace {

// Python's configparser as the independent reader and writer of the
// settings file.
const char* const kConfigParser = R"(
import configparser
import sys

def parser():
    return configparser.ConfigParser(interpolation=None, strict=True)

if sys.argv[1] == "read":
    settings = parser()
    with open(sys.argv[2], encoding="latin-1") as source:
        settings.read_file(source)
    lines = [f"{section}/{key}={value}" for section in settings.sections() for key, value in settings.items(section)]
    print("\n".join(sorted(lines)))
else:
    settings = parser()
    settings["filters"] = {"chatfilter": "0", "rpfilter": "0"}
    settings["ignorelist"] = {"num": "4", "name00": "bob", "name01": "", "name02": "ANNA-maria", "name03": "bob"}
    settings["rpfilter_text"] = {"filter05": "elf", "filter06": "orc", "filter07": "a b"}
    settings["rpfilter_replace"] = {"filter05": "Elven one", "filter06": "", "filter07": "x"}
    with open(sys.argv[2], "w", encoding="latin-1") as target:
        settings.write(target, space_around_delimiters=False)
)";

class ChatFilterFileTest : public ::testing::Test {
protected:
    // The filter tables outlive a single test, so they are reset both before and after it.
    void SetUp() override { ResetChatFilters(); }
    void TearDown() override { ResetChatFilters(); }

    SettingsFolder folder_;
};

TEST_F(ChatFilterFileTest, ASavedFileReadsBackInConfigParser) {
    LoadFilterSettings("Hero-85");
    ToggleIgnore("BOB");
    ToggleIgnore("anna-maria");
    ASSERT_EQ(AddRpFilter("elf", "Elven one"), kRpAdded);
    ASSERT_EQ(AddRpFilter("orc", "brute"), kRpAdded);
    // An empty replacement removes the word. Its entry 0 stays empty and "orc" keeps entry 1, so
    // nothing moves up in the saved file.
    ASSERT_EQ(AddRpFilter("elf", ""), kRpRemoved);
    ToggleBadWordFilter();
    SetRpFilterSwitch(0);
    SaveFilterSettings();

    const CommandOutput read = RunPythonScript(kConfigParser, "read " + folder_.UserFile("Hero-85.ign"));
    ASSERT_TRUE(read.Succeeded());
    // The script sorts its lines, so the sections appear in alphabetical order here. The names are
    // saved in lower case and in order, although BOB was added first.
    std::string want =
        "filters/chatfilter=0\n"
        "filters/rpfilter=0\n"
        "ignorelist/name00=anna-maria\n"
        "ignorelist/name01=bob\n"
        "ignorelist/num=2\n";
    // Replacements come before texts because of the same sorting, and the two digits in each key
    // keep entry 10 behind entry 9.
    for (const char* section : {"rpfilter_replace", "rpfilter_text"}) {
        for (int i = 0; i < kRpFilterEntries; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "filter%02d", i);
            // "rpfilter_" has nine characters, so character 9 is the "t" of text or the "r" of
            // replace.
            const char* value = i != 1 ? "" : (section[9] == 't' ? "orc" : "brute");
            want += std::string(section) + "/" + key + "=" + value + "\n";
        }
    }
    EXPECT_EQ(read.m_kText, want);

    // Loads the file just written, so the checks below see what was stored and not what was left
    // in memory.
    LoadFilterSettings("Hero-85");
    EXPECT_TRUE(IsIgnoredName("Anna-Maria"));
    EXPECT_TRUE(IsIgnoredName("Bob"));
    EXPECT_STREQ(RpFilterTable()[1].word, "orc");
    EXPECT_EQ(BadWordFilterSwitch(), 0);
    EXPECT_EQ(RpFilterSwitch(), 0) << "saving keeps the role-play switch";
}

TEST_F(ChatFilterFileTest, AFileOnlyInTheWorkingFolderIsCopiedAndRead) {
    ASSERT_TRUE(RunPythonScript(kConfigParser, "write " + folder_.InstallFile("Hero.ign")).Succeeded());
    LoadFilterSettings("Hero");
    EXPECT_TRUE(std::filesystem::exists(folder_.UserFile("Hero.ign")));
    // The file lists four names, but the empty one is skipped and the second "bob" falls together
    // with the first. Letters are capitalised at the start and after the hyphen, so "ANNA-maria"
    // becomes "Anna-Maria".
    EXPECT_EQ(IgnoredNames(), (std::set<std::string>{"Anna-Maria", "Bob"}));
    EXPECT_STREQ(RpFilterTable()[5].word, "elf");
    EXPECT_STREQ(RpFilterTable()[5].replacement, "Elven one");
    EXPECT_STREQ(RpFilterTable()[6].word, "") << "an entry without replacement is not read";
    EXPECT_STREQ(RpFilterTable()[7].word, "") << "a word with a blank is stored empty";
    EXPECT_EQ(RpFilterSwitch(), 0);
    EXPECT_EQ(BadWordFilterSwitch(), 0);
    char out[kChatFilterTextSize];
    // The file turned the role-play filter off, so it has to be switched on before the text can
    // change.
    SetRpFilterSwitch(1);
    FilterChatText("an elf", out);
    EXPECT_STREQ(out, "an Elven one") << "the filter runs: the counter counts the a-b entry too";
}

// With a file in both places the user's one is read, so the names from the working folder do not
// appear.
TEST_F(ChatFilterFileTest, AUserFileIsNeverOverwrittenByTheWorkingFoldersOne) {
    ASSERT_TRUE(RunPythonScript(kConfigParser, "write " + folder_.InstallFile("Hero.ign")).Succeeded());
    folder_.WriteUserFile("Hero.ign", "[ignorelist]\nnum=1\nname00=cid\n");
    LoadFilterSettings("Hero");
    EXPECT_EQ(IgnoredNames(), (std::set<std::string>{"Cid"}));
    EXPECT_EQ(RpFilterSwitch(), 1) << "missing switches default to on";
}

TEST_F(ChatFilterFileTest, NamesThatAreNoPlainFileNameNameNoFile) {
    // A file that a wrongly shortened name such as "x." or "../x" could reach. Reading it would
    // add "cid" and make the count below 2.
    folder_.WriteUserFile("x.ign", "[ignorelist]\nnum=1\nname00=cid\n");
    for (const char* name : {"../x", "..", "a/b", "a\\b", "x.", "", "Hero 2", "/tmp/x"}) {
        LoadFilterSettings(name);
        ToggleIgnore("dan");
        SaveFilterSettings();
        // The list still works in memory without a file: "dan" is the one name in it.
        EXPECT_EQ(IgnoredNames().size(), 1u) << name;
        ResetChatFilters();
    }
    LoadFilterSettings(nullptr);
    std::size_t files = 0;
    // Starts at the parent of the user folder, so a file written one level up by a name with ".."
    // would be counted too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.UserFile(".."))) {
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 1u) << "nothing but the file written by the test";
}

TEST_F(ChatFilterFileTest, MalformedFilesLoadWithoutHarm) {
    // The first case claims 2147483647 names but holds one. The last needs its length of 5 given,
    // because its first character is a zero and would otherwise end the string at once.
    const std::string cases[] = {
        "[ignorelist]\nnum=2147483647\nname00=bob\n",
        "[ignorelist]\nnum=-5\nname00=bob\n",
        "garbage\n[[x\n=\n[filters]\nchatfilter=abc\n",
        "[ignorelist]\nnum=1\nname00=" + std::string(400, 'q') + "\n",
        "[rpfilter_text]\nfilter00=" + std::string(100, 'w') + "\n[rpfilter_replace]\nfilter00=" + std::string(100, 'r') + "\n",
        std::string("\0\0\0\xff\xfe", 5),
    };
    for (const std::string& text : cases) {
        folder_.WriteUserFile("Hero.ign", text);
        const auto start = std::chrono::steady_clock::now();
        LoadFilterSettings("Hero");
        // A generous limit that a loop over all the claimed names would be likely to exceed.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_LE(IgnoredNames().size(), 1u);
        for (const RpFilterEntry& entry : RpFilterTable()) EXPECT_LE(std::strlen(entry.word), kRpFilterWordMost);
        // Saving runs as well, so whatever was loaded from the odd file also goes through the
        // writer.
        SaveFilterSettings();
    }
}

}  // namespace
