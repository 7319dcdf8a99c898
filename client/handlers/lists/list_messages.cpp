/*
 * Stores the character's numbered lists, spells, effects and trainer offers, then has the views
 * rebuilt from them. The handlers decode a payload once without storing it and look at the
 * reader's overrun state, then rewind to byte 4 and decode it again into the tables. Both passes
 * must therefore read the same bytes in the same order. Code 22 covers several lists: ReadListPart
 * checks the header and records, ApplyListData stores them, and AfterListPart picks the follow-up
 * by list number. Spell lines arrive one line per part and gather in the line table until a final
 * part publishes them.
 */
#include "client/handlers/lists/list_messages.h"

#include <cstring>

#include "client/diagnostics/diagnostic_logs.h"
#include "client/handlers/lists/champion_tree.h"
#include "client/handlers/lists/list_views.h"
#include "client/protocol/payload_reader.h"
#include "client/state/records/ability_lists.h"
#include "game/world/tables/record_icons.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_social.h"
#include "ui/windows/character/character_sheet.h"

namespace {

// Sent in place of an entry format to mark the final part of a list.
constexpr int kFinalPart = 99;
constexpr int kStyleIdBase = 20000;
constexpr int kSheetWindow = 4;
constexpr int kStatsWindow = 5;
constexpr int kTrainerWindow = 42;
constexpr int kChampionTrainer = 2;
constexpr int kRecordsOffset = 4;

// A text is led by one length byte; the size of the buffer goes along to bound the copy.
void ReadName(PayloadReader& reader, char (&out)[kListTextSize]) {
    const int length = reader.U8();
    reader.Text(length, out, sizeof out);
}

// Ids are signed 16-bit values, most significant byte first: 0x1BB4 gives 7092 and 0xFFFF gives
// -1. The high byte is read in a statement of its own so that the order of the two reads is fixed.
std::int32_t ReadId(PayloadReader& reader) {
    const std::uint8_t high = reader.U8();
    return static_cast<std::int16_t>(high << 8 | reader.U8());
}

// The unsigned counterpart of ReadId: 0xFFFF gives 65535.
std::int32_t ReadBig16(PayloadReader& reader) {
    const std::uint8_t high = reader.U8();
    return high << 8 | reader.U8();
}

// One entry record of code 22 in the format.
void ReadListEntry(PayloadReader& reader, int format, int list, AbilityEntry& e) {
    // Fields that a format doesn't carry must not keep what an earlier entry left in them.
    e = AbilityEntry{};
    switch (format) {
    case 1:
        e.value[1] = reader.U8();
        e.value[5] = reader.U8();
        e.value[6] = reader.U8();
        // This byte is sent for the group list alone, so the check pass needs the right list
        // number too, or it would lose step from here on.
        if (list == kGroupList) e.value[7] = reader.U8();
        e.value[8] = reader.U8();
        e.value[9] = ReadBig16(reader);
        ReadName(reader, e.name);
        ReadName(reader, e.text);
        break;
    case 2:
        e.value[1] = reader.U8();
        e.id = ReadId(reader);
        ReadName(reader, e.name);
        break;
    default:
        // The order of the numbers is the order of the bytes; value 5 is not part of this format.
        for (const int v : {1, 2, 3, 4, 6}) e.value[static_cast<std::size_t>(v)] = reader.U8();
        e.id = ReadId(reader);
        ReadName(reader, e.name);
        break;
    }
}

struct ListPart {
    int list = 0;
    int count = 0;
    int format = 0;
    int first = 0;     // list 1: first index; list 2: line number
    bool final = false;
};

// The header of a code 22; false (logged) when it names no table place.
bool ReadListPart(const ServerMessage& message, PayloadReader& reader, ListPart& part) {
    part = {reader.U8At(0), reader.U8At(1), reader.U8At(2), reader.U8At(3), false};
    if (part.format == kFinalPart) {
        part.final = true;
        // The final mark takes the place of the format byte, so the format follows from the list.
        // Lists other than these two get 0, which the check below refuses.
        part.format = part.list == kSkillList ? 3 : part.list == kSpellLineList ? 2 : 0;
    }
    const char* reason = nullptr;
    if (part.list >= kAbilityListCount) {
        reason = "list number";
    } else if (part.format < 1 || part.format > 3) {
        // Parts of the skill list are stored from their first index on, so that index counts
        // towards the limit; the other lists are stored from 0.
        reason = "entry format";
    } else if ((part.list == kSkillList ? part.first : 0) + part.count > kAbilityListEntries) {
        reason = "entry count";
    } else if (part.list == kSpellLineList && part.first >= kSkillLines) {
        reason = "line number";
    }
    if (reason != nullptr) {
        LogBadPayload(message.code, message.length, reason);
        return false;
    }
    reader.Seek(kRecordsOffset);
    // Decodes the records into a scratch entry to learn whether they fit, before a table is
    // touched.
    AbilityEntry scratch;
    for (int i = 0; i < part.count; ++i) ReadListEntry(reader, part.format, part.list, scratch);
    if (reader.Overrun()) {
        LogShortPayload(message.code, message.length);
        return false;
    }
    return true;
}

// One id range covers both kinds: 20005 is style row 5, while 20000 itself still counts as a
// spell.
int LineEntryIcon(int id) { return id <= kStyleIdBase ? SpellRowIcon(id) : StyleRowIcon(id - kStyleIdBase); }

void FillSpellLine(const ListPart& part) {
    CharacterLists& l = Lists();
    if (part.first == 0) l.spellLines = SkillLineTable{};
    SkillLine& line = l.spellLines.lines[part.first];
    const AbilityList& list = l.lists[kSpellLineList];
    for (int i = 0; i < part.count; ++i) {
        const AbilityEntry& e = list[static_cast<std::size_t>(i)];
        // An entry with a 0 here holds the title of the line and takes no slot.
        if (e.value[1] == 0) {
            std::memcpy(line.title, e.name, sizeof line.title);
            continue;
        }
        // Goes on instead of stopping, so a title that comes after the line is full is still
        // taken.
        if (line.count == kLineEntries) continue;
        LineEntry& entry = line.entries[line.count];
        std::memcpy(entry.name, e.name, sizeof entry.name);
        entry.order = static_cast<std::int16_t>(e.value[1]);
        entry.icon = static_cast<std::int16_t>(LineEntryIcon(e.id));
        // The list is refilled for each part, so this index counts within the line's own part.
        entry.listIndex = static_cast<std::int16_t>(i);
        entry.listKind = 2;
        entry.line = part.first;
        entry.position = line.count++;
    }
}

void ShowSheetValues() {
    CharacterLists& l = Lists();
    const AbilityList& list = l.lists[kSheetTripleList];
    const auto v = [&list](int i) { return list[static_cast<std::size_t>(i)].value[1]; };
    // Six entries hold one byte each, joined in pairs: 12 and 34 give 1234 here, while the two
    // pairs below join as high and low byte, so 1 and 44 give 300.
    l.sheetValues[0] = v(0) * 100 + v(1);
    l.sheetValues[1] = v(2) * 256 + v(3);
    l.sheetValues[2] = v(4) * 256 + v(5);
    IFM_SetSheetValues(l.sheetValues);
}

void RefreshSheetWindows() {
    IFM_RefreshWindow(kSheetWindow);
    IFM_RefreshWindow(kStatsWindow);
}

void AfterListPart(const ListPart& part) {
    CharacterLists& l = Lists();
    switch (part.list) {
    case kSkillList:
        if (part.final) break;
        BuildSheetData();
        BuildStyleLines();
        IFM_RefreshQuickbarIcons();
        break;
    case kSpellLineList:
        if (part.final) {
            // The gathered lines are handed over before they are declared ready.
            IFM_SetLineTables(l.spellLines, l.styleLines);
            IFM_RefreshQuickbarIcons();
            IFM_RefreshWindow(kSheetWindow);
            IFM_SetLinesReady(1);
        } else {
            FillSpellLine(part);
        }
        break;
    case kSheetValueList:
        RefreshCharacterInfo();
        BuildEffectsBar();
        RefreshSheetWindows();
        break;
    case kSheetTripleList:
        ShowSheetValues();
        RefreshSheetWindows();
        break;
    case kGroupList:
        BuildGroup();
        break;
    case kInterfaceList:
        ShowInterfaceList();
        break;
    default:
        break;
    }
}

}  // namespace

