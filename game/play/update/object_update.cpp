#include "game/play/update/object_update.h"

#include <algorithm>
#include <cmath>

#include "game/figures/effects/held_item_effects.h"
#include "game/figures/effects/siege_firing.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/objects/ground_object_animation.h"
#include "game/figures/objects/object_animation_update.h"
#include "game/figures/objects/object_entry.h"
#include "game/figures/placement/figure_placement.h"
#include "game/figures/plates/name_plates.h"
#include "game/figures/plates/object_plates.h"
#include "game/play/effects/channel_effects.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/play/effects/periodic_effects.h"
#include "game/play/effects/timed_effects.h"
#include "game/play/lifecycle/object_death.h"
#include "game/play/mounts/rider_horse.h"
#include "game/play/mounts/vehicle_seats.h"
#include "game/play/update/figure_range.h"
#include "game/play/update/object_water.h"
#include "game/play/update/player_shadow.h"
#include "game/state/motion/heading_table.h"
#include "game/state/motion/object_distance.h"
#include "game/state/player/player_session.h"
#include "game/state/settings/menu_options.h"
#include "game/state/table/game_object_table.h"
#include "game/world/helpers/rider_saddle.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/terrain/object_floor.h"
#include "game/world/water/water_queries.h"
#include "game/world/zones/ground_pick.h"
#include "game/world/zones/zone_coordinates.h"
#include "platform/runtime/crt_rand.h"

namespace {

constexpr float kStepLength = 8.0f;
// A frame of one object never takes more steps than this: the service sets
// speeds, and the frame must end whatever they are.
constexpr int kMostStepsPerObject = 256;
constexpr int kBlockedX = 2;
constexpr int kBlockedY = 3;
constexpr int kBlockedByObject = 100;
constexpr float kProbeReach = 20.0f;
constexpr float kSwimCeiling = 40.0f;
constexpr std::int32_t kSinkFrom = 10000;
constexpr float kSinkSpeed = 25.0f;
constexpr float kSnapLift = 1000.0f;
constexpr float kLargeReach = 256.0f;
constexpr float kRiderReach = 128.0f;
constexpr float kLowFloor = 16.0f;
// Figures whose reach leaves the view distance this much early are not drawn.
constexpr int kVisibilityMargin = 500;
constexpr int kHighDetail = 0;
constexpr int kLowDetail = 1;
constexpr int kRebuildDue = 2;
constexpr int kInView = 2;
// A rider whose mount the service has not described yet.
constexpr std::int16_t kMountPending = -1;

ObjectFrameLists& Lists() {
    static ObjectFrameLists lists;
    return lists;
}

float Seconds(std::int32_t dt) { return static_cast<float>(dt) * 0.0001f; }

bool IsFigureKind(const GameObject& object) { return object.kind == kCreatureKind || object.kind == kPlayerFigureKind; }

float Sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }

// No loaded zone at the point, or terrain higher than the object can step.
bool StepBlockedAt(const GameObject& object, float x, float y, float z) {
    if (WldGetZoneAtPointEx(x, y, nullptr) < 0) return true;
    return GetTerrainHeight(x, y) - static_cast<float>(object.stepHeight) > z;
}

int TestMoveStep(std::int32_t id, const GameObject& object, float nx, float ny, float nz, bool playerFigure) {
    if (object.kind == kGroundObjectKind && !object.isVehicle) return 0;
    const float reach = object.isVehicle ? static_cast<float>(object.radius) : kProbeReach;
    const float bx = nx + reach * Sign(nx - object.x);
    const float cy = ny + reach * Sign(ny - object.y);
    if (StepBlockedAt(object, bx, object.y, nz)) return kBlockedX;
    if (StepBlockedAt(object, object.x, cy, nz)) return kBlockedY;
    if (StepBlockedAt(object, bx, cy, nz)) return kBlockedX;
    if (!playerFigure) return 0;
    const ObjectFrameLists& lists = Lists();
    for (int i = 0; i < lists.collisionCount; ++i) {
        const std::int32_t other = lists.collisionObjects[i];
        const GameObject& ground = GetGameObject(other);
        if (other == id || ground.size == 0) continue;
        if (Distance2D(nx - ground.x, ny - ground.y) < 2 * static_cast<int>(ground.radius))
            return kBlockedByObject + other;
    }
    return 0;
}

