#include "game/objects/settings/client_options.h"

namespace {

bool hideGraves = false;

}  // namespace

bool HideGravesOption() {
    return hideGraves;
}

void SetHideGravesOption(bool on) {
    hideGraves = on;
}