void ApplyListData(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    ListPart part;
    if (!ReadListPart(message, reader, part)) return;
    if (part.list == kSpellLineList && part.count == 0 && !part.final) return;
    AbilityList& list = ListEntries(part.list);
    const bool complete = part.list == kSpellLineList && part.final;
    // Skill parts add up: first 0 with 40 entries, then first 40 with 30, fill 0 to 69, and only
    // first 0 clears. Other lists are cleared by each message, except that a final spell-line part
    // leaves the remaining entries in place.
    if (part.list == kSkillList ? part.first == 0 : !complete) list.fill(AbilityEntry{});
    const int first = part.list == kSkillList ? part.first : 0;
    reader.Seek(kRecordsOffset);
    for (int i = 0; i < part.count; ++i) {
        ReadListEntry(reader, part.format, part.list, list[static_cast<std::size_t>(first + i)]);
    }
    AfterListPart(part);
}

void ApplyActiveEffects(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int count = reader.U8At(0);
    reader.Seek(kRecordsOffset);
    for (int i = 0; i < count; ++i) {
        // All indexes are checked in this pass, since the second one uses them as subscripts
        // directly.
        if (reader.U8() >= kAbilityListEntries) {
            LogBadPayload(message.code, message.length, "effect index");
            return;
        }
        // Stands for the fields between index and name: two bytes and three 16-bit values. It must
        // match the reads in the second loop.
        reader.Skip(8);
        char name[kListTextSize];
        ReadName(reader, name);
    }
    if (reader.Overrun()) {
        LogShortPayload(message.code, message.length);
        return;
    }
    AbilityList& list = ListEntries(kEffectList);
    reader.Seek(kRecordsOffset);
    for (int i = 0; i < count; ++i) {
        // The list is not cleared, so effects that the message doesn't name stay as they are.
        AbilityEntry& e = list[reader.U8()];
        e = AbilityEntry{};
        e.value[3] = reader.U8();
        e.value[1] = reader.U8();
        e.id = ReadId(reader);
        // A sent 30 is stored as 30000; the largest, 65535, becomes 65535000 and still fits 32
        // bits.
        e.value[2] = ReadBig16(reader) * 1000;
        e.value[4] = ReadBig16(reader);
        ReadName(reader, e.name);
        // Marks the entry as new; BuildEffectsBar starts its timer and takes the mark off.
        e.value[5] = 1;
    }
    BuildEffectsBar();
}

