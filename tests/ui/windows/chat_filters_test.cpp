/*
 * Drives the chat filters, the sender-name parser and the ignore list through their public calls.
 * The role-play filter is checked against a second implementation in Python: random word tables
 * and lines go to the script through a temporary file, and its output is compared line by line
 * with what ApplyRpFilter leaves in the buffer. The remaining tests use small hand-made tables of
 * input and expected result. Filter entries and switches are global, so the fixture resets them
 * around each test, and several tests depend on the order of their calls because each call changes
 * the shared table.
 */
#include "ui/windows/chat/chat_filters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/python_runner.h"
#include "tests/support/settings_folder.h"
#include "ui/windows/commands/command_hooks.h"

namespace {

// The role-play filter as its rule reads: whole words only (a letter right
// before or after an occurrence makes it part of a longer word), entries in
// table order, stop once the line passes 3000 characters.
const char* const kRpReference = R"(
import sys

def letter(c):
    return c.isascii() and c.isalpha()

def lower(text):
    return "".join(c.lower() if c.isascii() else c for c in text)

def apply(entries, text):
    for word, replacement in entries:
        w = lower(word)
        low = lower(text)
        at = 0
        while True:
            i = low.find(w, at)
            if i < 0:
                break
            end = i + len(w)
            if (i > 0 and letter(low[i - 1])) or (end < len(low) and letter(low[end])):
                at = end
                continue
            text = text[:i] + replacement + text[end:]
            if len(text) > 3000:
                return text
            low = lower(text)
            at = i + len(replacement)
    return text

entries = []
with open(sys.argv[1], encoding="latin-1") as cases:
    for row in cases.read().split("\n"):
        if not row:
            continue
        kind, _, rest = row.partition("\t")
        if kind == "E":
            word, _, replacement = rest.partition("\t")
            entries.append((word, replacement))
        elif kind == "C":
            entries = []
        else:
            print(apply(entries, rest))
)";

struct RpCase {
    // Kept in the order they are added, because an earlier replacement can change what a later
    // entry finds.
    std::vector<std::pair<std::string, std::string>> entries;
    std::string line;
};

// The bounds are inclusive. The index runs to 51, which covers the 52 letters and leaves out the
// terminating zero of the array.
std::string RandomWord(std::mt19937& random, int least, int most) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string word(std::uniform_int_distribution<int>(least, most)(random), 'a');
    for (char& c : word) c = kLetters[std::uniform_int_distribution<int>(0, 51)(random)];
    return word;
}

// A long line of filler, entry words in every case and glued to letters,
// digits and punctuation.
RpCase MakeCase(std::mt19937& random, int entries, std::size_t length) {
    RpCase made;
    // Holds the lower-case forms used so far. AddRpFilter compares words without regard to case,
    // so a second "Orc" after "orc" would answer kRpChanged and fail the caller's assertion.
    std::set<std::string> words;
    for (int i = 0; i < entries; ++i) {
        std::string word = RandomWord(random, 3, 10);
        std::string lower = word;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!words.insert(lower).second) {
            // Takes the step back and draws again, so the case ends with exactly the requested
            // number of distinct words.
            --i;
            continue;
        }
        // Word and replacement lengths stay inside what AddRpFilter accepts: 3 to 10 letters for
        // the word, up to 20 characters for the replacement.
        made.entries.emplace_back(word, RandomWord(random, 1, 20));
        // Entries 3, 10, 17 and so on get a replacement with spaces in it. The longest is 13 + 4 +
        // 3 = 20 characters, still within the limit.
        if (i % 7 == 3) made.entries.back().second = RandomWord(random, 1, 13) + " of " + RandomWord(random, 1, 3);
    }
    // "x" and "Q" are letters, so an entry word glued to them is part of a longer word and must
    // stay. Digits and punctuation do not join words, and "9 " puts a digit and then a space
    // behind the word.
    static const char* const kGlue[] = {" ", " ", ".", ",", "1", "x", "-", "!", "Q", "9 "};
    while (made.line.size() < length) {
        // 0 gives filler letters, 1 an entry word in capitals, 2 and 3 an entry word as stored, so
        // about three pieces in four can match. At least one entry is needed, since the index is
        // taken modulo their number.
        const int pick = std::uniform_int_distribution<int>(0, 3)(random);
        std::string piece = pick == 0 ? RandomWord(random, 1, 8) : made.entries[random() % made.entries.size()].first;
        if (pick == 1) {
            for (char& c : piece) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        made.line += piece + kGlue[random() % 10];
    }
    // The last piece usually overshoots, so the line is cut to the exact length, possibly in the
    // middle of a word.
    made.line.resize(length);
    return made;
}

