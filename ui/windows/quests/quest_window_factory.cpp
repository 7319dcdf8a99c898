/*
 * A window index becomes a window object here, and the interface's flat journal calls are
 * connected to the live journal window. The connected functions look the window up on each call
 * instead of keeping a pointer, so they cope with a journal that is not there.
 */
#include "ui/windows/quests/quest_window_factory.h"

#include "ui/manager/calls/ifm_quests.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/quests/new_quest_window.h"
#include "ui/windows/quests/quest_journal_window.h"

std::unique_ptr<UIWindow> BuildQuestWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore)
{
    // Offer and completion share one class; the definition passed in makes the difference.
    if (iWindowIndex == kWindowNewQuest || iWindowIndex == kWindowNewQuestFinish)
        return std::make_unique<NewQuestWindow>(kDef, kStore);
    if (iWindowIndex == kWindowNewQuestJournal)
        return std::make_unique<QuestJournalWindow>(kDef, kStore);
    return nullptr;
}

void ConnectQuestJournalCalls()
{
    SetQuestJournalWindowCall([](const std::vector<QuestJournalRow>& kRows) {
        InterfaceManager* pkManager = InterfaceManager::Current();
        auto* pkJournal = pkManager ? dynamic_cast<QuestJournalWindow*>(pkManager->FindWindowById(kWindowNewQuestJournal))
                                    : nullptr;
        if (!pkJournal)
            return;
        // Records are built in row order, because the journal's selection is an index into this
        // list.
        std::vector<JournalTreeRecord> kRecords;
        for (const QuestJournalRow& kRow : kRows) {
            JournalTreeRecord kRecord;
            kRecord.text = kRow.text;
            kRecord.questId = kRow.quest;
            kRecord.journalIndex = kRow.journalIndex;
            kRecords.push_back(std::move(kRecord));
        }
        pkJournal->SetJournalRecords(std::move(kRecords));
        // The old selection indexed the replaced records, so it is reset once the new ones are in.
        pkJournal->ResetJournalSelection();
    });
    SetQuestJournalSelectionCall([] {
        InterfaceManager* pkManager = InterfaceManager::Current();
        const auto* pkJournal =
            pkManager ? dynamic_cast<const QuestJournalWindow*>(pkManager->FindWindowById(kWindowNewQuestJournal))
                      : nullptr;
        // -1 stands for no selection and for no journal alike.
        return pkJournal ? pkJournal->GetSelectedEntry() : -1;
    });
}
