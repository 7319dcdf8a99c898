/*
 * Searches the character's ability lists and either copies an entry into the caller's record or
 * notes it as the chosen one. The look-ups without an output record, apart from GetLineSkillInfo,
 * write chosenPosition and chosenKind in the shared lists, and a failed one puts both back to 0.
 * The look-ups that fill a ListEntryInfo leave the choice alone. Where an n is passed, it counts
 * matching entries from 0, so unused or filtered entries take no number.
 */
#include "client/state/records/ability_list_accessors.h"

#include <cstring>

#include "client/state/records/ability_lists.h"
#include "game/world/tables/record_icons.h"

namespace {

bool IsStyleKind(int kind) { return kind == kKindStyle || kind == kKindSong; }
bool IsSkillKind(int kind) { return kind == kKindSkill || kind == kKindSpellSkill || kind == kKindWaterSkill; }

const AbilityEntry& SkillEntry(int index) { return Lists().lists[kSkillList][static_cast<std::size_t>(index)]; }

// The list-1 index of the n-th used entry that passes the filter; -1 when
// there is none.
template <class Filter>
int FindNth(int n, Filter&& filter) {
    if (n < 0) return -1;
    for (int i = 0; i < kAbilityListEntries; ++i) {
        const AbilityEntry& e = SkillEntry(i);
        if (!e.Used() || !filter(e)) continue;
        // Compared before it is lowered: n = 2 passes over two matches and returns the third.
        if (n-- == 0) return i;
    }
    return -1;
}

// The place of list-1 entry index among the used entries of non-zero kind.
int KindPosition(int index) {
    // With used entries of kinds 5, 0 and 3 at indices 0 to 2, index 2 gets position 1, because
    // the entry of kind 0 is not counted.
    int position = 0;
    for (int i = 0; i < index; ++i) {
        const AbilityEntry& e = SkillEntry(i);
        if (e.Used() && e.value[2] != 0) ++position;
    }
    return position;
}

bool Remember(int index, int position, int kind) {
    CharacterLists& l = Lists();
    // Callers pass -1 for not found; it must be tested first, since SkillEntry would read outside
    // the list.
    if (index < 0 || SkillEntry(index).id < 0) {
        l.chosenPosition = 0;
        l.chosenKind = 0;
        return false;
    }
    l.chosenPosition = position;
    l.chosenKind = kind;
    return true;
}

// The list-1 index that the ability-line table records at line index / 100,
// place index mod 100; -1 when none.
int AbilityLineIndex(int index) {
    if (index < 0) return -1;
    const int line = index / 100, place = index % 100;
    if (line >= kAbilityLines || place >= kLineEntries) return -1;
    const int listIndex = Lists().abilityLines.lines[line].entries[place].listIndex;
    // The recorded index is range-checked because callers use it directly in SkillEntry.
    return listIndex >= 0 && listIndex < kAbilityListEntries ? listIndex : -1;
}

void Fill(const AbilityEntry& e, int icon, ListEntryInfo& out) {
    out = ListEntryInfo{};
    out.id = e.id;
    out.icon = icon;
    // Shifted by one: value[1] to value[4] become values[0] to values[3], so the kind in value[2]
    // arrives in values[1].
    for (int v = 0; v < 4; ++v) out.values[v] = e.value[static_cast<std::size_t>(v + 1)];
    std::memcpy(out.name, e.name, sizeof out.name);
    std::memcpy(out.text, e.text, sizeof out.text);
}

const LineEntry* SpellLineEntry(int index, int line) {
    if (line < 0 || line >= kSkillLines || index < 0 || index >= kLineEntries) return nullptr;
    const LineEntry& entry = Lists().spellLines.lines[line].entries[index];
    return entry.name[0] != 0 ? &entry : nullptr;
}

}  // namespace

const LineEntry* GetLineSkillEntry(int index, int line) {
    const LineEntry* entry = SpellLineEntry(index, line);
    CharacterLists& l = Lists();
    // The line is kept as the position and the entry's order as the kind; the index within the
    // line is not kept.
    l.chosenPosition = entry != nullptr ? line : 0;
    l.chosenKind = entry != nullptr ? entry->order : 0;
    return entry;
}

const LineEntry* GetLineSkillInfo(int index, int line) { return SpellLineEntry(index, line); }

bool GetNthSkillEntry(int n) {
    const int index = FindNth(n, [](const AbilityEntry&) { return true; });
    // Kind 0 goes with a position counted over all used entries; the look-ups that store kind 1
    // count only entries of non-zero kind.
    return Remember(index, n, 0);
}