class ChatFiltersTest : public ::testing::Test {
protected:
    void SetUp() override { ResetChatFilters(); }
    void TearDown() override { ResetChatFilters(); }

    // Copies the line into a buffer of the full filter size, because ApplyRpFilter edits its
    // argument in place. A line longer than kChatFilterTextSize - 1 would be cut here, before the
    // filter sees it.
    static std::string Filtered(const std::string& line) {
        char text[kChatFilterTextSize];
        std::snprintf(text, sizeof text, "%s", line.c_str());
        ApplyRpFilter(text);
        return text;
    }
};

TEST_F(ChatFiltersTest, RoleplayFilterMatchesTheReferenceOnLongLinesWithManyEntries) {
    // A fixed seed repeats the same cases on each run, so a failure can be reproduced.
    std::mt19937 random(1234);
    std::vector<RpCase> cases;
    // Even cases fill the table with 75 entries, odd ones use 20. The first six lines have 600
    // characters; the last six have 2990, so a little growth carries them past the 3000 character
    // stop.
    for (int i = 0; i < 12; ++i) cases.push_back(MakeCase(random, i % 2 == 0 ? 75 : 20, i < 6 ? 600 : 2990));
    std::ostringstream input;
    for (const RpCase& c : cases) {
        // The script reads one row per line: "C" empties its table, "E" adds an entry, and another
        // kind, here "L", is filtered and printed. Each case therefore yields one output line.
        input << "C\t\n";
        for (const auto& [word, replacement] : c.entries) input << "E\t" << word << "\t" << replacement << "\n";
        input << "L\t" << c.line << "\n";
    }
    const std::string file = std::filesystem::temp_directory_path() / "rp_filter_cases.txt";
    {
        // Binary mode keeps the row ends as plain "\n". The inner block closes the stream, so the
        // rows are on disk before the script opens the file.
        std::ofstream out(file, std::ios::binary);
        out << input.str();
    }
    const CommandOutput reference = RunPythonScript(kRpReference, file);
    // Removed before the assertion, which would leave the test early and the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(reference.Succeeded());
    std::istringstream expected(reference.m_kText);
    for (const RpCase& c : cases) {
        // Matches the "C" row of the script. Without it the entries of the previous case would
        // still be in the table.
        ResetChatFilters();
        for (const auto& [word, replacement] : c.entries) ASSERT_EQ(AddRpFilter(word.c_str(), replacement.c_str()), kRpAdded) << word;
        std::string want;
        std::getline(expected, want);
        const std::string got = Filtered(c.line);
        EXPECT_EQ(got, want);
        // Guards against a comparison that agrees merely because neither side replaced anything.
        EXPECT_NE(got, c.line) << "every case replaces something";
    }
}

TEST_F(ChatFiltersTest, RoleplayFilterReplacesWholeWordsOnly) {
    ASSERT_EQ(AddRpFilter("elf", "Elven one"), kRpAdded);
    struct Case {
        const char* line;
        const char* want;
    };
    // A letter on either side blocks the match: "shelf" has one before, "elfish" one after.
    // Digits, brackets and dots do not. "ELF" shows that case is ignored and the replacement keeps
    // its own spelling.
    const Case cases[] = {
        {"an elf", "an Elven one"},
        {"ELF!", "Elven one!"},
        {"shelf elfish self", "shelf elfish self"},
        {"elf2 3elf (elf) elf.elf", "Elven one2 3Elven one (Elven one) Elven one.Elven one"},
    };
    for (const Case& c : cases) EXPECT_EQ(Filtered(c.line), c.want) << c.line;
}

TEST_F(ChatFiltersTest, GrowingReplacementsStopOnceTheLinePasses3000Characters) {
    ASSERT_EQ(AddRpFilter("abc", "twenty characters!!!"), kRpAdded);
    std::string line;
    while (line.size() < 2000) line += "abc ";
    // The line is 500 times "abc ", 2000 characters, and each replacement adds 20 - 3 = 17. After
    // 58 the length is 2986, after 59 it is 3003 and the filter stops, leaving the other 441 words
    // alone.
    const std::string got = Filtered(line);
    EXPECT_GT(got.size(), kRpFilterLineLimit);
    // The line was at most at the limit before the last replacement, so it can pass it by no more
    // than 17.
    EXPECT_LE(got.size(), kRpFilterLineLimit + 17);
    EXPECT_NE(got.find("abc "), std::string::npos) << "words after the stop stay";
}

