/*
 * Keeps one record per house and kind in a fixed static table and carries those records into the
 * scene of placed houses. Receiving an exterior fills a record with slot 0; UpdateHousesAt later
 * places the nearest such record and fills its garden over further frames, while an interior is
 * placed on receipt. A non-zero slot is the handle of the placed house, and without it changes
 * wait in the record until ApplyStored or GardenPass brings them into the scene. Garden entries
 * belong to the exterior record and decorations to the interior one, so that record must exist
 * before its entries are set.
 */
#include "ui/windows/housing/house_record_table.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/state/player/player_session.h"
#include "game/world/zones/world_origin.h"
#include "ui/manager/calls/ifm_window_access.h"
#include "ui/windows/housing/current_house.h"
#include "ui/windows/housing/garden_placement_window.h"
#include "ui/windows/housing/garden_window_fill.h"
#include "ui/windows/housing/house_item_info.h"
#include "ui/windows/housing/house_panel_actions.h"
#include "ui/windows/housing/house_tables.h"
#include "ui/windows/housing/placed_houses.h"
#include "util/text/bounded_text.h"

namespace {

// Four updates count up and the fifth may place a house, so the placements of UpdateHousesAt are
// at least five updates apart.
constexpr int kFramesBetweenPlacements = 4;
constexpr int kGardenItemsPerPass = 11;
constexpr float kGardenDistance = 3000.0f;
constexpr float kNearHouseDistance = 800.0f;
constexpr int kWallTilt = 90;
constexpr int kPlainScale = 100;

struct HouseRecordTable {
    // Index 0 stays empty, so that 0 can mean not found in FindHouseIndex and table full in
    // FreeIndex.
    std::array<HouseRecord, kHouseRecords> records;
    // Equals the number of records whose own present is set, so code that sets or resets a record
    // has to adjust it too.
    int present = 0;
    int frameCounter = 0;
};

HouseRecordTable& Table() {
    static HouseRecordTable table;
    return table;
}

// Index 0, an index above 199 and an empty record all give null, so the result of a failed lookup
// can be passed straight in.
HouseRecord* Record(int index) {
    if (index < 1 || index >= kHouseRecords) return nullptr;
    HouseRecord& record = Table().records[static_cast<std::size_t>(index)];
    return record.present != 0 ? &record : nullptr;
}

HouseRecord* Find(int house, int kind) { return Record(FindHouseIndex(house, kind)); }

// Gives the lowest empty index. Removed records have been reset to their defaults, so a caller may
// fill in just the fields it has.
int FreeIndex() {
    for (int i = 1; i < kHouseRecords; ++i) {
        if (Table().records[static_cast<std::size_t>(i)].present == 0) return i;
    }
    return 0;
}

// The larger of the two axis distances, which makes a range a square around the house: offsets of
// 700 and 800 give 800, not the diagonal of 1063.
float Distance(const HouseRecord& record, float x, float y) {
    return std::max(std::fabs(x - record.x), std::fabs(y - record.y));
}

void LeaveCollision(const HouseRecord& record) {
    if (GetHouseFlag(record.slot) != 0) SetHouseFlag(record.slot, 0);
}

// Expects a present record, because the count is lowered without a check. The storage stays in the
// table, so a pointer kept from before sees an empty record and later perhaps another house.
void RemoveRecord(HouseRecord& record) {
    if (record.slot != 0) {
        LeaveCollision(record);
        RemoveHouse(record.slot);
    }
    record = HouseRecord{};
    --Table().present;
}

void PlaceDecoration(HouseRecord& record, DecorationEntry& entry) {
    // An unplaced house just keeps the entry; ApplyStored places it once there is a slot.
    if (record.slot == 0 || entry.model == 0) return;
    // The old decoration goes first, since entry.index is the handle to it and the next statement
    // overwrites that.
    if (entry.index != 0) RemoveHouseDecoration(record.slot, entry.index);
    entry.index = PlaceHouseDecoration(record.slot, entry.floor != 0, entry.plane, entry.model, entry.x, entry.y,
                                       entry.heading, entry.tilt, entry.scale);
}

// Works from a choice instead of the record's own fields, so that stored values and previews share
// one path. The choice's model is not read here.
void ApplyExterior(const HouseRecord& record, const HouseExteriorChoice& choice) {
    const int slot = record.slot;
    // Indexed by the kHousePart values, with shutters before porch supports. The record's parts
    // hold those two the other way round, so copying one array into the other would swap them.
    const int parts[6] = {choice.roof, choice.material, choice.door, choice.supports, choice.shutters,
                          choice.porchSupports};
    for (int part = kHousePartRoof; part <= kHousePartPorchSupports; ++part) SetHousePartTexture(slot, part, parts[part]);
    SetHousePorch(slot, choice.porchShown != 0, choice.porchColour);
    SetHouseBannersShown(slot, choice.bannersShown != 0);
    SetHouseShieldsShown(slot, choice.shieldsShown != 0);
    SetHouseEmblems(slot, choice.emblemKind, choice.emblemColour, choice.emblem);
    MarkHouseChanged(slot);
}

void ApplyInterior(const HouseRecord& record, const HouseInteriorChoice& choice) {
    const int slot = record.slot;
    SetHousePartTexture(slot, kHousePartDoor, choice.door);
    SetHouseBannersShown(slot, choice.bannersShown != 0);
    SetHouseShieldsShown(slot, choice.shieldsShown != 0);
    SetHouseEmblems(slot, choice.emblemKind, choice.emblemColour, choice.emblem);
    for (int floor = 0; floor < 4; ++floor) {
        // A carpet needs both its flag and a non-zero colour; a choice with the flag set and
        // colour 0 hides it.
        const bool shown = choice.carpetShown[floor] != 0 && choice.carpetColours[floor] != 0;
        SetHouseCarpet(slot, floor, shown, choice.carpetColours[floor]);
    }
    MarkHouseChanged(slot);
}

// The fields both choice records take from the stored record.
template <class Choice>
Choice ChoiceOf(const HouseRecord& record) {
    Choice choice;
    choice.model = record.model;
    choice.bannersShown = record.bannersShown;
    choice.shieldsShown = record.shieldsShown;
    choice.emblemKind = record.emblemKind;
    choice.emblemColour = record.emblemColour;
    choice.emblem = record.emblem;
    // The door is at index 2 for both kinds, and it is the one part an interior uses.
    choice.door = record.parts[2];
    return choice;
}

HouseExteriorChoice ExteriorChoiceOf(const HouseRecord& record) {
    HouseExteriorChoice choice = ChoiceOf<HouseExteriorChoice>(record);
    choice.roof = record.parts[0];
    choice.material = record.parts[1];
    choice.supports = record.parts[3];
    choice.porchSupports = record.parts[4];
    choice.shutters = record.parts[5];
    choice.porchShown = record.porchShown;
    choice.porchColour = record.porchColour;
    return choice;
}

HouseInteriorChoice InteriorChoiceOf(const HouseRecord& record) {
    HouseInteriorChoice choice = ChoiceOf<HouseInteriorChoice>(record);
    for (int floor = 0; floor < 4; ++floor) {
        choice.carpetShown[floor] = record.carpetShown[floor];
        choice.carpetColours[floor] = record.carpetColours[floor];
    }
    return choice;
}

// Brings a newly placed house up to its stored state. An exterior's garden is left to GardenPass,
// while an interior's decorations are placed in one go.
void ApplyStored(HouseRecord& record) {
    if (record.kind == kHouseExterior) {
        ApplyExterior(record, ExteriorChoiceOf(record));
        SetHouseLights(record.slot, record.lightsOn != 0);
        return;
    }
    ApplyInterior(record, InteriorChoiceOf(record));
    for (DecorationEntry& entry : record.decorations) PlaceDecoration(record, entry);
}

void Place(HouseRecord& record, float originX, float originY) {
    record.slot = PlaceHouse(record.model, record.houseNumber, record.kind, record.x, record.y, record.z, -originX,
                             -originY, record.heading);
    // Slot 0 means nothing was placed; the record keeps waiting and NearestUnplaced can choose it
    // again.
    if (record.slot == 0) return;
    ApplyStored(record);
}

// The division truncates, so x 20000 gives region 2. RemoveHousesInRegion compares these numbers,
// so they must be set again whenever a new position is stored.
void SetRegion(HouseRecord& record) {
    record.regionX = static_cast<int>(record.x / kHouseRegionUnits);
    record.regionY = static_cast<int>(record.y / kHouseRegionUnits);
}

// Writes the appearance fields and leaves position, decorations and slot alone, which lets
// ReceiveHouseInterior update a house in place.
void StoreInterior(HouseRecord& record, const HouseInteriorFields& fields) {
    record.bannersShown = (fields.flags & 1) != 0 ? 1 : 0;
    record.shieldsShown = (fields.flags & 2) != 0 ? 1 : 0;
    const HouseEmblem emblem = UnpackHouseEmblem(fields.emblemWord, (fields.flags & 4) != 0);
    record.emblemKind = emblem.kind;
    record.emblemColour = emblem.colour;
    record.emblem = emblem.emblem;
    record.parts[2] = fields.door;
    for (int floor = 0; floor < 4; ++floor) {
        record.carpetColours[floor] = fields.carpets[floor];
        record.carpetShown[floor] = fields.carpets[floor] != 0 ? 1 : 0;
    }
}

// The nearest present record that waits for placing, or null.
HouseRecord* NearestUnplaced(float x, float y) {
    HouseRecord* nearest = nullptr;
    for (int i = 1; i < kHouseRecords; ++i) {
        HouseRecord* record = Record(i);
        if (record == nullptr || record->slot != 0) continue;
        if (nearest == nullptr || Distance(*record, x, y) < Distance(*nearest, x, y)) nearest = record;
    }
    return nearest;
}

// A garden beyond 3000 units keeps its pending mark and is filled once the player comes closer.
// Unplaced houses are passed over because their items need a slot.
HouseRecord* NearestGardenPending(float x, float y) {
    HouseRecord* nearest = nullptr;
    for (int i = 1; i < kHouseRecords; ++i) {
        HouseRecord* record = Record(i);
        if (record == nullptr || record->slot == 0 || record->gardenPending == 0) continue;
        if (Distance(*record, x, y) > kGardenDistance) continue;
        if (nearest == nullptr || Distance(*record, x, y) < Distance(*nearest, x, y)) nearest = record;
    }
    return nearest;
}

// Spreads a full garden over several frames: 30 waiting items take passes of 11, 11 and 8. The
// placed mark lets a pass go on where the last one stopped.
void GardenPass(HouseRecord& record) {
    LeaveCollision(record);
    int placed = 0;
    // Cleared first and set again when a twelfth waiting item turns up, so a garden with exactly
    // 11 is finished in one pass.
    record.gardenPending = 0;
    for (GardenEntry& entry : record.garden) {
        if (entry.item == 0 || entry.placed != 0) continue;
        if (placed == kGardenItemsPerPass) {
            record.gardenPending = 1;
            break;
        }
        PlaceGardenItem(record.slot, entry.point, entry.item, entry.heading, entry.flat != 0);
        entry.placed = 1;
        ++placed;
    }
    MarkHouseChanged(record.slot);
}

// Turns the codes of OrientationOfDegrees in house_records.cpp back into degrees; the two switches
// have to change together.
int GardenHeading(int orientation) {
    switch (orientation) {
        case 0: return 180;
        case 1: return 270;
        case 3: return 90;
        default: return 0;
    }
}

}  // namespace

