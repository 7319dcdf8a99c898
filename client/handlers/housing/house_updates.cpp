/*
 * Turns house messages into changes to the house records and into lists for the house windows.
 * Records of varying length are read through a moving cursor with a Holds test before each part,
 * and a record that runs past the payload refuses the message before anything is stored or shown.
 * Item messages can first empty the house, then set their items one by one. The window messages
 * fill a local list structure and pass it on whole.
 */
#include "client/handlers/housing/house_updates.h"

#include <algorithm>

#include "client/diagnostics/diagnostic_logs.h"
#include "client/protocol/payload_reader.h"
#include "client/state/client_state.h"
#include "platform/runtime/crt_rand.h"
#include "ui/manager/calls/ifm_housing.h"
#include "ui/windows/housing/house_records.h"

namespace {

// Code 15 uses one number for two ranges: 0 and 1 are interior values, and 2 upwards become
// exterior values from 0, so 5 is stored as exterior 3.
constexpr int kFirstExteriorValue = 2;
// Lies just above a 16-bit model number, so the flag and the number cannot overlap.
constexpr int kAlternateModelFlag = 1 << 16;
// The eighth bit of a colour whose other seven come from the model word.
constexpr int kAlternateColourBit = 0x80;
constexpr float kPlainScale = 100.0f;

// Exterior item flags.
constexpr int kByteModel = 0x01;
constexpr int kWordModel = 0x02;
constexpr int kAlternateModel = 0x04;
constexpr int kScaleByte = 0x08;
// Unlike the flags above, this one is tested in byte 3 of the message, not in an item's own flags.
// Codes 9 and 210 share it.
constexpr int kClearFirst = 0x80;

constexpr int kExteriorRecordsOffset = 4;
constexpr int kHookpointRecordsOffset = 4;
constexpr int kHookpointRecordSize = 5;
constexpr int kPlacementNameOffset = 28;
constexpr int kListEntriesOffset = 10;
constexpr int kAppearanceRecordsOffset = 2;
constexpr int kAppearanceRecordSize = 4;

// Returns void so that a handler can log and leave in one statement, as in return Refuse(...).
void Refuse(const char* code, const char* why) { DebugLog("House message %s refused: %s\n", code, why); }

// Kinds 0 to 3 are quarter turns that start at 180: 180, 270, 0, 90. Kind 2 and unknown kinds both
// come out as 0.
int HookpointDegrees(int rotationKind) {
    switch (rotationKind) {
        case 0: return 180;
        case 1: return 270;
        case 3: return 90;
        default: return 0;
    }
}

// The codes do not run on evenly (173 has no entry), hence a table. A code that is not listed
// gives part 0 and does not refuse the message.
int AppearancePart(int code) {
    struct Mapping {
        int code;
        int part;
    };
    static constexpr Mapping kParts[] = {{167, 16}, {168, 18}, {169, 19}, {170, 17}, {171, 1}, {172, 2},
                                         {174, 3},  {175, 35}, {176, 34}, {177, 32}, {178, 33}};
    for (const Mapping& m : kParts) {
        if (m.code == code) return m.part;
    }
    return 0;
}

// Reads the list entries {value, value, name length, name} from the reader's
// cursor; false when one runs past the payload.
bool ReadListEntries(PayloadReader& reader, HouseListEntry* entries, int count) {
    // On failure the earlier entries are already filled in, so the caller has to discard the whole
    // list.
    for (int i = 0; i < count; ++i) {
        if (!reader.Holds(reader.Position(), 3)) return false;
        entries[i].first = reader.U8();
        entries[i].second = reader.U8();
        const int length = reader.U8();
        if (!reader.Holds(reader.Position(), length)) return false;
        reader.Text(length, entries[i].name, sizeof entries[i].name);
    }
    return true;
}

// Calls visit with each item of a code 9 message; false when one runs past
// the payload.
template <class Visit>
bool ForEachExteriorItem(const ServerMessage& message, Visit&& visit) {
    PayloadReader reader(message.payload, message.length);
    const int house = reader.U16At(0);
    const int count = reader.U8At(2);
    reader.Seek(kExteriorRecordsOffset);
    for (int n = 0; n < count; ++n) {
        if (!reader.Holds(reader.Position(), 4)) return false;
        // A fresh item for each record, so an item sent without a model does not inherit the one
        // before it.
        HouseExteriorItem item;
        item.house = house;
        item.position = reader.U8();
        const int flags = reader.U8();
        item.objectRow = (reader.U8() << 8) | reader.U8();
        // The flags decide the record's length. The one-byte model wins if both model bits are
        // set.
        const int modelSize = (flags & kByteModel) != 0 ? 1 : (flags & kWordModel) != 0 ? 2 : 0;
        const int scaleSize = (flags & kScaleByte) != 0 ? 1 : 0;
        // What is left after the four fixed bytes: the model, six bytes of x, y and heading, the
        // optional scale and two closing bytes. Flags 0x0A mean a word model and a scale byte, so
        // 2 + 6 + 1 + 2 = 11 bytes.
        if (!reader.Holds(reader.Position(), modelSize + 6 + scaleSize + 2)) return false;
        if (modelSize == 1) {
            item.model = reader.U8();
        } else if (modelSize == 2) {
            item.model = (reader.U8() << 8) | reader.U8();
            // The alternate bit counts only with a two-byte model; with a one-byte model it is
            // ignored.
            if ((flags & kAlternateModel) != 0) item.model |= kAlternateModelFlag;
        }
        item.x = (reader.U8() << 8) | reader.U8();
        item.y = (reader.U8() << 8) | reader.U8();
        item.heading = (reader.U8() << 8) | reader.U8();
        item.scale = scaleSize != 0 ? static_cast<float>(reader.U8()) : kPlainScale;
        item.value = reader.U8();
        item.rotationKind = reader.U8();
        visit(item);
    }
    return true;
}

bool ReadAppearance(PayloadReader& reader, HouseAppearanceEntry* entries, int count) {
    for (int i = 0; i < count; ++i) {
        // Records have a fixed size, but each is tested on its own because the current parts and
        // the choices follow each other on one cursor.
        if (!reader.Holds(reader.Position(), kAppearanceRecordSize)) return false;
        entries[i].part = AppearancePart(reader.U8());
        entries[i].value = reader.U8();
        entries[i].second = reader.U8();
        entries[i].third = reader.U8();
    }
    return true;
}

}  // namespace

