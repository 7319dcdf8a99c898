/*
 * Keeps the grave-hiding option and removes other graves only when it switches from off to on.
 */
#include "game/objects/settings/client_options.h"

#include "game/objects/helpers/graves.h"

namespace {

bool hideGraves = false;

}  // namespace

bool HideGravesOption() {
    return hideGraves;
}

void SetHideGravesOption(bool on) {
    if (on && !hideGraves) RemoveOtherGraves();
    hideGraves = on;
}