TEST_F(ChatFiltersTest, ReplacementsOnAFullBufferAreCutToIt) {
    ASSERT_EQ(AddRpFilter("abc", "twenty characters!!!"), kRpAdded);
    // The x characters and " abc" together make kChatFilterTextSize - 1, so the buffer is full
    // before the replacement tries to add 17 more.
    const std::string line = std::string(kChatFilterTextSize - 5, 'x') + " abc";
    const std::string got = Filtered(line);
    EXPECT_EQ(got.size(), kChatFilterTextSize - 1);
}

TEST_F(ChatFiltersTest, AddRpFilterResultCodes) {
    struct Case {
        const char* word;
        const char* replacement;
        int result;
    };
    // The rows share one table and must run in this order. "orc" is added with its blanks trimmed,
    // found again as "ORC", removed by an empty replacement, and then gone, so removing it once
    // more gives kRpUsage. Trimming comes before the length check: "  ab" with a tab still counts
    // as two characters.
    const Case cases[] = {
        {"ab", "x", kRpWordTooShort},
        {"  ab\t", "x", kRpWordTooShort},
        {"abcdefghijk", "x", kRpWordTooLong},
        {"abc", "123456789012345678901", kRpReplacementTooLong},
        {"zzz", "", kRpUsage},
        {"  orc ", " brute ", kRpAdded},
        {"ORC", "beast", kRpChanged},
        {"orc", "", kRpRemoved},
        {"orc", "", kRpUsage},
    };
    for (const Case& c : cases) EXPECT_EQ(AddRpFilter(c.word, c.replacement), c.result) << c.word;
}

TEST_F(ChatFiltersTest, RemovingAnEntryKeepsTheFilterRunningOverItsTable) {
    ASSERT_EQ(AddRpFilter("orc", "brute"), kRpAdded);
    ASSERT_EQ(AddRpFilter("orc", ""), kRpRemoved);
    ASSERT_EQ(AddRpFilter("elf", "fae"), kRpAdded);
    EXPECT_STREQ(RpFilterTable()[0].word, "elf") << "the freed entry is used again";
    char out[kChatFilterTextSize];
    // Bad words are filtered after a reset, so this toggle turns that off and leaves the role-play
    // filter to act alone.
    ToggleBadWordFilter();
    FilterChatText("an elf and an orc", out);
    EXPECT_STREQ(out, "an fae and an orc");
}

TEST_F(ChatFiltersTest, TheTableHolds75Entries) {
    for (int i = 0; i < kRpFilterEntries; ++i) {
        // Gives "w1000", "w1001" and so on: distinct, five characters long, and so within the word
        // limits.
        ASSERT_EQ(AddRpFilter(std::string("w").append(std::to_string(1000 + i)).c_str(), "x"), kRpAdded);
    }
    EXPECT_EQ(AddRpFilter("another", "x"), kRpTableFull);
    // A full table refuses new words but still lets an existing one be changed.
    EXPECT_EQ(AddRpFilter("W1000", "y"), kRpChanged);
}

TEST_F(ChatFiltersTest, BadWordsAreOverwrittenInsideLongerWordsWithPrintableCharacters) {
    // The bad words lie at 4 to 8, 16 to 20 and 24 to 27. "idiot" is hit inside "idiotic", whose
    // "ic" remains.
    char text[kChatFilterTextSize] = "You MORON, that idiotic crap!";
    EXPECT_EQ(FilterBadWords(text), 3);
    EXPECT_EQ(std::strncmp(text, "You ", 4), 0);
    EXPECT_EQ(std::strncmp(text + 9, ", that ", 7), 0);
    EXPECT_EQ(std::string(text + 21, 3), "ic ");
    EXPECT_EQ(text[28], '!');
    // Just the range of the overwritten characters is checked, not which ones were put there. The
    // text around them has to keep its place, so a word is replaced by the same number of
    // characters.
    for (const char c : std::string(text + 4, 5) + std::string(text + 16, 5) + std::string(text + 24, 4)) {
        EXPECT_GE(static_cast<unsigned char>(c), 32);
        EXPECT_LE(static_cast<unsigned char>(c), 127);
    }
    char clean[kChatFilterTextSize] = "A fine day";
    EXPECT_EQ(FilterBadWords(clean), 0);
    EXPECT_STREQ(clean, "A fine day");
}

