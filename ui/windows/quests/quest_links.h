#pragma once

// What the quest windows need of the client above them, handed over at
// start-up. Until then every link does nothing, as offline.
struct QuestLinks {
    // Code 65: the journal entry at the index, with its quest, was seen.
    void (*sendJournalSeen)(int index, int questId) = [](int, int) {};
    // Rebuilds the journal list with the journal check box's value.
    void (*rebuildJournal)(int filter) = [](int) {};
};

void SetQuestLinks(const QuestLinks& links);
const QuestLinks& GetQuestLinks();
