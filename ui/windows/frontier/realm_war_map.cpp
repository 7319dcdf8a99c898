/*
 * Keeps the state behind one realm-war map without touching any control. Delivered records, flags,
 * relic locations and markers are filtered down to this map's realm where they carry one, and
 * stored. Selecting a keep, temple, border keep or tower builds the info lines from that stored
 * state, and later deliveries rebuild them for the current selection. At most one of the two
 * selections is set at a time, and the window reads the results through the getters.
 */
#include "ui/windows/frontier/realm_war_map.h"

#include <cstdio>
#include <cstring>

#include "game/state/relations/object_relations.h"
#include "ui/framework/core/money_text.h"
#include "util/string_table.h"

namespace {

constexpr int kTowersPerKeep = 4;

struct Text {
    const char* text;
    std::uint16_t id;
};

struct RealmNames {
    Text powerTemple, strengthTemple, border[kWarMapBorderKeeps], powerRelic, strengthRelic;
};

constexpr RealmNames kNames[kWarMapRealmsWithKeeps] = {
    {{"Dun Dargan", 1855}, {"Dun Lamfhota", 1856}, {{"Druim Cain", 1867}, {"Druim Ligen", 1868}},
     {"Cauldron of Plenty", 1861}, {"Spear of Lightning", 1862}},
    {{"Grallarhorn Faste", 1857}, {"Mjollner Faste", 1858}, {{"Vindsaul Faste", 1869}, {"Svasud Faste", 1870}},
     {"Horn of the High Hall", 1863}, {"Thunder Hammer", 1864}},
    {{"Castle Morvane", 1859}, {"Castle Brightblade", 1860}, {{"Snowdonia Fortress", 1871}, {"Castle Sauvage", 1872}},
     {"Seer's Staff", 1865}, {"Scabbard of Brightblade", 1866}},
};

constexpr Text kTowerKinds[] = {{"Guardtower", 1874}, {"Watchtower", 1875}, {"Outpost", 1876}, {"Spire", 1877}};
constexpr int kBorderKeepNumbers[kWarMapRealmsWithKeeps][kWarMapBorderKeeps] = {{6, 5}, {4, 3}, {2, 1}};
// Map order runs against realm numbers: map 0 is realm 3, map 2 is realm 1. Keep this in step with
// MapOfRecordRealm, which is the inverse for maps 0 to 2.
constexpr int kRealmNumbers[kWarMapRealms] = {3, 2, 1, 4};
// Seven keep numbers follow each base, so map 1 covers 75 to 81.
constexpr int kKeepNumberBases[kWarMapRealms] = {100, 75, 50, 0};
// The relic values: strength relics of Dizazaze, Zazired, Ruroro, then
// their power relics.
constexpr int kPowerRelicValues = 3;
// Realm lamps 0..3 of maps 0..2 read these bits of the flags word.
constexpr int kLampBits[kWarMapRealmsWithKeeps][kWarMapLamps] = {{8, 9, 11, 10}, {4, 5, 6, 7}, {0, 1, 2, 3}};
// The strength and power indicators read two bits each from here.
constexpr int kTempleBits[kWarMapRealmsWithKeeps] = {8, 4, 0};

const char* Say(const Text& text) { return GetGameText(text.text, text.id); }

// The map realm of a record's id bits 6-7, -1 for none.
int MapOfRecordRealm(int realm) {
    switch (realm) {
        case 3: return 0;
        case 2: return 1;
        case 1: return 2;
        default: return -1;
    }
}

}  // namespace

int MapRealmNumber(int mapRealm) {
    return mapRealm >= 0 && mapRealm < kWarMapRealms ? kRealmNumbers[mapRealm] : 0;
}

int KeepNumberBase(int mapRealm) {
    return mapRealm >= 0 && mapRealm < kWarMapRealms ? kKeepNumberBases[mapRealm] : 0;
}

int BorderKeepNumber(int mapRealm, int border) {
    if (mapRealm < 0 || mapRealm >= kWarMapRealmsWithKeeps || border < 0 || border >= kWarMapBorderKeeps) return 0;
    return kBorderKeepNumbers[mapRealm][border];
}

// Masks the owner out itself, so callers may pass a whole flags value: 0x0B, owner 3 under siege,
// gives frame 1.
int OwnerIconFrame(int owner) {
    switch (owner & kWarOwnerMask) {
        case 3: return 1;
        case 2: return 2;
        case 1: return 3;
        default: return 0;
    }
}

RealmWarMap::RealmWarMap(int mapRealm) : mapRealm_(mapRealm), layout_(LoadMapLayout(mapRealm)) {}

