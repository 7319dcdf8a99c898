#pragma once

// Game actions of the interface events that the slash commands share.

// Interface slot 0-3 to item slot 10-13, 10-25 to 21-36, 40-79 unchanged;
// -1 for any other.
int MapUiSlotToItemSlot(int slot);
// Whether a mount may be summoned here; prints why not when it may not.
bool SummonMount();
// Drops every arrow of the quiver.
void DumpQuiver();
void ToggleJournalWindow();
void ToggleRealmWarMap();
