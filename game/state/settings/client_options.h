#pragma once

// Client options that the interface reads at start-up and the object
// handlers consult.

// "HideGraves": graves of other players are not shown; switching it on
// removes the ones in view.
bool HideGravesOption();
void SetHideGravesOption(bool on);

// The always-trail setting: the style row whose weapon trail every melee or
// ranged attack with an attacker leaves; 0 (the default) leaves trails to
// critical hits.
int AlwaysTrailStyle();
void SetAlwaysTrailStyle(int style);

// The fig3 colour option: fig3 figures colour their hair like their body,
// their legs like their boots and their arms like their gloves. Off by
// default.
bool Fig3ColourOption();
void SetFig3ColourOption(bool on);