void RebuildCollisionLists() {
    ObjectFrameLists& lists = Lists();
    lists.collisionCount = 0;
    lists.collidingFigureCount = 0;
    const std::int32_t highest = GameObjectHighestUsed();
    for (std::int32_t id = 1; id < highest; ++id) {
        const GameObject& object = GetGameObject(id);
        if (!object.inUse || object.radius <= 7) continue;
        if (object.kind == kGroundObjectKind) lists.collisionObjects[lists.collisionCount++] = id;
        if (object.kind == kCreatureKind || (object.kind == kPlayerFigureKind && object.health > 0))
            lists.collidingFigures[lists.collidingFigureCount++] = id;
    }
}

bool Rides(const GameObject& object) { return object.mountId != 0 || object.vehicleId != 0 || object.ownerRiderId != 0; }

// Where the player stands: its motion record, else its own object.
struct PlayerPoint {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool underWater = false;
};

PlayerPoint PlayerAt(const PlayerState& player) {
    if (const PlayerMotion* motion = Session().records.motion; motion != nullptr)
        return {motion->x, motion->y, motion->z, motion->underWater != 0};
    const GameObject& own = GetGameObject(player.ownObjectId);
    return {own.x, own.y, own.z, false};
}

int DistanceTo(const GameObject& object, const PlayerPoint& at) {
    return Distance2D(std::trunc(object.x) - std::trunc(at.x), std::trunc(object.y) - std::trunc(at.y));
}

bool HasRiderWithFigure(const GameObject& object) {
    return object.riderId != 0 && GetGameObject(object.riderId).figureId != 0;
}

// Far figures of creatures and players lose their figure and name plate; a
// low-detail figure near enough is due for a rebuild.
void CullFigure(const PlayerState& player, std::int32_t id, int distance, int viewDistance) {
    GameObject& object = GetGameObject(id);
    if (!IsFigureKind(object) || id == player.ownObjectId || object.figureId == 0 || HasRiderWithFigure(object))
        return;
    if (distance > viewDistance) {
        NamePlateClear(object.namePlate);
        object.namePlate = 0;
        DestroyFigure(object.figureId);
        object.figureId = 0;
        return;
    }
    if (object.detailState == kLowDetail && (object.largeObject != 0 || distance < viewDistance))
        object.detailState = kRebuildDue;
}

// The visibility class of a figure: 0 out of range, 2 in range.
int VisibilityClass(const PlayerState& player, std::int32_t id, int distance, int viewDistance) {
    const GameObject& object = GetGameObject(id);
    if (id == player.ownObjectId || HasRiderWithFigure(object)) return kInView;
    const int reach = 2 * static_cast<int>(object.radius);
    return distance - reach > viewDistance - kVisibilityMargin ? 0 : kInView;
}

// Appends to a list of 20 whose last entry is overwritten once it is full.
template <class Entry>
void AppendBounded(std::array<Entry, kShadowListSize>& list, int& count, const Entry& entry) {
    if (count >= kShadowListSize) count = kShadowListSize - 1;
    list[static_cast<std::size_t>(count++)] = entry;
}

// Near figures in view cast into the player's shadow and receive it.
void CollectShadowFigure(std::int32_t id, int distance, const PlayerPoint& at, float playerHeightAboveFloor) {
    const GameObject& object = GetGameObject(id);
    if (object.specialFigure != 0 || object.partToggle1 != 0 || object.partToggle2 != 0) return;
    if ((object.opacity != 100 && object.opacity != 0) || FigureIsHidden(object.figureId)) return;
    ObjectFrameLists& lists = Lists();
    const int height = static_cast<int>(std::fabs(playerHeightAboveFloor) + object.z - at.z);
    if (distance < kShadowCastReach && object.displayState >= 1 && object.posture != 1 && height > -100 &&
        height < 200)
        AppendBounded(lists.candidates, lists.candidateCount, ShadowCandidate{id, distance, height, 0});
    if (distance < kShadowReceiveReach) AppendBounded(lists.receivers, lists.receiverCount, ShadowReceiver{id, 0});
}

// A figure waiting for its mount stays hidden; any other shows while in view.
void ShowOrHideFigure(int figure, bool waitsForMount, int visibility) {
    const bool show = !waitsForMount && visibility == kInView;
    if (show != FigureIsHidden(figure)) return;
    if (show) {
        FigureShow(figure);
    } else {
        FigureSetVisibility(figure, 0);
    }
}

