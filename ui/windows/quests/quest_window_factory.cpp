#include "ui/windows/quests/quest_window_factory.h"

#include "ui/manager/core/window_index.h"
#include "ui/windows/quests/new_quest_window.h"
#include "ui/windows/quests/quest_journal_window.h"

std::unique_ptr<UIWindow> BuildQuestWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore)
{
    if (iWindowIndex == kWindowNewQuest || iWindowIndex == kWindowNewQuestFinish)
        return std::make_unique<NewQuestWindow>(kDef, kStore);
    if (iWindowIndex == kWindowNewQuestJournal)
        return std::make_unique<QuestJournalWindow>(kDef, kStore);
    return nullptr;
}
