#pragma once

// Action animations of an object's figure.

// Plays action animation kind on the object's figure.
void GameObjectPlayAnimation(int object, int kind, int duration, int a, int b);

// The ms left of the animation the object's figure plays; 0 when none.
int GetRemainingAnimationTime(int object);
// Action state 11 with the death animation (action 9), or state 0 with
// action 0.
void SetObjectDead(int object);
void SetObjectAlive(int object);

// The animations the stand-in figure layer was asked to play, for its
// callers' tests.
struct AnimationPlayCalls {
    int count = 0;
    int lastObject = 0;
    int lastKind = 0;
    // What the stand-in answers for the remaining animation time.
    int remainingTime = 0;
};
AnimationPlayCalls& RecordedAnimationPlays();

// The current animation number of a figure node; 0 when none.
int ObjectNodeGetAnimation(int node);
// True when the node has no animation data or its current animation has run
// past its length.
bool ObjectNodeIsAnimationDone(int node);
