#pragma once

struct QuickBindEntry;

// The character's quick-bind table, kept by the interface manager and
// saved with its layout file (which holds each entry's key and mask).
// Copies up to 320 entries in; nothing without an interface.
void IFM_SetQuickBinds(const QuickBindEntry* entries, int count);
// Copies up to 320 entries out; without an interface the entries are zero
// and the result false.
bool IFM_GetQuickBinds(QuickBindEntry* entries, int count);
