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
// The offer window's line on how many optional rewards to choose.
inline constexpr int kQuestChooseLineSize = 64;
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

inline constexpr int kQuestJournalSteps = 10;

// One step of a quest: its text, the icon of the item shown beside it (-1
// none) and its place on the map: the point in the zone (all three 0 for
// none); flag bit 0 keeps it off the map.
struct QuestJournalStep {
    const char* text = nullptr;
    int icon = -1;
    std::uint16_t mapX = 0;
    std::uint16_t mapY = 0;
    std::uint16_t mapZone = 0;
    std::uint8_t flags = 0;
};

// A quest's details: a text shown for it and its steps.
struct QuestJournalDetail {
    const char* text = nullptr;
    int stepCount = 0;
    QuestJournalStep steps[kQuestJournalSteps];
};

// One entry of the quest journal; entry 0 is the current task. The goal
// level is the zone by which the journal groups its quests, the quest level
// the order in which it lists them; without details the description shows.
struct QuestJournalLine {
    const char* name = nullptr;
    const char* description = nullptr;
    const QuestJournalDetail* detail = nullptr;
    int questLevel = 0;
    int goalLevel = 0;
};
// Rebuilds the journal from up to 50 entries, grouped by zone when byZone
// is set, and the quests' step markers on the map.
void IFM_SetQuestList(const QuestJournalLine* lines, int count, bool byZone);
// The journal line table's entry of a journal row (0-799): the quest number
// x 11 of a quest's title and text rows, + 1 + step of its step rows; -1
// for other rows.
int IFM_GetJournalLineQuest(int line);
// The quest of the journal's selected row, -1 for none or the task.
int IFM_GetSelectedJournalQuest();

// Text styles of the journal's rows.
enum QuestJournalStyle : int {
    kJournalHeading = -1,
    kJournalLine = -2,
    kJournalZoneQuest = -3,
    kJournalZoneLine = -4,
};

// One row of the journal's tree: a heading ("Tasks", a zone or a quest's
// title) or a line of text or a step under it, with its style and icon (-1
// none), the journal index the row reports (the quest number times 11, plus
// 1 + step for a step; -1 for the task) and its quest number (-1 none).
struct QuestJournalRow {
    std::string text;
    int style = kJournalLine;
    int icon = -1;
    int journalIndex = -1;
    int quest = -1;
};
inline constexpr int kJournalIndexPerQuest = 11;
inline constexpr int kJournalLineWidth = 72;
// The task's lines under "Tasks" (none when there is no task), then each
// quest, in the journal's order, with its text's lines and its steps; by
// zone each zone's quests follow a heading of the zone's name.
std::vector<QuestJournalRow> BuildQuestJournalRows(const QuestJournalLine* lines, int count, bool byZone);

// A quest step's marker on the map: its id (the quest's place in the
// journal x 50 + the step) and the point in the zone.
struct QuestMapMarker {
    int id = 0;
    int zone = 0;
    int x = 0;
    int y = 0;
    bool operator==(const QuestMapMarker&) const = default;
};
inline constexpr int kQuestMarkersPerPlace = 50;
// The markers of the steps that have a place on the map and are not kept
// off it, in the journal's order.
std::vector<QuestMapMarker> BuildQuestMapMarkers(const QuestJournalLine* lines, int count, bool byZone);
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