void DrawFigure(const PlayerState& player, std::int32_t id, int distance, int viewDistance, std::int32_t dt,
                bool waitsForMount) {
    GameObject& object = GetGameObject(id);
    const int visibility = VisibilityClass(player, id, distance, viewDistance);
    if (object.ridingHorse != 0 && object.horseId != 0) {
        ObjectFrameLists& lists = Lists();
        lists.riders[static_cast<std::size_t>(lists.riderCount++)] = id;
    }
    if (object.namePlate == 0 && object.noPlate == 0 && object.untargetable == 0 && WantsNamePlate(id))
        CreateNamePlate(id);
    UpdateGameObjectAnimations(id, dt, visibility);
    if (object.kind == kCorpseKind)
        PlaceFigure(object.figureId, object.x, object.y, CorpseDrawHeight(object), object.heading, 0.0f);
    ShowOrHideFigure(object.figureId, waitsForMount, visibility);
    object.figureVisibility = static_cast<std::uint8_t>(visibility);
    if (visibility == kInView)
        CollectShadowFigure(id, distance, PlayerAt(player), GetGameObject(player.ownObjectId).heightAboveFloor);
}

// A figure-less creature or player near enough asks for its figure.
void RequestFigure(const PlayerPoint& at, std::int32_t id, int distance, int viewDistance) {
    GameObject& object = GetGameObject(id);
    if (object.figureId != 0 || object.nifModel == 0 || !IsFigureKind(object)) return;
    if (FigureRequestDistance(object, distance, at.underWater, at.z) >= viewDistance - kFigureRebuildMargin) return;
    object.detailState = kHighDetail;
    QueueFigureBuild(id);
}

// The channel, attached-group, bubble and held-item effect steps.
void UpdateObjectEffectSteps(std::int32_t id, int distance, bool playerUnderWater, float seconds) {
    const GameObject& object = GetGameObject(id);
    if (IsFigureKind(object)) UpdateChannelEffect(id, seconds);
    if (IsFigureKind(object) || object.kind == kGroundObjectKind)
        UpdateAttachedEffects(id, static_cast<float>(distance), seconds);
    if (object.kind == kPlayerFigureKind) {
        UpdateBreathBubbles(id, playerUnderWater);
        UpdatePeriodicEffect(id, seconds);
    }
    if (object.figureId != 0) HeldItemEffectsUpdate(object.figureId, seconds);
    if (object.kind == kGroundObjectKind) UpdateSiegeFiring(id, seconds);
}

void UpdateOne(PlayerState& player, std::int32_t id, std::int32_t dt) {
    GameObject& object = GetGameObject(id);
    if (object.targetX != 0.0f || object.targetY != 0.0f || object.followServerId != 0) SteerGameObject(id);
    if (object.acceleration != 0) AccelerateGameObject(id, dt);
    if (object.snapToHighestFloor) {
        const float lifted = object.z;
        object.z += kSnapLift;
        if (!ClampObjectToFloor(id)) object.z = lifted;
    }
    const bool moves = object.speed != 0.0f || object.strafeBits != 0 ||
                       (object.verticalSpeed != 0.0f && object.freeVertical);
    if (moves && object.mountId == 0 && object.vehicleId == 0) MoveGameObject(player, id, dt);
    if (!object.inUse) return;
    const bool waitsForMount =
        object.mountId == kMountPending || (object.mountId > 0 && SeatRiderOnSaddle(id, object.mountId) == 0);
    if (object.ownerRiderId != 0) HorseFollowsRider(id);
    if (object.vehicleId != 0) SeatPassenger(id, object.vehicleId);
    if (IsFigureKind(object) && !Rides(object) && !object.freeVertical) ClampCreatureToFloor(id);
    if ((IsFigureKind(object) || (object.kind == kGroundObjectKind && object.isVehicle)) && object.mountId == 0 &&
        object.vehicleId == 0)
        SmoothObjectMotion(id, dt);
    const PlayerPoint at = PlayerAt(player);
    const int distance = DistanceTo(object, at);
    const int viewDistance = FigureViewDistance(object, FigureClipDistance(MenuOptions().figureClip));
    CullFigure(player, id, distance, viewDistance);
    if (object.figureId != 0) DrawFigure(player, id, distance, viewDistance, dt, waitsForMount);
    UpdateObjectWater(id, object.figureId != 0 ? object.figureVisibility : 0);
    RequestFigure(at, id, distance, viewDistance);
    if (object.kind == kGroundObjectKind && !object.isVehicle) TurnGameObject(id, dt);
    if (object.kind == kGroundObjectKind) UpdateGroundObjectAnimation(id, dt);
    TickObjectEffects(id, Seconds(dt));
    if (object.corpseTimer != 0) TickCorpse(id, dt);
    if (!object.inUse) return;
    UpdateObjectEffectSteps(id, distance, at.underWater, Seconds(dt));
    if (object.effectEndTimer != 0) {
        object.effectEndTimer -= dt;
        if (object.effectEndTimer <= 0) {
            object.effectEndTimer = 0;
            object.figureState = 4;
        }
    }
}

}  // namespace

