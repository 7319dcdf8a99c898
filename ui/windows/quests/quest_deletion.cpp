/*
 * The chosen journal record gives a quest number, the number finds the title, and the player is
 * asked with the number stored for the answer. Nothing is deleted here. Without a manager, a
 * journal window or a valid selection the function returns silently.
 */
#include "ui/windows/quests/quest_deletion.h"

#include <string>
#include <vector>

#include "game/play/dialogs/confirmations.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/help/appeals.h"
#include "ui/windows/quests/quest_journal_window.h"
#include "util/string_table.h"

namespace {

constexpr int kLastJournalQuest = 48;

// The quest's title: the first of its entries, which heads them.
std::string QuestTitle(const std::vector<JournalTreeRecord>& records, int quest) {
    for (const JournalTreeRecord& record : records)
        if (record.questId == quest) return record.text;
    return {};
}

}  // namespace

void AskDeleteQuest() {
    InterfaceManager* manager = InterfaceManager::Current();
    const auto* journal =
        manager != nullptr ? dynamic_cast<const QuestJournalWindow*>(manager->GetTemplateWindow(kWindowNewQuestJournal))
                           : nullptr;
    if (journal == nullptr) return;
    const std::vector<JournalTreeRecord>& records = journal->GetJournalRecords();
    const int selected = journal->GetSelectedEntry();
    // The journal reports -1 for no selection; the upper bound guards the index into the records.
    if (selected < 0 || selected >= static_cast<int>(records.size())) return;
    const int quest = records[static_cast<std::size_t>(selected)].questId;
    // Quest numbers 0 to 48 pass; a record's default of -1 stops here.
    if (quest < 0 || quest > kLastJournalQuest) return;
    std::string title = QuestTitle(records, quest);
    if (title.empty()) title = "Bad Quest Slot";
    const std::string question =
        GetGameText("Are you sure you want to delete\nthe following quest?\n\n\n", 2272) + title;
    // Stored before the question goes up, so the quest number is in place when an answer comes.
    StoreConfirmationContext(kConfirmDeleteQuest, quest, 0, 0);
    WindowActions().askQuestion(question.c_str());
}
