#include "game/objects/player/follow_target.h"

int GetFollowTarget() {
    // provisional: the full version returns the object of the player's follow, stick or face mode
    return 0;
}

void StopFollowTarget() {
    // provisional: the full version ends the follow mode and prints the message of the mode that ended
}
