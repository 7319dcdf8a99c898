/*
 * Writes the new quest windows' fields, the quest journal and the search results to the interface.
 * Journal entries first pass through SortJournal, which both the row builder and the marker
 * builder call, so rows and markers follow the same order. IFM_SetQuestList then hands the rows to
 * the data store, the manager's line table and the journal window's callback; the line table later
 * turns a selected row back into its quest. The offer's counts and chosen bits live in file-wide
 * state beside the store.
 */
#include "ui/manager/calls/ifm_quests.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "game/world/zones/zone_coordinates.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_feature_lists.h"
#include "ui/manager/calls/ifm_map_markers.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/item_list_writers.h"
#include "ui/manager/data/store_access.h"
#include "util/string_table.h"
#include "util/text_table/list_model.h"

namespace {

// Kept apart from the data store, so the counts and chosen bits are updated and can be read back
// even without an interface.
QuestOfferValues gOffer;

template <std::size_t N>
void CopyText(char (&out)[N], const char* text) {
    std::snprintf(out, N, "%s", text != nullptr ? text : "");
}

// Shared by the fixed and the optional rewards, which differ only in their key formats. An index
// outside 0 to 7 is dropped before a key is built from it; a null text becomes empty and a long
// one is cut to 127 characters.
void SetReward(const char* modelKey, const char* textKey, int index, int model, const char* text) {
    if (index < 0 || index >= kQuestRewardLines) return;
    char name[kQuestItemNameSize];
    CopyText(name, text);
    InterfaceDataStore* store = CurrentDataStore();
    if (store == nullptr) return;
    SetStoreNumber(*store, IndexedKey(modelKey, index).c_str(), static_cast<float>(model));
    SetStoreText(*store, IndexedKey(textKey, index).c_str(), name);
}

// A search entry as the group results fill reads it: the two flags, the
// name at 2, the 16-bit value at 42, the code at 44, the zone name at 54 and
// the three values at 96, 100 and 104.
void PackSearchEntry(const SearchListEntry& entry, std::uint8_t* record) {
    // The copies below leave out the terminator and take at most one character less than their
    // field, so this clearing is what ends each text and blanks the gaps between fields.
    std::memset(record, 0, kGroupResultSize);
    record[0] = entry.flags[0];
    record[1] = entry.flags[1];
    std::memcpy(record + 2, entry.name, strnlen(entry.name, kSearchNameSize - 1));
    // Only the low 16 bits fit the record: 65537 would be packed as 1.
    const auto value = static_cast<std::uint16_t>(entry.value);
    std::memcpy(record + 42, &value, sizeof value);
    std::memcpy(record + 44, entry.code, strnlen(entry.code, sizeof entry.code - 1));
    std::memcpy(record + 54, entry.zoneName, strnlen(entry.zoneName, kSearchNameSize - 1));
    std::memcpy(record + 96, entry.values, sizeof entry.values);
}

// Both stay null until the journal window's owner registers them, so each use checks first.
void (*gSetJournalRows)(const std::vector<QuestJournalRow>&) = nullptr;
int (*gSelectedJournalRow)() = nullptr;

void WriteJournalLines(InterfaceManager& manager, const std::vector<QuestJournalRow>& rows) {
    // Lines without a row must read -1, or a shorter journal would leave quests of the previous
    // one behind. Rows beyond the table's size get no entry.
    manager.journalLines.fill(-1);
    const std::size_t lines = std::min(rows.size(), manager.journalLines.size());
    for (std::size_t i = 0; i < lines; ++i) manager.journalLines[i] = rows[i].journalIndex;
}

// A missing task arrives as one of two fixed sentences rather than as an empty entry, so only
// comparing the text tells it from a real task.
bool IsNoTask(const char* text) {
    return std::strcmp(text, GetGameText("You have no current personal task.", 2270)) == 0 ||
           std::strcmp(text, GetGameText("You have no current task.", 2082)) == 0;
}

void AddLines(std::vector<QuestJournalRow>& rows, const char* text, int style, int journalIndex, int quest) {
    // Empty lines, such as those from two line breaks in a row, are dropped here. All lines of one
    // text share its journal index, so selecting any of them leads to the same quest.
    for (std::string& line : CutJournalLines(text))
        if (!line.empty()) rows.push_back({std::move(line), style, -1, journalIndex, quest});
}

void WriteJournalRows(InterfaceDataStore& store, const std::vector<QuestJournalRow>& rows) {
    ListModel* list = store.FindList("new_quest_journal_entries");
    if (list == nullptr) return;
    // The new journal may be shorter than the last one, whose remaining rows would otherwise stay
    // in the list.
    list->Clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        SetStoreCell(*list, {row, 0, rows[i].text.c_str(), rows[i].icon, rows[i].style});
        SetStoreCell(*list, {row, 1, rows[i].text.c_str(), rows[i].icon, rows[i].style});
    }
}

