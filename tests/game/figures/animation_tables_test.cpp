/*
 * Reads figure actions, combat actions, animation sounds and emotes from CSV tables and checks
 * what the lookups return for present, missing and out-of-range entries. Most tests pack their
 * tables into an archive and load that; the last one calls the row readers directly. The tables
 * and the captured log text outlive a single test, so the fixture resets both around each one.
 */
#include "game/figures/animation/animation_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/world/log_hooks.h"
#include "tests/game/render/texture_files.h"
#include "tests/util/testing/temp_folder.h"
#include "util/csv/csv_reader.h"
#include "util/folders/data_folders.h"
#include "util/stream/memory_stream.h"

namespace {

std::vector<std::uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

// A row of the action tables: figure, label, then 200 actions.
std::string ActionRow(int iFigure, const std::vector<std::pair<int, int>>& kActions)
{
    // Actions that are not named stay 0, which the tables treat as missing. {0, 11} and {5, 12}
    // for figure 3 give "3,fig,11,0,0,0,0,12,0" and so on. An action must lie below
    // kFigureActions, as the index is not checked.
    std::vector<int> values(kFigureActions, 0);
    for (const auto& [iAction, iTemplate] : kActions)
        values[static_cast<std::size_t>(iAction)] = iTemplate;
    std::string row = std::to_string(iFigure) + ",fig";
    for (const int iValue : values)
        row.append(",").append(std::to_string(iValue));
    return row + "\n";
}

class AnimationTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUserFolders(folder_.Path().c_str(), folder_.Path().c_str());
        // The strings are static and would still hold the lines of the test before.
        Lines("debug.log").clear();
        Lines("critical.log").clear();
        // The writers are plain function pointers, so the lambdas can capture nothing and reach
        // the log text through the static Lines.
        SetWorldLogWriters([](const char* pcLine) { Lines("debug.log") += pcLine; },
                           [](const char* pcLine) { Lines("critical.log") += pcLine; });
    }
    void TearDown() override
    {
        // The writers go first, so that the loads below add nothing to the captured text.
        SetWorldLogWriters(nullptr, nullptr);
        LoadAnimationTables("");
        LoadEmoteTable("");
    }
    std::string Pack(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& kFiles)
    {
        // Every call writes to the same file name, so a pack has to be loaded before the next one
        // is made.
        return folder_.WriteBytes("tables.mpk", Archive("tables.mpk", kFiles));
    }
    // The lines the tables wrote to the log of that name.
    static std::string& Lines(const std::string& kName)
    {
        static std::string debug, critical;
        return kName == "debug.log" ? debug : critical;
    }
    std::string Log(const char* pcName) { return Lines(pcName); }

    TempFolder folder_;
};

// Figure 3 walks with template 11 and swings with 12; in combat its stance
// is 21 and its value 133 is 77. A row with figure 500 ends each table.
TEST_F(AnimationTables, ActionsFallBackWithinTheirTableAndIdsOutsideItGiveNone)
{
    const std::string kHead = "# actions\nfigure,name,actions\n";
    // The rows of figure 500 and of animation 200 each stop their table. The sound row for figure
    // 4 stands after such a row and is there to show that it is not read.
    LoadAnimationTables(Pack({
        {"anims.csv", Text(kHead + ActionRow(3, {{0, 11}, {5, 12}}) + ActionRow(500, {{0, 99}}))},
        {"canims.csv", Text(kHead + ActionRow(3, {{4, 21}, {133, 77}}))},
        {"animsound.csv", Text("# sounds\nfigure,animation,name,sound\n3,12,swing,40\n3,200,beyond,41\n4,1,after,42\n")},
    }).c_str());
    struct Case {
        int iFigure, iAction;
        bool bCombat;
        int iTemplate;
    };
    // Action 7 is empty and falls back to action 0, giving 11. In combat, action 6 falls back to
    // the stance in action 4, giving 21, while action 8 has no fallback and gives 0. Actions 200
    // and -1 lie outside the row, and figures 0 and 500 have none.
    for (const Case& kCase : {Case{3, 5, false, 12}, Case{3, 7, false, 11}, Case{3, 6, true, 21},
                              Case{3, 8, true, 0}, Case{3, 133, true, 0}, Case{3, 200, false, 0},
                              Case{3, -1, true, 0}, Case{0, 0, false, 0}, Case{500, 0, false, 0}}) {
        EXPECT_EQ(GetFigureAnimationId(kCase.iFigure, kCase.iAction, kCase.bCombat), kCase.iTemplate)
            << kCase.iFigure << " " << kCase.iAction << " " << kCase.bCombat;
    }
    EXPECT_EQ(GetFigureCombatValue(3), 77) << "value 133 goes to the figure's own value";
    EXPECT_EQ(GetAnimationSound(3, 12), 40);
    EXPECT_EQ(GetAnimationSound(4, 1), 0) << "an animation id beyond 199 ends the sound map";
    EXPECT_NE(Log("debug.log").find("ANIMS.CSV: fig#3 loaded\n"), std::string::npos);
    EXPECT_NE(Log("debug.log").find("CANIMS.CSV: fig#3 loaded\n"), std::string::npos);
    EXPECT_NE(Log("debug.log").find("ANIMSOUNDMAP.CSV: animSetId 3 animId 12 creatureSoundId 40\n"),
              std::string::npos);
    EXPECT_EQ(Log("critical.log"), "");
}

