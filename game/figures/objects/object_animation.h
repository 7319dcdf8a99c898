#pragma once

// One-shot and queued actions of an object's figure.

// Plays an action once (from the combat table when combat is set) for the
// requested duration (0: the template's length); kind tags it for stopping.
// 1 when started; refused without a figure or model and while dead. Action
// 16 in combat shows the torch; action 17 in combat drops queued torches.
int GameObjectPlayAnimation(int object, int action, int combat, int durationMs, int kind);
// Queues an action to play after the delay in the first free of four places
// (the fourth is overwritten when all are taken); 1 when queued, 0 without a
// figure or model, while dead, or with delay 0.
int GameObjectQueueAnimation(int object, int delayMs, int action, int combat, int kind, int durationMs);
// Drops queued actions of the kind and ends a playing one-shot of the kind
// at the next update.
void GameObjectStopAnimation(int object, int kind);
// The action's template duration for the object's figure; 400 without one.
int GetActionDurationMs(int object, int action);

// The ms left of the one-shot the object's figure plays; 0 when none plays,
// its time has run out or the object has no model number in 1..200.
int GetRemainingAnimationTime(int object);
// Action state 11 with the death animation (action 9), or state 0 with
// action 0; the queue is emptied.
void SetObjectDead(int object);
void SetObjectAlive(int object);

// The animation number a figure now plays; 0 when none.
int ObjectNodeGetAnimation(int node);
// True when the figure is missing, plays nothing or its animation has run
// past its length.
bool ObjectNodeIsAnimationDone(int node);
