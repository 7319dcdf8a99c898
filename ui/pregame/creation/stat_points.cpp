/*
 * Prices stat points by how many a stat already has, and keeps the added points and the remaining
 * budget in step. AddPoint and RemovePoint change both together, while Allocate starts again from
 * the full budget.
 */
#include "ui/pregame/creation/stat_points.h"

namespace {

bool ValidStat(int stat) { return stat >= 0 && stat < kStatCount; }

}  // namespace

int PointCost(int k) { return k <= 10 ? 1 : k <= 15 ? 2 : 3; }

// For 12 points this is 10 x 1 + 2 x 2 = 14; for 16 it is 10 + 10 + 3 = 23.
int CostOfPoints(int n) {
    int cost = 0;
    for (int k = 1; k <= n; ++k) cost += PointCost(k);
    return cost;
}

void StatAllocation::FillBase(const RaceRecord* race) {
    for (int& value : base) value = kBaseStatValue;
    // Without a race the bases stay at 60.
    if (race == nullptr) return;
    for (const StatModifier& modifier : race->modifiers) {
        const int stat = StatIndexFromKey(modifier.key);
        if (ValidStat(stat)) base[stat] += modifier.add ? modifier.amount : -modifier.amount;
    }
}

bool StatAllocation::AddPoint(int stat) {
    if (!ValidStat(stat)) return false;
    const int cost = PointCost(added[stat] + 1);
    if (left < cost) return false;
    ++added[stat];
    left -= cost;
    return true;
}

bool StatAllocation::RemovePoint(int stat) {
    if (!ValidStat(stat) || added[stat] <= 0) return false;
    // Priced before the decrement, so the refund equals what that point cost: the 11th cost 2 and
    // returns 2.
    left += PointCost(added[stat]);
    --added[stat];
    return true;
}

void StatAllocation::Allocate(const ClassCombination& combination) {
    left = kStartingPoints;
    for (int& value : added) value = 0;
    for (const auto& [key, points] : combination.points) {
        const int stat = StatIndexFromKey(key);
        if (!ValidStat(stat)) continue;
        added[stat] = points;
        left -= CostOfPoints(points);
    }
}
