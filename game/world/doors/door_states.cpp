/*
 * Turns door commands into changes of the entries that the door table plays. A command is
 * recorded, its entry is looked up by id, and the entry's motion, time and sound are set; the
 * movement itself comes later, as UpdateDoors advances those fields. Plain doors move by a signed
 * motion, state doors by a DoorState. The cell loader fills the same table from placed fixtures,
 * so a door must be added there before a command can reach it.
 */
#include "game/world/doors/door_states.h"

#include <vector>

#include "game/world/doors/door_collect.h"
#include "game/world/doors/door_names.h"
#include "game/world/doors/door_table.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/zones/zone_cells.h"
#include "sound/system/sound_system.h"

namespace {

// Has to equal the rate in door_table.cpp: the end time worked out here is compared with times
// stored there.
constexpr float kDoorFramesPerSecond = 15.0f;
constexpr int kOpeningSound = 0;
constexpr int kClosingSound = 1;

DoorStateCall gLast;

void PlayDoorSound(DoorEntry& entry, int sound, int column, float z) {
    entry.soundHandle = PlayDoorSoundAt(sound, column, entry.x, entry.y, z, 0);
}

void CommandPlainDoor(DoorEntry& entry, int command, int sound, float fraction) {
    const float end = static_cast<float>(entry.frames) / kDoorFramesPerSecond;
    const float floor = GetFloorHeight(entry.x, entry.y, entry.z, false);
    const float z = floor != 0.0f ? floor : entry.z;
    StopDoorSound(entry);
    entry.soundNumber = sound;
    switch (command) {
        case kDoorToggle:
            // FinishPlainDoor stores exactly frames / 15 for a door without a middle frame, so the
            // exact comparison holds at rest. A door between its ends keeps its motion.
            if (entry.time == end) {
                entry.motion = -1;
            } else if (entry.time == 0.0f) {
                entry.motion = 1;
            }
            break;
        case kDoorClose:
            // Already closed: nothing moves, though the old sound has been stopped and the new
            // sound number stored.
            if (entry.time <= 0.0f && fraction <= 0.0f) {
                return;
            }
            entry.motion = -1;
            PlayDoorSound(entry, sound, kClosingSound, z);
            if (fraction > 0.0f) {
                entry.alwaysCollide = 1;
                // Closing starts from a set point in the first half of the animation: 30 frames
                // give an end of 2.0 s, so fraction 0.5 starts at 0.5 s. The alwaysCollide flag
                // keeps collision on while it closes.
                entry.time = end * 0.5f * fraction;
            }
            break;
        case kDoorOpenCommand:
            if (entry.time < end || fraction > 0.0f) {
                entry.motion = 1;
                PlayDoorSound(entry, sound, kOpeningSound, z);
            }
            break;
        default: break;
    }
}

void CommandStateDoor(DoorEntry& entry, int command) {
    // A toggle matches neither branch below, so state doors ignore it, as they do a command for
    // the way they already go.
    const bool opening = entry.motion == kDoorOpening || entry.motion == kDoorOpen;
    if (command == kDoorClose && opening) {
        entry.motion = kDoorClosing;
    } else if (command == kDoorOpenCommand && !opening) {
        entry.motion = kDoorOpening;
    } else {
        return;
    }
    // Each state has its own child and animation, so the clock restarts with the state.
    entry.time = 0.0f;
    SetDoorStateNode(entry.owner, "door", entry.id, entry.motion);
}

}  // namespace

void WldSetDoorState(int doorId, int command, int sound, float fraction) {
    // Recorded before the lookup, so a command for an unknown id counts too.
    gLast = DoorStateCall{gLast.calls + 1, doorId, command, sound, fraction};
    DoorEntry* entry = FindDoorEntry(doorId);
    if (entry == nullptr) {
        return;
    }
    if (entry->kind == kPlainDoor) {
        CommandPlainDoor(*entry, command, sound, fraction);
    } else {
        CommandStateDoor(*entry, command);
    }
}

DoorStateCall& LastDoorStateCall() { return gLast; }

void AddFixtureCellDoors(int cellX, int cellY) {
    const ZoneCell* cell = GetZoneCell(cellX, cellY);
    const ZoneSlot* zone = GetZoneSlot(0);
    if (cell == nullptr) {
        return;
    }
    std::vector<DoorNodeInfo> infos;
    for (const FixturePlacement& placement : cell->fixtures) {
        if (placement.fixtureSlot == 0) {
            continue;
        }
        // The vector is shared by all placements of the cell; without clearing, one fixture's
        // doors would be added again under the next owner.
        infos.clear();
        CollectDoorNodes(GetFixtureNode(placement.fixtureSlot), placement.fixtureSlot, zone != nullptr ? zone->zoneId : 0,
                         infos, 0);
        for (const DoorNodeInfo& info : infos) {
            AddDoor(info, placement.fixtureSlot, info.x, info.y, info.z);
        }
    }
}