// Joins word and form into 17 bits before splitting them. Word 0x0A85 with the form set gives
// colour 5, kind 1 and emblem 133; without the form the emblem is 5.
HouseEmblem UnpackHouseEmblem(int word, bool form) {
    // The mask keeps higher bits of word from passing as the form bit.
    const int packed = (word & 0xFFFF) | (form ? 1 << 16 : 0);
    return HouseEmblem{(packed >> 7) & 3, packed & 0x7F, (packed >> 9) & 0xFF};
}

// Stores an exterior for later placing. An existing record is dropped, not updated, so its garden
// and lights go with it and have to be set again afterwards.
void ReceiveHouseExterior(const HouseExteriorFields& fields, const char* owner) {
    if (!IsHousingDataLoaded()) return;
    if (HouseRecord* old = Find(fields.house, kHouseExterior)) RemoveRecord(*old);
    // The old record is already gone here, so a model without a root, or a full table below,
    // leaves the house with no exterior record.
    if (!HouseModelHasRoot(fields.model, kHouseExterior)) return;
    const int index = FreeIndex();
    if (index == 0) return;
    HouseRecord* record = &Table().records[static_cast<std::size_t>(index)];
    record->kind = kHouseExterior;
    record->houseNumber = fields.house;
    record->x = static_cast<float>(fields.x);
    record->y = static_cast<float>(fields.y);
    record->z = static_cast<float>(-fields.height);
    record->heading = fields.heading;
    record->model = fields.model;
    record->porchColour = fields.porchColour;
    record->porchShown = (fields.flags & 1) != 0 ? 1 : 0;
    record->bannersShown = (fields.flags & 2) != 0 ? 1 : 0;
    record->shieldsShown = (fields.flags & 4) != 0 ? 1 : 0;
    const HouseEmblem emblem = UnpackHouseEmblem(fields.emblemWord, (fields.flags & 8) != 0);
    record->emblemKind = emblem.kind;
    record->emblemColour = emblem.colour;
    record->emblem = emblem.emblem;
    for (int i = 0; i < 6; ++i) record->parts[i] = fields.parts[i];
    CopyBounded(record->owner, sizeof record->owner, owner != nullptr ? owner : "");
    SetRegion(*record);
    record->present = 1;
    ++Table().present;
}

