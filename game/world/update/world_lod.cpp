/*
 * Decides, as the player moves, which fixtures, boundary walls and zone-jump quads take part in
 * the world. WldUpdateWorldLOD gathers milliseconds and, in outdoor zones, starts a terrain pass
 * once 1000 are reached. That pass either places the fixtures of waiting cells or asks the terrain
 * which cells were released and bound, and both ways run UpdateNearFixtures for the player's
 * surroundings. One WorldLodState carries everything between calls; its accumulator is timer and
 * force flag in one, and a pass leaves it part full to bring the next one sooner.
 */
#include "game/world/update/world_lod.h"

#include <algorithm>
#include <cstdlib>

#include "game/environment/caustics/caustics.h"
#include "game/environment/grass/grass_layers.h"
#include "game/environment/sky/sky_calls.h"
#include "game/figures/skins/figure_skins.h"
#include "game/render/shadows/dynamic_shadows.h"
#include "game/render/shadows/shadow_registry.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/collision/boundary_walls.h"
#include "game/world/collision/collision_groups.h"
#include "game/world/collision/player_collider.h"
#include "game/world/fixtures/fixture_cells.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/fixtures/nif_name_tables.h"
#include "game/world/helpers/near_collidees.h"
#include "game/world/helpers/weather_surfaces.h"
#include "game/world/kinds/area_update.h"
#include "game/world/session/world_build.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/terrain/terrain_patches.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/update/nif_swaps.h"
#include "game/world/update/world_frame.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_set.h"

namespace {

// Both widens a segment's box and sets how far UpdateNearFixtures looks for a neighbouring zone,
// so a change here moves the two together.
constexpr int kBoundaryReach = 1024;
// A placement's collision radius of 1 stands for 1024; a fixture casts its
// shadow while the player is within its radius + 2048.
constexpr int kUnitCollisionRadius = 1024;
constexpr int kShadowCasterReach = 2048;
// The accumulator after a pass: the next one follows after 100 ms while cells
// wait for their fixtures, after 500 ms when new cells were bound.
constexpr int kPendingPassAccumulator = 900;
constexpr int kBoundPassAccumulator = 500;

// The report is reused by every terrain pass, so its counts stay from the last one until
// RunTerrainPass clears it.
TerrainStreamReport& StreamReport() {
    static TerrainStreamReport report;
    return report;
}

NearBoundaryEntry* FindNearBoundary(int zoneSlot, int record, int segment) {
    for (NearBoundaryEntry& entry : WorldLod().nearBoundaries) {
        if (entry.inUse != 0 && entry.zoneSlot == zoneSlot && entry.record == record && entry.segment == segment) {
            return &entry;
        }
    }
    return nullptr;
}

// Mark a segment at most once between two runs of ApplyNearBoundaryChanges. A second call would
// turn a "new" entry into "still near", and its wall would then not be added.
void MarkNear(int zoneSlot, int record, int segment) {
    if (NearBoundaryEntry* known = FindNearBoundary(zoneSlot, record, segment)) {
        known->state = kBoundaryStillNear;
        return;
    }
    auto& list = WorldLod().nearBoundaries;
    const auto free = std::find_if(list.begin(), list.end(), [](const NearBoundaryEntry& e) { return e.inUse == 0; });
    if (free != list.end()) {
        *free = NearBoundaryEntry{1, zoneSlot, record, segment, kBoundaryNew};
    }
}

// Every placement of the 3 x 3 cells around the point, clamped to the
// world; a cell met twice by the clamping is visited once.
template <typename Visit>
void ForEachNearPlacement(float x, float y, Visit visit) {
    const int centreX = static_cast<int>(x) / kCellUnits;
    const int centreY = static_cast<int>(y) / kCellUnits;
    const ZoneCell* previous = nullptr;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            ZoneCell* cell = GetZoneCell(std::clamp(centreX + dx, 0, kWorldCells - 1),
                                               std::clamp(centreY + dy, 0, kWorldCells - 1));
            if (cell == nullptr || cell == previous) continue;
            previous = cell;
            for (FixturePlacement& placement : cell->fixtures) visit(placement);
        }
    }
}

