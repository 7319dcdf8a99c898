/*
 * Holds three client options in memory, each behind a getter and a setter; nothing is written to
 * disk here.
 */
#include "game/state/settings/client_options.h"

#include "game/state/helpers/graves.h"

namespace {

bool hideGraves = false;
int alwaysTrailStyle = 0;
bool fig3Colours = false;

}  // namespace

bool HideGravesOption() {
    return hideGraves;
}

void SetHideGravesOption(bool on) {
    // Only the change from off to on removes graves.
    if (on && !hideGraves) RemoveOtherGraves();
    hideGraves = on;
}

int AlwaysTrailStyle() {
    return alwaysTrailStyle;
}

void SetAlwaysTrailStyle(int style) {
    alwaysTrailStyle = style;
}

bool Fig3ColourOption() {
    return fig3Colours;
}

void SetFig3ColourOption(bool on) {
    fig3Colours = on;
}