void ReceiveHouseInterior(const HouseInteriorFields& fields) {
    if (!IsHousingDataLoaded()) return;
    HouseRecord* old = Find(fields.house, kHouseInterior);
    // With the same model the house stays in the scene and keeps its decorations, and the position
    // in fields is not read. Another model means a new record, whose decorations have to be set
    // again.
    if (old != nullptr && old->model == fields.model) {
        StoreInterior(*old, fields);
        if (old->slot != 0) ApplyInterior(*old, InteriorChoiceOf(*old));
        return;
    }
    if (old != nullptr) RemoveRecord(*old);
    if (!HouseModelHasRoot(fields.model, kHouseInterior)) return;
    const int index = FreeIndex();
    if (index == 0) return;
    HouseRecord& record = Table().records[static_cast<std::size_t>(index)];
    record.kind = kHouseInterior;
    record.houseNumber = fields.house;
    record.x = static_cast<float>(fields.x);
    record.y = static_cast<float>(fields.y);
    record.z = static_cast<float>(-fields.height);
    record.model = fields.model;
    StoreInterior(record, fields);
    SetRegion(record);
    record.present = 1;
    ++Table().present;
    float originX = 0.0f;
    float originY = 0.0f;
    WldGetWorldOrigin(originX, originY);
    // Skips the nearest-first wait of exteriors. If the slot stays 0, UpdateHousesAt tries again
    // later.
    Place(record, originX, originY);
}

