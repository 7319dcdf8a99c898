#include "game/objects/player/follow_target.h"

namespace {

int gFollowed = 0;

}  // namespace

int GetFollowTarget() {
    // provisional: the full version returns the object of the player's follow, stick or face mode
    return gFollowed;
}

void SetFollowTarget(int object) {
    // provisional: the full version also starts the follow mode's movement and prints its message
    gFollowed = object;
}

void StopFollowTarget() {
    // provisional: the full version ends the follow mode and prints the message of the mode that ended
    gFollowed = 0;
}
