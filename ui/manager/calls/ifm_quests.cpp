#include "ui/manager/calls/ifm_quests.h"

#include <algorithm>
#include <cstdio>

#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/store_access.h"

namespace {

// The rewards' numbers and texts of one kind: the given lines, then the
// empty ones (-1 and no text).
void WriteRewards(InterfaceDataStore& store, const char* numberKey, const char* textKey, const QuestItemLine* lines,
                  int count) {
    for (int i = 0; i < kQuestRewardLines; ++i) {
        const bool shown = i < count;
        SetStoreNumber(store, IndexedKey(numberKey, i).c_str(), shown ? static_cast<float>(lines[i].model) : -1.0f);
        SetStoreText(store, IndexedKey(textKey, i).c_str(), shown ? lines[i].name : "");
    }
}

void WriteQuestWindow(InterfaceDataStore& store, const QuestWindowView& view) {
    SetStoreText(store, "new_quest_title", view.title);
    SetStoreText(store, "new_quest_text", view.text);
    static const char* const kMoneyKeys[] = {"new_quest_platinum", "new_quest_gold", "new_quest_silver",
                                             "new_quest_copper"};
    static const char* const kMoneyFormats[] = {"P%3d", "G%3d", "S%3d", "C%3d"};
    for (int i = 0; i < 4; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, kMoneyFormats[i], view.money[i]);
        SetStoreText(store, kMoneyKeys[i], text);
    }
    WriteRewards(store, "new_quest_reward%u", "new_quest_reward_desc%u", view.rewards,
                 std::clamp(view.rewardCount, 0, kQuestRewardLines));
    WriteRewards(store, "new_quest_opt_reward%u", "new_quest_opt_reward_desc%u", view.optional,
                 std::clamp(view.optionalCount, 0, kQuestRewardLines));
    SetStoreText(store, "new_quest_opt_reward_count", view.chooseLine);
    for (int i = 0; i < kQuestRewardLines; ++i)
        SetStoreNumber(store, IndexedKey("new_quest_opt_reward_state%u", i).c_str(), 0.0f);
}

}  // namespace

InterfaceQuestCalls& RecordedInterfaceQuestCalls() {
    static InterfaceQuestCalls calls;
    return calls;
}

void IFM_SetQuestWindow(int window, const QuestWindowView& view) {
    RecordedInterfaceQuestCalls().questWindow = window;
    RecordedInterfaceQuestCalls().quest = view;
    if (InterfaceManager* manager = InterfaceManager::Current()) WriteQuestWindow(*manager->GetDataStore(), view);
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
