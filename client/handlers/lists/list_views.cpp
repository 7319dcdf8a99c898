/*
 * Turns the stored lists into the rows that interface windows show. Each builder starts from fresh
 * output, walks a list in index order, converts ids to icons and hands over the finished table in
 * one call. BuildSheetData also records where each used skill entry ended up, which the re-use
 * countdowns look up later, and BuildGroup refills the group table from the group list. The lists
 * must be stored before a builder runs; the builders read them and change nothing in them but the
 * new-effect marks.
 */
#include "client/handlers/lists/list_views.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "client/state/records/ability_lists.h"
#include "client/state/records/group_table.h"
#include "game/figures/plates/name_plates.h"
#include "game/state/relations/group_members.h"
#include "game/world/tables/record_icons.h"
#include "ui/manager/calls/ifm_group.h"
#include "ui/manager/calls/ifm_social.h"
#include "ui/manager/calls/ifm_training.h"
#include "util/string_table.h"

namespace {

// These two keys stand beside list indexes as line keys in BuildStyleLines and have titles of
// their own.
constexpr int kSongsLine = 255;
constexpr int kAbilitiesLine = 254;
constexpr int kEffectsWindow = 14;
constexpr int kWatchedEffect = 7092;

// Cuts a long text and still terminates it. The fixed format keeps a percent sign in a name from
// being taken as a conversion.
void CopyName(char (&out)[kListTextSize], const char* text) { std::snprintf(out, sizeof out, "%s", text); }

int IdIcon(int id) { return id != 0 ? id : -1; }

// The id decides, not the icon: callers look up the icon even for id 0, and that result is dropped
// here.
int IconOrNone(int icon, int id) { return id != 0 ? icon : -1; }

int WaterBreathingPercent(const char* name) {
    static const char* const kMastery[] = {"Mastery of Water I", "Mastery of Water II", "Mastery of Water III",
                                           "Mastery of Water IV", "Mastery of Water V"};
    for (int i = 0; i < 5; ++i) {
        // The whole name must match, in upper or lower case: the first gives 20, the third 60, the
        // fifth 100.
        if (strcasecmp(name, kMastery[i]) == 0) return (i + 1) * 20;
    }
    return -1;
}

// Makes no bounds check; BuildSheetData ends its loop once a list is full. The count is raised
// here, so a caller that needs the row's index must take it beforehand.
void AddSheetRow(SheetListEntry* rows, int& count, const AbilityEntry& e, int icon) {
    SheetListEntry& row = rows[count++];
    CopyName(row.name, e.name);
    row.value = e.value[1];
    row.icon = icon;
}

// The ability line of the number, taking the first free line when none has
// it; nullptr when all are taken.
SkillLine* AbilityLineFor(int number, int& slot) {
    AbilityLineTable& table = Lists().abilityLines;
    // The whole table is searched for the number before a free line is taken, so one number never
    // gets two lines.
    for (slot = 0; slot < kAbilityLines; ++slot) {
        if (table.lines[slot].number == number) return &table.lines[slot];
    }
    for (slot = 0; slot < kAbilityLines; ++slot) {
        SkillLine& line = table.lines[slot];
        // A line number of -1 marks a free line; 0 is in use and is titled as the general
        // abilities.
        if (line.number != -1) continue;
        line.number = number;
        CopyName(line.title, number == 0 ? GetGameText("Abilities", 1323) : IFM_GetLineName(number));
        return &line;
    }
    return nullptr;
}

// Places a kind-2 entry on its ability line; false when it finds no place.
bool AddLineAbility(const AbilityEntry& e, int index, int& position) {
    int slot = 0;
    SkillLine* line = AbilityLineFor(e.value[6], slot);
    if (line == nullptr) return false;
    for (int place = 0; place < kLineEntries; ++place) {
        LineEntry& entry = line->entries[place];
        // A list index of -1 marks a free slot.
        if (entry.listIndex != -1) continue;
        CopyName(entry.name, e.name);
        // An entry without an order of its own gets 50.
        entry.order = static_cast<std::int16_t>(e.value[1] != 0 ? e.value[1] : 50);
        entry.icon = static_cast<std::int16_t>(IconOrNone(StyleRowIcon(e.id), e.id));
        entry.listIndex = static_cast<std::int16_t>(index);
        entry.line = slot;
        entry.position = place;
        line->count = place + 1 > line->count ? place + 1 : line->count;
        position = slot * 100 + place;
        return true;
    }
    return false;
}

}  // namespace

