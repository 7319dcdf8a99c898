#pragma once

struct QuickBindEntry;

// The interface manager's copy of the character's quick-bind table.
// Stores the table; fetches it back (all zero, and false, before any store).
void StoreQuickBinds(const QuickBindEntry* entries, int count);
bool FetchQuickBinds(QuickBindEntry* entries, int count);
