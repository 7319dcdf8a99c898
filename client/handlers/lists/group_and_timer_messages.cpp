/*
 * Applies two messages that depend on tables filled elsewhere: group status goes into the group
 * table, and re-use countdowns go to the interface. Group records are walked twice by the same
 * code, first to check and then to store, so a bad record changes no member. Countdowns name a
 * sheet entry by number, and the sheet map built by BuildSheetData turns that number into an
 * output list and a position, so the map must be current when code 214 arrives.
 */
#include "client/handlers/lists/group_and_timer_messages.h"

#include "client/protocol/payload_reader.h"
#include "client/state/records/ability_lists.h"
#include "client/state/records/group_table.h"
#include "game/world/tables/record_icons.h"

namespace {

constexpr int kStatusRecord = 1;
constexpr int kValuesRecord = 64;
constexpr int kEffectsRecord = 128;
constexpr int kSpellLineMode = 2;
constexpr int kSheetEntryMode = 1;
constexpr int kBindingsOffset = 4;

// Walks the records of a code 112 up to its 0 byte; with apply false it only
// checks them. False when a record names no member, holds too many effects
// or the payload ends first.
bool WalkGroupStatus(PayloadReader& reader, bool apply) {
    auto& members = GroupTable();
    reader.Seek(0);
    for (;;) {
        if (!reader.Holds(reader.Position(), 1)) return false;
        const int b = reader.U8();
        if (b == 0) return true;
        // One byte holds both the record kind and the member, and the highest base that fits wins:
        // 1 is the status of member 0, 65 the values of member 1, 130 the effects of member 2.
        const int base = b >= kEffectsRecord ? kEffectsRecord : b >= kValuesRecord ? kValuesRecord : kStatusRecord;
        const int m = b - base;
        if (m >= kGroupMembers) return false;
        GroupMember& member = members[static_cast<std::size_t>(m)];
        if (base == kStatusRecord) {
            const int v5 = reader.U8(), v6 = reader.U8(), v7 = reader.U8(), v8 = reader.U8();
            // The four bytes are read in both passes, so the check pass stays in step with the
            // records.
            if (!apply) continue;
            member.value5 = v5;
            // 255 is stored as -1, as BuildGroup does for the same field.
            member.value6 = v6 == 255 ? -1 : v6;
            member.value7 = v7;
            member.value8 = v8;
        } else if (base == kValuesRecord) {
            std::int32_t values[3];
            for (std::int32_t& v : values) {
                v = reader.U16BigAt(reader.Position());
                reader.Skip(2);
            }
            if (!apply) continue;
            for (int i = 0; i < 3; ++i) member.status[static_cast<std::size_t>(i)] = values[i];
            member.marker = -1;
        } else {
            const int count = reader.U8();
            // Bounds the writes to the effect slots below.
            if (count > kGroupEffectSlots) return false;
            // An effect takes 3 bytes: its value and a 16-bit number that is turned into an icon.
            if (!reader.Holds(reader.Position(), count * 3)) return false;
            if (!apply) {
                reader.Skip(count * 3);
                continue;
            }
            // A record replaces the member's whole effect list; slots past its count are emptied.
            member.effects.fill(GroupEffectSlot{});
            for (int i = 0; i < count; ++i) {
                GroupEffectSlot& slot = member.effects[static_cast<std::size_t>(i)];
                slot.value = reader.U8();
                slot.icon = SpellRowIcon(reader.U16BigAt(reader.Position()));
                reader.Skip(2);
            }
        }
        if (reader.Overrun()) return false;
    }
}

void StartSheetTimer(int index, int seconds) {
    // The index comes from the message unchecked; one past the map is ignored, and an entry mapped
    // to None starts no timer.
    if (index >= kSheetMapEntries) return;
    const SheetMapEntry& entry = Lists().sheetMap[static_cast<std::size_t>(index)];
    switch (entry.list) {
    case SheetOutput::Skills:
        IFM_SetSkillTimer(seconds, entry.position);
        break;
    case SheetOutput::Styles:
        IFM_SetStyleTimer(seconds, entry.position);
        break;
    case SheetOutput::AbilityLines:
        IFM_SetAbilityTimer(seconds, entry.position);
        break;
    case SheetOutput::None:
        break;
    }
}

}  // namespace

void ApplyGroupStatus(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    if (!WalkGroupStatus(reader, false)) {
        LogBadPayload(message.code, message.length, "group status record");
        return;
    }
    // The result needs no test, since the same bytes have just passed the check.
    WalkGroupStatus(reader, true);
    PublishGroup();
}

void ApplyValueBindings(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int seconds = reader.U16At(0);
    const int count = reader.U8At(2);
    const int mode = reader.U8At(3);
    // Outside the two list modes, byte 2 is not a count but a sheet index: seconds 30, byte 2 at 5
    // and mode 0 start 30 seconds on entry 5. A 0 there means entry 0 in each mode.
    if (count == 0 || (mode != kSpellLineMode && mode != kSheetEntryMode)) {
        StartSheetTimer(count, seconds);
        return;
    }
    const int recordSize = mode == kSpellLineMode ? 2 : 4;
    if (!reader.Holds(kBindingsOffset, count * recordSize)) {
        LogShortPayload(message.code, message.length);
        return;
    }
    reader.Seek(kBindingsOffset);
    for (int i = 0; i < count; ++i) {
        if (mode == kSpellLineMode) {
            // Read into a local first, because C++ doesn't fix the order in which call arguments
            // are evaluated.
            const int line = reader.U8();
            IFM_SetSpellLineTimer(seconds, line, reader.U8());
        } else {
            const int index = reader.U16BigAt(reader.Position());
            // In this mode each record brings its own seconds, and those of the header are not
            // used.
            const int entrySeconds = reader.U16BigAt(reader.Position() + 2);
            reader.Skip(4);
            StartSheetTimer(index, entrySeconds);
        }
    }
}