RealmColour ChooseRealmColour(int levels, int realm) {
    // With levels 0x1B, a is 1, b is 2 and c is 3. Realm 2 then orders them 2, 1, 3; the first is
    // not the highest, so the last wins and the result is level 3, colour 2.
    const int a = (levels >> 4) & 3, b = (levels >> 2) & 3, c = levels & 3;
    // The realm's order of the levels, each with its colour.
    RealmColour order[3];
    if (realm == 2) {
        order[0] = {b, 1}, order[1] = {a, 0}, order[2] = {c, 2};
    } else if (realm == 3) {
        order[0] = {a, 0}, order[1] = {b, 1}, order[2] = {c, 2};
    } else {
        order[0] = {c, 2}, order[1] = {b, 1}, order[2] = {a, 0};
    }
    // The first in order wins only when it is strictly above both others. Otherwise the higher of
    // the other two is at least its equal, so the level returned is the highest of the three in
    // every case.
    if (order[0].level > order[1].level && order[0].level > order[2].level) return order[0];
    if (order[1].level != order[2].level) return order[1].level > order[2].level ? order[1] : order[2];
    // The remaining two are level, so only the colour is left to chance: the same message may give
    // another colour next time.
    return order[1 + CrtRand() % 2];
}

void ApplyHouseState(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int house = reader.U16At(0);
    const int value = reader.U8At(2);
    if (value < kFirstExteriorValue) {
        SetHouseInteriorValue(house, value);
    } else {
        SetHouseExteriorValue(house, value - kFirstExteriorValue);
    }
}

void ApplyHouseExteriorItems(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    // A dry run with an empty visitor walks every item first. Clearing and storing start only
    // after it succeeds, so a refused message leaves the house as it was.
    if (!ForEachExteriorItem(message, [](const HouseExteriorItem&) {})) return Refuse("9", "item past the payload");
    if ((reader.U8At(3) & kClearFirst) != 0) ClearHouseExteriorItems(reader.U16At(0));
    ForEachExteriorItem(message, [](const HouseExteriorItem& item) { SetHouseExteriorItem(item); });
}

