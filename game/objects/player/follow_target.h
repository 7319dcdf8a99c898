#pragma once

// The object the player follows, sticks to or faces.

// The followed object's id; 0 when the player follows nothing.
int GetFollowTarget();
// Makes the object the one the player follows.
void SetFollowTarget(int object);
// Ends following, sticking or facing and prints "You are no longer sticking
// your target.", "You are no longer facing your target." or "You are no
// longer following your target.".
void StopFollowTarget();
