#pragma once

#include <cstdint>

struct GardenEntry;

// The interface's flat calls of the house option, garden and permission
// windows. The game code reads a window's changes after the window reports
// its code; the service's answer refills it.

inline constexpr int kHouseChoicesPerPage = 30;
inline constexpr int kHouseChoiceNameSize = 64;
inline constexpr int kHouseGardenItems = 30;
inline constexpr int kHousePermissionRowValues = 15;
// The most changes a purchase names: ten exterior, six interior options.
inline constexpr int kHouseExteriorOptions = 10;
inline constexpr int kHouseInteriorOptions = 6;

// One choice of an option as the service offers it (76 bytes): an empty
// name marks no choice.
struct HouseOptionChoice {
    char name[kHouseChoiceNameSize] = {};
    std::int32_t key = 0;
    std::int32_t number = 0;
    std::int32_t cost = 0;
};
static_assert(sizeof(HouseOptionChoice) == 76);

// The exterior's shown choices: the guild banner and shield shown or not,
// the other options by choice number, and the exterior flag that lets the
// porch and tent colour change.
struct HouseExteriorOptions {
    bool guildBanner = false;
    bool guildShield = false;
    std::int32_t door = 0;
    std::int32_t exteriorFlag = 0;
    std::int32_t tentColour = 0;
    std::int32_t roof = 0;
    std::int32_t wall = 0;
    std::int32_t wood = 0;
    std::int32_t porch = 0;
    std::int32_t shutter = 0;
};

// The interior's shown choices: the floor count (from the house model when
// set) and the carpets of floors 1-4, banners and shields.
struct HouseInteriorOptions {
    std::int32_t floorCount = 0;
    bool banners = false;
    bool shields = false;
    std::int32_t carpets[4] = {};
};

// The service's choices of a page of 30: each named one goes to its
// option's row with the list index page x 30 + its position; choices of
// another window's options are left out.
void IFM_AddHouseExternalChoices(const HouseOptionChoice* records, int page);
void IFM_AddHouseInternalChoices(const HouseOptionChoice* records, int page);
// The list indexes of the changed choices in option key order after count
// entries of 0xFFFF (at most ten exterior, six interior).
void IFM_GetHouseExternalChoices(int count, std::uint16_t* list);
void IFM_GetHouseInternalChoices(int count, std::uint16_t* list);
// The shown choices of each option.
void IFM_GetHouseExternalOptions(HouseExteriorOptions& out);
void IFM_GetHouseInternalOptions(HouseInteriorOptions& out);
// The bought choices of each option become the shown ones.
void IFM_SetHouseExternalOptions(const HouseExteriorOptions& options);
// The floor count n gives ((n - 1) rem 4) + 1 floors (0 for 0).
void IFM_SetHouseInternalOptions(const HouseInteriorOptions& options);
// Empties the exterior window's choices.
void IFM_ResetHouseExternalOptions();

// The garden placement window's orientation, inventory slot and garden
// point of the placement under way; false (nothing written) without the
// window.
bool IFM_GetGardenPlacement(int& orientation, int& itemSlot, int& point);
// The 30 garden entries of a house; an empty one (item 0) is free.
void IFM_SetGardenItems(const GardenEntry* entries);

// Row 1-9 of the level permissions window takes the service's values.
void IFM_SetHousePermissionRow(int row, const std::int32_t (&values)[kHousePermissionRowValues]);
// The row being saved, counted from 1; 0 for none.
int IFM_GetHousePermissionRow();