// The result is 1024 for a parentMode of 1 and the value itself otherwise, so 300 gives 300.
// UpdateNearPlacement skips results of 0 or less.
int CollisionRadius(const FixturePlacement& placement) {
    return placement.parentMode == 1 ? kUnitCollisionRadius : placement.parentMode;
}

// A placed fixture with a collision radius joins the collision groups while
// the player is closer than the radius in both x and y and leaves them
// otherwise; within the radius + 2048 it casts the fixture shadow and, under
// water, takes the ground caustics.
void UpdateNearPlacement(FixturePlacement& placement, float x, float y, bool inHouse, bool waterCaustics) {
    const int radius = CollisionRadius(placement);
    if (placement.fixtureSlot == 0 || radius <= 0) {
        return;
    }
    const float dx = std::abs(x - placement.x);
    const float dy = std::abs(y - placement.y);
    const float r = static_cast<float>(radius);
    // The inCollision flag lets the node be added or removed only when the player crosses the
    // edge, not on every pass. The test is a square, and a player exactly on its edge counts as
    // outside.
    if (dx < r && dy < r) {
        if (placement.inCollision == 0) {
            AddFixtureNode(GetFixtureNode(placement.fixtureSlot));
            placement.inCollision = 1;
        }
    } else if (placement.inCollision != 0) {
        RemoveFixtureNode(GetFixtureNode(placement.fixtureSlot));
        placement.inCollision = 0;
    }
    const float reach = r + static_cast<float>(kShadowCasterReach);
    // In a house the collision step above still runs; just the shadow and the caustics are left
    // out.
    if (inHouse || dx > reach || dy > reach) {
        return;
    }
    // The first argument is the distance left to the nearest edge of the reach. With radius 1024
    // the reach is 3072, so dx 1000 and dy 500 leave 2072 and 2572, and 2072 is passed; it grows
    // as the player comes closer.
    ShadowRegisterFixture(static_cast<int>(std::min(reach - dx, reach - dy)), placement.fixtureSlot);
    if (waterCaustics) {
        CausticsAttachToFixture(placement.fixtureSlot);
    }
}

// Places the fixtures of one pending cell and finishes its objects.
void PlaceCell(const PendingCellEntry& entry) {
    int newTemplates = 0;
    // Finishing is skipped when no fixture was created, and the number of new templates is not
    // used here.
    if (CreateCellFixtures(entry.cellX, entry.cellY, &newTemplates) > 0) {
        FinishCellFixtures(entry.cellX, entry.cellY);
    }
}

// One cell per pass while few wait, all of them when many do.
void PlacePendingCells(WorldLodState& state) {
    // The choice is made once, before any entry is freed. With 12 waiting, every listed cell is
    // placed in this pass; with 4, one is placed now and the other three take one pass each.
    const bool all = state.pendingCount >= kPlaceAllPendingCells;
    for (PendingCellEntry& entry : state.pendingCells) {
        if (entry.inUse == 0) {
            continue;
        }
        PlaceCell(entry);
        entry = PendingCellEntry{};
        if (!all) {
            // From here the count only says that something may still wait, not how many cells do.
            // The check after the loop sets it to 0 once the list holds no used entry; otherwise
            // the 1 sends the next terrain pass back here.
            state.pendingCount = 1;
            break;
        }
    }
    if (all || std::none_of(state.pendingCells.begin(), state.pendingCells.end(),
                            [](const PendingCellEntry& e) { return e.inUse != 0; })) {
        state.pendingCount = 0;
    }
}

