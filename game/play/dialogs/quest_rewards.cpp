/*
 * Holds the reward items in two lists of eight slots, and a copy of the open quest window's
 * context. The two are independent: clearing the items leaves the context as it was.
 */
#include "game/play/dialogs/quest_rewards.h"

#include <array>
#include <memory>

namespace {


// Allocated on first store, kept until cleared.
std::array<std::array<std::unique_ptr<ItemRecord>, kRewardItemsPerList>, 2> gRewardItems;
QuestWindowContext gQuestWindow;

bool ValidRewardSlot(int list, int index) {
    return (list == kRewardChoiceList || list == kFixedRewardList) && index >= 0 && index < kRewardItemsPerList;
}

}  // namespace

void StoreRewardItem(int list, int index, const ItemRecord& item) {
    if (!ValidRewardSlot(list, index)) return;
    std::unique_ptr<ItemRecord>& slot = gRewardItems[list][index];
    // An occupied slot is overwritten in place, so pointers handed out earlier see the new item.
    if (!slot) slot = std::make_unique<ItemRecord>();
    *slot = item;
}

const ItemRecord* GetRewardItem(int list, int index) {
    // Null for an invalid or empty slot. The pointer stays owned here and dangles once the rewards
    // are cleared.
    return ValidRewardSlot(list, index) ? gRewardItems[list][index].get() : nullptr;
}

void ClearRewardItems() {
    for (auto& list : gRewardItems) {
        for (auto& item : list) item.reset();
    }
}

void SetQuestWindowContext(const QuestWindowContext& context) { gQuestWindow = context; }

const QuestWindowContext& GetQuestWindowContext() { return gQuestWindow; }
