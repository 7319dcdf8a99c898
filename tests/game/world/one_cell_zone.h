#pragma once

#include "game/state/player/player_records.h"
#include "game/state/player/player_session.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

// A terrain world whose zone 0 is a loaded outdoor zone holding one cell at
// (kCell, kCell), with the player's motion record standing in the middle of
// that cell. Everything is cleared again when the object dies.
class OneCellZone {
public:
    static constexpr int kCell = 10;
    // The middle of the cell, on either axis.
    static constexpr float kMiddle = (kCell + 0.5f) * kCellUnits;

    explicit OneCellZone(const ZoneCell& cell) {
        WorldKind() = kTerrainWorld;
        ResetZoneWorld(0);
        ZoneSlot slot;
        slot.loaded = 1;
        slot.type = kZoneOutdoor;
        SetZoneSlot(0, slot);
        SetZoneCell(kCell, kCell, 0, cell);
        motion.x = kMiddle;
        motion.y = kMiddle;
        Session().records.motion = &motion;
    }
    ~OneCellZone() {
        ResetZoneWorld(0);
        Session().records.motion = nullptr;
        WorldKind() = kNoWorld;
    }
    OneCellZone(const OneCellZone&) = delete;
    OneCellZone& operator=(const OneCellZone&) = delete;

    ZoneCell& Cell() const { return *GetZoneCell(kCell, kCell); }

    PlayerMotion motion;
};