// Releases the fixtures of the released cells and queues the bound ones.
void TakeStreamReport(WorldLodState& state, const TerrainStreamReport& report) {
    // Released cells are handled before bound ones are queued.
    for (int i = 0; i < report.releasedCount; ++i) {
        RemoveCellFixtures(report.released[i].cellX, report.released[i].cellY);
        UnloadKeepsInCell(report.released[i].cellX, report.released[i].cellY);
    }
    for (int i = 0; i < report.boundCount; ++i) {
        const auto free = std::find_if(state.pendingCells.begin(), state.pendingCells.end(),
                                       [](const PendingCellEntry& e) { return e.inUse == 0; });
        if (free != state.pendingCells.end()) {
            *free = PendingCellEntry{1, report.bound[i].cellX, report.bound[i].cellY};
        }
        // A count of 10 or more makes the next pass place the whole list at once.
        ++state.pendingCount;
    }
}

// Moves the world origin and the zone-jump quads to the zone slot under the
// player when it changed.
void FollowZoneSlot(WorldLodState& state, float x, float y) {
    const int slot = WldGetZoneSlotAtPoint(x, y);
    // After a reset lastZoneSlot is -1, so the first real slot always counts as a change.
    if (slot == state.lastZoneSlot) {
        return;
    }
    // Outside every zone slot the world origin stays where it was, while the old slot's quads are
    // still removed.
    if (const ZoneSlot* zone = GetZoneSlot(slot)) {
        WldSetWorldOrigin(static_cast<std::uint32_t>(zone->originX), static_cast<std::uint32_t>(zone->originY));
    }
    RemoveZoneJumpNodes(state.lastZoneSlot);
    AddZoneJumpNodes(slot);
    state.lastZoneSlot = slot;
}

// The streaming pass of a terrain zone.
void RunTerrainPass(bool forced) {
    WorldLodState& state = WorldLod();
    const PlayerMotion* motion = Session().records.motion;
    const float x = motion != nullptr ? motion->x : 0.0f;
    const float y = motion != nullptr ? motion->y : 0.0f;
    if (NifSwapChanged()) {
        ApplyNifSwaps();
    }
    // Waiting cells come first: while there are some, the terrain is not asked for new changes and
    // the zone slot is not followed. UpdateNearFixtures must still run here, so that fixtures just
    // placed can join the collision groups.
    if (state.pendingCount != 0) {
        PlacePendingCells(state);
        state.accumulator = kPendingPassAccumulator;
        UpdateNearFixtures();
        return;
    }
    TerrainStreamReport& report = StreamReport();
    // Without this reset the counts of an earlier pass would release and queue the same cells
    // again.
    report = TerrainStreamReport{};
    // The caller has already worked out "forced" from the old value, so clearing it here is
    // harmless to that choice. It stays 0 when no cell changes, and the next pass then comes after
    // a full 1000 ms.
    state.accumulator = 0;
    const bool changed = WldUpdateTerrainZones(x, y, report) != 0;
    int detailChanges = 0;
    if (changed) {
        TakeStreamReport(state, report);
        state.accumulator = kBoundPassAccumulator;
        // After a cell change the detail update normally waits for a later pass without changes; a
        // forced pass does both at once.
        if (forced) {
            WldUpdateTerrainDetail(x, y);
        }
    } else {
        detailChanges = WldUpdateTerrainDetail(x, y);
    }
    UpdateNearFixtures();
    // A forced pass starts placing fixtures within the same call. The accumulator is 500 here, so
    // adding 1000 gives 1500: enough for another pass, but below 10000, so that pass is not forced
    // and takes the waiting-cells branch. It therefore cannot repeat itself further.
    if (forced && state.pendingCount != 0) {
        WldUpdateWorldLOD(kLodPassInterval);
    }
    // Moving the origin and the jump quads is left to a pass with no cell or detail changes,
    // unless the pass is forced.
    if (forced || (!changed && detailChanges == 0)) {
        FollowZoneSlot(state, x, y);
    }
}

}  // namespace

WorldLodState& WorldLod() {
    static WorldLodState state;
    return state;
}

// Empties the list without removing any wall. A segment that is near afterwards is entered as new,
// and its wall is added again.
void ClearNearBoundaries() {
    WorldLod().nearBoundaries.fill(NearBoundaryEntry{});
}

