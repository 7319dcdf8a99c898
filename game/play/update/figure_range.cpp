#include "game/play/update/figure_range.h"

#include <algorithm>
#include <cmath>

#include "game/state/table/game_object.h"

namespace {

constexpr int kLargeObjectReach = 2000;
constexpr int kOtherWaterDistance = 10000;
constexpr float kOtherWaterHeight = 400.0f;
constexpr std::int32_t kCorpseDropEnd = 19000;

}  // namespace

int FigureClipDistance(int choice) {
    if (choice == 8) return 7000;
    if (choice >= 4 && choice <= 7) return 5500;
    return 4000;
}

int FigureViewDistance(const GameObject& object, int clipDistance) {
    return std::min(clipDistance + (object.largeObject != 0 ? kLargeObjectReach : 0), kMostFigureViewDistance);
}

int FigureRequestDistance(const GameObject& object, int distance, bool playerUnderWater, float playerZ) {
    if ((object.swimming != 0) != playerUnderWater && std::fabs(object.z - playerZ) > kOtherWaterHeight)
        return kOtherWaterDistance;
    return distance;
}

float CorpseDrawHeight(GameObject& corpse) {
    if (corpse.hoverHeight == 0.0f) return corpse.z;
    if (corpse.corpseTimer >= kCorpseDropEnd)
        return corpse.z + static_cast<float>(corpse.corpseTimer - kCorpseDropEnd) * corpse.hoverHeight * 0.001f;
    corpse.hoverHeight = 0.0f;
    return corpse.z;
}
