#include "ui/manager/calls/ifm_quests.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_feature_lists.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/item_list_writers.h"
#include "ui/manager/data/store_access.h"
#include "util/string_table.h"
#include "util/text_table/list_model.h"

namespace {

QuestOfferValues gOffer;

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

// A search entry as the group results fill reads it: the two flags, the
// name at 2, the 16-bit value at 42, the code at 44, the zone name at 54 and
// the three values at 96, 100 and 104.
void PackSearchEntry(const SearchListEntry& entry, std::uint8_t* record) {
    std::memset(record, 0, kGroupResultSize);
    record[0] = entry.flags[0];
    record[1] = entry.flags[1];
    std::memcpy(record + 2, entry.name, strnlen(entry.name, kSearchNameSize - 1));
    const auto value = static_cast<std::uint16_t>(entry.value);
    std::memcpy(record + 42, &value, sizeof value);
    std::memcpy(record + 44, entry.code, strnlen(entry.code, sizeof entry.code - 1));
    std::memcpy(record + 54, entry.zoneName, strnlen(entry.zoneName, kSearchNameSize - 1));
    std::memcpy(record + 96, entry.values, sizeof entry.values);
}

void (*gSetJournalRows)(const std::vector<QuestJournalRow>&) = nullptr;

bool IsNoTask(const char* text) {
    return std::strcmp(text, GetGameText("You have no current personal task.", 2270)) == 0 ||
           std::strcmp(text, GetGameText("You have no current task.", 2082)) == 0;
}

void AddLines(std::vector<QuestJournalRow>& rows, const char* text, int journalIndex, int quest) {
    for (std::string& line : CutJournalLines(text))
        if (!line.empty()) rows.push_back({std::move(line), false, journalIndex, quest});
}

void WriteJournalRows(InterfaceDataStore& store, const std::vector<QuestJournalRow>& rows) {
    ListModel* list = store.FindList("new_quest_journal_entries");
    if (list == nullptr) return;
    list->Clear();
    constexpr int kHeadingRow = -1;
    constexpr int kLineRow = -2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        const int kind = rows[i].heading ? kHeadingRow : kLineRow;
        SetStoreCell(*list, {row, 0, rows[i].text.c_str(), -1, kind});
        SetStoreCell(*list, {row, 1, rows[i].text.c_str(), -1, kind});
    }
}

}  // namespace

std::vector<std::string> CutJournalLines(const char* text) {
    std::vector<std::string> lines;
    if (text == nullptr) return lines;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::string_view window = rest.substr(0, kJournalLineWidth);
        std::size_t cut = window.find('\n');
        std::size_t next = cut + 1;
        if (cut == std::string_view::npos) {
            cut = next = window.size();
            if (rest.size() > window.size()) {
                const std::size_t blank = window.rfind(' ');
                const std::size_t hyphen = window.rfind('-');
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

std::vector<QuestJournalRow> BuildQuestJournalRows(const QuestJournalLine* lines, int count) {
    std::vector<QuestJournalRow> rows;
    if (lines == nullptr || count <= 0) return rows;
    if (lines[0].name != nullptr && !IsNoTask(lines[0].name)) {
        std::vector<QuestJournalRow> task;
        AddLines(task, lines[0].name, -1, -1);
        if (!task.empty()) rows.push_back({GetGameText("Tasks", 0), true, -1, -1});
        rows.insert(rows.end(), task.begin(), task.end());
    }
    const char* noQuests = GetGameText("You have no pending quests.", 269);
    for (int quest = 1; quest < count; ++quest) {
        const QuestJournalLine& line = lines[quest];
        if (line.name == nullptr || std::strncmp(line.name, noQuests, 27) == 0) continue;
        const int journalIndex = quest * kJournalIndexPerQuest;
        rows.push_back({line.name, true, journalIndex, quest});
        AddLines(rows, line.description, journalIndex, quest);
    }
    return rows;
}

void SetQuestJournalWindowCall(void (*setRows)(const std::vector<QuestJournalRow>& rows)) { gSetJournalRows = setRows; }

InterfaceQuestCalls& RecordedInterfaceQuestCalls() {
    static InterfaceQuestCalls calls;
    return calls;
}

void IFM_SetQuestWindow(int window, const QuestWindowView& view) {
    RecordedInterfaceQuestCalls().questWindow = window;
    RecordedInterfaceQuestCalls().quest = view;
    gOffer = {std::clamp(view.optionalCount, 0, kQuestRewardLines), std::max(view.chooseCount, 0), 0};
    if (InterfaceManager* manager = InterfaceManager::Current()) WriteQuestWindow(*manager->GetDataStore(), view);
}

void IFM_SetQuestJournal(const QuestJournalLine* lines, int count) {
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
    const std::vector<QuestJournalRow> rows = BuildQuestJournalRows(lines, count);
    if (InterfaceManager* manager = InterfaceManager::Current()) WriteJournalRows(*manager->GetDataStore(), rows);
    if (gSetJournalRows != nullptr) gSetJournalRows(rows);
}

QuestOfferValues IFM_GetQuestOfferValues() { return gOffer; }

void IFM_SetNewQuestOptionalRewardChosen(int index, bool chosen) {
    if (index < 0 || index >= kQuestRewardLines) return;
    gOffer.chosen = chosen ? gOffer.chosen | (1u << index) : gOffer.chosen & ~(1u << index);
    if (InterfaceManager* manager = InterfaceManager::Current())
        SetStoreNumber(*manager->GetDataStore(), IndexedKey("new_quest_opt_reward_state%u", index).c_str(),
                       chosen ? 1.0f : 0.0f);
}

// The search list is the group search's answer: its entries become the group
// results' records.
void IFM_SetSearchList(const SearchListEntry* entries, int count) {
    InterfaceQuestCalls& calls = RecordedInterfaceQuestCalls();
    calls.searchCount = std::clamp(count, 0, kSearchListEntries);
    std::copy_n(entries, calls.searchCount, calls.search);
    const int records = std::min(calls.searchCount, kGroupResultsMax);
    static std::uint8_t packed[kGroupResultsMax * kGroupResultSize];
    for (int i = 0; i < records; ++i) PackSearchEntry(entries[i], packed + i * kGroupResultSize);
    IFM_SetGroupResults(packed, records);
}