void BuildSheetData() {
    CharacterLists& l = Lists();
    l.sheet = SheetLists{};
    l.abilityLines = AbilityLineTable{};
    l.sheetMap.fill(SheetMapEntry{});
    const AbilityList& list = l.lists[kSkillList];
    int i = 0;
    for (; i < kAbilityListEntries; ++i) {
        const AbilityEntry& e = list[static_cast<std::size_t>(i)];
        if (!e.Used()) continue;
        // The first used entry with a 0 here ends the specialisations. The index is kept, so the
        // second loop starts with this very entry.
        if (e.value[1] == 0) break;
        // Goes on when the rows are full, because the end of the specialisations still has to be
        // found.
        if (l.sheet.specialisationCount == kSheetSpecialisations) continue;
        SheetListEntry& row = l.sheet.specialisations[l.sheet.specialisationCount++];
        CopyName(row.name, e.name);
        row.value = e.value[1];
        if (e.value[6] >= 1 && e.value[6] <= 99) {
            // The second number goes above the low byte: values 20 and 5 give 20 + 1280 = 1300,
            // and the mark tells such a row from a plain one.
            row.value += 256 * e.value[6];
            row.rangeMark = 1;
        }
        row.icon = IdIcon(e.id);
    }
    int abilities = 0;
    int k = 0;
    for (; i < kAbilityListEntries; ++i) {
        // One full output ends the walk for all three.
        if (l.sheet.skillCount == kSheetListEntries || l.sheet.styleCount == kSheetListEntries ||
            abilities == kSheetListEntries) {
            break;
        }
        const AbilityEntry& e = list[static_cast<std::size_t>(i)];
        if (!e.Used()) continue;
        SheetMapEntry place;
        switch (e.value[2]) {
        case kKindSkill:
            if (std::strstr(e.name, GetGameText("Climb Walls", 858)) != nullptr) l.climbWalls = true;
            // Taken before AddSheetRow raises the count, so it is the index of the new row.
            place = {SheetOutput::Skills, l.sheet.skillCount};
            AddSheetRow(l.sheet.skills, l.sheet.skillCount, e, e.id);
            break;
        case kKindSpellSkill:
            place = {SheetOutput::Skills, l.sheet.skillCount};
            AddSheetRow(l.sheet.skills, l.sheet.skillCount, e, SpellRowIcon(e.id));
            break;
        case kKindWaterSkill:
            if (const int percent = WaterBreathingPercent(e.name); percent > 0) l.waterBreathingPercent = percent;
            place = {SheetOutput::Skills, l.sheet.skillCount};
            AddSheetRow(l.sheet.skills, l.sheet.skillCount, e, e.id);
            break;
        case kKindStyle:
        case kKindSong:
            place = {SheetOutput::Styles, l.sheet.styleCount};
            AddSheetRow(l.sheet.styles, l.sheet.styleCount, e,
                        IconOrNone(e.value[2] == kKindStyle ? SpellRowIcon(e.id) : e.id, e.id));
            break;
        case kKindLineAbility:
            // An ability that finds no free line or slot keeps the default place and isn't
            // counted.
            if (int position = 0; AddLineAbility(e, i, position)) {
                place = {SheetOutput::AbilityLines, position};
                ++abilities;
            }
            break;
        default:
            break;
        }
        if (k < kSheetMapEntries) l.sheetMap[static_cast<std::size_t>(k)] = place;
        // Counts each used entry, also one that got no place; otherwise the indexes that
        // StartSheetTimer looks up would shift.
        ++k;
    }
    IFM_SetSheetLists(l.sheet);
    IFM_SetAbilityLines(l.abilityLines);
}