TEST_F(ChatFiltersTest, FilterChatTextFollowsTheSwitches) {
    ASSERT_EQ(AddRpFilter("elf", "fae"), kRpAdded);
    char out[kChatFilterTextSize];
    FilterChatText("elf damn", out);
    EXPECT_EQ(std::strncmp(out, "fae ", 4), 0);
    // The masked word has no fixed spelling to compare with, so the test asks merely that it
    // differs.
    EXPECT_STRNE(out + 4, "damn");
    SetRpFilterSwitch(0);
    // The toggle returns the new state, 0 for off.
    EXPECT_EQ(ToggleBadWordFilter(), 0);
    FilterChatText("elf damn", out);
    EXPECT_STREQ(out, "elf damn");
}

TEST_F(ChatFiltersTest, SenderNamesByKind) {
    struct Case {
        int kind;
        const char* line;
        std::size_t outSize;
        const char* sender;
    };
    // The kind decides how the line is parsed. For kind 5 a slash ends the name when it comes
    // before the colon, while "a/b" after the colon does not matter. An unclosed bracket, a
    // missing name, or the kinds -1 and 16 give an empty name. With an output size of 4, "Bobby"
    // becomes "Bob" plus the terminator.
    const Case cases[] = {
        {1, "@@Bob says, \"hi\"", 64, "Bob"},
        {2, "@@Bob sends, \"hi\"", 64, "Bob"},
        {2, "@@Bob whispers \"hi\"", 64, ""},
        {3, "@@[Group] Ann: hello", 64, "Ann"},
        {5, "@@Ann/Realm: hello", 64, "Ann"},
        {5, "@@Ann: a/b", 64, "Ann"},
        {8, "@@[Chat] Cid: hi", 64, "Cid"},
        {9, "@@[Advice] Dee sends, hi", 64, "Dee"},
        {6, "@@ waves", 64, ""},
        {3, "@@[Gro", 64, ""},
        {1, "@@Bobby says", 4, "Bob"},
        {16, "@@Bob says", 64, ""},
        {-1, "@@Bob says", 64, ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so the empty results prove that the function writes the buffer even
        // when it finds no name.
        char out[64] = "stale";
        ExtractChatSender(c.kind, c.line, out, c.outSize);
        EXPECT_STREQ(out, c.sender) << c.kind << " " << c.line;
    }
}

TEST_F(ChatFiltersTest, OtherLanguagesSkipTheLocalisedChannelPrefix) {
    CommandHooks hooks;
    // With this language code the channel prefix ends in "]: ", so the first colon belongs to the
    // prefix and the second one ends the name.
    hooks.languageCode = [] { return 1; };
    SetCommandHooks(hooks);
    char out[64];
    ExtractChatSender(3, "@@[Group]: Ann: hello", out, sizeof out);
    EXPECT_STREQ(out, "Ann");
    ExtractChatSender(12, "@@[Battlegroup]: Eve: hi", out, sizeof out);
    EXPECT_STREQ(out, "Eve");
    // The hooks are global and the fixture does not reset them, so the default ones go back in
    // here.
    SetCommandHooks(CommandHooks{});
}

TEST_F(ChatFiltersTest, IgnoreListNormalisesNames) {
    EXPECT_EQ(ToggleIgnore("BOB"), kIgnoreAdded);
    EXPECT_TRUE(IsIgnoredName("Bob"));
    EXPECT_FALSE(IsIgnoredName("bob")) << "the test is byte for byte";
    // ToggleIgnore brings its argument to the stored form first, so "bob" finds "Bob" and removes
    // it. IsIgnoredName does not, which is why its callers need the exact spelling.
    EXPECT_EQ(ToggleIgnore("bob"), kIgnoreRemoved);
    EXPECT_FALSE(IsIgnoredName("Bob"));
    EXPECT_EQ(ToggleIgnore("anna-MARIA"), kIgnoreAdded);
    // The letter after a hyphen is a capital too.
    EXPECT_TRUE(IsIgnoredName("Anna-Maria"));
    EXPECT_EQ(ToggleIgnore(""), kIgnoreNoName);
    EXPECT_EQ(ToggleIgnore(nullptr), kIgnoreNoName);
    EXPECT_FALSE(IsIgnoredName(""));
    EXPECT_FALSE(IsIgnoredName(nullptr));
    EXPECT_EQ(ToggleIgnore(std::string(300, 'z').c_str()), kIgnoreAdded);
    EXPECT_TRUE(IsIgnoredName(("Z" + std::string(254, 'z')).c_str())) << "names keep 255 characters";
}

}  // namespace
