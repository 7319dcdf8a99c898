/*
 * Tests the recipe file reader, the splitting of recipe numbers and the composing of item names.
 * One test compares the reader with a file that a Python script writes and describes, so the
 * layout is checked against a second implementation. CrfBuilder makes a much smaller valid file,
 * which later tests damage in chosen or random places to see that lookups fall back to "@@" or
 * zeroed records. The name and description tests run with no recipe file loaded, so there each
 * looked-up text is "@@" and only order and structure are compared.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/python_runner.h"
#include "ui/windows/crafting/crafting_setup.h"
#include "ui/windows/crafting/item_names.h"
#include "ui/windows/crafting/recipe_file.h"
#include "ui/windows/trade/trade_links.h"

namespace {

// Writes tdl.crf files with Python's struct module, each realm's section
// different, and prints what an independent reader finds in them.
constexpr const char* kWriter = R"PY(
import struct, sys, random
out = sys.argv[1]
texts = [b""] + [("text%d" % i).encode() for i in range(1, 400)]
block = b""
offsets = []
for t in texts:
    offsets.append(len(block))
    block += t + b"\0"
header_size = 76
index_offset = header_size + len(block)
body = bytearray(block + b"".join(struct.pack("<I", o) for o in offsets))
sections = []
rnd = random.Random(7)
expect = []
for realm in range(3):
    items, groups = [bytes(84)], [bytes(104)]
    for n in range(1, 30):
        ingredients = b""
        for k in range(8):
            name = rnd.randrange(1, 399) if k < n % 5 else 0
            ingredients += struct.pack("<IHBB", name, rnd.randrange(1, 60), rnd.choice([0, 8, 101]), 0)
        items.append(struct.pack("<IB3xiHHHH", 100 + n + realm, rnd.choice([0, 1, 8, 33, 105]),
                                 realm * 1000 + n, 300 + n, n * 7, n % 4, 0) + ingredients)
    for g in range(1, 12):
        slots = [rnd.randrange(0, 30) for _ in range(50)]
        groups.append(struct.pack("<I50H", 200 + g + realm, *slots))
    skills = b""
    for s in range(20):
        gs = [rnd.randrange(0, 12) for _ in range(202)]
        skills += struct.pack("<I202H", 300 + s + realm, *gs)
    base = header_size + len(body)
    item_off = base
    group_off = item_off + 84 * len(items)
    skill_off = group_off + 104 * len(groups)
    body += b"".join(items) + b"".join(groups) + skills
    sections.append(struct.pack("<5I", len(items), len(groups), item_off, group_off, skill_off))
    def group(s, g):
        n = struct.unpack_from("<H", skills, 408 * s + 4 + 2 * g)[0]
        return n
    for s in (0, 7, 19):
        for g in (0, 1, 2, 150, 199):
            gn = group(s, g)
            name = struct.unpack_from("<I", groups[gn])[0]
            for i in (0, 3, 49):
                inum = struct.unpack_from("<H", groups[gn], 4 + 2 * i)[0]
                rec = items[inum]
                nm, word, qb, icon, lvl, tier = struct.unpack_from("<IB3xiHHH", rec)
                ing = struct.unpack_from("<IHB", rec, 20)
                skill_icon = struct.unpack_from("<H", skills, 408 * s + 406)[0]
                expect.append("%d %d %d %d %d %d %d %d %d %d %d %d %d %d" % (realm + 1, s, g, i, name, nm, word, qb, icon, lvl, tier, ing[0], ing[1], skill_icon))
header = struct.pack("<4I", 102, len(block), len(offsets), 0) + b"".join(sections)
assert len(header) == 76
open(out, "wb").write(header + bytes(body))
print("\n".join(expect))
)PY";

// Returns an empty vector if the file cannot be opened.
std::vector<uint8_t> ReadFile(const std::filesystem::path& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>()};
}

// The script writes the file and prints fourteen numbers for each sampled slot: realm, skill,
// group and slot, then the values expected there. The names are text numbers rather than strings.
TEST(RecipeFile, ReadsEverySectionAsPythonStructWroteIt)
{
    // The process id keeps test runs that overlap from writing to the same file.
    const std::filesystem::path kPath =
        std::filesystem::temp_directory_path() / ("tdl_" + std::to_string(::getpid()) + ".crf");
    const CommandOutput kExpected = RunPythonScript(kWriter, kPath.string());
    ASSERT_TRUE(kExpected.Succeeded());
    const std::vector<uint8_t> kData = ReadFile(kPath);
    std::filesystem::remove(kPath);
    std::istringstream kLines(kExpected.m_kText);
    RecipeFile kFile;
    int iLastRealm = 0;
    int iChecked = 0;
    for (std::string kLine; std::getline(kLines, kLine);) {
        int r, s, g, i, iGroupName, iName, iWord, iQuickbar, iIcon, iLevel, iTier, iIngredient, iCount, iSkillIcon;
        ASSERT_EQ(std::sscanf(kLine.c_str(), "%d %d %d %d %d %d %d %d %d %d %d %d %d %d", &r, &s, &g, &i, &iGroupName,
                              &iName, &iWord, &iQuickbar, &iIcon, &iLevel, &iTier, &iIngredient, &iCount, &iSkillIcon),
                  14);
        // The lines are grouped by realm, so the file is parsed once for each. The same RecipeFile
        // is used throughout, so Parse must replace the previous realm's section.
        if (r != iLastRealm) {
            ASSERT_EQ(kFile.Parse(kData.data(), kData.size(), r), RecipeFile::LoadResult::kLoaded);
            iLastRealm = r;
            // The script names skill s of zero-based realm n with text 300 + s + n, so skill 7 is
            // "text307" for realm 1 and "text309" for realm 3.
            EXPECT_STREQ(kFile.GetTradeskillName(7), ("text" + std::to_string(307 + r - 1)).c_str());
        }
        // The icon is the last 16-bit value of the 408-byte skill record, at byte 406, beyond the
        // 200 group entries.
        EXPECT_EQ(kFile.GetTradeskill(s)->icon, iSkillIcon) << kLine;
        // A skill holds group numbers, not groups, so the lookup goes from the skill's entry to
        // the group record it names. GetItem takes one more such step, from the group's slot to an
        // item.
        const RecipeGroup& kGroup = kFile.GetGroup(s, g);
        EXPECT_EQ(kGroup.nameText, static_cast<uint32_t>(iGroupName)) << kLine;
        const RecipeItem& kItem = kFile.GetItem(s, g, i);
        EXPECT_EQ(kItem.nameText, static_cast<uint32_t>(iName)) << kLine;
        EXPECT_EQ(kItem.materialWord, iWord) << kLine;
        EXPECT_EQ(kItem.quickbarIndex, iQuickbar) << kLine;
        EXPECT_EQ(kItem.icon, iIcon) << kLine;
        EXPECT_EQ(kItem.skillLevel, iLevel) << kLine;
        EXPECT_EQ(kItem.tier, iTier) << kLine;
        // Ingredients start at byte 20 of the item record. The script leaves some places without a
        // name, so a zero is expected here at times.
        EXPECT_EQ(kItem.ingredients[0].nameText, static_cast<uint32_t>(iIngredient)) << kLine;
        EXPECT_EQ(kItem.ingredients[0].count, iCount) << kLine;
        ++iChecked;
    }
    // Three realms, three skills, five groups and three slots make 135 lines. The count catches a
    // script that printed too little.
    EXPECT_EQ(iChecked, 3 * 3 * 5 * 3);
    // Realms other than 2 and 3 read the first section.
    for (int iRealm : {0, 4, -1}) {
        ASSERT_EQ(kFile.Parse(kData.data(), kData.size(), iRealm), RecipeFile::LoadResult::kLoaded);
        EXPECT_STREQ(kFile.GetTradeskillName(0), "text300") << iRealm;
    }
    // The script writes texts 0 to 399, so 400 is the first number without one.
    EXPECT_STREQ(kFile.GetText(399), "text399");
    EXPECT_STREQ(kFile.GetText(400), "@@");
    EXPECT_STREQ(kFile.GetText(0xFFFFFFFFu), "@@");
    // Out of range, the pointer lookups return null, while GetItem returns a reference and so
    // answers with a record whose name is 0.
    EXPECT_EQ(kFile.GetTradeskill(20), nullptr);
    EXPECT_EQ(kFile.GetTradeskillName(-1), nullptr);
    EXPECT_EQ(kFile.GetGroupName(0, 200), nullptr);
    EXPECT_EQ(kFile.GetItem(0, 1, 50).nameText, 0u);
}

// A small file built here, whose numbers the cases below bend.
struct CrfBuilder {
    std::vector<uint8_t> bytes;

    // Writes the value lowest byte first and grows the buffer if needed; bytes added by resize are
    // zero.
    void U32(size_t uiAt, uint32_t uiValue)
    {
        if (bytes.size() < uiAt + 4)
            bytes.resize(uiAt + 4);
        for (int i = 0; i < 4; ++i)
            bytes[uiAt + i] = static_cast<uint8_t>(uiValue >> (8 * i));
    }
    // Goes through U32 and puts the two following bytes back unchanged. They are read before U32
    // can grow the buffer, so four bytes from uiAt must already exist.
    void U16(size_t uiAt, uint16_t uiValue)
    {
        U32(uiAt, uiValue | (uint32_t{bytes[uiAt + 2]} << 16) | (uint32_t{bytes[uiAt + 3]} << 24));
    }

    // Texts "", "alpha", "beta"; one item (1) in group 1 of skill 0, slot 0.
    static CrfBuilder Valid()
    {
        CrfBuilder k;
        // The length is given because the text starts with a zero byte, at which a plain string
        // constructor would stop. The texts begin at 0, 1 and 7, the three numbers written to the
        // index below.
        const std::string kText("\0alpha\0beta\0", 12);
        k.U32(0, 102);
        k.U32(4, static_cast<uint32_t>(kText.size()));
        k.U32(8, 3);
        // The header is 16 bytes followed by three sections of 20.
        k.bytes.resize(76);
        k.bytes.insert(k.bytes.end(), kText.begin(), kText.end());
        const size_t uiIndex = k.bytes.size();
        k.U32(uiIndex, 0);
        k.U32(uiIndex + 4, 1);
        k.U32(uiIndex + 8, 7);
        const size_t uiItems = k.bytes.size();
        // Record 0 stays all zero and serves as "none", so the usable item is number 1. The groups
        // below follow the same rule.
        k.bytes.resize(uiItems + 2 * 84);
        k.U32(uiItems + 84, 1);
        k.bytes[uiItems + 84 + 4] = 8;
        // The first ingredient: text 2, count 5 and material word 8.
        k.U32(uiItems + 84 + 20, 2);
        k.U16(uiItems + 84 + 24, 5);
        k.bytes[uiItems + 84 + 26] = 8;
        const size_t uiGroups = k.bytes.size();
        k.bytes.resize(uiGroups + 2 * 104);
        k.U32(uiGroups + 104, 2);
        k.U16(uiGroups + 104 + 4, 1);
        const size_t uiSkills = k.bytes.size();
        // Twenty skills of 408 bytes each.
        k.bytes.resize(uiSkills + 8160);
        k.U32(uiSkills, 1);
        // Entry 3 of skill 0 names group record 1, so lookups reach it as GetGroup(0, 3).
        k.U16(uiSkills + 4 + 2 * 3, 1);
        // The three realm sections point to the same tables, so the file reads alike for realms 1,
        // 2 and 3.
        for (size_t uiSection : {16u, 36u, 56u}) {
            k.U32(uiSection, 2);
            k.U32(uiSection + 4, 2);
            k.U32(uiSection + 8, static_cast<uint32_t>(uiItems));
            k.U32(uiSection + 12, static_cast<uint32_t>(uiGroups));
            k.U32(uiSection + 16, static_cast<uint32_t>(uiSkills));
        }
        return k;
    }
};

// Each case damages one header number, and only lookups that depend on it may fail. An item is
// reached through skill and group, so it needs all three tables, while the texts stand apart.
// Parse still reports kLoaded.
TEST(RecipeFile, NumbersOutsideTheFileGiveNone)
{
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        bool texts, items, groups, skills;
    };
    // Some values would wrap in 32-bit arithmetic and look valid: 0x40000000 index entries of 4
    // bytes come to 0, and item offset 0xFFFFFFF0 plus 2 * 84 comes to 152.
    const Case akCases[] = {
        {"intact", 0, 0, true, true, true, true},
        {"text size past the end", 4, 0xFFFFFF00u, false, true, true, true},
        {"text count past the end", 8, 0x40000000u, false, true, true, true},
        {"item count too large", 16, 0x7FFFFFFFu, true, false, true, true},
        {"item offset past the end", 24, 0xFFFFFFF0u, true, false, true, true},
        {"group count too large", 20, 1000, true, false, false, true},
        {"group offset past the end", 28, 0x80000000u, true, false, false, true},
        {"skill block past the end", 32, 0xFFFFFFFFu, true, false, false, false},
    };
    for (const Case& c : akCases) {
        CrfBuilder k = CrfBuilder::Valid();
        // Offset 0 marks the intact case, so nothing is written for it.
        if (c.at != 0)
            k.U32(c.at, c.value);
        RecipeFile kFile;
        ASSERT_EQ(kFile.Parse(k.bytes.data(), k.bytes.size(), 1), RecipeFile::LoadResult::kLoaded) << c.what;
        EXPECT_STREQ(kFile.GetText(1), c.texts ? "alpha" : "@@") << c.what;
        // Skill 0 is within range, so even without a usable skill block the result is a zeroed
        // record and not null.
        EXPECT_EQ(kFile.GetTradeskill(0)->nameText, c.skills ? 1u : 0u) << c.what;
        EXPECT_EQ(kFile.GetGroup(0, 3).nameText, c.groups && c.skills ? 2u : 0u) << c.what;
        EXPECT_EQ(kFile.GetItem(0, 3, 0).nameText, c.items && c.groups && c.skills ? 1u : 0u) << c.what;
    }
    // A text offset beyond the block, and a block whose last text runs to its end.
    CrfBuilder k = CrfBuilder::Valid();
    // The index starts at 76 + 12, so this is the offset of text 2. The block has 12 bytes, which
    // makes 12 the first offset outside it.
    k.U32(76 + 12 + 8, 12);
    // Overwrites the zero that ended "beta", leaving the last text without a terminator inside the
    // block.
    k.bytes[76 + 11] = 'x';
    RecipeFile kFile;
    ASSERT_EQ(kFile.Parse(k.bytes.data(), k.bytes.size(), 2), RecipeFile::LoadResult::kLoaded);
    EXPECT_STREQ(kFile.GetText(2), "@@");
    EXPECT_STREQ(kFile.GetText(1), "alpha");
    // With the offset back at 7, the text must stop at the end of the block and read "betax".
    k.U32(76 + 12 + 8, 7);
    ASSERT_EQ(kFile.Parse(k.bytes.data(), k.bytes.size(), 2), RecipeFile::LoadResult::kLoaded);
    EXPECT_STREQ(kFile.GetText(2), "betax");
    // Header faults.
    EXPECT_EQ(kFile.Parse(k.bytes.data(), 75, 1), RecipeFile::LoadResult::kTooShort);
    k.U32(0, 101);
    EXPECT_EQ(kFile.Parse(k.bytes.data(), k.bytes.size(), 1), RecipeFile::LoadResult::kWrongVersion);
    // A refused file also drops what the earlier successful Parse had loaded, so "alpha" is gone.
    EXPECT_STREQ(kFile.GetText(1), "@@");
    EXPECT_EQ(kFile.GetTradeskill(0)->nameText, 0u);
}

// Malformed files written by Python: cut at every length and with random
// words overwritten; every lookup must stay inside the data.
TEST(RecipeFile, SurvivesPythonMadeMalformedFiles)
{
    const CrfBuilder kValid = CrfBuilder::Valid();
    const std::filesystem::path kFolder =
        std::filesystem::temp_directory_path() / ("tdl_bad_" + std::to_string(::getpid()));
    std::filesystem::create_directories(kFolder);
    {
        // The inner scope closes the stream, so the whole file is on disk before Python opens it.
        std::ofstream kOut(kFolder / "valid.crf", std::ios::binary);
        kOut.write(reinterpret_cast<const char*>(kValid.bytes.data()),
                   static_cast<std::streamsize>(kValid.bytes.size()));
    }
    // The script makes 122 shortened copies and 300 with one to three overwritten words. The words
    // lie in the first 100 bytes, which are the header, the texts and the index, where sizes and
    // offsets are kept. The fixed seed gives the same files on each run.
    const char* pcMutator = R"PY(
import os, random, struct, sys
folder = sys.argv[1]
data = open(os.path.join(folder, "valid.crf"), "rb").read()
rnd = random.Random(11)
n = 0
for cut in list(range(0, 120)) + [len(data) - 1, len(data) - 4000]:
    open(os.path.join(folder, "m%04d" % n), "wb").write(data[:cut]); n += 1
for _ in range(300):
    b = bytearray(data)
    for _ in range(rnd.randrange(1, 4)):
        at = rnd.randrange(0, 76 + 24) & ~3
        struct.pack_into("<I", b, at, rnd.choice([0, 1, 0xFFFFFFFF, 0x7FFFFFFF, len(data), len(data) - 1, rnd.getrandbits(32)]))
    open(os.path.join(folder, "m%04d" % n), "wb").write(bytes(b)); n += 1
print(n)
)PY";
    const CommandOutput kMade = RunPythonScript(pcMutator, kFolder.string());
    ASSERT_TRUE(kMade.Succeeded());
    int iFiles = 0;
    for (const auto& kEntry : std::filesystem::directory_iterator(kFolder)) {
        if (kEntry.path().filename() == "valid.crf")
            continue;
        const std::vector<uint8_t> kData = ReadFile(kEntry.path());
        RecipeFile kFile;
        // The result is ignored because a damaged file may load or be refused; the lookups below
        // must hold either way. The realm cycles through 1, 2 and 3.
        kFile.Parse(kData.data(), kData.size(), 1 + iFiles % 3);
        for (uint32_t t = 0; t < 8; ++t)
            EXPECT_NE(kFile.GetText(t), nullptr);
        for (int s = 0; s < 20; ++s)
            for (int g = 0; g < 200; g += 3) {
                // Skill and group are within range here, so a name is due even when nothing was
                // loaded.
                EXPECT_NE(kFile.GetGroupName(s, g), nullptr);
                for (int i = 0; i < 50; i += 7)
                    (void)kFile.GetItem(s, g, i).nameText;
            }
        ++iFiles;
    }
    std::filesystem::remove_all(kFolder);
    // Python's print ends the count with a newline. Equal counts show that the loop visited each
    // file the script made.
    EXPECT_EQ(std::to_string(iFiles) + "\n", kMade.m_kText);
}

TEST(RecipeId, SplitsCraftNumbers)
{
    struct Case {
        int32_t number;
        int skill, group, index;
    };
    // The skill is the number divided by 100000. The remainder divided by 200 gives the group, and
    // the remainder by 50 the index: 312345 leaves 12345, which gives group 61 and index 45.
    const Case akCases[] = {{312345, 3, 61, 45}, {100250, 1, 1, 0}, {0, 0, 0, 0}, {1999999, 19, 499, 49}};
    for (const Case& c : akCases) {
        const RecipeId kId = SplitRecipeId(c.number);
        EXPECT_EQ(kId.skill, c.skill) << c.number;
        EXPECT_EQ(kId.group, c.group) << c.number;
        EXPECT_EQ(kId.index, c.index) << c.number;
    }
}

// At namespace scope, so the language lambda can read it without a capture.
int g_iLanguage = 0;

TEST(ItemNames, WordOrderFollowsTheLanguage)
{
    MaterialWords kWords;
    kWords.Compose();
    EXPECT_STREQ(kWords.Get(8), "iron");
    EXPECT_STREQ(kWords.Get(26), "fine alloy");
    // A number without a word gives an empty string, as do 200 and -1 below.
    EXPECT_STREQ(kWords.Get(27), "");
    EXPECT_STREQ(kWords.Get(112), "barbed footed flight");
    EXPECT_STREQ(kWords.Get(200), "");
    EXPECT_STREQ(kWords.Get(-1), "");

    ComposeItemName();
    TradeLinks kLinks;
    kLinks.language = [] { return g_iLanguage; };
    SetTradeLinks(kLinks);
    RecipeItem kItem;
    // The values are name, count and material word: five pieces of word 8, "iron". The second
    // ingredient has word 0, so its text is only the count and the name.
    kItem.ingredients[0] = RecipeIngredient{0, 5, 8};
    kItem.ingredients[1] = RecipeIngredient{0, 1, 0};
    char acOut[64];
    // Without a recipe file every text is "@@"; only the order matters here.
    FreeRecipeFile();
    // An ingredient with name 0 counts as absent, so both need a number here even though no file
    // can resolve it.
    kItem.ingredients[0].nameText = 1;
    kItem.ingredients[1].nameText = 2;
    struct Case {
        int language, index;
        bool result;
        const char* text;
    };
    // Language 1 puts the material after the name; 0 and 4 put it before. Index 2 has no name, and
    // 8 and -1 lie outside the eight places, so these return false and leave an empty string.
    const Case akCases[] = {
        {0, 0, true, "5 iron @@"}, {4, 0, true, "5 iron @@"}, {1, 0, true, "5 @@ iron"}, {1, 1, true, "1 @@"},
        {0, 2, false, ""},         {0, 8, false, ""},         {0, -1, false, ""},
    };
    for (const Case& c : akCases) {
        g_iLanguage = c.language;
        EXPECT_EQ(FormatIngredient(c.index, kItem, acOut, sizeof(acOut)), c.result) << c.index;
        EXPECT_STREQ(acOut, c.text) << c.language << "," << c.index;
    }
    // The word of an item: below 2 its own name, above 99 the long words.
    kItem.materialWord = 1;
    EXPECT_STREQ(GetItemWord(kItem), "@@");
    kItem.materialWord = 105;
    EXPECT_STREQ(GetItemWord(kItem), "standard");
    kItem.materialWord = 9;
    EXPECT_STREQ(GetItemWord(kItem), "mithril");
    // Without a file the item's name and the group's are both "@@": shown once.
    GetCraftedItemName(0, 0, 0, acOut, sizeof(acOut));
    EXPECT_STREQ(acOut, "@@");
    // The links are shared, so the default ones go back in before other tests run.
    SetTradeLinks(TradeLinks{});
}

TEST(RecipeInfo, KeepsALineForEachOfTheTenComponentPlaces)
{
    FreeRecipeFile();
    // Both strings start filled to show that DescribeRecipe replaces their contents and does not
    // append.
    std::string kTitle = "old";
    std::string kText = "old";
    DescribeRecipe(100200, kTitle, kText);
    EXPECT_EQ(kTitle, "@@") << "a recipe the file does not hold";
    // Ten newlines are expected although a file's item record has room for only eight ingredients.
    EXPECT_EQ(kText, std::string(10, '\n')) << "no level line, ten empty component places";
}

}  // namespace