void BuildStyleLines() {
    CharacterLists& l = Lists();
    l.styleLines = SkillLineTable{};
    int keys[kSkillLines];
    int lines = 0;
    int position = 0;
    const AbilityList& list = l.lists[kSkillList];
    for (int i = 0; i < kAbilityListEntries; ++i) {
        const AbilityEntry& e = list[static_cast<std::size_t>(i)];
        if (!e.Used() || (e.value[2] != kKindStyle && e.value[2] != kKindSong)) continue;
        // All songs share one line; styles are grouped by the key in value 4.
        const int key = e.value[2] == kKindSong ? kSongsLine : e.value[4];
        int slot = 0;
        while (slot < lines && keys[slot] != key) ++slot;
        if (slot == lines) {
            // With all lines taken, entries with a new key are dropped, while those of known lines
            // are still added.
            if (lines == kSkillLines) continue;
            keys[lines++] = key;
            // A key that is neither fixed one is an index into the skill list, and the entry there
            // names the line.
            const char* title = key == kSongsLine       ? GetGameText("Songs", 1322)
                                : key == kAbilitiesLine ? GetGameText("Abilities", 1323)
                                : key < kAbilityListEntries ? list[static_cast<std::size_t>(key)].name
                                                            : "";
            CopyName(l.styleLines.lines[slot].title, title);
        }
        SkillLine& line = l.styleLines.lines[slot];
        if (line.count == kLineEntries) continue;
        LineEntry& entry = line.entries[line.count++];
        CopyName(entry.name, e.name);
        entry.icon = static_cast<std::int16_t>(key == kSongsLine ? IdIcon(e.id) : SpellRowIcon(e.id));
        entry.order = static_cast<std::int16_t>(e.value[1] != 0 ? e.value[1] : 1);
        entry.listIndex = static_cast<std::int16_t>(i);
        // Entries of spell lines carry 2 here, as FillSpellLine sets it.
        entry.listKind = 1;
        entry.line = 0;
        // Runs on across the lines in list order, unlike the position of a spell-line entry, which
        // counts within its line.
        entry.position = position++;
    }
    // The call takes both tables, so the current spell lines go along unchanged.
    IFM_SetLineTables(l.spellLines, l.styleLines);
}

void BuildEffectsBar() {
    CharacterLists& l = Lists();
    AbilityList& list = l.lists[kEffectList];
    EffectsBar bar;
    std::snprintf(bar.title, sizeof bar.title, "EFFECTS");
    // Found anew on each build, so it drops back to false once the watched effect has left the
    // list.
    l.effect7092 = false;
    for (int i = 0; i < kEffectsBarEntries; ++i) {
        const AbilityEntry& e = list[static_cast<std::size_t>(i)];
        if (e.id == kWatchedEffect) l.effect7092 = true;
        if (!e.Used()) continue;
        BarEntry& entry = bar.entries[i];
        CopyName(entry.name, e.name);
        entry.order = e.value[1];
        // With 255 in value 3 the id is the icon itself; otherwise it is a spell row to look up.
        entry.icon = e.value[3] == 255 ? e.id : SpellRowIcon(e.id);
        entry.duration = e.value[2];
    }
    IFM_SetEffectsBar(bar);
    for (int i = 0; i < kEffectsBarEntries; ++i) {
        AbilityEntry& e = list[static_cast<std::size_t>(i)];
        // Starts timers for newly received effects alone. Without the mark, each rebuild, such as
        // the one after a sheet value list, would restart timers already running.
        if (e.value[5] == 0) continue;
        IFM_SetEffectTimer(kEffectsWindow, i, e.value[2]);
        e.value[5] = 0;
    }
    IFM_RefreshWindow(kEffectsWindow);
}

