/*
 * Clears the character's lists and target, and thins out ground objects as the player moves
 * between cells. PruneDistantObjects compares the player's cell and house with those of its
 * previous check, held in gLastCell, and goes through the object table just when they differ or
 * the caller forces it.
 */
#include "client/handlers/character_lists.h"

#include <cstdlib>

#include "client/messages/interface_messages.h"

#include "client/handlers/lists/list_views.h"
#include "client/state/records/ability_lists.h"
#include "client/state/records/group_data.h"
#include "client/state/records/group_table.h"
#include "client/state/records/quest_journal.h"
#include "game/play/lifecycle/object_death.h"
#include "game/state/player/player_session.h"
#include "game/play/player/targeting.h"
#include "game/state/table/game_object_table.h"
#include "ui/windows/character/character_sheet.h"
#include "ui/windows/housing/current_house.h"

namespace {

constexpr int kCellSize = 4096;

// The player's cell and house at the last distant-object check.
struct PlayerCell {
    int x = 0;
    int y = 0;
    int house = 0;
};
PlayerCell gLastCell;

}  // namespace

void ResetCharacterLists() {
    GroupTable().fill(GroupMember{});
    ResetGroupData();
    FreeQuestJournalTexts();
    ClearEffectsDisplay();
    ClearCharacterListTables();
    Sheet().experienceMessages = 0;
    Sheet().experienceGained = 0;
    SetPlayerTarget(0);
}

void PruneDistantObjects(int forced) {
    const PlayerMotion* motion = Session().records.motion;
    // Without motion data the remembered cell is left alone, so the next check still compares
    // against the last known place.
    if (motion == nullptr) return;
    const int cellX = static_cast<int>(motion->x) / kCellSize;
    const int cellY = static_cast<int>(motion->y) / kCellSize;
    const int house = CurrentHouse();
    const bool moved = cellX != gLastCell.x || cellY != gLastCell.y || house != gLastCell.house;
    // Stored before the early return, so a forced check also becomes the base of the next
    // comparison.
    gLastCell = {cellX, cellY, house};
    if (!moved && forced == 0) return;
    SendMsg165();
    for (int id = 1; id < kGameObjectSlots; ++id) {
        const GameObject& o = GetGameObject(id);
        if (o.inUse == 0 || o.kind != kGroundObjectKind || o.graveFlagA != 0 || o.graveFlagB != 0) continue;
        // With the player in cell 5, an object at x 28700 is in cell 7, a distance of 2: it goes
        // with a reach of 1 and stays with a reach of 2. Either axis beyond the reach is enough.
        const int reach = o.stackFlag != 0 ? 2 : 1;
        const int dx = std::abs(static_cast<int>(o.x) / kCellSize - cellX);
        const int dy = std::abs(static_cast<int>(o.y) / kCellSize - cellY);
        if (dx > reach || dy > reach) KillGameObject(id);
    }
}