bool GetNthSkillKind34(int n) {
    const int index = FindNth(n, [](const AbilityEntry& e) { return IsStyleKind(e.value[2]); });
    return Remember(index, index >= 0 ? KindPosition(index) : 0, 1);
}

bool GetSkillKind2ForIndex(int index) {
    const int listIndex = AbilityLineIndex(index);
    const bool found = listIndex >= 0 && SkillEntry(listIndex).value[2] == kKindLineAbility;
    // An entry of another kind is treated as not found, and the -1 makes Remember clear the
    // earlier choice.
    return Remember(found ? listIndex : -1, found ? KindPosition(listIndex) : 0, 1);
}

bool GetNthSkillKind156(int n) {
    const int index = FindNth(n, [](const AbilityEntry& e) { return IsSkillKind(e.value[2]); });
    return Remember(index, index >= 0 ? KindPosition(index) : 0, 1);
}

bool GetNthSkillEntry(int n, ListEntryInfo& out) {
    const int index = FindNth(n, [](const AbilityEntry&) { return true; });
    if (index < 0) return false;
    Fill(SkillEntry(index), SkillEntry(index).id, out);
    return true;
}

bool GetNthStyleEntry(int n, ListEntryInfo& out) {
    const int index = FindNth(n, [](const AbilityEntry& e) { return IsStyleKind(e.value[2]); });
    if (index < 0) return false;
    const AbilityEntry& e = SkillEntry(index);
    // Only kKindStyle takes its icon from the spell row; a song uses its own id.
    Fill(e, e.value[2] == kKindStyle ? SpellRowIcon(e.id) : e.id, out);
    return true;
}

bool GetNthSkillKind156Entry(int n, ListEntryInfo& out) {
    // Entries with a non-zero value[1] are left out here but not in GetNthSkillKind156, so the
    // same n can mean different entries in the two.
    const int index =
        FindNth(n, [](const AbilityEntry& e) { return IsSkillKind(e.value[2]) && e.value[1] == 0; });
    if (index < 0) return false;
    const AbilityEntry& e = SkillEntry(index);
    Fill(e, e.value[2] == kKindSpellSkill ? SpellRowIcon(e.id) : e.id, out);
    return true;
}

bool GetAbilityLineEntry(int index, ListEntryInfo& out) {
    const int listIndex = AbilityLineIndex(index);
    if (listIndex < 0) return false;
    const AbilityEntry& e = SkillEntry(listIndex);
    Fill(e, StyleRowIcon(e.id), out);
    return true;
}

bool GetNthUsedEntry(int n, ListEntryInfo& out) {
    // A used entry whose value[2], value[3] and value[4] are all 0 takes no number.
    const int index = FindNth(
        n, [](const AbilityEntry& e) { return e.value[2] != 0 || e.value[3] != 0 || e.value[4] != 0; });
    if (index < 0) return false;
    Fill(SkillEntry(index), SkillEntry(index).id, out);
    return true;
}

bool GetAbilityEntry(int index, ListEntryInfo& out) {
    if (index < 0 || index >= kAbilityListEntries) return false;
    const AbilityEntry& e = Lists().lists[kEffectList][static_cast<std::size_t>(index)];
    // A value[3] of 255 makes the entry's own id the icon, without a spell row look-up.
    Fill(e, e.value[3] == 255 ? e.id : SpellRowIcon(e.id), out);
    return true;
}

bool GetSpellListEntry(int index, ListEntryInfo& out) {
    if (index < 0 || index >= kAbilityListEntries) return false;
    // Read by direct index with no test for use, so true only means that the index was in range.
    const AbilityEntry& e = Lists().lists[kSpellDescriptionList][static_cast<std::size_t>(index)];
    Fill(e, SpellRowIcon(e.id), out);
    return true;
}

bool GetTrainerEntry(int index, ListEntryInfo& out) {
    if (index < 0 || index >= kTrainerRecords) return false;
    const TrainerRecord& r = Lists().trainers[1][static_cast<std::size_t>(index)];
    // A record without a name or with value[2] at 0 counts as empty. For the others only the name
    // and values[0] are filled; the rest keeps its defaults.
    if (r.name[0] == 0 || r.value[2] == 0) return false;
    out = ListEntryInfo{};
    out.values[0] = r.value[2];
    std::memcpy(out.name, r.name, sizeof out.name);
    return true;
}

bool GetFreeListEntry(int n, ListEntryInfo& out) {
    // Only the first match can be asked for.
    if (n != 0) return false;
    for (const AbilityEntry& e : Lists().lists[kInterfaceList]) {
        if (!e.Used() || e.value[1] != 0) continue;
        Fill(e, e.id, out);
        return true;
    }
    return false;
}