// Shows an empty bar but leaves the stored effects alone, so the next BuildEffectsBar brings them
// back.
void ClearEffectsDisplay() {
    EffectsBar bar;
    std::snprintf(bar.title, sizeof bar.title, "EFFECTS");
    IFM_SetEffectsBar(bar);
}

void BuildGroup() {
    auto& members = GroupTable();
    const AbilityList& list = Lists().lists[kGroupList];
    int m = 0;
    for (int i = 0; i < kGroupListMembers; ++i) {
        const AbilityEntry& e = list[static_cast<std::size_t>(i)];
        // Unused entries leave no gap: with entries 0 and 2 used, the members are 0 and 1.
        if (!e.Used()) continue;
        GroupMember& member = members[static_cast<std::size_t>(m)];
        CopyName(member.name, e.name);
        CopyName(member.text, e.text);
        member.value1 = e.value[1];
        member.value5 = e.value[5];
        member.value6 = e.value[6] == 255 ? -1 : e.value[6];
        member.value7 = e.value[7];
        member.value8 = e.value[8];
        for (GroupEffectSlot& slot : member.effects) {
            // An icon of 0 becomes -1, the value for no icon used elsewhere here.
            if (slot.icon == 0) slot.icon = -1;
        }
        // Kept under the same index as the member, so both tables must be filled and cleared
        // together.
        GroupServerIds[m] = e.value[9];
        ++m;
    }
    // Places past the last member are emptied, or members who left would remain.
    for (; m < kGroupMembers; ++m) {
        members[static_cast<std::size_t>(m)] = GroupMember{};
        GroupServerIds[m] = 0;
    }
    IFM_ClearGroupCount();
    PublishGroup();
    RefreshAllNamePlateColors();
}

void ShowSpellList() {
    const AbilityList& list = Lists().lists[kSpellDescriptionList];
    SpellListRow rows[kAbilityListEntries];
    for (int i = 0; i < kAbilityListEntries; ++i) {
        const AbilityEntry& e = list[static_cast<std::size_t>(i)];
        // Rows keep the index of their list entry, so an unused entry leaves its row at the
        // defaults.
        if (!e.Used()) continue;
        CopyName(rows[i].name, e.name);
        CopyName(rows[i].description, e.text);
        rows[i].order = e.value[1];
        rows[i].icon = SpellRowIcon(e.id);
    }
    IFM_SetSpellList(rows, kAbilityListEntries);
}

void ShowTrainerLists() {
    const auto& trainers = Lists().trainers;
    TrainerListRow first[kTrainerListEntries];
    TrainerListRow second[kTrainerListEntries];
    for (int i = 0; i < kTrainerListEntries; ++i) {
        const TrainerRecord& a = trainers[0][static_cast<std::size_t>(i)];
        const TrainerRecord& b = trainers[1][static_cast<std::size_t>(i)];
        CopyName(first[i].name, a.name);
        first[i].value = a.value[2];
        CopyName(second[i].name, b.name[0] != 0 ? b.name : " ");
        second[i].value = b.value[2];
    }
    IFM_SetTrainSkills(first);
    IFM_SetTrainRealmSkills(second);
}

void ShowInterfaceList() {
    const AbilityList& list = Lists().lists[kInterfaceList];
    InterfaceListRow rows[kInterfaceListEntries];
    int count = 0;
    for (; count < kInterfaceListEntries; ++count) {
        const AbilityEntry& e = list[static_cast<std::size_t>(count)];
        // A used entry with both values 0 ends the list and is not counted; an unused entry
        // doesn't end it and still takes a row.
        if (e.Used() && e.value[1] == 0 && e.value[2] == 0) break;
        CopyName(rows[count].name, e.name);
        // High and low byte of one number: 2 and 10 give 522.
        rows[count].value = e.value[1] * 256 + e.value[2];
        rows[count].shown = e.value[3];
        rows[count].icon = IdIcon(e.id);
        rows[count].id = e.id;
    }
    IFM_SetInterfaceList(rows, count);
}
