#include "game/figures/objects/head_and_hair.h"

void GameObjectApplyHeadAndHair(int) {
    // provisional: the full version applies the head and hair maps of the appearance values to the figure
}