bool WldUpdateWorldLOD(int ms) {
    WorldLodState& state = WorldLod();
    if (ms == -1) {
        // Nothing is streamed by this call. The full accumulator makes the next terrain pass a
        // forced one, and the two -1 values make no area or slot count as the last one.
        state.accumulator = kForcedLodPass;
        state.lastArea = -1;
        state.lastZoneSlot = -1;
        for (int layer = 0; layer < kGrassLayers; ++layer) {
            UpdateGrass(layer, -1.0f, -1.0f);
        }
        return false;
    }
    ReleaseIdleSkins();
    KeepPlayerNodeRegistered();
    const ZoneSlot* current = GetZoneSlot(0);
    // Zone slot 0 decides the kind of world, and an empty slot is treated as outdoor.
    const int type = current != nullptr ? current->type : kZoneOutdoor;
    if (type == kZoneCity) {
        UpdateCityArea(state.lastArea);
    } else if (type == kZoneDungeon) {
        UpdateDungeonArea(state.lastArea, static_cast<float>(ms) / 1000.0f);
    } else if (type == kZoneSkyCity) {
        UpdateSkyCityArea(state.lastArea, static_cast<float>(ms) / 1000.0f);
    }
    // Cities and dungeons do not gather time: just this call's ms counts, so a call of 16 ms
    // returns false and one of 1000 returns true.
    if (type == kZoneCity || type == kZoneDungeon) {
        state.accumulator = 0;
    }
    state.accumulator += ms;
    if (state.accumulator < kLodPassInterval) {
        return false;
    }
    if (!IsOutdoorZoneType(type)) {
        return true;
    }
    if (const PlayerMotion* motion = Session().records.motion) {
        UpdateGrass(0, motion->x, motion->y);
        if (Zones().regionFlags.grassDefs == 2) {
            UpdateGrass(1, motion->x, motion->y);
        }
    }
    // The flag is taken before the pass overwrites the accumulator.
    RunTerrainPass(state.accumulator >= kForcedLodPass);
    return true;
}

void UpdateNearFixtures() {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) {
        return;
    }
    // The weather's shelters and the fixture shadow's casters are gathered
    // anew.
    ClearWeatherSurfaces();
    SetWeatherWaterLevel(GetWaterHeight(motion->x, motion->y, motion->z));
    const ZoneSlot* current = GetZoneSlot(0);
    const bool waterCaustics = motion->underWater != 0 && current != nullptr && current->type == kZoneOutdoor;
    if (waterCaustics) {
        // Old attachments go first, because the walk over the placements below attaches the
        // caustics again to those still in reach.
        CausticsDetachAll(kGroundCaustics);
    }
    ShadowRegistry& shadows = GetShadowRegistry();
    // The counts must be zeroed before the walk, which registers this pass's casters.
    shadows.fixtureCount = 0;
    shadows.houseCount = 0;
    shadows.keepPieceCount = 0;
    const int storm = SkyGetStormPercent(motion->x);
    const bool inHouse = WorldFrame().house != 0;
    ForEachNearPlacement(motion->x, motion->y, [&](FixturePlacement& placement) {
        UpdateNearPlacement(placement, motion->x, motion->y, inHouse, waterCaustics);
        AddNearWeatherSurface(placement, motion->x, motion->y, storm);
    });
    if (!inHouse && waterCaustics) {
        if (const PlayerState* state = Session().records.state) {
            CausticsAttachToTerrainAround(GetGameObject(state->ownObjectId).figureId);
        }
    }
    UpdateNearHouses();
    UpdateNearGroundObjects();
    UpdateNearKeepPieces();
    FixtureShadowSetCentre(motion->x, motion->y, motion->z);
    const int slot = WldGetZoneSlotAtPoint(motion->x, motion->y);
    CollectNearBoundarySegments(slot, motion->x, motion->y);
    const float neighbours[4][2] = {{motion->x - kBoundaryReach, motion->y},
                                    {motion->x + kBoundaryReach, motion->y},
                                    {motion->x, motion->y - kBoundaryReach},
                                    {motion->x, motion->y + kBoundaryReach}};
    // At most one neighbouring zone is taken: the first valid one that differs from the player's,
    // tried in the order of the table. Its segments are tested against the player's own position,
    // not against the shifted point, and skipping the same slot keeps segments from being marked
    // twice.
    for (const auto& point : neighbours) {
        const int other = WldGetZoneSlotAtPoint(point[0], point[1]);
        if (other >= 0 && other != slot) {
            CollectNearBoundarySegments(other, motion->x, motion->y);
            break;
        }
    }
    // Must follow both collecting steps, since it removes the wall of every listed segment they
    // did not mark.
    ApplyNearBoundaryChanges();
}

