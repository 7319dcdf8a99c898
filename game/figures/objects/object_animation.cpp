#include "game/figures/objects/object_animation.h"

#include "game/objects/table/game_object_table.h"

AnimationPlayCalls& RecordedAnimationPlays() {
    static AnimationPlayCalls calls;
    return calls;
}

void GameObjectPlayAnimation(int object, int kind, int, int, int) {
    // provisional: the full version looks up the figure's animation of the kind and plays it on the figure
    AnimationPlayCalls& calls = RecordedAnimationPlays();
    ++calls.count;
    calls.lastObject = object;
    calls.lastKind = kind;
}

int ObjectNodeGetAnimation(int) {
    // provisional: the full version returns the animation number the figure node now plays
    return 0;
}

bool ObjectNodeIsAnimationDone(int) {
    // provisional: the full version tests whether the node's current animation has run past its length
    return true;
}

namespace {

constexpr int kDeadState = 11;
constexpr int kDeathAction = 9;

}  // namespace

int GetRemainingAnimationTime(int) {
    // provisional: the full version reads the time left of the figure's playing sequence
    return RecordedAnimationPlays().remainingTime;
}

void SetObjectDead(int object) {
    // provisional: the full version also stops the figure's movement blend and holds the last death frame
    GetGameObject(object).posture = kDeadState;
    GameObjectPlayAnimation(object, kDeathAction, 0, 0, 0);
}

void SetObjectAlive(int object) {
    // provisional: the full version also resets the figure's pose blend
    GetGameObject(object).posture = 0;
    GameObjectPlayAnimation(object, 0, 0, 0, 0);
}
