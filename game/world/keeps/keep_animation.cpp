/*
 * Keeps separate clocks for keeps, pieces, doors, animated nodes and crumble effects, moves them
 * by the passed seconds and poses the nodes from them. AdvanceKeepAnimations drives it and passes
 * over unloaded keeps and empty piece slots. Building code that alters a keep's pieces just sets
 * the changed flag, and the end of the loop answers it with one full update and state refresh,
 * however many pieces changed.
 */
#include "game/world/keeps/keep_animation.h"

#include <algorithm>
#include <cmath>

#include "game/state/player/player_session.h"
#include "game/world/animation/scene_animation.h"
#include "game/world/keeps/keep_damage.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/keeps/keep_scene.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/zones/zone_set.h"

namespace {

constexpr float kDoorSwingSeconds = 2.0f;
constexpr float kDistanceBuildInterval = 3.0f;

void AdvanceDoors(KeepPiece& piece, float seconds) {
    // Door slots start at 1 and are filled without gaps, so the first unused one ends the loop.
    for (int i = 1; i < kKeepDoorSlots && piece.doors[i].inUse != 0; ++i) {
        KeepDoor& door = piece.doors[i];
        if (door.state == kKeepDoorOpening) {
            door.time += seconds;
            if (door.time > kDoorSwingSeconds) door.state = kKeepDoorOpen;
        } else if (door.state == kKeepDoorClosing) {
            // Closing plays the same swing backwards: at 1.5 s, a frame of 0.1 s poses the door at
            // 1.4 s. The frame that reaches 0 still poses, which leaves the door fully shut.
            door.time = std::max(0.0f, door.time - seconds);
            if (door.time == 0.0f) door.state = kKeepDoorClosed;
        } else {
            continue;
        }
        PoseTreeAt(door.node, door.time);
    }
}

void AdvanceCrumble(KeepPiece& piece, float seconds) {
    if (!piece.crumbleEffect || piece.crumbleDone != 0) return;
    // The time is tested before it is advanced, so the last pose may lie slightly past the
    // duration, and the effect is removed on the following call.
    if (piece.crumbleTime < piece.crumbleDuration) {
        piece.crumbleTime += seconds;
        PoseTreeAt(piece.crumbleEffect, piece.crumbleTime);
    } else {
        RemoveCrumbleEffect(piece);
    }
}

// Every 3 seconds: near-only nodes shown within their distance of the player
// (scene x and y).
void AdvanceDistanceBuilds(KeepPiece& piece, float seconds) {
    piece.distanceTimer += seconds;
    if (piece.distanceTimer < kDistanceBuildInterval) return;
    piece.distanceTimer = 0.0f;
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return;
    // The player's position is in world coordinates and the nodes are in scene coordinates, hence
    // the origin is subtracted.
    const float px = motion->x - Zones().origin.x;
    const float py = motion->y - Zones().origin.y;
    for (KeepDistanceBuild& entry : piece.distanceBuild) {
        const NiVec3 at = KeepWorldPosition(entry.node);
        ShowKeepObject(entry.node, std::hypot(at.x - px, at.y - py) <= entry.distance);
    }
}

}  // namespace

void AdvanceKeepAnimations(float seconds) {
    for (int keep = kFirstKeep; keep <= kLastKeep; ++keep) {
        if (!IsKeepLoaded(keep)) continue;
        KeepRecord& record = GetKeepRecord(keep);
        record.keepTime += seconds;
        for (KeepPiece& piece : record.pieces) {
            if (!piece.node) continue;
            piece.pieceTime += seconds;
            AdvanceDoors(piece, seconds);
            for (int i = 0; i < kKeepAnimatedNodes; ++i) {
                if (!piece.animated[i]) continue;
                piece.animatedTimes[i] += seconds;
                piece.animated[i]->RunUpdate(piece.animatedTimes[i], true);
            }
            AdvanceCrumble(piece, seconds);
            AdvanceDistanceBuilds(piece, seconds);
        }
        if (record.changed != 0) {
            record.root->RunUpdate(record.keepTime, true);
            record.root->RefreshPropertyState();
            record.root->RefreshEffectState();
            record.changed = 0;
        }
    }
}
