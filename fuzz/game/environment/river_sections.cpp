// A zone's river configuration (the "river00".."river14" sections of
// sector.dat) from untrusted bytes, read into a water-body table of a
// manager without a renderer, in two zone slots (one past the nodes) and
// then again into the nearly full table.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/environment/water/river_manager.h"
#include "util/stream/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 12) return 0;
    RiverManager manager(nullptr);
    if (manager.Initialize(0, 0, Classic) != kWaterOk) std::abort();
    for (const int zoneSlot : {0, kRiverZoneSlots}) {
        MemoryStream stream;
        stream.InitCopy(data, static_cast<std::int32_t>(size));
        manager.ReadRivers(zoneSlot, stream, 0.0f, 0.0f);
    }
    for (int i = 0; i < kWaterBodyCount; ++i) {
        const WaterBody& body = manager.Body(i);
        if (body.bankPointCount > static_cast<std::uint32_t>(kMaxBankPoints)) std::abort();
    }
    return 0;
}