// The zone the journal compares the first quest's zone with.
constexpr int kNoPreviousZone = 502;
// The length of the English sentence, so a title that begins with it and goes on still counts as
// the no-quests line.
constexpr std::size_t kNoQuestsCompared = 27;
constexpr int kMaxJournalEntries = 50;
constexpr std::uint8_t kStepOffMap = 1;

// An entry in the journal's order with its quest number: the first entry
// of the input with the same title.
struct SortedEntry {
    // Points into the caller's array, so a sorted entry must not outlive it.
    const QuestJournalLine* line;
    int quest;
};

// Entries without a title go last; by zone, then quests of unnamed zones
// first and the others by zone name (case ignored); ties and the plain
// order by the quest level.
bool ComesBefore(const QuestJournalLine& a, const QuestJournalLine& b, bool byZone) {
    // When exactly one of the two has a title, that one comes first; when both or neither have
    // one, the comparison goes on.
    if ((a.name == nullptr) != (b.name == nullptr)) return a.name != nullptr;
    if (byZone) {
        const char* zoneA = WldGetZoneName(a.goalLevel);
        const char* zoneB = WldGetZoneName(b.goalLevel);
        if ((zoneA[0] == '\0') != (zoneB[0] == '\0')) return zoneA[0] == '\0';
        if (const int order = strcasecmp(zoneA, zoneB); order != 0) return order < 0;
    }
    // Compared as signed 16-bit numbers, so a level of 65535 counts as -1 and comes before 1.
    return static_cast<std::int16_t>(a.questLevel) < static_cast<std::int16_t>(b.questLevel);
}

std::vector<SortedEntry> SortJournal(const QuestJournalLine* lines, int count, bool byZone) {
    std::vector<SortedEntry> sorted;
    // A null array gives an empty result, as does a count of 0 or less, because the loop below
    // then never runs.
    if (lines == nullptr) return sorted;
    count = std::min(count, kMaxJournalEntries);
    for (int i = 0; i < count; ++i) {
        const char* title = lines[i].name;
        // Titles are matched by pointer, not by their characters. If entries 2 and 5 share one
        // title string, both get quest number 2; an untitled entry keeps its own index.
        const auto* first =
            std::find_if(lines, lines + i, [title](const QuestJournalLine& l) { return l.name == title; });
        sorted.push_back({&lines[i], title != nullptr ? static_cast<int>(first - lines) : i});
    }
    if (sorted.size() > 1) {
        // Entry 0 is the current task and must stay in front, because BuildQuestJournalRows reads
        // it from there, so sorting starts at the second entry. The stable sort keeps entries that
        // compare equal in their input order.
        std::stable_sort(sorted.begin() + 1, sorted.end(), [byZone](const SortedEntry& a, const SortedEntry& b) {
            return ComesBefore(*a.line, *b.line, byZone);
        });
    }
    return sorted;
}

// A quest the journal lists: with a title that is not the no-quests line.
bool IsListedQuest(const QuestJournalLine& line, bool byZone) {
    const char* noQuests = byZone ? "You have no pending quests." : GetGameText("You have no pending quests.", 269);
    return line.name != nullptr && std::strncmp(line.name, noQuests, kNoQuestsCompared) != 0;
}