// Unpacks each id as realm in bits 6-7, keep in bits 3-5 and tower in bits 0-2. Id 154 is realm 2,
// keep 3, tower 2, so map 1 stores it in tower slot 3 * 4 + 2 - 1 = 13. Slots without a matching
// record keep their previous contents, so a delivery may be partial.
void RealmWarMap::StoreRecords(const RealmWarKeepStatus* records, int count, bool towers) {
    for (int i = 0; records != nullptr && i < count; ++i) {
        const RealmWarKeepStatus& record = records[i];
        if (MapOfRecordRealm(record.id >> 6) != mapRealm_) continue;
        const int keep = (record.id >> 3) & 7;
        const int tower = record.id & 7;
        if (keep >= kWarMapKeeps) continue;
        RealmWarKeepStatus* slot = nullptr;
        if (!towers && tower == 0) slot = &keeps_[keep];
        // A keep record in a tower delivery, or a tower record in a keep delivery, finds no slot
        // and is dropped.
        if (towers && tower >= 1 && tower <= kTowersPerKeep) slot = &towers_[keep * kTowersPerKeep + tower - 1];
        if (slot == nullptr) continue;
        *slot = record;
        // The claimant is later assigned to a string as C text, so it must end inside its array.
        slot->claimant[kWarClaimantSize - 1] = '\0';
    }
}

void RealmWarMap::SetKeepStatus(const RealmWarKeepStatus* records, int count) {
    StoreRecords(records, count, false);
    RefreshKeepSelection();
}

void RealmWarMap::SetTowerStatus(const RealmWarKeepStatus* records, int count) {
    StoreRecords(records, count, true);
    // Only a selected tower can be affected here; a keep selection does not read tower records.
    if (selectedTower_ != kWarMapNoSelection) ShowTowerInfo(selectedTower_);
}

void RealmWarMap::SetRealmFlags(std::uint32_t flags) { flags_ = flags; }

void RealmWarMap::SetRelicLocations(const std::int32_t (&values)[kWarRelicValues]) {
    std::memcpy(relics_, values, sizeof relics_);
    // Relic names appear in the lines of keeps and temples, so a selected one has to be rebuilt.
    RefreshKeepSelection();
}

int RealmWarMap::LampFrame(int lamp) const {
    if (mapRealm_ < 0 || mapRealm_ >= kWarMapRealmsWithKeeps || lamp < 0 || lamp >= kWarMapLamps) return 0;
    return (flags_ >> kLampBits[mapRealm_][lamp]) & 1;
}

bool RealmWarMap::StrengthIndicatorShown() const {
    if (mapRealm_ < 0 || mapRealm_ >= kWarMapRealmsWithKeeps) return false;
    return ((flags_ >> kTempleBits[mapRealm_]) & 3) != 0;
}

bool RealmWarMap::PowerIndicatorShown() const {
    if (mapRealm_ < 0 || mapRealm_ >= kWarMapRealmsWithKeeps) return false;
    return ((flags_ >> (kTempleBits[mapRealm_] + 2)) & 3) != 0;
}

// Each call replaces the whole set of the given kind. Markers for other maps are skipped but still
// count towards the ten entries read.
void RealmWarMap::SetMarkers(WarMarkerKind kind, const RealmWarMarker* markers, int count) {
    auto& lists = markers_[kind == WarMarkerKind::Activity ? 0 : 1];
    for (auto& list : lists)
        for (RealmWarMarker& entry : list) entry.list = 0;
    for (int i = 0; markers != nullptr && i < count && i < kWarMarkersPerList; ++i) {
        const RealmWarMarker& marker = markers[i];
        // The high four bits of the zone byte name the map and the low four the zone image: 0x12
        // is image 2 of map 1.
        if ((marker.zone >> 4) != mapRealm_ || marker.list < 1 || marker.list > kWarMarkerLists) continue;
        RealmWarMarker* list = lists[marker.list - 1];
        RealmWarMarker* slot = nullptr;
        for (int s = 0; s < kWarMarkersPerList && slot == nullptr; ++s)
            if (list[s].list == 0) slot = &list[s];
        if (slot == nullptr) {
            slot = &list[0];
            for (int s = 1; s < kWarMarkersPerList; ++s)
                if (list[s].weight < slot->weight) slot = &list[s];
        }
        *slot = marker;
    }
}

const RealmWarMarker& RealmWarMap::Marker(WarMarkerKind kind, int list, int slot) const {
    return markers_[kind == WarMarkerKind::Activity ? 0 : 1][list][slot];
}

int RealmWarMap::MarkerFrame(WarMarkerKind kind, int icon) {
    if (kind == WarMarkerKind::Presence) return icon;
    switch (icon) {
        case 1: return 2;
        case 2: return 0;
        case 3: return 1;
        default: return 3;
    }
}

void RealmWarMap::ClearLines() {
    for (std::string& line : info_) line.clear();
}

void RealmWarMap::ClearSelection() {
    selectedKeep_ = kWarMapNoSelection;
    selectedTower_ = kWarMapNoSelection;
    keepAction_ = false;
    ClearLines();
}

