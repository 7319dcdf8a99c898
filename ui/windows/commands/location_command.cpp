/*
 * Builds the text for the player's location and puts it into chat as a system line. FormatLocation
 * writes into the caller's buffer, either the house text or the zone, coordinates and direction;
 * ShowLocation wraps that text and prints it.
 */
#include <cstdio>

#include "game/state/player/player_position.h"
#include "game/state/player/player_session.h"
#include "game/world/zones/zone_coordinates.h"
#include "ui/windows/chat/chat_output.h"
#include "ui/windows/commands/command_hooks.h"
#include "ui/windows/commands/local_commands.h"
#include "ui/windows/housing/current_house.h"
#include "util/string_table.h"

namespace {

constexpr int kSystemSpeaker = -2;
constexpr int kHeadingTurn = 4096;
constexpr std::size_t kLocationSize = 256;

}  // namespace

// Half a turn is added before scaling: 1024 gives 270, and 2048 gives 360, which the remainder
// turns into 0.
int LocationDirection(int heading) { return ((heading + kHeadingTurn / 2) * 360 / kHeadingTurn) % 360; }

void FormatLocation(char* out, std::size_t outSize) {
    if (CurrentHouse() != 0) {
        std::snprintf(out, outSize, "%s", GetGameText("House.", 1162));
        return;
    }
    float worldX = 0.0f;
    float worldY = 0.0f;
    float height = 0.0f;
    GetPlayerPosition(worldX, worldY, height);
    const PlayerMotion* motion = Session().records.motion;
    // Without a motion record the heading counts as 0, so the direction reads 180.
    const int direction = LocationDirection(motion != nullptr ? motion->heading : 0);
    const char* zone = WldGetZoneNameAtPoint(worldX, worldY);
    const char* subArea = GetCommandHooks().subAreaName != nullptr ? GetCommandHooks().subAreaName() : nullptr;
    const int x = WldGetPlayerZoneX();
    const int y = WldGetPlayerZoneY();
    const int z = static_cast<int>(height);
    // A missing hook, a null name and an empty one all lead to the form without a sub-area.
    if (subArea != nullptr && subArea[0] != '\0') {
        std::snprintf(out, outSize, GetGameText("%s %s: loc=%d,%d,%d dir=%d", 2193), zone, subArea, x, y, z, direction);
    } else {
        std::snprintf(out, outSize, GetGameText("%s: loc=%d,%d,%d dir=%d", 2192), zone, x, y, z, direction);
    }
}

void ShowLocation() {
    char location[kLocationSize];
    FormatLocation(location, sizeof location);
    // The extra 64 bytes leave room for the words around the location.
    char line[kLocationSize + 64];
    std::snprintf(line, sizeof line, CommandLanguageCode() != 0 ? GetGameText("In %s", 2310) : "%s", location);
    AddChatLine(kSystemSpeaker, line, 1, 1);
}