void RemoveHouseInterior(int house) {
    if (!IsHousingDataLoaded()) return;
    if (HouseRecord* record = Find(house, kHouseInterior)) RemoveRecord(*record);
}

// Here slot is the garden entry, while record->slot is the placed house. A new item is stored with
// placed at 0 and put into the scene by a later GardenPass.
void SetHouseGardenEntry(int house, int entry, int item, int point, int orientation) {
    if (!IsHousingDataLoaded() || entry < 0 || entry >= kGardenEntries) return;
    HouseRecord* record = Find(house, kHouseExterior);
    if (record == nullptr) return;
    GardenEntry& slot = record->garden[entry];
    if (item == 0) {
        if (slot.item != 0 && record->slot != 0) ClearGardenPoint(record->slot, slot.point);
        slot = GardenEntry{};
        return;
    }
    const HouseItemInfo info = GetHouseItemInfo(item);
    // Checked before any clearing, so an item without a model leaves the present entry as it was.
    if (info.model == 0) return;
    // The old point has to be cleared now, because the reset below forgets it and the new item may
    // stand at another point.
    if (slot.item != 0 && record->slot != 0) ClearGardenPoint(record->slot, slot.point);
    slot = GardenEntry{};
    slot.point = point;
    slot.item = info.model;
    slot.orientation = orientation;
    slot.heading = GardenHeading(orientation);
    for (int i = 0; i < 4; ++i) slot.values[i] = info.values[i];
    slot.flat = info.flat ? 1 : 0;
    record->gardenPending = 1;
}