void AddZoneJumpNodes(int zoneSlot) {
    const int count = static_cast<int>(GetZoneJumps(zoneSlot).size());
    for (int i = 0; i < count; ++i) {
        AddJumpQuad(zoneSlot, i);
    }
}

// Goes by the present size of the slot's jump list, so the list must not shrink between adding and
// removing its quads.
void RemoveZoneJumpNodes(int zoneSlot) {
    const int count = static_cast<int>(GetZoneJumps(zoneSlot).size());
    for (int i = 0; i < count; ++i) {
        RemoveJumpQuad(zoneSlot, i);
    }
}

int CollectNearBoundarySegments(int zoneSlot, float x, float y) {
    const ZoneSlot* slot = GetZoneSlot(zoneSlot);
    if (slot == nullptr) {
        return 0;
    }
    int near = 0;
    const auto& records = slot->boundaries;
    for (int r = 0; r < static_cast<int>(records.size()); ++r) {
        const BoundarySegment& record = records[static_cast<std::size_t>(r)];
        // A line of n points has n - 1 segments: 5 points give 4, while 0 or 1 give none. The
        // limit keeps a + 1 inside the point arrays.
        const int last = std::min(record.count, kBoundaryPoints) - 1;
        for (int j = 0; j < last; ++j) {
            const auto a = static_cast<std::size_t>(j);
            const float dx = static_cast<float>(record.x[a + 1] - record.x[a]);
            const float dy = static_cast<float>(record.y[a + 1] - record.y[a]);
            // The box is built around the segment's midpoint. For x from 0 to 200 the centre is
            // originX + 100 and the half width 100 + 1024, so it reaches from originX - 1024 to
            // originX + 1224.
            const float cx = slot->originX + static_cast<float>(record.x[a]) + dx / 2.0f;
            const float cy = slot->originY + static_cast<float>(record.y[a]) + dy / 2.0f;
            const float hx = std::abs(dx) / 2.0f + kBoundaryReach;
            const float hy = std::abs(dy) / 2.0f + kBoundaryReach;
            if (x >= cx - hx && x <= cx + hx && y >= cy - hy && y <= cy + hy) {
                MarkNear(zoneSlot, r, j);
                // Counts the segment even when a full list dropped it, so the result can exceed
                // the number of entries.
                ++near;
            }
        }
    }
    return near;
}

void ApplyNearBoundaryChanges() {
    auto& list = WorldLod().nearBoundaries;
    for (NearBoundaryEntry& entry : list) {
        if (entry.inUse == 0) {
            continue;
        }
        // Entries that are "still near" already have their wall and need nothing.
        if (entry.state == kBoundaryNew) {
            AddBoundaryWall(entry.zoneSlot, entry.record, entry.segment);
        } else if (entry.state == kBoundaryNotSeen) {
            RemoveBoundaryWall(entry.zoneSlot, entry.record, entry.segment);
            entry = NearBoundaryEntry{};
        }
    }
    std::stable_partition(list.begin(), list.end(), [](const NearBoundaryEntry& e) { return e.inUse != 0; });
    // This prepares the next pass: an entry that is not marked again by then loses its wall. It
    // must come after the loop above, which reads the states.
    for (NearBoundaryEntry& entry : list) {
        entry.state = kBoundaryNotSeen;
    }
}
