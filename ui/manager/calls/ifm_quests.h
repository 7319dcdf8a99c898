#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The interface manager's flat calls for the quest windows, the quest
// journal and the search list.

inline constexpr int kQuestTitleSize = 256;
inline constexpr int kQuestStorySize = 1001;
inline constexpr int kQuestWindowTextSize = kQuestStorySize + kQuestTitleSize + 32;
inline constexpr int kQuestRewardLines = 8;
inline constexpr int kQuestItemNameSize = 128;
inline constexpr int kSearchListEntries = 60;
inline constexpr int kSearchNameSize = 40;

struct QuestItemLine {
    char name[kQuestItemNameSize] = {};
    std::int32_t model = 0;
};

// What a quest offer (window 59) or reward (window 58) shows.
struct QuestWindowView {
    char title[kQuestTitleSize] = {};
    char text[kQuestWindowTextSize] = {};
    std::int32_t money[4] = {};  // platinum, gold, silver, copper
    int rewardCount = 0;
    QuestItemLine rewards[kQuestRewardLines];
    int optionalCount = 0;
    QuestItemLine optional[kQuestRewardLines];
    char chooseLine[64] = {};
    // How many of the optional rewards the player may choose (0 none).
    int chooseCount = 0;
    int rewardValue = 0;
};
void IFM_SetQuestWindow(int window, const QuestWindowView& view);

// The open quest window's optional rewards: how many are offered, how many
// the player may choose and which are chosen (bit n for reward n; a new
// quest window chooses none).
struct QuestOfferValues {
    int offered = 0;
    int allowed = 0;
    unsigned chosen = 0;
};
QuestOfferValues IFM_GetQuestOfferValues();
// Marks optional reward 0-7 chosen or not ("new_quest_opt_reward_state%u");
// other indices do nothing.
void IFM_SetNewQuestOptionalRewardChosen(int index, bool chosen);

// One line of the quest journal; line 0 is the current task.
struct QuestJournalLine {
    const char* name = nullptr;
    const char* description = nullptr;
    int questLevel = 0;
    int goalLevel = 0;
};
void IFM_SetQuestJournal(const QuestJournalLine* lines, int count);

// One row of the journal's tree: a heading ("Tasks" or a quest's title) or a
// line of text under it, the journal index the row reports (the quest
// number times 11; -1 for the task) and its quest number (-1 none).
struct QuestJournalRow {
    std::string text;
    bool heading = false;
    int journalIndex = -1;
    int quest = -1;
};
inline constexpr int kJournalIndexPerQuest = 11;
inline constexpr int kJournalLineWidth = 72;
// The task's lines under "Tasks" (none when there is no task), then each
// quest's title with its description's lines, in the journal's order.
std::vector<QuestJournalRow> BuildQuestJournalRows(const QuestJournalLine* lines, int count);
// A journal text cut into lines of at most 72 characters: at a line break,
// else after the last blank (dropped) or a later hyphen (kept), else at 72;
// blanks that would begin a line are skipped.
std::vector<std::string> CutJournalLines(const char* text);
// The journal window's side of the rows, handed over at start-up.
void SetQuestJournalWindowCall(void (*setRows)(const std::vector<QuestJournalRow>& rows));

struct SearchListEntry {
    std::uint8_t flags[2] = {};
    char name[kSearchNameSize] = {};
    std::int32_t value = 0;
    char code[10] = {};
    char zoneName[kSearchNameSize] = {};
    std::int32_t values[3] = {};
};
void IFM_SetSearchList(const SearchListEntry* entries, int count);

// What the stand-in interface layer received, for its callers' tests.
struct InterfaceQuestCalls {
    int questWindow = 0;
    QuestWindowView quest;
    int journalCalls = 0;
    int journalCount = 0;
    char task[kQuestTitleSize] = {};
    char firstQuest[kQuestTitleSize] = {};
    int firstQuestLevel = 0;
    int firstGoalLevel = 0;
    int searchCount = 0;
    SearchListEntry search[kSearchListEntries];
};
InterfaceQuestCalls& RecordedInterfaceQuestCalls();
