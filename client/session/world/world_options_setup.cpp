/*
 * Translates the client's stored performance and menu settings into the options the world code
 * reads.
 */
#include "client/session/world/world_options_setup.h"

namespace {

constexpr int kWaterCompatOn = 1;

}  // namespace

WorldOptions WorldOptionsFor(const WorldOptionSettings& settings) {
    WorldOptions options;
    options.newerTerrain = settings.performance.oldTerrain == 0;
    // Only the value 1 chooses the classic rivers; with any other value they stay off.
    options.classicRivers = settings.menus.waterCompat == kWaterCompatOn;
    options.oldRiverFlag = settings.oldRiverFlag;
    options.oldShadowFlag = settings.performance.oldShadow;
    options.shadowSetting = ShadowTextureExponent(settings.menus.shadow);
    options.waterSupportLevel = settings.shaderWater ? 1 : 0;
    return options;
}
