#include "client/session/world/world_options_setup.h"

namespace {

constexpr int kHighDetailShadows = 0;
constexpr int kLowDetailShadows = 1;
constexpr int kHighDetailShadowExponent = 10;
constexpr int kLowDetailShadowExponent = 9;
constexpr int kWaterCompatOn = 1;

int ShadowExponent(int shadowChoice) {
    switch (shadowChoice) {
        case kHighDetailShadows: return kHighDetailShadowExponent;
        case kLowDetailShadows: return kLowDetailShadowExponent;
        default: return 0;
    }
}

}  // namespace

WorldOptions WorldOptionsFor(const WorldOptionSettings& settings) {
    WorldOptions options;
    options.newerTerrain = settings.performance.oldTerrain == 0;
    options.classicRivers = settings.menus.waterCompat == kWaterCompatOn;
    options.oldRiverFlag = settings.oldRiverFlag;
    options.oldShadowFlag = settings.performance.oldShadow;
    options.shadowSetting = ShadowExponent(settings.menus.shadow);
    options.waterSupportLevel = settings.shaderWater ? 1 : 0;
    return options;
}
