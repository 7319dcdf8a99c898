/*
 * Moves the player's ground target and its two markers, with the state held in the session's
 * groundTarget. While placing is set, each update recomputes the point ahead of the player and
 * draws marker 0 there; once it is cleared, marker 0 fades with the countdown and marker 1 takes
 * its place. The two setters write that state first and then call the update, which acts on it at
 * once.
 */
#include "game/world/terrain/ground_target_marker.h"

#include <algorithm>

#include "game/state/motion/heading_table.h"
#include "game/state/player/player_session.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/terrain/ground_target.h"
#include "game/world/update/world_frame.h"
#include "game/world/zones/ground_pick.h"
#include "game/world/zones/zone_coordinates.h"

namespace {

// Marker countdowns (ms): 0 no animation; 2000 holds the first marker as it
// is; below that the first marker fades and the second replaces it.
constexpr int kCountdownFading = 1999;
constexpr int kCountdownHeld = 2000;
constexpr float kFadeAlphaPerMs = 0.0005f;
constexpr float kPlacingAlpha = 0.6f;
constexpr float kChosenAlpha = 0.3f;
constexpr float kFixedOne = 65536.0f;
// The stored distance is a third of the distance on the ground.
constexpr float kDistanceToGround = 3.0f;
constexpr float kGroundToDistance = 0.33333334f;
constexpr float kFarthestDistance = 1600.0f;
constexpr float kDistanceTrim = 0.3f;
constexpr float kTrimAbove = 10.0f;
constexpr float kAboveTerrain = 5.0f;
constexpr int kLargestZoneCoordinate = 65000;

GroundPointSender g_sender = nullptr;

// The point ahead of the player and its height; the height offset is kept
// above the terrain under water and at least 0 above it.
void PlaceAhead(GroundTargetState& target, const PlayerMotion& motion) {
    // The division cancels the 65536 scale of the sine and cosine values: a distance of 100 with a
    // cosine of 65536 moves the point 300 units along y.
    const float reach = target.distance * kDistanceToGround / kFixedOne;
    const float x = motion.x - static_cast<float>(HeadingSine(motion.heading)) * reach;
    const float y = motion.y + static_cast<float>(HeadingCosine(motion.heading)) * reach;
    const float floor = GetPlayerFloorAt(x, y);
    const float probeZ = motion.z + target.heightOffset;
    float length = 0.0f;
    const int hit = WldGetGroundHeight(x, y, probeZ, probeZ, &length);
    const float hitHeight = probeZ - length;
    // The ground hit wins only when it lies above the floor: a probe at 500 with length 80 gives
    // 420, which beats a floor of 400 but not one of 450.
    const float z = hit != kGroundMiss && floor < hitHeight ? hitHeight + target.heightOffset
                                                             : floor + target.heightOffset;
    if (target.heightOffset < 0.0f) {
        if (motion.underWater == 0) {
            target.heightOffset = 0.0f;
        } else if (const float terrain = GetTerrainHeight(x, y); terrain > target.heightOffset + z) {
            // Puts z plus the offset 5 above the terrain: z 100, offset -30 and terrain 90 give
            // the offset -5, thus 95.
            target.heightOffset = terrain - z + kAboveTerrain;
        }
    }
    target.x = x;
    target.y = y;
    target.z = z;
}

}  // namespace

void SetGroundPointSender(GroundPointSender sender) { g_sender = sender; }

int ResetGroundTarget() {
    Session().groundTarget = GroundTargetState{};
    return 1;
}

int UpdateGroundTargetMarker() {
    GroundTargetState& target = Session().groundTarget;
    const PlayerMotion* motion = Session().records.motion;
    if (target.placing != 0) {
        if (motion == nullptr) {
            return 1;
        }
        PlaceAhead(target, *motion);
        const bool near = IsNearTerrain(target.x, target.y, target.z);
        WldPlaceGroundTarget(0, target.x, target.y, target.z, target.heightOffset, near, kPlacingAlpha);
        // Rearmed on every placing update, so that a later fade starts from its full length.
        target.markerCountdown = kCountdownFading;
        return 1;
    }
    if (target.markerCountdown == 0 || target.markerCountdown == kCountdownHeld) {
        return 1;
    }
    const bool near = IsNearTerrain(target.x, target.y, target.z);
    WldPlaceGroundTarget(0, target.x, target.y, target.z, target.heightOffset, near,
                         static_cast<float>(target.markerCountdown) * kFadeAlphaPerMs);
    target.markerCountdown -= WorldFrame().frameInterval / 10;
    if (target.markerCountdown < 1) {
        // Show comes before place because placing fails for a marker that does not exist yet; the
        // zero countdown then ends the updates and leaves marker 1 standing.
        WldHideGroundTarget(0);
        WldShowGroundTarget(1, target.x, target.y, target.z, target.heightOffset);
        WldPlaceGroundTarget(1, target.x, target.y, target.z, target.heightOffset, near, kChosenAlpha);
        target.markerCountdown = 0;
    }
    return 1;
}

int SetVehicleDestination(int xLoc, int yLoc) {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) {
        return 0;
    }
    xLoc = std::clamp(xLoc, 0, kLargestZoneCoordinate);
    yLoc = std::clamp(yLoc, 0, kLargestZoneCoordinate);
    GroundTargetState& target = Session().groundTarget;
    // World minus zone position is the zone's origin: world x 300000 at zone x 37856 gives 262144,
    // and xLoc 1000 then lands at 263144.
    target.x = motion->x - static_cast<float>(WldWorldToZoneX(motion->x, motion->y)) + static_cast<float>(xLoc);
    target.y = motion->y - static_cast<float>(WldWorldToZoneY(motion->x, motion->y)) + static_cast<float>(yLoc);
    target.z = 0.0f;
    // Cleared before the update, which would otherwise overwrite the destination with the point
    // ahead of the player.
    target.placing = 0;
    target.markerCountdown = kCountdownFading;
    UpdateGroundTargetMarker();
    return g_sender != nullptr ? g_sender(target.x, target.y, target.z) : 0;
}

int SetGroundTargetAhead(int d) {
    GroundTargetState& target = Session().groundTarget;
    if (d <= 0) {
        d = 0;
        target.heightOffset = 0.0f;
    }
    // With d 3000 the stored 1000 is trimmed to 999.7, or 2999.1 on the ground; d 5000 is capped
    // at 1600 and trimmed to 1599.7.
    target.distance = std::min(static_cast<float>(d) * kGroundToDistance, kFarthestDistance);
    if (target.distance > kTrimAbove) {
        target.distance -= kDistanceTrim;
    }
    target.placing = 1;
    // Computes x, y and z first, so the marker is shown at the new point; without a motion record
    // the old point stays.
    UpdateGroundTargetMarker();
    return WldShowGroundTarget(0, target.x, target.y, target.z, target.heightOffset);
}
