/*
 * Keeps the one object the player follows, sticks to or faces, and decides when that may start and
 * must end. StartFollow checks the object and its distance, then stores object, distance and mode
 * in the state behind Following(). CheckFollowRange tests that state again later and ends it when
 * the object no longer qualifies or has got too far away. The mode also picks the messages.
 * Nothing here moves the player.
 */
#include "game/play/player/follow_target.h"

#include "game/state/motion/object_distance.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "util/string_table.h"

namespace {

constexpr int kNearStart = 768;
constexpr int kDefaultReach = 3000;
constexpr int kReachPerDistance = 12;

struct ModeTexts {
    const char* started;
    std::uint16_t startedId;
    const char* tooFar;
    std::uint16_t tooFarId;
    const char* stopped;
    std::uint16_t stoppedId;
    const char* lost;
    std::uint16_t lostId;
};

// The rows stand in the order of the FollowMode values, and TextsOf picks them by index. The
// started, too far and lost texts each need one %s for the object's name; the stopped text takes
// none.
constexpr ModeTexts kTexts[] = {
    {"You auto-follow %s.", 457, "%s is too far away to auto-follow!", 460, "You are no longer following your target.", 454,
     "%s is too far away to keep following!", 462},
    {"You auto-stick %s.", 456, "%s is too far away to auto-stick!", 459, "You are no longer sticking your target.", 1915,
     "%s is too far away to keep sticking!", 1917},
    {"You auto-face %s.", 455, "%s is too far away to auto-face!", 458, "You are no longer facing your target.", 1916,
     "%s is too far away to keep facing!", 1918},
};

// A mode other than stick or face falls back to the follow texts.
const ModeTexts& TextsOf(int mode) { return kTexts[mode == kStickMode ? 1 : (mode == kFaceMode ? 2 : 0)]; }

int PlayerObject() {
    const PlayerState* state = Session().records.state;
    return state != nullptr ? state->ownObjectId : 0;
}

bool IsFollowableKind(const GameObject& object) {
    return object.kind == kPlayerFigureKind || object.kind == kCreatureKind || object.kind == kGroundObjectKind;
}

// The pet may only be faced.
bool MayFollow(int object, int mode) {
    const GameObject& record = GetGameObject(object);
    if (!IsGameObjectActive(object) || !IsFollowableKind(record) || record.structurePiece != 0) return false;
    if (object == PlayerObject()) return false;
    return record.isPet == 0 || mode == kFaceMode;
}

// Positions are cut to whole units before subtracting, so 10.9 and 10.1 count as the same place.
// Without a motion record the result is 0, which passes as near in both range tests.
int DistanceToPlayer(int object, bool threeD) {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return 0;
    const GameObject& record = GetGameObject(object);
    const float dx = static_cast<float>(static_cast<int>(record.x)) - static_cast<float>(static_cast<int>(motion->x));
    const float dy = static_cast<float>(static_cast<int>(record.y)) - static_cast<float>(static_cast<int>(motion->y));
    if (!threeD) return Distance2D(dx, dy);
    const float dz = static_cast<float>(static_cast<int>(record.z)) - static_cast<float>(static_cast<int>(motion->z));
    return Distance3D(dx, dy, dz);
}

void Say(const char* format, std::uint16_t id, int object) {
    // The looked-up text is itself the format here, unlike in StopFollowTarget, which prints its
    // text through "%s".
    char name[48];
    GetGameObjectName(kObjectName, object, name, sizeof(name));
    ShowSystemLine(GetGameText(format, id), name);
}

}  // namespace

FollowState& Following() {
    static FollowState state;
    return state;
}

int GetFollowTarget() { return Following().object; }

bool StartFollow(int object, int distance, int mode) {
    if (object == 0) {
        // A follow key pressed without a target arrives here with object 0 and so ends the current
        // following.
        if (Following().object != 0) StopFollowTarget();
        return false;
    }
    // A refused object gives no message, and like one too far away it leaves any following already
    // under way untouched.
    if (!MayFollow(object, mode)) return false;
    const ModeTexts& texts = TextsOf(mode);
    const int away = DistanceToPlayer(object, true);
    // With a distance given, the object must be nearer than 768; with distance 0 anything under
    // 3000 will do. At 1000 units, a distance of 256 is refused and 0 is accepted.
    if (away >= kNearStart && !(away < kDefaultReach && distance == 0)) {
        Say(texts.tooFar, texts.tooFarId, object);
        return false;
    }
    const int keep = GetGameObject(object).followDistance;
    // Sticking prefers the object's own distance, cut to three quarters: 200 gives 150. This comes
    // after the range test, so it changes only what is stored and the later limit, here 150 * 12 =
    // 1800.
    if (mode == kStickMode && keep != 0) distance = keep * 3 / 4;
    Following() = {object, distance, mode};
    Say(texts.started, texts.startedId, object);
    return true;
}

bool StartFollowTarget(int distance, int mode) {
    StartFollow(Session().selection.currentTarget, distance, mode);
    return true;
}

void StopFollowTarget() {
    FollowState& state = Following();
    if (state.object == 0) return;
    const ModeTexts& texts = TextsOf(state.mode);
    ShowSystemLine("%s", GetGameText(texts.stopped, texts.stoppedId));
    state.object = 0;
    state.distance = 0;
}

void CheckFollowRange() {
    FollowState& state = Following();
    if (state.object == 0) return;
    if (!MayFollow(state.object, state.mode) || GetGameObject(state.object).kind == kCorpseKind) {
        StopFollowTarget();
        return;
    }
    const PlayerMotion* motion = Session().records.motion;
    // Height counts only under water; on land an object far above or below is still in range.
    // StartFollow always measures with height.
    const bool underWater = motion != nullptr && motion->underWater != 0;
    // A distance of 256 allows 3072 units, 100 allows 1200.
    const int limit = state.distance != 0 ? state.distance * kReachPerDistance : kDefaultReach;
    if (DistanceToPlayer(state.object, underWater) <= limit) return;
    if (HasGameObjectName(kObjectName, state.object)) {
        const ModeTexts& texts = TextsOf(state.mode);
        Say(texts.lost, texts.lostId, state.object);
    }
    // Resets the state directly rather than through StopFollowTarget, which would add the stopped
    // message to the lost one.
    state = FollowState{};
}
