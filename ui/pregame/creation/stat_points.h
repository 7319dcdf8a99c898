#pragma once

#include "ui/pregame/creation/class_catalog.h"

// The eight stats of a new character and the 30 points spent on them. The
// k-th point added to one stat costs 1 up to the 10th, 2 up to the 15th and
// 3 after.

inline constexpr int kStatCount = 8;
inline constexpr int kStartingPoints = 30;
inline constexpr int kBaseStatValue = 60;

struct StatAllocation {
    int base[kStatCount] = {};
    int added[kStatCount] = {};
    int left = kStartingPoints;

    // Every base 60 with the race's modifiers applied.
    void FillBase(const RaceRecord* race);
    // Adds a point when enough are left; true when one was added.
    bool AddPoint(int stat);
    // Takes a point back with its refund; true when one was taken.
    bool RemovePoint(int stat);
    // Spends the 30 points as the combination recommends.
    void Allocate(const ClassCombination& combination);
    int Value(int stat) const { return base[stat] + added[stat]; }
};

// The cost of the k-th point (1-based) added to one stat.
int PointCost(int k);
// The cost of adding n points to one stat from none.
int CostOfPoints(int n);
