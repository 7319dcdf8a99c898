#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "client/startup/selection_links.h"
#include "client/state/records/ability_lists.h"
#include "ui/manager/calls/ifm_lists.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/windows/trade/selection_lookups.h"
#include "ui/windows/window_registry.h"

namespace {

void PutSpell(SkillLine& line, int place, int order, const char* name, int number) {
    LineEntry& entry = line.entries[place];
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
    entry.order = static_cast<std::int16_t>(order);
    entry.listKind = 2;
    entry.line = number;
    entry.position = place;
    line.count = place + 1;
}

// A spell icon of the quick bars names a place of the interface's spell-line
// table; the place leads back to the player's spell line, and the spell
// found is what the spell-use request sends (its line and order).
TEST(SelectionLinks, SpellIconsNameThePlayersSpells) {
    RegisterGameWindows();
    InterfaceCreateParams params;
    auto manager = std::make_unique<InterfaceManager>(params);
    ConnectSelectionLinks();
    CharacterLists& lists = Lists();
    const CharacterLists saved = lists;
    SkillLine& line = lists.spellLines.lines[0];
    line = SkillLine{};
    std::snprintf(line.title, sizeof line.title, "%s", "Enhancements");
    PutSpell(line, 0, 1, "Strength", 0);
    PutSpell(line, 1, 3, "Stoneskin", 0);
    IFM_SetLineTables(lists.spellLines, SkillLineTable{});

    char name[64] = {};
    EXPECT_EQ(SelectionTables().spellPlace(1, name, sizeof name), kSpellPlaceSpell);
    EXPECT_STREQ(name, "Stoneskin");
    EXPECT_EQ(lists.chosenPosition, 0);
    EXPECT_EQ(lists.chosenKind, 3);
    EXPECT_EQ(SelectionTables().spellPlace(2, name, sizeof name), kSpellPlaceEmpty);
    EXPECT_EQ(SelectionTables().spellPlace(-1, name, sizeof name), kSpellPlaceEmpty);
    EXPECT_FALSE(SelectionTables().listEntry(kListSlotSkills, 0)) << "no skills";
    lists = saved;
    SelectionTables() = SelectionLookups{};
}

}  // namespace
