#pragma once

// Action animations of an object's figure.

// Plays action animation kind on the object's figure.
void GameObjectPlayAnimation(int object, int kind, int duration, int a, int b);

// The animations the stand-in figure layer was asked to play, for its
// callers' tests.
struct AnimationPlayCalls {
    int count = 0;
    int lastObject = 0;
    int lastKind = 0;
};
AnimationPlayCalls& RecordedAnimationPlays();

// The current animation number of a figure node; 0 when none.
int ObjectNodeGetAnimation(int node);
// True when the node has no animation data or its current animation has run
// past its length.
bool ObjectNodeIsAnimationDone(int node);