void ClearHouseGarden(int house) {
    if (!IsHousingDataLoaded()) return;
    for (int entry = 0; entry < kGardenEntries; ++entry) SetHouseGardenEntry(house, entry, 0, 0, 0);
}

// Item 0 stops after the removal, which is how ClearHouseDecorations empties the entries with
// default fields.
void SetHouseDecoration(int house, int index, const HouseDecorationFields& fields) {
    if (!IsHousingDataLoaded() || index < 0 || index >= kDecorationEntries) return;
    HouseRecord* record = Find(house, kHouseInterior);
    if (record == nullptr) return;
    DecorationEntry& entry = record->decorations[index];
    if (entry.index != 0 && record->slot != 0) RemoveHouseDecoration(record->slot, entry.index);
    // With the index back at 0, PlaceDecoration does not remove the same decoration a second time.
    entry = DecorationEntry{};
    if (fields.item == 0) return;
    const HouseItemInfo info = GetHouseItemInfo(fields.item);
    entry.model = info.decorationModel != 0 ? info.decorationModel : fields.item;
    // A decoration model on a wall is tilted by 90; on a floor plane, or where the item number
    // itself serves as the model, the tilt is 0.
    entry.tilt = info.decorationModel != 0 && fields.floor == 0 ? static_cast<float>(kWallTilt) : 0.0f;
    entry.tintObject = fields.item;
    entry.animated = info.animated ? 1 : 0;
    entry.floor = fields.floor;
    entry.plane = fields.plane;
    entry.x = static_cast<float>(fields.x);
    entry.y = static_cast<float>(fields.y);
    entry.heading = fields.heading;
    // Scale 0 counts as not given and becomes 100.
    entry.scale = fields.scale != 0 ? fields.scale : kPlainScale;
    entry.colour = fields.colour;
    PlaceDecoration(*record, entry);
}

void ClearHouseDecorations(int house) {
    if (!IsHousingDataLoaded()) return;
    for (int index = 0; index < kDecorationEntries; ++index) SetHouseDecoration(house, index, HouseDecorationFields{});
}

void SetHouseLightsFromService(int house, bool on, int kind) {
    if (!IsHousingDataLoaded()) return;
    HouseRecord* record = Find(house, kind);
    if (record == nullptr) return;
    // Stored as well as applied, so that ApplyStored can set the lights of an exterior placed
    // later.
    record->lightsOn = on ? 1 : 0;
    SetHouseLights(record->slot, on);
}

void BeginHouseUpdate(int house, int kind) {
    if (!IsHousingDataLoaded()) return;
    if (const HouseRecord* record = Find(house, kind)) LeaveCollision(*record);
}

void EndHouseUpdate(int house, int kind) {
    if (!IsHousingDataLoaded()) return;
    const HouseRecord* record = Find(house, kind);
    if (record == nullptr) return;
    MarkHouseChanged(record->slot);
    if (kind != kHouseExterior || house != CurrentHouse()) return;
    // A missing window, or one of another type, comes out of the cast as null and is skipped.
    if (auto* garden = dynamic_cast<GardenPlacementWindow*>(IFM_GetWindow(kGardenWindowKind)))
        FillGardenWindow(*garden, *record);
}

// Goes through the whole table, since a region can hold several houses and both kinds of record.
void RemoveHousesInRegion(int regionX, int regionY) {
    if (!IsHousingDataLoaded()) return;
    for (int i = 1; i < kHouseRecords; ++i) {
        HouseRecord* record = Record(i);
        if (record != nullptr && record->regionX == regionX && record->regionY == regionY) RemoveRecord(*record);
    }
}

