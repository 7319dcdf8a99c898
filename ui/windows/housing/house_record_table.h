#pragma once

#include <cstdint>

// The service's descriptions of the houses near the player (house records,
// 1-199), placed in the world through the placed houses a few at a time.
// Every entry point does nothing while housing data is not loaded.

inline constexpr int kHouseRecords = 200;  // 1-199 used
inline constexpr int kGardenEntries = 30;
inline constexpr int kDecorationEntries = 105;
inline constexpr int kHouseOwnerTextSize = 256;
inline constexpr int kHouseRegionUnits = 8192;
inline constexpr int kNoColourCode = 0xFFFFFF;

enum HouseKind : int { kHouseInterior = 0, kHouseExterior = 1 };

struct GardenEntry {
    std::int32_t point = 0;
    std::int32_t item = 0;  // model; 0 for an empty entry
    std::int32_t heading = 0;
    std::int32_t orientation = 0;
    std::int32_t values[4] = {};  // footprint length, width, offset x, offset y
    std::uint8_t flat = 0;
    std::uint8_t placed = 0;
    std::uint8_t reserved[2] = {};
};

struct DecorationEntry {
    std::int32_t index = 0;  // placed-house decoration index, written back when placed
    std::int32_t floor = 0;  // non-zero floor plane, 0 wall plane
    std::int32_t plane = 0;
    std::int32_t heading = 0;
    std::int32_t model = 0;  // 0 for an empty entry
    std::int32_t tintObject = 0;
    std::int32_t scale = 100;
    std::int32_t animated = 0;
    float tilt = 0.0f;
    std::int32_t colour = kNoColourCode;
    float x = 0.0f;
    float y = 0.0f;
};

struct HouseRecord {
    std::int32_t kind = kHouseInterior;
    GardenEntry garden[kGardenEntries];
    DecorationEntry decorations[kDecorationEntries];
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t heading = 0;
    std::int32_t model = 0;
    std::int32_t houseNumber = 0;
    std::int32_t present = 0;
    std::int32_t slot = 0;
    std::int32_t regionX = 0;
    std::int32_t regionY = 0;
    std::uint8_t lightsOn = 0;
    std::uint8_t bannersShown = 0;
    std::uint8_t shieldsShown = 0;
    std::uint8_t porchShown = 0;
    std::uint8_t carpetShown[4] = {};
    std::int32_t porchColour = 0;
    std::int32_t carpetColours[4] = {};
    std::uint8_t gardenPending = 0;
    char owner[kHouseOwnerTextSize] = {};
    std::int32_t emblemKind = 0;
    std::int32_t emblemColour = 0;
    std::int32_t emblem = 0;
    std::int32_t parts[6] = {};  // roof, material, door, supports, porch supports, shutters
};

// The exterior as the service sends it.
struct HouseExteriorFields {
    int house = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    int height = 0;  // the record's z is -height
    int heading = 0;
    int porchColour = 0;
    int flags = 0;  // bit 0 porch, 1 banners, 2 shields, 3 emblem form
    int emblemWord = 0;
    int model = 0;
    int parts[6] = {};  // roof, material, door, supports, porch supports, shutters
};

// The interior as the service sends it.
struct HouseInteriorFields {
    int house = 0;
    int height = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    int flags = 0;  // bit 0 banners, 1 shields, 2 emblem form
    int emblemWord = 0;
    int model = 0;
    int door = 0;
    int carpets[4] = {};  // tint numbers, 0 no carpet
};

// One decoration as the service sends it.
struct HouseDecorationFields {
    int item = 0;  // 0 removes the decoration
    int floor = 0;
    int plane = 0;
    int x = 0;
    int y = 0;
    int heading = 0;
    int scale = 0;
    int colour = kNoColourCode;
};

// The appearance choices the house windows pass.
struct HouseExteriorChoice {
    int model = 0;
    int bannersShown = 0;
    int shieldsShown = 0;
    int emblemKind = 0;
    int emblemColour = 0;
    int emblem = 0;
    int door = 0;
    int porchShown = 0;
    int porchColour = 0;
    int roof = 0;
    int material = 0;
    int supports = 0;
    int porchSupports = 0;
    int shutters = 0;
};

struct HouseInteriorChoice {
    int model = 0;
    int bannersShown = 0;
    int shieldsShown = 0;
    int emblemKind = 0;
    int emblemColour = 0;
    int emblem = 0;
    int door = 0;
    std::uint8_t carpetShown[4] = {};
    int carpetColours[4] = {};
};

// The emblem word and its form bit unpacked: colour bits 0-6, kind bits
// 7-8, emblem bits 9-16 of the word with the form as bit 16.
struct HouseEmblem {
    int kind = 0;
    int colour = 0;
    int emblem = 0;
};
HouseEmblem UnpackHouseEmblem(int word, bool form);

void ReceiveHouseExterior(const HouseExteriorFields& fields, const char* owner);
void ReceiveHouseInterior(const HouseInteriorFields& fields);
void RemoveHouseInterior(int house);
// The garden item's own values come from the item's object record.
void SetHouseGardenEntry(int house, int entry, int item, int point, int orientation);
void ClearHouseGarden(int house);
void SetHouseDecoration(int house, int index, const HouseDecorationFields& fields);
void ClearHouseDecorations(int house);
// The exterior's lights flag by default; kind interior stores the
// interior's.
void SetHouseLightsFromService(int house, bool on, int kind = kHouseExterior);
void BeginHouseUpdate(int house, int kind);
void EndHouseUpdate(int house, int kind);
void RemoveHousesInRegion(int regionX, int regionY);
void RemoveAllHouses();
// Takes every placed house out of the world while keeping its record: the
// records wait to be placed again, with their gardens and decorations.
void ReleaseHouseScenes();

int FindHouseIndex(int house, int kind);
const HouseRecord* GetHouseRecord(int house, int kind);
bool IsHouseRecordUsed(int index);
int PresentHouseCount();
const char* GetHouseOwnerText(int house);
// The exterior within 800 units, by the larger of the x and y distances.
bool IsNearHouse(int house, float x, float y);
bool GetHouseExteriorChoice(int house, HouseExteriorChoice& out);
bool GetHouseInteriorChoice(int house, HouseInteriorChoice& out);

// The frame's placing, garden pass and animation, for the player at x, y
// and the world origin at originX, originY.
void UpdateHousesAt(float dt, float x, float y, float originX, float originY);
// The same for the player and the world of the session.
void UpdateHouses(float dt);

void PreviewHouseExterior(int house, const HouseExteriorChoice& choice);
void PreviewHouseInterior(int house, const HouseInteriorChoice& choice);
// Re-applies the stored exterior (ApplyHouseAppearance) or interior.
void ApplyHouseAppearance(int house);
void RestoreHouseAppearance(int house);
