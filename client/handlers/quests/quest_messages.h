#pragma once

#include "client/protocol/server_message.h"

// Server code 129: a quest offer or reward window, a window switch or a
// yes/no question.
void ApplyQuestWindow(const ServerMessage& message);
// Server code 131: one entry of the quest journal.
void ApplyJournalEntry(const ServerMessage& message);
// Server code 134: the rows of the search window.
void ApplySearchList(const ServerMessage& message);

// Hands the journal to the interface, with the texts shown when there is no
// task or no quest, grouped by zone while the journal's filter is set.
void RefreshQuestJournal();
// The journal window's filter changed: the journal is handed over again.
void RebuildJournalList(int filter);
