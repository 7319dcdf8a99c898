#pragma once

#include <cstddef>

#include "ui/windows/tooltips/delve_text.h"

// What the examine routines and the slot descriptions read of the client's
// tables. The client, which owns those tables, installs the reads at
// start-up; a read left null finds nothing.

struct ConcentrationEntry {
    char name[kDelveLineSize] = {};
    int icon = 0;
    int points = 0;
    char target[kDelveLineSize] = {};
};

// Effect kinds of an active effect.
enum EffectKind : int {
    kEffectPlain = 0,
    kEffectImmunity = 1,
    kEffectProtection = 2,
};

struct EffectEntry {
    char name[kDelveLineSize] = {};
    int icon = 0;
    int kind = kEffectPlain;
    // For a protection: one code character per protecting effect, each an
    // index into the ability table (0 ends the codes).
    char codes[kDelveLineSize] = {};
};

struct TradeSkillEntry {
    char name[kDelveLineSize] = {};
    int icon = 0;
    int level = 0;
};

struct RecipeEntry {
    char name[64] = {};
    int icon = 0;
    int level = 0;
    int skill = 0;
    int colour = kNoConColour;
    char tradeSkill[kDelveLineSize] = {};
};

struct SlotSources {
    int (*playerLevel)() = nullptr;
    // The inventory page base and the merchant page base of the interface.
    int (*inventoryPageBase)() = nullptr;
    // Concentration list entry.
    bool (*concentration)(int index, ConcentrationEntry& out) = nullptr;
    // When the game has the input focus and Shift is held: sends the removal
    // of the concentration entry and answers true.
    bool (*removeConcentrationOnShift)(int index) = nullptr;
    // Inventory list entry (name, icon, level, type byte, speed or absorb,
    // value, flags, weight; no condition).
    bool (*inventoryEntry)(int slot, DelveItem& out) = nullptr;
    // The full item values of an inventory slot.
    bool (*inventoryItem)(int slot, DelveItem& out) = nullptr;
    // The item of a slot kind (4, 5, 19, 20, 27, 38, 41) and index, already
    // mapped to its table by the kind's rule.
    bool (*kindItem)(int kind, int index, DelveItem& out) = nullptr;
    // The name of an inventory item's first (use 1) or second use.
    bool (*itemUseName)(int slot, int use, char (&out)[kDelveLineSize]) = nullptr;
    // Entries of the ability list, the stats ability list, the spell list of
    // a stats list kind, and the line list of a stats list kind.
    bool (*ability)(int index, ListedAbility& out) = nullptr;
    bool (*statsAbility)(int index, ListedAbility& out) = nullptr;
    bool (*style)(int index, ListedAbility& out) = nullptr;
    bool (*spell)(int listKind, int index, ListedAbility& out) = nullptr;
    bool (*lineEntry)(int listKind, int index, ListedAbility& out) = nullptr;
    // The style list's n-th entry in use (1-based), or none.
    const char* (*styleName)(int n) = nullptr;
    // The icon of a spell through the spell icon table.
    int (*spellIcon)(int icon) = nullptr;
    // Trainer list entry: name and train points (in level).
    bool (*trainer)(int index, ListedAbility& out) = nullptr;
    bool (*effect)(int index, EffectEntry& out) = nullptr;
    // The name of an ability table entry, or none.
    const char* (*abilityName)(int code) = nullptr;
    bool (*tradeSkill)(int index, TradeSkillEntry& out) = nullptr;
    // With the interface's tables: a trade skill's name and the level and
    // icon of its row of the stats window (level 0 without a row).
    bool (*tradeSkillLookup)(int index, TradeSkillEntry& out) = nullptr;
    // A recipe by trade skill × 100000 + 200 × page + position.
    bool (*recipe)(int index, RecipeEntry& out) = nullptr;
    // A macro's text ("" when it has none).
    const char* (*macroText)(int index) = nullptr;
    // Quest q's object k (1..10): its name and its item's icon.
    bool (*questObject)(int quest, int object, char (&name)[64], int& icon) = nullptr;
};

const SlotSources& GetSlotSources();

// The texts of a record read from the tables end within their fields,
// whatever the table held.
template <size_t Size>
void EndText(char (&text)[Size])
{
    text[Size - 1] = '\0';
}
template <size_t Size>
void EndTexts(char (&text)[Size])
{
    EndText(text);
}
inline void EndTexts(DelveItem& item) { EndText(item.name); }
inline void EndTexts(ListedAbility& ability) { EndText(ability.name); }
inline void EndTexts(ConcentrationEntry& entry)
{
    EndText(entry.name);
    EndText(entry.target);
}
inline void EndTexts(EffectEntry& entry)
{
    EndText(entry.name);
    EndText(entry.codes);
}
inline void EndTexts(TradeSkillEntry& entry) { EndText(entry.name); }
inline void EndTexts(RecipeEntry& entry)
{
    EndText(entry.name);
    EndText(entry.tradeSkill);
}
template <typename Other>
void EndTexts(Other&)
{
}

// Calls a read when it is installed (false when it is not) and ends the
// texts of the record it filled, the read's last argument.
template <typename Read, typename... Args>
bool ReadSource(Read read, Args&&... args)
{
    if (!read || !read(args...))
        return false;
    (EndTexts(args), ...);
    return true;
}
void SetSlotSources(const SlotSources& sources);
