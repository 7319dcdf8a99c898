#include "game/figures/tables/figure_tables.h"

void LoadAnimNodes(const char*) {
    // provisional: the full version reads the animation nodes of "animnode.dat"
}

void WldLoadAnimations() {
    // provisional: the full version loads the animations
}

void LoadAnimationTables() {
    // provisional: the full version loads the animation tables
}

void LoadEmoteTable() {
    // provisional: the full version loads the emote table
}

void WldLoadFigureSkins() {
    // provisional: the full version loads the figure skins
}

void SetCombineBodyParts(bool) {
    // provisional: the full version sets the flag when the adapter's quirk bits and shader versions allow it
}