void ReleaseHouseScenes() {
    for (int i = 1; i < kHouseRecords; ++i) {
        HouseRecord* record = Record(i);
        if (record == nullptr || record->slot == 0) continue;
        LeaveCollision(*record);
        RemoveHouse(record->slot);
        record->slot = 0;
        // The placed marks and decoration indices describe the scene just removed. If they stayed,
        // GardenPass would skip these items and PlaceDecoration would remove old indices from the
        // new house.
        for (GardenEntry& entry : record->garden) {
            entry.placed = 0;
            if (entry.item != 0) record->gardenPending = 1;
        }
        for (DecorationEntry& entry : record->decorations) entry.index = 0;
    }
}

void RemoveAllHouses() {
    for (int i = 1; i < kHouseRecords; ++i) {
        if (HouseRecord* record = Record(i)) RemoveRecord(*record);
    }
    Table().frameCounter = 0;
}

// Number and kind together are the key, as one house can have an interior and an exterior record
// at once.
int FindHouseIndex(int house, int kind) {
    for (int i = 1; i < kHouseRecords; ++i) {
        const HouseRecord& record = Table().records[static_cast<std::size_t>(i)];
        if (record.present != 0 && record.houseNumber == house && record.kind == kind) return i;
    }
    return 0;
}

const HouseRecord* GetHouseRecord(int house, int kind) { return Find(house, kind); }

bool IsHouseRecordUsed(int index) { return Record(index) != nullptr; }

int PresentHouseCount() { return Table().present; }

const char* GetHouseOwnerText(int house) {
    const HouseRecord* record = Find(house, kHouseExterior);
    return record != nullptr ? record->owner : "";
}

bool IsNearHouse(int house, float x, float y) {
    const HouseRecord* record = Find(house, kHouseExterior);
    return record != nullptr && Distance(*record, x, y) <= kNearHouseDistance;
}

// On false, out is left untouched.
bool GetHouseExteriorChoice(int house, HouseExteriorChoice& out) {
    const HouseRecord* record = Find(house, kHouseExterior);
    if (record == nullptr) return false;
    out = ExteriorChoiceOf(*record);
    return true;
}

bool GetHouseInteriorChoice(int house, HouseInteriorChoice& out) {
    const HouseRecord* record = Find(house, kHouseInterior);
    if (record == nullptr) return false;
    out = InteriorChoiceOf(*record);
    return true;
}

// An update does either one placement or one garden pass, which keeps the two kinds of work out of
// the same frame. With no present record it returns before the animations as well.
void UpdateHousesAt(float dt, float x, float y, float originX, float originY) {
    HouseRecordTable& table = Table();
    if (table.present < 1) return;
    bool placed = false;
    // The counter rests at 4 while nothing waits, so an exterior received after a quiet spell is
    // placed on the next update.
    if (table.frameCounter < kFramesBetweenPlacements) {
        ++table.frameCounter;
    } else if (HouseRecord* next = NearestUnplaced(x, y)) {
        Place(*next, originX, originY);
        table.frameCounter = 0;
        placed = true;
    }
    if (!placed) {
        if (HouseRecord* garden = NearestGardenPending(x, y)) GardenPass(*garden);
    }
    AdvanceHouseAnimations(dt);
}

void UpdateHouses(float dt) {
    const PlayerMotion* motion = Session().records.motion;
    float originX = 0.0f;
    float originY = 0.0f;
    WldGetWorldOrigin(originX, originY);
    UpdateHousesAt(dt, motion != nullptr ? motion->x : 0.0f, motion != nullptr ? motion->y : 0.0f, originX, originY);
}

// Shows a choice without storing it, so ApplyHouseAppearance can bring the stored look back.
void PreviewHouseExterior(int house, const HouseExteriorChoice& choice) {
    if (const HouseRecord* record = Find(house, kHouseExterior)) ApplyExterior(*record, choice);
}

void PreviewHouseInterior(int house, const HouseInteriorChoice& choice) {
    if (const HouseRecord* record = Find(house, kHouseInterior)) ApplyInterior(*record, choice);
}

void ApplyHouseAppearance(int house) {
    if (const HouseRecord* record = Find(house, kHouseExterior)) ApplyExterior(*record, ExteriorChoiceOf(*record));
}

void RestoreHouseAppearance(int house) {
    if (const HouseRecord* record = Find(house, kHouseInterior)) ApplyInterior(*record, InteriorChoiceOf(*record));
}
