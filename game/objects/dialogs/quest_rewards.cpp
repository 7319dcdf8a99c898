/*
 * Works out quest reward money from a level table and keeps the reward items and quest window
 * context for the quest dialogs. Items live in two fixed lists whose slots are filled by storing,
 * read through pointers and emptied together.
 */
#include "game/objects/dialogs/quest_rewards.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr std::uint32_t kRewardMoneyTable[kRewardMoneyLevels] = {
    0,       115,     310,     630,     1015,    1923,    3106,    4778,    7490,    11365,
    14700,   17897,   21601,   25359,   31171,   38322,   47197,   55945,   67005,   81063,
    92865,   109341,  145712,  153350,  179629,  208979,  242462,  273694,  320555,  375366,
    432613,  488446,  556087,  641920,  735351,  816085,  935985,  1059493, 1142836, 1282954,
    3000555, 5031641, 5546643, 5955362, 6729142, 7352371, 8235521, 9064368, 10056130, 11018817,
};

// Allocated on first store, kept until cleared.
std::array<std::array<std::unique_ptr<ItemRecord>, kRewardItemsPerList>, 2> gRewardItems;
QuestWindowContext gQuestWindow;

// Checks the list number before it is used as an array index, so other lists and out-of-range
// slots are ignored on store and read as null.
bool ValidRewardSlot(int list, int index) {
    return (list == kRewardChoiceList || list == kFixedRewardList) && index >= 0 && index < kRewardItemsPerList;
}

}  // namespace

// Levels past the table use its last entry and percentages above 100 count as 100. The cast drops
// the fraction: level 1 at 50 percent gives 115 * 50 * 0.01 = 57.5, paid as 57.
std::int64_t RewardMoney(std::uint8_t level, std::uint8_t percent) {
    const float amount = static_cast<float>(kRewardMoneyTable[std::min<int>(level, kRewardMoneyLevels - 1)]);
    const float share = static_cast<float>(std::min<int>(percent, 100));
    return static_cast<std::int64_t>(amount * share * 0.01f);
}

void StoreRewardItem(int list, int index, const ItemRecord& item) {
    if (!ValidRewardSlot(list, index)) return;
    std::unique_ptr<ItemRecord>& slot = gRewardItems[list][index];
    // An existing record is overwritten in place, so pointers from GetRewardItem stay valid until
    // ClearRewardItems and then show the new item.
    if (!slot) slot = std::make_unique<ItemRecord>();
    *slot = item;
}

const ItemRecord* GetRewardItem(int list, int index) {
    return ValidRewardSlot(list, index) ? gRewardItems[list][index].get() : nullptr;
}

void ClearRewardItems() {
    for (auto& list : gRewardItems) {
        for (auto& item : list) item.reset();
    }
}

void SetQuestWindowContext(const QuestWindowContext& context) { gQuestWindow = context; }

const QuestWindowContext& GetQuestWindowContext() { return gQuestWindow; }
