// The spells page's and the combat window's lines reach the character
// panel's lists through the flat calls the list handlers use, so that their
// tooltips and examine routines find the spell, style or ability behind a
// row.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/game_interface.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/manager/calls/ifm_lists.h"
#include "ui/windows/character/stats_window.h"
#include "ui/windows/character/stats_window_entries.h"
#include "ui/windows/tooltips/slot_sources.h"
#include "ui/windows/tooltips/slot_tooltip.h"

namespace {

// The slot source of the spells page's rows.
constexpr int kSpellPageSource = 10;
constexpr int kCombatSource = 35;

// The reads a description asked for: (list kind, entry number).
std::vector<std::pair<int, int>> g_reads;

bool ReadEntry(int listKind, int index, ListedAbility& out)
{
    g_reads.emplace_back(listKind, index);
    out = ListedAbility{};
    std::snprintf(out.name, sizeof out.name, "%s #%d", listKind == 2 ? "Spell" : "Style", index);
    out.level = 5;
    return true;
}

bool ReadAbility(int index, ListedAbility& out)
{
    return ReadEntry(13, index, out);
}

void PutEntry(SkillLine& line, const char* name, int order, int kind, int number, int position)
{
    LineEntry& entry = line.entries[line.count++];
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
    entry.order = static_cast<std::int16_t>(order);
    entry.listKind = kind;
    entry.line = number;
    entry.position = position;
}

class SpellPageEntries : public DemoInstallationTest {
protected:
    void SetUp() override
    {
        DemoInstallationTest::SetUp();
        manager = MakeGameInterface();
        stats = dynamic_cast<StatsWindow*>(manager->GetWindowByIndex(kWindowStats));
        ASSERT_NE(stats, nullptr);
        SlotSources sources;
        sources.spell = ReadEntry;
        sources.lineEntry = ReadEntry;
        sources.statsAbility = ReadAbility;
        SetSlotSources(sources);
        g_reads.clear();
    }

    void TearDown() override
    {
        SetSlotSources({});
        manager.reset();
    }

    std::unique_ptr<InterfaceManager> manager;
    StatsWindow* stats = nullptr;
};

// The page shows the style lines before the spell lines: the style line is
// group 0, spell line 3 of the player's table group 1, whose entries the
// page sorts by their order.
TEST_F(SpellPageEntries, RowsNameTheirSpellsAndStyles)
{
    SkillLineTable spells;
    SkillLineTable styles;
    std::snprintf(spells.lines[3].title, kListTextSize, "%s", "Enhancements");
    PutEntry(spells.lines[3], "Stoneskin", 3, 2, 3, 0);
    PutEntry(spells.lines[3], "Strength", 1, 2, 3, 1);
    std::snprintf(styles.lines[0].title, kListTextSize, "%s", "Slashing");
    PutEntry(styles.lines[0], "Slash", 1, 1, 0, 0);
    PutEntry(styles.lines[0], "Cleave", 2, 1, 0, 1);
    IFM_SetLineTables(spells, styles);

    int kind = 0;
    int number = 0;
    ASSERT_TRUE(StatsWindowEntry(1, 0, kind, number));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(number, 301) << "Strength sorts first: line 3, place 1";

    const struct {
        int position;
        std::pair<int, int> read;
        const char* name;
    } rows[] = {
        {0, {1, 0}, "Style #0"},
        {1, {1, 1}, "Style #1"},
        {100, {2, 301}, "Spell #301"},
        {101, {2, 300}, "Spell #300"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.position);
        g_reads.clear();
        const std::string& text = BuildSlotTooltip(kSpellPageSource, row.position);
        ASSERT_EQ(g_reads.size(), 1u);
        EXPECT_EQ(g_reads[0], row.read);
        EXPECT_NE(text.find(row.name), std::string::npos) << text;
    }

    g_reads.clear();
    EXPECT_TRUE(BuildSlotTooltip(kSpellPageSource, 102).empty()) << "no third spell";
    EXPECT_TRUE(BuildSlotTooltip(kSpellPageSource, 200).empty()) << "no third line";
    EXPECT_TRUE(g_reads.empty());

    // New lines replace the old ones.
    IFM_SetLineTables(SkillLineTable{}, SkillLineTable{});
    EXPECT_TRUE(BuildSlotTooltip(kSpellPageSource, 100).empty());
}

// The combat window sorts each ability line by order: a row's entry
// number is its line's slot x 100 + its place.
TEST_F(SpellPageEntries, CombatRowsNameTheirAbilities)
{
    AbilityLineTable lines;
    std::snprintf(lines.lines[0].title, kListTextSize, "%s", "Swords");
    PutEntry(lines.lines[0], "Slash", 1, 0, 0, 0);
    std::snprintf(lines.lines[1].title, kListTextSize, "%s", "Shields");
    PutEntry(lines.lines[1], "Bash", 9, 0, 1, 0);
    PutEntry(lines.lines[1], "Block", 4, 0, 1, 1);
    IFM_SetAbilityLines(lines);
    const struct {
        int position;
        int number;
    } rows[] = {{0, 0}, {100, 101}, {101, 100}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.position);
        g_reads.clear();
        const std::string& text = BuildSlotTooltip(kCombatSource, row.position);
        ASSERT_EQ(g_reads.size(), 1u);
        EXPECT_EQ(g_reads[0], std::make_pair(13, row.number));
        EXPECT_FALSE(text.empty());
    }
}

}  // namespace
