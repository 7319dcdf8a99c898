#pragma once

// The windows of an interaction with the target (trade, merchant, vault,
// trainer, store and housing windows) and the player's posture as the player
// moves away or changes target.

// Hides the shown interaction windows, clearing their drags and telling the
// service of a closed trade window (the text menu only while a speaker's
// text or none is in it, not the appeal menus); the housing windows stay while the
// player is inside a house near it, and a pending answer of the service's
// yes/no question is declined. Without force nothing happens while the
// target is within 256 units and the player moves no faster than 85.
void CloseInteractionWindows(bool force);
// Hides the windows that belong to the old target: the trade window and the
// house windows, putting the house's interior back.
void CloseWindowsOnTargetChange();
// True while the interface shows windows that belong to the target.
bool InteractingWithTarget();
// A sitting player object stands up and the stood-up marker is set.
void StandUpIfSitting();
