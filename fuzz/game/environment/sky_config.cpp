// A sky file from untrusted bytes: the sky's settings, the rain and snow
// sections, the skyline and the underwater dot settings are read from it,
// and the star layout and layer colours are drawn from what was read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/environment/sky/sky_config.h"
#include "game/environment/sky/sky_horizon.h"
#include "game/environment/weather/dot_effect.h"
#include "game/environment/weather/precipitation.h"
#include "util/ini/ini_reader.h"
#include "util/stream/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryStream stream;
    stream.InitCopy(data, static_cast<std::int32_t>(size));
    IniReader reader(stream);
    const SkyConfig config = ReadSkyConfig(reader, stream.HasData());
    std::vector<int> used;
    const int perField = config.starTextures.empty()
                             ? 0
                             : static_cast<std::uint16_t>(config.maxStars) / static_cast<int>(config.starTextures.size());
    LayOutStars(perField, config.starDistance, config.starClasses, used);
    for (const CelestialConfig& object : config.celestials) {
        for (int l = 0; l < kCelestialLayerCount; ++l) {
            CelestialLayerColour(static_cast<CelestialLayer>(l), object.dayObject, object.elevationAtMidnight,
                                 object.layers[static_cast<std::size_t>(l)].colours, 0.5f);
        }
    }
    SnowSettings snow;
    ReadSnowSettings(reader, snow);
    RainSettings rain;
    ReadRainSettings(reader, rain);
    std::string dataPath;
    SkylineSettings skyline;
    if (ReadSkylineSettings(reader, dataPath, skyline)) {
        BuildSkylineArrays(skyline.segments, 1000.0f, skyline.height, skyline.uTile, skyline.vTile, skyline.colour);
    }
    DotSettings dots;
    ReadDotSettings(reader, dots);
    DotColourAt(dots, dots.lifetime * 0.5f, dots.lifetime);
    return 0;
}
