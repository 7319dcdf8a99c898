#pragma once

#include <array>
#include <cstdint>

#include "ui/manager/records/record_layouts.h"

// The copies of the player's tables that the character sheet shows and the
// quick bars read: the ability and specialisation lists, the combat styles,
// the spell lines, the icon bar's line and the reuse timers of the item
// tables. The manager holds them while the character sheet's own window is
// not part of the interface.
struct SheetTables {
    static constexpr int kFirstItemEntries = 28;
    static constexpr int kSecondItemEntries = 81;
    static constexpr int kCombatStyleTimers = kCombatStyleLines * 100;
    static constexpr int kIconBarIcons = 21;

    std::array<std::uint8_t, kAbilityRecords * kListRecordSize> abilities{};
    std::array<std::int32_t, kAbilityRecords> abilityTimers{};
    std::array<std::uint8_t, kSpecializationRecords * kListRecordSize> specializations{};
    std::array<std::uint8_t, kCombatStyleLines * kLineSize> combatStyles{};
    std::array<std::int32_t, kCombatStyleTimers> combatStyleTimers{};
    std::array<std::uint8_t, kSpellLines * kLineSize> spellLines{};
    std::array<std::uint8_t, kLineSize> iconBarLine{};
    std::array<std::int32_t, kFirstItemEntries> firstItemTimers{};
    std::array<std::int32_t, kSecondItemEntries> secondItemTimers{};
    std::array<std::int32_t, kIconBarIcons> iconBarTimers{};
};