const ObjectFrameLists& ObjectLists() { return Lists(); }

void UpdateGameObjects(PlayerState& player, std::int32_t dt) {
    ObjectFrameLists& lists = Lists();
    lists.candidateCount = lists.receiverCount = lists.riderCount = 0;
    RebuildCollisionLists();
    const std::int32_t highest = GameObjectHighestUsed();
    // Mounts and vehicles move before whatever rides them.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::int32_t id = 0; id < highest; ++id) {
            const GameObject& object = GetGameObject(id);
            if (!object.inUse) continue;
            const bool later = id == player.ownObjectId || Rides(object);
            if (later != (pass == 1)) continue;
            UpdateOne(player, id, dt);
        }
    }
    for (int i = 0; i < lists.riderCount; ++i) {
        const GameObject& rider = GetGameObject(lists.riders[static_cast<std::size_t>(i)]);
        const bool smoothed = rider.smoothing != 0;
        PlaceFigure(rider.figureId, smoothed ? rider.smoothX : rider.x, smoothed ? rider.smoothY : rider.y,
                    (smoothed ? rider.smoothZ : rider.z) + GetFigureHeightOffset(lists.riders[static_cast<std::size_t>(i)]),
                    smoothed ? rider.smoothHeading : rider.heading, 0.0f);
    }
    CastPlayerShadow(player, lists);
    BuildQueuedFigure();
}

void MoveGameObject(PlayerState& player, std::int32_t id, std::int32_t dt) {
    GameObject& object = GetGameObject(id);
    const float seconds = Seconds(dt);
    float strafe = 0.0f;
    if (object.strafeBits & 1) {
        const float rate = object.posture == 1 || object.swimming ? 73.0f : 110.0f;
        strafe = (object.strafeBits & 0x10) ? rate * seconds : ((object.strafeBits & 0x20) ? -rate * seconds : 0.0f);
    }
    float forward = object.speed * seconds;
    float vertical = object.verticalSpeed * seconds;
    if (!std::isfinite(forward) || !std::isfinite(strafe) || !std::isfinite(vertical)) return;
    const float totalForward = forward;
    const float totalStrafe = strafe;
    const float totalVertical = vertical;
    const float sine = static_cast<float>(HeadingSine(object.heading)) / 65536.0f;
    const float cosine = static_cast<float>(HeadingCosine(object.heading)) / 65536.0f;
    const bool playerFigure = object.kind == kPlayerFigureKind && id != player.ownObjectId;
    for (int step = 0; step < kMostStepsPerObject && (forward != 0.0f || strafe != 0.0f || vertical != 0.0f);
         ++step) {
        float c = std::fabs(forward) < kStepLength ? forward : kStepLength * Sign(forward);
        float v = vertical;
        float s = strafe;
        if (totalForward != 0.0f && c != 0.0f) {
            if (vertical != 0.0f) v = c / totalForward * totalVertical;
            if (strafe != 0.0f) s = c / totalForward * totalStrafe;
        }
        auto take = [](float& left, float part) {
            left = std::fabs(part) >= std::fabs(left) ? 0.0f : left - part;
        };
        take(forward, c);
        take(vertical, v);
        take(strafe, s);
        const float nx = object.x + s * cosine - c * sine;
        const float ny = object.y + s * sine + c * cosine;
        const int result = TestMoveStep(id, object, nx, ny, object.z + v, playerFigure);
        if (result == 0) {
            object.x = nx;
            object.y = ny;
            object.z += v;
            continue;
        }
        if (object.kind == kCreatureKind) DeflectCreature(result, id);
        if (playerFigure) object.speed = 0.0f;
        break;
    }
    const float floor = GetObjectFloorHeight(id);
    if (object.z < floor) {
        object.z = floor;
        object.verticalSpeed = 0.0f;
    }
    if (object.swimming) {
        const float surface = GetWaterHeight(object.x, object.y, object.z) - kSwimCeiling;
        if (object.z + object.hoverHeight >= surface) {
            object.z = surface - object.hoverHeight;
            object.verticalSpeed = 0.0f;
        }
    }
}