// The archive lacks the combat table, which is read between the other two. The actions read before
// it stay usable, and the sounds are never reached although their table is present.
TEST_F(AnimationTables, AMissingTableIsLoggedAndEndsTheLoad)
{
    const std::string kHead = "# actions\nfigure,name,actions\n";
    LoadAnimationTables(Pack({
        {"anims.csv", Text(kHead + ActionRow(3, {{0, 11}}))},
        {"animsound.csv", Text("# sounds\nfigure,animation,name,sound\n3,1,walk,40\n")},
    }).c_str());
    LoadEmoteTable(Pack({{"other.csv", Text("x")}}).c_str());
    EXPECT_EQ(GetFigureAnimationId(3, 0, false), 11);
    EXPECT_EQ(GetAnimationSound(3, 1), 0) << "the sound map after the missing table is not read";
    EXPECT_EQ(GetEmoteValue(1, 0), 0);
    EXPECT_EQ(Log("critical.log"), "*** Could not open canim.csv\n*** Could not open emotes.csv\n");
}

// The second argument picks the value column after the name, so (1, 1) is 6. The row for emote 100
// is in the file but leaves nothing to read back.
TEST_F(AnimationTables, EmoteValuesExistForEmotesOneToNinetyNine)
{
    LoadEmoteTable(Pack({{"emotes.csv", Text("# emotes\nemote,name,a,b\n1,wave,5,6\n99,last,7,8\n100,beyond,9,9\n")}})
                       .c_str());
    EXPECT_EQ(GetEmoteValue(1, 0), 5);
    EXPECT_EQ(GetEmoteValue(1, 1), 6);
    EXPECT_EQ(GetEmoteValue(99, 1), 8);
    for (const int iEmote : {0, 100, -3})
        EXPECT_EQ(GetEmoteValue(iEmote, 0), 0) << iEmote;
}

// Rows cut short, text where numbers belong and quoted fields read as far
// as they go: missing values are 0 and a key that is not a number ends the
// table.
TEST_F(AnimationTables, MalformedRowsReadWhatTheyHoldAndStopAtABadKey)
{
    const std::string kHead = "# table\nkey,name,values\n";
    auto Read = [](void (*pfnRead)(CsvReader&), const std::string& kText) {
        // Feeds text to one row reader through a memory stream, so malformed rows can be tried
        // without an archive.
        MemoryStream kStream;
        kStream.InitCopy(reinterpret_cast<const std::uint8_t*>(kText.data()), static_cast<std::int32_t>(kText.size()));
        CsvReader kReader(kStream, 2);
        pfnRead(kReader);
    };
    // Figure 7 gets 5, 6 and 7 for actions 0 to 2 and nothing after. The comma inside the quotes
    // must not split the name, or figure 9 would lose its 4. The key "nine" stops the table before
    // figure 10.
    Read(ReadActionTable, kHead + "7,short,5,6,7\n8\n\"9\",\"quoted, name\",4\nnine,x,1\n10,after,1\n");
    // Four zeros put 31 at action 4, the one that action 21 falls back to.
    Read(ReadCombatActionTable, kHead + "7,short,0,0,0,0,31\n");
    // The first two rows lack a usable sound and merely map to 0. The third has text where the
    // animation id belongs, which ends the map before animation 4.
    Read(ReadAnimationSoundTable, kHead + "7,2,no sound\n7,3,x,abc\n7,x,bad,9\n7,4,after,9\n");
    Read(ReadEmoteTable, kHead + "5,only key\n6,text,x,y\n");
    struct Case {
        const char* pcWhat;
        int iGot, iWanted;
    };
    // All four tables are read by now, so these lookups also show that reading one leaves the
    // others as they were.
    for (const Case& kCase : {
             Case{"values of a short row", GetFigureAnimationId(7, 2, false), 7},
             Case{"missing values fall back to action 0", GetFigureAnimationId(7, 150, false), 5},
             Case{"a row of only its key is empty", GetFigureAnimationId(8, 0, false), 0},
             Case{"quoted fields", GetFigureAnimationId(9, 0, false), 4},
             Case{"a text key ends the table", GetFigureAnimationId(10, 0, false), 0},
             Case{"a weapon action falls back to 4", GetFigureAnimationId(7, 21, true), 31},
             Case{"a row without its sound maps to 0", GetAnimationSound(7, 2), 0},
             Case{"a text sound is 0", GetAnimationSound(7, 3), 0},
             Case{"a text animation ends the map", GetAnimationSound(7, 4), 0},
             Case{"an emote without values", GetEmoteValue(5, 1), 0},
             Case{"text values", GetEmoteValue(6, 0), 0},
         })
        EXPECT_EQ(kCase.iGot, kCase.iWanted) << kCase.pcWhat;
}

}  // namespace