void AddQuestRows(std::vector<QuestJournalRow>& rows, const SortedEntry& entry, bool byZone) {
    const QuestJournalLine& line = *entry.line;
    // Each quest owns 11 consecutive indices: its own and one for each of up to 10 steps. Quest 3
    // has 33 for its title and text and 34 to 43 for its steps.
    const int journalIndex = entry.quest * kJournalIndexPerQuest;
    const int lineStyle = byZone ? kJournalZoneLine : kJournalLine;
    rows.push_back({line.name, byZone ? kJournalZoneQuest : kJournalHeading, -1, journalIndex, entry.quest});
    // The description stands in only when there are no details; with details it is not shown at
    // all.
    if (line.detail == nullptr) {
        AddLines(rows, line.description, lineStyle, journalIndex, entry.quest);
        return;
    }
    AddLines(rows, line.detail->text, lineStyle, journalIndex, entry.quest);
    // The step array holds 10 entries, so a larger count would read past it and a negative one is
    // taken as none.
    const int steps = std::clamp(line.detail->stepCount, 0, kQuestJournalSteps);
    for (int k = 0; k < steps; ++k) {
        const QuestJournalStep& step = line.detail->steps[k];
        // Unlike the texts above, a step is not cut into lines and is kept even when empty, so
        // each step has exactly one row to carry its icon and index.
        rows.push_back({step.text != nullptr ? step.text : "", lineStyle, step.icon, journalIndex + k + 1, entry.quest});
    }
}

}  // namespace

// Each pass takes one line off the front of the text and always removes at least one character, so
// the loop ends. Consecutive line breaks give empty lines in the result.
std::vector<std::string> CutJournalLines(const char* text) {
    std::vector<std::string> lines;
    if (text == nullptr) return lines;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::string_view window = rest.substr(0, kJournalLineWidth);
        std::size_t cut = window.find('\n');
        // Without a line break this wraps round to 0, but the branch below then replaces both
        // positions.
        std::size_t next = cut + 1;
        if (cut == std::string_view::npos) {
            cut = next = window.size();
            // A remainder that fits in the window is the last line and is taken whole; only a
            // longer one needs a place to break.
            if (rest.size() > window.size()) {
                const std::size_t blank = window.rfind(' ');
                const std::size_t hyphen = window.rfind('-');
                // The later of the two break places wins. With a blank at 60 and a hyphen at 65
                // the line is 66 characters long, hyphen included; with the hyphen at 50 it is 60
                // characters long and the blank is dropped. With neither, the word is split at 72.
                if (hyphen != std::string_view::npos && (blank == std::string_view::npos || hyphen > blank))
                    cut = next = hyphen + 1;
                else if (blank != std::string_view::npos)
                    cut = blank, next = blank + 1;
            }
        }
        lines.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(next);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    return lines;
}

std::vector<QuestJournalRow> BuildQuestJournalRows(const QuestJournalLine* lines, int count, bool byZone) {
    std::vector<QuestJournalRow> rows;
    const std::vector<SortedEntry> sorted = SortJournal(lines, count, byZone);
    if (sorted.empty()) return rows;
    const char* task = sorted.front().line->name;
    if (task != nullptr && !IsNoTask(task)) {
        std::vector<QuestJournalRow> taskRows;
        AddLines(taskRows, task, kJournalLine, -1, -1);
        // The task's lines are gathered first so that the heading appears only when at least one
        // of them is left to show under it.
        if (!taskRows.empty()) rows.push_back({GetGameText("Tasks", 0), kJournalHeading, -1, -1, -1});
        rows.insert(rows.end(), taskRows.begin(), taskRows.end());
    }
    int previousZone = kNoPreviousZone;
    for (std::size_t p = 1; p < sorted.size(); ++p) {
        const QuestJournalLine& line = *sorted[p].line;
        if (!IsListedQuest(line, byZone)) continue;
        // A heading goes in whenever the zone number differs from that of the last listed quest.
        // This relies on the sort by zone name to bring a zone's quests together.
        if (byZone && line.goalLevel != previousZone) {
            const char* zone = WldGetZoneName(line.goalLevel);
            // The row keeps its default journal index of -1, so selecting a zone heading yields no
            // quest.
            rows.push_back({zone[0] != '\0' ? zone : GetGameText("Unknown location", 0), kJournalHeading});
            previousZone = line.goalLevel;
        }
        AddQuestRows(rows, sorted[p], byZone);
    }
    return rows;
}