void ApplyHouseHookpointItems(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int house = reader.U16At(0);
    const int count = reader.U8At(2);
    const int flags = reader.U8At(3);
    // Records are all five bytes long, so one test covers them: three items need 15 bytes from
    // offset 4. A count of 0 passes, and with the clear flag it simply empties the interior.
    if (!reader.Holds(kHookpointRecordsOffset, count * kHookpointRecordSize)) {
        return Refuse("210", "hook points past the payload");
    }
    if ((flags & kClearFirst) != 0) ClearHouseInteriorItems(house);
    for (int i = 0; i < count; ++i) {
        const int at = kHookpointRecordsOffset + i * kHookpointRecordSize;
        // The lowest message flag is passed along with each item; it is not part of the record.
        SetHouseHookpointItem(house, reader.U8At(at), reader.U16BigAt(at + 1), HookpointDegrees(reader.U8At(at + 3)),
                              reader.U8At(at + 4), flags & 1);
    }
}

void ApplyHouseInteriorPlacement(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    HouseInteriorPlacement p;
    p.itemKind = reader.U8At(20);
    // Kind 0 places nothing and leaves before the name is checked.
    if (p.itemKind == 0) return;
    const int nameLength = reader.U8At(kPlacementNameOffset);
    if (!reader.Holds(kPlacementNameOffset + 1, nameLength)) return Refuse("209", "name past the payload");
    p.house = reader.U16At(0);
    // The word is signed and its sign is turned: 0xFFF6 reads as -10 and gives 10.
    p.height = -static_cast<std::int16_t>(reader.U16At(2));
    p.x = reader.U32At(4);
    p.y = reader.U32At(8);
    p.placement = reader.U16At(12);
    p.value = reader.U16At(14);
    const int flags = reader.U16At(16);
    p.flags = flags & 7;
    const int model = reader.U16At(18);
    // The word packs three fields: 0x0285 gives part 5, variant 1 and colour 1. With bit 3 of the
    // flags set, the colour becomes 0x81.
    p.part = model & 0x7F;
    p.variant = (model >> 7) & 3;
    p.colour = (model >> 9) & 0x7F;
    if ((flags & 8) != 0) p.colour |= kAlternateColourBit;
    for (int i = 0; i < 6; ++i) p.appearance[i] = reader.U8At(21 + i);
    reader.TextAt(kPlacementNameOffset + 1, nameLength, p.name, sizeof p.name);
    PlaceHouseInteriorItem(p);
}

void ApplyHouseWindowLists(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    HouseWindowLists lists;
    lists.value = reader.U16At(0);
    lists.firstCount = std::min<int>(reader.U8At(2), kHouseFirstListSize);
    lists.secondCount = std::min<int>(reader.U8At(3), kHouseSecondListSize);
    for (int i = 0; i < 6; ++i) lists.values[i] = reader.U8At(4 + i);
    reader.Seek(kListEntriesOffset);
    // The second list starts where the first one ends, so the order of these two reads matters.
    // The window sees the lists only if both succeed.
    if (!ReadListEntries(reader, lists.first, lists.firstCount) ||
        !ReadListEntries(reader, lists.second, lists.secondCount)) {
        return Refuse("73", "list entry past the payload");
    }
    IFM_SetHouseLists(lists);
}

void ApplyHouseAppearanceChoices(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    HouseAppearanceLists lists;
    lists.currentCount = reader.U8At(0);
    lists.choiceCount = reader.U8At(1);
    // Tested before reading, since the counts bound the writes into the fixed arrays.
    if (lists.currentCount > kHouseAppearanceEntries || lists.choiceCount > kHouseAppearanceEntries) {
        return Refuse("74", "more entries than the window holds");
    }
    reader.Seek(kAppearanceRecordsOffset);
    if (!ReadAppearance(reader, lists.current, lists.currentCount) ||
        !ReadAppearance(reader, lists.choices, lists.choiceCount)) {
        return Refuse("74", "entry past the payload");
    }
    // A choice arrives with three levels packed into its third byte. The picked level replaces
    // that byte and the picked colour replaces the second; the current parts keep their bytes as
    // sent.
    for (int i = 0; i < lists.choiceCount; ++i) {
        HouseAppearanceEntry& choice = lists.choices[i];
        const RealmColour picked = ChooseRealmColour(choice.third, Client().choice.currentRealm);
        choice.third = picked.level;
        choice.second = picked.colour;
    }
    IFM_SetHouseAppearance(lists);
}

void ApplyHouseMessage8(const ServerMessage& message) { OnHouseMessage8(message.payload, message.length); }

void ApplyHouseMessage10(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    OnHouseMessage10(reader.U16At(0));
}
