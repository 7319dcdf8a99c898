#pragma once

#include <array>
#include <cstdint>
#include <string>

// The champion training lines that the trainer offers fill and the champion
// subclass window reads: a set of ten groups of ten lines.

inline constexpr int kChampionLineExtras = 10;
inline constexpr int kChampionLinesPerGroup = 10;
inline constexpr int kChampionGroupsPerSet = 10;

struct ChampionLine {
    std::array<std::int16_t, 3> numbers{};
    std::uint8_t flag = 0;
    std::int16_t value = 0;
    std::int32_t amount = 0;
    std::array<std::uint8_t, kChampionLineExtras> extras{};
    std::int16_t extraCount = 0;
    std::string name;
    std::string text;
    std::int32_t id = -1;  // -1: empty
    std::int16_t last = 0;

    // Numbers 0, both texts empty, id -1.
    void Reset();
};

struct ChampionLineGroup {
    std::array<std::int32_t, 3> counters{};
    std::array<ChampionLine, kChampionLinesPerGroup> lines;

    // Counters 0 and every line reset.
    void Reset();
};

struct ChampionLineSet {
    std::array<std::int32_t, 4> counters{};
    std::array<ChampionLineGroup, kChampionGroupsPerSet> groups;

    // Counters 0 and every group reset.
    void Reset();
};
