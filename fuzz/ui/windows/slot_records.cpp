// Item, ability, effect and other records of the client's tables filled from
// untrusted bytes (texts without terminators, any numbers) and described by
// every slot kind, as tooltips and the examine window do.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ui/windows/tooltips/ability_lines.h"
#include "ui/windows/tooltips/name_tables.h"
#include "ui/windows/tooltips/slot_description.h"
#include "ui/windows/tooltips/slot_sources.h"
#include "ui/windows/tooltips/slot_tooltip.h"

namespace {

// The sources take no user pointer, so the callbacks find the current input here. Both values are
// set anew for each run and point into memory borrowed from the caller.
const std::uint8_t* g_data = nullptr;
std::size_t g_size = 0;

// Fills the record with the input's bytes, repeated.
template <typename Record>
bool Fill(Record& out)
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(&out);
    // Byte i of the record is input byte i % g_size: input 1, 2, 3 gives 1, 2, 3, 1, 2 and so on.
    // An empty input gives zeros and avoids a division by zero.
    for (std::size_t i = 0; i < sizeof out; ++i)
        bytes[i] = g_size ? g_data[i % g_size] : 0;
    // The record is filled even when the answer is false, which happens for an empty input or a
    // first byte of 0xFF.
    return g_size > 0 && g_data[0] != 0xFF;
}

bool Item(int, int, DelveItem& out) { return Fill(out); }
bool ItemByIndex(int, DelveItem& out) { return Fill(out); }
bool Ability(int, ListedAbility& out) { return Fill(out); }
bool ListAbility(int, int, ListedAbility& out) { return Fill(out); }
bool Effect(int, EffectEntry& out) { return Fill(out); }
bool Concentration(int, ConcentrationEntry& out) { return Fill(out); }
bool TradeSkill(int, TradeSkillEntry& out) { return Fill(out); }
bool Recipe(int, RecipeEntry& out) { return Fill(out); }
bool UseName(int, int, char (&out)[kDelveLineSize]) { return Fill(out); }
bool QuestObject(int, int, char (&name)[64], int& icon)
{
    icon = 1;
    return Fill(name);
}

char g_name[40];
const char* Name(int)
{
    Fill(g_name);
    // Unlike the record texts, a name goes out as a bare pointer without a size, so it must be
    // terminated. The buffer is shared, and the next call overwrites it.
    g_name[sizeof g_name - 1] = '\0';
    return g_name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Runs on the first input only. The sources read g_data when called, so later inputs reach
    // them without another setup.
    static const bool once = [] {
        BuildNameTables();
        SlotSources sources;
        // Levels run from -64 to 191: a byte of 10 gives -54.
        sources.playerLevel = [] { return g_size > 1 ? static_cast<int>(g_data[1]) - 64 : 0; };
        sources.kindItem = Item;
        sources.inventoryEntry = ItemByIndex;
        sources.inventoryItem = ItemByIndex;
        sources.itemUseName = UseName;
        sources.ability = Ability;
        sources.statsAbility = Ability;
        sources.style = Ability;
        sources.trainer = Ability;
        sources.spell = ListAbility;
        sources.lineEntry = ListAbility;
        sources.effect = Effect;
        sources.concentration = Concentration;
        sources.tradeSkill = TradeSkill;
        sources.tradeSkillLookup = TradeSkill;
        sources.recipe = Recipe;
        sources.questObject = QuestObject;
        sources.styleName = Name;
        sources.abilityName = Name;
        sources.macroText = Name;
        SetSlotSources(sources);
        return true;
    }();
    (void)once;
    g_data = data;
    g_size = std::min<std::size_t>(size, 4096);
    // Low byte first: 0x34, 0x12 gives 0x1234, so the index lies between 0 and 65535.
    const int index = size > 3 ? data[2] | data[3] << 8 : 0;
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 19, 20, 21, 22, 24, 27, 38, 41, 43, 151}) {
        SlotDescription text;
        int icon = 0;
        DescribeSlot(kind, text, icon, index, true);
        // Describes into the same text again, over whatever the first call left in it.
        DescribeSlot(kind, text, icon, index + 1000, false);
        for (const auto& line : text.lines)
            if (std::memchr(line, 0, sizeof line) == nullptr)
                __builtin_trap();
    }
    // Takes any byte as the kind, so kinds outside the list above are tried too.
    BuildSlotTooltip(size > 4 ? data[4] : 0, index);
    DelveItem item;
    Fill(item);
    // Fill can leave a text field without a zero byte, so EndTexts must run before the composer
    // reads the item.
    EndTexts(item);
    DelveText delve;
    ComposeItemDelve(delve, item, index);
    ListedAbility ability;
    Fill(ability);
    EndTexts(ability);
    ComposeAbilityLines(delve, ability, kDelveSpellLayout, Name(0));
    return 0;
}
