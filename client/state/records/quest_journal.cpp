/*
 * Holds the quest journal and the resets that let its goals and goal blocks be used again in
 * place.
 */
#include "client/state/records/quest_journal.h"

#include <algorithm>
#include <iterator>

namespace {

QuestJournalState g_journal;

}  // namespace

QuestJournalState& QuestJournal() { return g_journal; }

void ResetGoalEntry(QuestGoal& goal) {
    goal.textLength = 0;
    // Leaves no text at all, which differs from an empty one.
    goal.text.reset();
    goal.values.fill(0);
    goal.flag = 0;
    ResetItemRecord(goal.item);
}

void InitGoalBlock(GoalBlock& block) {
    std::fill(std::begin(block.title), std::end(block.title), '\0');
    block.goalCount = 0;
    // All ten goals are reset, whatever goalCount was, so no old text or item stays behind it.
    for (QuestGoal& goal : block.goals) {
        ResetGoalEntry(goal);
    }
}

// The goal blocks and levels of the entries stay.
void FreeQuestJournalTexts() {
    for (QuestJournalEntry& entry : g_journal.entries) {
        entry.name.reset();
        entry.description.reset();
    }
}
