#pragma once

// Client options that the interface reads at start-up and the object
// handlers consult.

// "HideGraves": graves of other players are not shown; switching it on
// removes the ones in view.
bool HideGravesOption();
void SetHideGravesOption(bool on);
