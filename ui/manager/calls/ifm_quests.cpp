#include "ui/manager/calls/ifm_quests.h"

#include <algorithm>
#include <cstdio>

InterfaceQuestCalls& RecordedInterfaceQuestCalls() {
    static InterfaceQuestCalls calls;
    return calls;
}

void IFM_SetQuestWindow(int window, const QuestWindowView& view) {
    // provisional: the full version fills the quest window's story, rewards and choice line
    RecordedInterfaceQuestCalls().questWindow = window;
    RecordedInterfaceQuestCalls().quest = view;
}

void IFM_SetQuestJournal(const QuestJournalLine* lines, int count) {
    // provisional: the full version rebuilds the journal window's task, quests and goals
    InterfaceQuestCalls& calls = RecordedInterfaceQuestCalls();
    ++calls.journalCalls;
    calls.journalCount = count;
    std::snprintf(calls.task, sizeof calls.task, "%s", count > 0 && lines[0].name ? lines[0].name : "");
    calls.firstQuest[0] = '\0';
    if (count > 1) {
        std::snprintf(calls.firstQuest, sizeof calls.firstQuest, "%s", lines[1].name ? lines[1].name : "");
        calls.firstQuestLevel = lines[1].questLevel;
        calls.firstGoalLevel = lines[1].goalLevel;
    }
}

void IFM_SetSearchList(const SearchListEntry* entries, int count) {
    // provisional: the full version fills the search window's rows
    InterfaceQuestCalls& calls = RecordedInterfaceQuestCalls();
    calls.searchCount = std::clamp(count, 0, kSearchListEntries);
    std::copy_n(entries, calls.searchCount, calls.search);
}
