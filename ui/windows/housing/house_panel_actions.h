#pragma once

#include <cstdint>

class GridPanel;

// The panel codes of the house windows, the window kinds the interface
// manager shows them as, and the actions their state records carry.
inline constexpr int32_t kInternalOptionsPanelCode = 82;
inline constexpr int32_t kExternalOptionsPanelCode = 83;
inline constexpr int32_t kGardenPanelCode = 84;
inline constexpr int32_t kPermissionsPanelCode = 85;
inline constexpr int32_t kPermissionsListPanelCode = 86;
inline constexpr int32_t kRotatePanelCode = 87;

enum HouseWindowKind : int {
    kExternalOptionsWindowKind = 29,
    kInternalOptionsWindowKind = 30,
    kGardenWindowKind = 31,
    kPermissionsWindowKind = 32,
    kFriendListWindowKind = 33,
    kRotateWindowKind = 34,
};

// The frames a pressed button keeps its pressed look, counted by the press
// timer from this value down to 1.
inline constexpr int32_t kPressFrames = 5;

// A text of the string table with its default.
struct HouseGameText {
    const char* text;
    uint16_t id;
};

// The panel's state record gets the action as both action and argument.
void PostHouseAction(GridPanel& panel, int32_t action);