void RealmWarMap::SelectKeep(int keep) {
    // Map 3 has no names or keep records, so refusing it here keeps the Show functions from
    // indexing the realm tables past their end.
    if (keep < 0 || keep > kWarMapLastBorderKeep || mapRealm_ >= kWarMapRealmsWithKeeps) return ClearSelection();
    selectedTower_ = kWarMapNoSelection;
    selectedKeep_ = keep;
    RefreshKeepSelection();
}

void RealmWarMap::SelectTower(int tower) {
    if (tower < 0 || tower >= kWarMapTowers || mapRealm_ >= kWarMapRealmsWithKeeps) return ClearSelection();
    selectedKeep_ = kWarMapNoSelection;
    selectedTower_ = tower;
    ShowTowerInfo(tower);
}

// Selections 0 to 6 are keeps, 7 and 8 the temples, 9 and 10 the border keeps; the tests run in
// that order and rely on it.
void RealmWarMap::RefreshKeepSelection() {
    if (selectedKeep_ == kWarMapNoSelection) return;
    if (selectedKeep_ < kWarMapKeeps) return ShowKeepInfo(selectedKeep_);
    if (selectedKeep_ <= kWarMapStrengthTemple) return ShowTempleInfo(selectedKeep_ == kWarMapPowerTemple);
    ShowBorderKeepInfo(selectedKeep_ - kWarMapFirstBorderKeep);
}

void RealmWarMap::ShowStatusLines(const RealmWarKeepStatus& status) {
    if ((status.flags & kWarClaimed) != 0) {
        info_[2] = GetGameText("Claimed by:", 1836);
        info_[3] = status.claimant;
    } else {
        info_[2] = GetGameText("Unclaimed", 1837);
        info_[3].clear();
    }
    info_[4] = (status.flags & kWarUnderSiege) != 0 ? GetGameText("Under Siege", 1838) : "";
}

void RealmWarMap::ShowKeepInfo(int keep) {
    ClearLines();
    const int number = KeepNumberBase(mapRealm_) + keep;
    const RealmWarKeepStatus& status = keeps_[keep];
    info_[0] = KeepNameById(number);
    info_[1] = GetGameText("Central Keep", 1873);
    ShowStatusLines(status);
    keepAction_ = (status.flags & kWarKeepMark) != 0;
    // Realms Dizazaze, Zazired, Ruroro; each power relic before its
    // strength relic.
    for (int realm = 0; realm < kWarMapRealmsWithKeeps && info_[5].empty(); ++realm) {
        if (relics_[kPowerRelicValues + realm] == number) info_[5] = Say(kNames[realm].powerRelic);
        else if (relics_[realm] == number) info_[5] = Say(kNames[realm].strengthRelic);
    }
}

void RealmWarMap::ShowTowerInfo(int tower) {
    ClearLines();
    const RealmWarKeepStatus& status = towers_[tower];
    info_[0] = KeepNameById(KeepNumberBase(mapRealm_) + tower / kTowersPerKeep);
    const int kind = layout_.towers[tower].kind;
    const char* kindName = kind >= 0 && kind < 4 ? Say(kTowerKinds[kind]) : "THIS IS A BUG";
    char line[128];
    std::snprintf(line, sizeof line, GetGameText("%s (tower %d)", 1891), kindName, tower % kTowersPerKeep + 1);
    info_[1] = line;
    ShowStatusLines(status);
    keepAction_ = false;
}

void RealmWarMap::ShowTempleInfo(bool power) {
    ClearLines();
    const RealmNames& names = kNames[mapRealm_];
    info_[0] = Say(power ? names.powerTemple : names.strengthTemple);
    info_[1] = power ? GetGameText("Power Relic Temple", 1892) : GetGameText("Strength Relic Temple", 1893);
    const int value = relics_[(power ? kPowerRelicValues : 0) + mapRealm_];
    if (value == MapRealmNumber(mapRealm_)) info_[3] = Say(power ? names.powerRelic : names.strengthRelic);
    keepAction_ = false;
}

void RealmWarMap::ShowBorderKeepInfo(int border) {
    ClearLines();
    info_[0] = Say(kNames[mapRealm_].border[border]);
    info_[1] = GetGameText("Border Keep", 1890);
    if (MapRealmNumber(mapRealm_) == Relations().playerRealm()) keepAction_ = true;
}

// Border keep selections come first because their numbers follow no base: selection 10 on map 0
// gives 5, while keep 3 there gives 103.
int RealmWarMap::SelectedKeepNumber() const {
    if (selectedKeep_ >= kWarMapFirstBorderKeep && selectedKeep_ <= kWarMapLastBorderKeep)
        return BorderKeepNumber(mapRealm_, selectedKeep_ - kWarMapFirstBorderKeep);
    if (selectedKeep_ >= 0) return KeepNumberBase(mapRealm_) + selectedKeep_;
    return 0;
}