void ApplySpellList(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int count = reader.U8At(0);
    if (count > kAbilityListEntries) {
        LogBadPayload(message.code, message.length, "spell count");
        return;
    }
    // The first round decodes into the scratch entry and returns on a short payload, before the
    // second round clears the list.
    for (const bool apply : {false, true}) {
        AbilityList& list = ListEntries(kSpellDescriptionList);
        if (apply) list.fill(AbilityEntry{});
        AbilityEntry scratch;
        reader.Seek(kRecordsOffset);
        for (int i = 0; i < count; ++i) {
            AbilityEntry& e = apply ? list[static_cast<std::size_t>(i)] : scratch;
            reader.Skip(2);
            e.value[1] = reader.U8();
            e.id = ReadId(reader);
            ReadName(reader, e.name);
            ReadName(reader, e.text);
        }
        if (!apply && reader.Overrun()) {
            LogShortPayload(message.code, message.length);
            return;
        }
    }
    ShowSpellList();
}

void ApplyTrainerOffers(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int count = reader.U8At(0);
    const int kind = reader.U8At(2);
    // Tested ahead of the count limit because the champion tree has a layout of its own, in which
    // byte 0 is not an offer count.
    if (kind == kChampionTrainer) {
        Lists().trainers[1].fill(TrainerRecord{});
        if (!ApplyChampionTree(reader)) LogBadPayload(message.code, message.length, "champion tree");
        return;
    }
    if (count > kTrainerRecords) {
        LogBadPayload(message.code, message.length, "offer count");
        return;
    }
    for (const bool apply : {false, true}) {
        // Kind 1 fills the first table, and the remaining kinds share the second.
        TrainerTable& table = Lists().trainers[kind == 1 ? 0 : 1];
        if (apply) table.fill(TrainerRecord{});
        TrainerRecord scratch;
        reader.Seek(kRecordsOffset);
        for (int i = 0; i < count; ++i) {
            TrainerRecord& r = apply ? table[static_cast<std::size_t>(i)] : scratch;
            for (std::int32_t& v : r.value) v = reader.U8();
            ReadName(reader, r.name);
        }
        if (!apply && reader.Overrun()) {
            LogShortPayload(message.code, message.length);
            return;
        }
    }
    ShowTrainerLists();
    IFM_ShowWindow(kTrainerWindow, 1);
    BuildSheetData();
    IFM_RefreshWindow(kSheetWindow);
}
