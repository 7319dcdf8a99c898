#include "game/figures/objects/object_animation.h"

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
