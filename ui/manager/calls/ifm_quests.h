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

// The new quest windows (kinds 58 and 59: the reward and the offer) show
// what these calls write: a title, a text, the money, the experience and up
// to eight rewards and eight optional rewards (indices 0-7; others are
// refused). A model of -1 with an empty text leaves a reward place empty.
void IFM_SetNewQuestTitle(const char* text);
// Appends the text on a new line of the quest text.
void IFM_AppendNewQuestText(const char* text);
void IFM_ClearNewQuestText();
// Each denomination as its letter and a three-wide number ("P  1").
void IFM_SetNewQuestMoney(int platinum, int gold, int silver, int copper);
// The experience percent (0-255) as the coarse bar (tens) and the fine bar
// (the rest).
void IFM_SetNewQuestExperience(int percent);
void IFM_SetNewQuestReward(int index, int model, const char* text);
void IFM_SetNewQuestOptionalReward(int index, int model, const char* text);
// How many optional rewards are offered and how many the player may choose;
// the text is the choose line ("None" when there is none).
void IFM_SetNewQuestOfferValues(int offered, int allowed, const char* text);
// Empties both quest windows: no title, text, money, experience, choose line
// or offer, no chosen reward and every reward place empty.
void IFM_ClearNewQuest();

// What the new quest calls last wrote, kept for the callers' tests.
struct QuestWindowView {
    char title[kQuestTitleSize] = {};
    char text[kQuestWindowTextSize] = {};
    std::int32_t money[4] = {};  // platinum, gold, silver, copper
    QuestItemLine rewards[kQuestRewardLines];
    QuestItemLine optional[kQuestRewardLines];
    char chooseLine[64] = {};
    int experience = 0;
};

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
void IFM_SetQuestList(const QuestJournalLine* lines, int count);
// The journal line table's entry of a journal row (0-799): the quest number
// x 11 of a quest's row, else -1; -1 for other rows.
int IFM_GetJournalLineQuest(int line);
// The quest of the journal's selected row, -1 for none or the task.
int IFM_GetSelectedJournalQuest();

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
// The journal window's selected row (-1 none), handed over at start-up.
void SetQuestJournalSelectionCall(int (*selectedRow)());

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
