#pragma once

struct UIEvent;

// Empties the interface's event queue, turning each event into its game
// action (events posted meanwhile are handled in the same pass), then hands
// the player's zone position to the map windows and reports a change of the
// map window's visibility to the service. Called once per frame.
void DispatchInterfaceEvents();
// The action of one event; unknown ids do nothing.
void DispatchInterfaceEvent(const UIEvent& event);

void ToggleJournalWindow();
// Closes the open realm-war map, or opens the map of the player's frontier.
void ToggleRealmWarMap();
// Tells the player when the mount may not be summoned here; true when it may.
bool SummonMount();
// Drops every arrow of the quiver on the ground and says so.
void DumpQuiver();

// The map window's visibility last reported to the service.
int MapWindowShownReported();
void ResetMapWindowShownReported();
