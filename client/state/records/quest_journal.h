#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/state/records/item_record.h"

// The quest journal: entry 0 is the current task, entries 1..49 quests.

inline constexpr int kGoalTitleSize = 256;
inline constexpr int kQuestGoals = 10;
inline constexpr int kGoalValues = 9;
inline constexpr int kQuestJournalEntries = 50;

struct QuestGoal {
    std::int16_t textLength = 0;
    std::optional<std::string> text;
    std::array<std::int16_t, kGoalValues> values{};
    std::uint8_t flag = 0;
    ItemRecord item;  // object row -1: no item
};

struct GoalBlock {
    char title[kGoalTitleSize] = {};
    std::int32_t goalCount = 0;
    std::array<QuestGoal, kQuestGoals> goals;
};

// Clears the goal: its numbers 0, its text freed, its item record empty.
void ResetGoalEntry(QuestGoal& goal);
// Clears the title and resets every goal; the block then holds no goals.
void InitGoalBlock(GoalBlock& block);

struct QuestJournalEntry {
    std::optional<std::string> name;         // the task text in entry 0
    std::optional<std::string> description;
    std::unique_ptr<GoalBlock> goals;        // none without goals
    std::int16_t goalLevel = 0;              // 501: none
    std::int16_t questLevel = 0;
};
// The quest journal's state: its entries and the journal window's filter.
struct QuestJournalState {
    std::array<QuestJournalEntry, kQuestJournalEntries> entries;
    // The journal window's filter setting: the journal groups its quests by
    // zone while it is set.
    bool byZone = false;
};
QuestJournalState& QuestJournal();

// Frees both texts of every entry.
void FreeQuestJournalTexts();