std::vector<QuestMapMarker> BuildQuestMapMarkers(const QuestJournalLine* lines, int count, bool byZone) {
    std::vector<QuestMapMarker> markers;
    const std::vector<SortedEntry> sorted = SortJournal(lines, count, byZone);
    for (std::size_t p = 0; p < sorted.size(); ++p) {
        const QuestJournalLine& line = *sorted[p].line;
        // Skipped entries still use up their place p, so the marker ids of later quests do not
        // depend on which entries have details.
        if (!IsListedQuest(line, byZone) || line.detail == nullptr) continue;
        const int steps = std::clamp(line.detail->stepCount, 0, kQuestJournalSteps);
        for (int k = 0; k < steps; ++k) {
            const QuestJournalStep& step = line.detail->steps[k];
            // Only a step with all three values 0 has no place; one with a zone but a point of 0,
            // 0 still gets its marker.
            if ((step.flags & kStepOffMap) != 0 || (step.mapX == 0 && step.mapY == 0 && step.mapZone == 0)) continue;
            // The id is built from the sorted place, not the quest number: step 2 of the quest at
            // place 3 gets 152. With at most 10 steps, the ids of two places cannot meet.
            markers.push_back({static_cast<int>(p) * kQuestMarkersPerPlace + k, step.mapZone, step.mapX, step.mapY});
        }
    }
    return markers;
}

void SetQuestJournalWindowCall(void (*setRows)(const std::vector<QuestJournalRow>& rows)) { gSetJournalRows = setRows; }

void SetQuestJournalSelectionCall(int (*selectedRow)()) { gSelectedJournalRow = selectedRow; }

void IFM_SetNewQuestTitle(const char* text) {
    char title[kQuestTitleSize];
    CopyText(title, text);
    const char* shown = title;
    WatchCall("IFM_SetNewQuestTitle", shown);
    if (InterfaceDataStore* store = CurrentDataStore()) SetStoreText(*store, "new_quest_title", shown);
}

void IFM_AppendNewQuestText(const char* text) {
    // A null text is ignored altogether, so it adds no blank line.
    if (text == nullptr) return;
    WatchCall("IFM_AppendNewQuestText", text);
    AppendInterfaceLine("new_quest_text", text, false);
}

void IFM_ClearNewQuestText() {
    WatchCall("IFM_ClearNewQuestText");
    ClearInterfaceText("new_quest_text");
}

void IFM_SetNewQuestMoney(int platinum, int gold, int silver, int copper) {
    static const char* const kMoneyKeys[] = {"new_quest_platinum", "new_quest_gold", "new_quest_silver",
                                             "new_quest_copper"};
    static const char* const kMoneyFormats[] = {"P%3d", "G%3d", "S%3d", "C%3d"};
    const int amounts[] = {platinum, gold, silver, copper};
    WatchCall("IFM_SetNewQuestMoney", amounts);
    InterfaceDataStore* store = CurrentDataStore();
    for (int i = 0; i < 4; ++i) {
        char text[8];
        // The buffer holds the letter and six more characters; a longer amount loses its last
        // digits instead of overrunning.
        std::snprintf(text, sizeof text, kMoneyFormats[i], amounts[i]);
        if (store != nullptr) SetStoreText(*store, kMoneyKeys[i], text);
    }
}

void IFM_SetNewQuestExperience(int percent) {
    WatchCall("IFM_SetNewQuestExperience", percent);
    InterfaceDataStore* store = CurrentDataStore();
    if (store == nullptr) return;
    // The coarse bar shows whole tens and the fine bar how far the next ten is filled. For 37 the
    // coarse value is 0.3 and the fine one (0.37 - 0.3) * 10 = 0.7.
    const double coarse = std::trunc(percent * 0.1) * 0.1;
    SetStoreNumber(*store, "new_quest_exp_coarse", static_cast<float>(coarse));
    SetStoreNumber(*store, "new_quest_exp_fine", static_cast<float>((percent * 0.01 - coarse) * 10.0));
}

void IFM_SetNewQuestReward(int index, int model, const char* text) {
    WatchCall("IFM_SetNewQuestReward", index, model, text);
    SetReward("new_quest_reward%u", "new_quest_reward_desc%u", index, model, text);
}

void IFM_SetNewQuestOptionalReward(int index, int model, const char* text) {
    WatchCall("IFM_SetNewQuestOptionalReward", index, model, text);
    SetReward("new_quest_opt_reward%u", "new_quest_opt_reward_desc%u", index, model, text);
}