void DeflectCreature(std::int32_t result, std::int32_t id) {
    GameObject& object = GetGameObject(id);
    const int k = static_cast<int>(object.serverId % 64) * 8;
    const int heading = WrapHeading(object.heading);
    const int quadrant = heading / 1024;
    int turned = heading;
    if (result == kBlockedX) {
        static constexpr int kBase[4] = {3840, 2304, 1792, 256};
        static constexpr int kSign[4] = {-1, 1, -1, 1};
        turned = kBase[quadrant] + kSign[quadrant] * k;
    } else if (result == kBlockedY) {
        static constexpr int kBase[4] = {1280, 768, 3328, 2816};
        static constexpr int kSign[4] = {1, -1, 1, -1};
        turned = kBase[quadrant] + kSign[quadrant] * k;
    } else if (result >= kBlockedByObject) {
        if (GetGameObject(result - kBlockedByObject).kind == kCreatureKind) return;
        turned = heading + k + 1792;
    }
    object.prevHeading = static_cast<std::uint16_t>(heading);
    object.heading = static_cast<std::int16_t>(WrapHeading(turned));
    if (object.smoothLeft == 0) {
        object.smoothTotal = 2;
        object.smoothLeft = 2;
    }
}

void SteerGameObject(std::int32_t id) {
    GameObject& object = GetGameObject(id);
    const bool threeD = object.swimming || object.freeVertical;
    if (object.followServerId != 0) {
        std::int32_t followed = 0;
        const std::int32_t highest = GameObjectHighestUsed();
        for (std::int32_t other = 1; other < highest; ++other)
            if (GetGameObject(other).inUse && GetGameObject(other).serverId == static_cast<std::uint32_t>(object.followServerId))
                followed = other;
        if (followed == 0) return;
        const GameObject& target = GetGameObject(followed);
        const int distance = threeD ? Distance3D(target.x - object.x, target.y - object.y, target.z - object.z)
                                    : Distance2D(target.x - object.x, target.y - object.y);
        if (distance < 64) {
            object.speed = 0.0f;
            object.verticalSpeed = 0.0f;
        }
        if (Distance2D(target.x - object.x, target.y - object.y) >= 7)
            object.heading = static_cast<std::int16_t>(HeadingToPoint(id, target.x, target.y));
        return;
    }
    const int flat = Distance2D(object.targetX - object.x, object.targetY - object.y);
    if (object.freeVertical && flat > 16 && object.speed > 16.0f)
        object.verticalSpeed = (object.targetZ - object.z) / (static_cast<float>(flat) / object.speed);
    const int distance = threeD ? Distance3D(object.targetX - object.x, object.targetY - object.y, object.targetZ - object.z)
                                : flat;
    if (static_cast<float>(distance) <= std::max(std::fabs(object.speed) / 10.0f, 16.0f)) {
        object.speed = 0.0f;
        object.verticalSpeed = 0.0f;
        return;
    }
    object.heading = static_cast<std::int16_t>(HeadingToPoint(id, object.targetX, object.targetY));
}

void AccelerateGameObject(std::int32_t id, std::int32_t dt) {
    GameObject& object = GetGameObject(id);
    const bool forward = object.speed > 0.0f || (object.speed == 0.0f && object.acceleration > 0);
    object.speed += static_cast<float>(object.acceleration) * Seconds(dt);
    if (forward) {
        if (object.speed > object.maxSpeed) object.speed = object.maxSpeed;
        if (object.speed <= 0.0f) object.speed = 0.0f, object.acceleration = 0;
    } else {
        if (object.speed < -object.maxSpeed) object.speed = -object.maxSpeed;
        if (object.speed >= 0.0f) object.speed = 0.0f, object.acceleration = 0;
    }
}

bool TurnGameObject(std::int32_t id, std::int32_t dt) {
    GameObject& object = GetGameObject(id);
    const int units = object.turnRate * dt / 10000;
    if (object.heading == object.targetHeading || units == 0) return false;
    const int direction = units > 0 ? 1 : -1;
    int heading = WrapHeading(object.heading);
    const int target = WrapHeading(object.targetHeading);
    for (int i = 0; i < std::min(std::abs(units), 4096); ++i) {
        heading = WrapHeading(heading + direction);
        if (heading == target) {
            object.turnRate = 0;
            break;
        }
    }
    object.heading = static_cast<std::int16_t>(heading);
    return true;
}

