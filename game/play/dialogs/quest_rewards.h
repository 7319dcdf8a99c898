#pragma once

#include <cstdint>
#include <optional>

#include "game/state/records/item_record.h"

// Quest rewards: the items a quest window offers, and the quest window the
// player is looking at. The money of a reward is RewardMoney's
// (game/play/helpers/reward_money.h).

inline constexpr int kRewardItemsPerList = 8;
inline constexpr int kRewardChoiceList = 0;
inline constexpr int kFixedRewardList = 1;

// Keeps an item of reward list 0 (choices) or 1 (fixed rewards); other
// lists and indices above 7 are ignored.
void StoreRewardItem(int list, int index, const ItemRecord& item);
// The stored item, or none.
const ItemRecord* GetRewardItem(int list, int index);
void ClearRewardItems();

// The quest number and values of the open quest window.
struct QuestWindowContext {
    int kind = 0;
    int value1 = 0;
    int quest = 0;
    int value3 = 0;
};
void SetQuestWindowContext(const QuestWindowContext& context);
const QuestWindowContext& GetQuestWindowContext();