void IFM_SetNewQuestOfferValues(int offered, int allowed, const char* text) {
    // The chosen bits are left as they are; a new offer starts without choices only after
    // IFM_ClearNewQuest.
    gOffer.offered = offered;
    gOffer.allowed = allowed;
    char line[kQuestChooseLineSize];
    // Only a null text turns into "None". An empty one stays empty, which is how IFM_ClearNewQuest
    // blanks the line.
    CopyText(line, text != nullptr ? text : "None");
    const char* shown = line;
    WatchCall("IFM_SetNewQuestOfferValues", offered, allowed, shown);
    if (InterfaceDataStore* store = CurrentDataStore()) SetStoreText(*store, "new_quest_opt_reward_count", shown);
}

// Works through the single setters, so the store's fields and the offer state are reset together.
// The loop clears all eight chosen bits, whatever number was offered.
void IFM_ClearNewQuest() {
    IFM_SetNewQuestTitle("");
    IFM_ClearNewQuestText();
    IFM_SetNewQuestMoney(0, 0, 0, 0);
    IFM_SetNewQuestExperience(0);
    IFM_SetNewQuestOfferValues(0, 0, "");
    for (int i = 0; i < kQuestRewardLines; ++i) {
        IFM_SetNewQuestOptionalRewardChosen(i, false);
        IFM_SetNewQuestReward(i, -1, "");
        IFM_SetNewQuestOptionalReward(i, -1, "");
    }
}

void IFM_SetQuestList(const QuestJournalLine* lines, int count, bool byZone) {
    WatchCall("IFM_SetQuestList", lines, count, byZone);
    // The rows and markers hold copies of the texts and points they need, so neither refers to the
    // caller's entries afterwards.
    const std::vector<QuestJournalRow> rows = BuildQuestJournalRows(lines, count, byZone);
    if (InterfaceManager* manager = InterfaceManager::Current()) {
        WriteJournalRows(*manager->GetDataStore(), rows);
        WriteJournalLines(*manager, rows);
        ReplaceQuestMapMarkers(BuildQuestMapMarkers(lines, count, byZone));
    }
    // Outside the manager check, so the registered window gets the rows even without an interface.
    if (gSetJournalRows != nullptr) gSetJournalRows(rows);
}

int IFM_GetJournalLineQuest(int line) {
    InterfaceManager* manager = InterfaceManager::Current();
    // Callers may pass the -1 of an empty selection straight in, as IFM_GetSelectedJournalQuest
    // does.
    if (manager == nullptr || line < 0 || line >= InterfaceManager::kJournalLines) return -1;
    return manager->journalLines[static_cast<std::size_t>(line)];
}

int IFM_GetSelectedJournalQuest() {
    if (gSelectedJournalRow == nullptr) return -1;
    const int entry = IFM_GetJournalLineQuest(gSelectedJournalRow());
    // Dividing by 11 folds a quest's title, text and step rows into its number: 33 and 36 both
    // give 3. The sign is tested first because -1 / 11 is 0, which would name entry 0.
    return entry < 0 ? -1 : entry / kJournalIndexPerQuest;
}

QuestOfferValues IFM_GetQuestOfferValues() { return gOffer; }

void IFM_SetNewQuestOptionalRewardChosen(int index, bool chosen) {
    if (index < 0 || index >= kQuestRewardLines) return;
    // Only the bit of this reward changes: with rewards 0 and 2 chosen (5), choosing reward 1
    // gives 7. The allowed count is not checked here, so keeping to it is up to the caller.
    gOffer.chosen = chosen ? gOffer.chosen | (1u << index) : gOffer.chosen & ~(1u << index);
    if (InterfaceManager* manager = InterfaceManager::Current())
        SetStoreNumber(*manager->GetDataStore(), IndexedKey("new_quest_opt_reward_state%u", index).c_str(),
                       chosen ? 1.0f : 0.0f);
}

// The search list is the group search's answer: its entries become the group
// results' records.
void IFM_SetSearchList(const SearchListEntry* entries, int count) {
    // A negative count becomes 0, so no entry is read; otherwise the array must hold as many
    // entries as are packed below.
    const int shown = std::clamp(count, 0, kSearchListEntries);
    WatchCall("IFM_SetSearchList", entries, shown);
    const int records = std::min(shown, kGroupResultsMax);
    // One buffer serves every call and is overwritten by the next, so calls must not overlap.
    static std::uint8_t packed[kGroupResultsMax * kGroupResultSize];
    for (int i = 0; i < records; ++i) PackSearchEntry(entries[i], packed + i * kGroupResultSize);
    IFM_SetGroupResults(packed, records);
}