bool SmoothObjectMotion(std::int32_t id, std::int32_t dt) {
    GameObject& object = GetGameObject(id);
    if (object.smoothLeft == 0 || object.smoothTotal == 0) {
        object.smoothing = 0;
        return false;
    }
    const float f = static_cast<float>(object.smoothTotal - object.smoothLeft) / static_cast<float>(object.smoothTotal);
    object.smoothX = object.x;
    object.smoothY = object.y;
    object.smoothZ = object.z;
    int difference = WrapHeading(object.heading) - static_cast<int>(object.prevHeading);
    if (difference > 2048) difference -= 4096;
    if (difference < -2048) difference += 4096;
    object.smoothHeading = WrapHeading(object.prevHeading + static_cast<int>(static_cast<float>(difference) * f));
    object.smoothLeft = static_cast<std::int16_t>(std::max(object.smoothLeft - dt / 10, 0));
    object.prevHeading = static_cast<std::uint16_t>(object.smoothHeading);
    object.smoothing = 1;
    return true;
}

bool ClampObjectToFloor(std::int32_t id, bool offsetProbe) {
    GameObject& object = GetGameObject(id);
    float probes[2][2] = {{object.x, object.y}, {}};
    int probeCount = 1;
    if (offsetProbe) {
        auto offset = [] { return static_cast<float>(CrtRand() % 8 + 1); };
        probes[1][0] = object.x + offset();
        probes[1][1] = object.y + offset();
        probeCount = 2;
    }
    int found = kGroundMiss;
    float below = 0.0f;
    for (int i = 0; i < probeCount; ++i) {
        const float* probe = probes[i];
        float length = 0.0f;
        const int hit = WldGetGroundHeight(probe[0], probe[1], object.z, object.z, &length);
        if (hit != kGroundMiss && (found == kGroundMiss || length < below)) {
            found = hit;
            below = length;
        }
    }
    object.onWaterStructure = found == kGroundHitStructure ? 1 : 0;
    if (found == kGroundMiss) {
        object.heightAboveFloor = std::max(object.heightAboveFloor, 1.0f);
        return false;
    }
    object.z -= below;
    object.heightAboveFloor = 0.0f;
    return true;
}

void SettleObjectOnGround(int object) { ClampObjectToFloor(object, false); }

void ClampCreatureToFloor(std::int32_t id) {
    GameObject& object = GetGameObject(id);
    if (object.figureId == 0) {
        object.floorCacheX = object.floorCacheY = 0.0f;
        return;
    }
    if (object.x == object.floorCacheX && object.y == object.floorCacheY) return;
    float reach = object.largeObject != 0 ? kLargeReach : 0.0f;
    const GameObject& rider = GetGameObject(object.riderId);
    if (object.riderId > 0 && rider.targetZ > object.z) reach = rider.targetZ - object.z + kRiderReach;
    float below = 0.0f;
    const int hit = WldGetGroundHeight(object.x, object.y, object.z, object.z + reach, &below);
    object.onLowFloor = hit != kGroundMiss && std::fabs(below) <= kLowFloor ? 1 : 0;
    object.onWaterStructure = 0;
    if (hit == kGroundMiss) {
        const float floor = GetObjectFloorHeight(id);
        if (object.groundClamped) object.z = floor;
        object.heightAboveFloor = std::min(floor - object.z, -1.0f);
    } else if (below <= 1.0f || object.groundClamped) {
        object.onWaterStructure = hit == kGroundHitStructure ? 1 : 0;
        if (object.verticalSpeed < 0.0f) object.verticalSpeed = 0.0f;
        object.z -= below;
        object.heightAboveFloor = 0.0f;
        KeepObjectAboveFloor(id);
    } else {
        object.heightAboveFloor = below;
    }
    object.floorCacheX = object.x;
    object.floorCacheY = object.y;
}

void TickCorpse(std::int32_t id, std::int32_t dt) {
    GameObject& object = GetGameObject(id);
    object.corpseTimer -= dt / 10;
    if (object.kind == kGroundObjectKind || object.corpseTimer <= kSinkFrom) object.z -= kSinkSpeed * Seconds(dt);
    if (object.corpseTimer <= 0) {
        object.corpseTimer = 0;
        object.destroyed = 0;
        KillGameObject(id);
    }
}

int HeadingToPoint(std::int32_t id, float x, float y) {
    const GameObject& object = GetGameObject(id);
    const double degrees = std::atan2(-(x - object.x), y - object.y) * 180.0 / M_PI;
    int heading = static_cast<int>(degrees * 4096.0 / 360.0);
    if (heading < 0) heading += 4096;
    return WrapHeading(heading);
}
