// A region's zone tables from untrusted bytes: the input holds NUL-separated
// parts (zones.dat, then sector.dat, borders.csv, bound.csv, lights.csv,
// zonejump.csv, nifs.csv, fixtures.csv and terrain.pcx of zone 1), packed
// into the zone archives of a memory installation; the region loads with its
// cells, features, region NIFs and placements, then everything is freed.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/world/fixtures/region_nifs.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_features.h"
#include "game/world/zones/zone_set.h"
#include "game/world/zones/zone_tables.h"
#include "fuzz/game/world/memory_install.h"

namespace {

const char* const kParts[] = {"zones.dat",   "sector.dat", "borders.csv",  "bound.csv",  "lights.csv",
                              "zonejump.csv", "nifs.csv",  "fixtures.csv", "terrain.pcx"};
constexpr std::size_t kPartCount = sizeof(kParts) / sizeof(kParts[0]);

// The rest of the installation, made once: the zones folder holds only what
// an input puts there, and the game data's NIF tables are empty, so that no
// input looks for a file on disk.
void HoldInstallation() {
    SetMemoryFolder("zones");
    PutMemoryArchive("gamedata.mpk", {{"fixexcept.csv", {}}, {"nifswap.csv", {}}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) {
        return 0;
    }
    static const bool held = (HoldInstallation(), true);
    static_cast<void>(held);
    // Each part is one run of bytes up to its NUL; the last takes the rest,
    // NULs and all.
    std::vector<std::vector<std::uint8_t>> parts(kPartCount);
    const std::uint8_t* at = data;
    const std::uint8_t* const end = data + size;
    for (std::size_t part = 0; part < kPartCount; ++part) {
        const bool cut = part + 1 < kPartCount && at != end;
        const void* nul = cut ? std::memchr(at, 0, static_cast<std::size_t>(end - at)) : nullptr;
        const std::uint8_t* partEnd = nul != nullptr ? static_cast<const std::uint8_t*>(nul) : end;
        parts[part].assign(at, partEnd);
        at = partEnd == end ? end : partEnd + 1;
    }
    std::vector<MpkInput> zones;
    zones.push_back({kParts[0], std::move(parts[0])});
    PutMemoryArchive("zones/zones.mpk", std::move(zones));
    std::vector<MpkInput> zoneData;
    zoneData.push_back({"terrain.pcx", std::move(parts[kPartCount - 1])});
    zoneData.push_back({"sector.dat", parts[1]});
    PutMemoryArchive("zones/zone001/dat001.mpk", std::move(zoneData));
    std::vector<MpkInput> tables;
    tables.reserve(kPartCount - 2);
    for (std::size_t i = 1; i + 1 < kPartCount; ++i) {
        tables.push_back({kParts[i], std::move(parts[i])});
    }
    PutMemoryArchive("zones/zone001/csv001.mpk", std::move(tables));
    if (LoadRegionZones(1)) {
        ZoneTableArchives tables;
        WldLoadRiverRecords(tables);
        WldLoadBoundaries(tables);
        WldLoadZoneLights(tables);
        WldLoadZoneJumps(tables);
        WldLoadFogRegions(tables);
        WldSetupRegionNifs(tables);
        for (int step = 0; step < 16; ++step) {
            const float at = static_cast<float>(step * 61440 - 8192);
            WldGetZoneAtPoint(at, at);
            WldWorldToZoneX(at, at);
            WldIsTooSteep(at, at);
            WldGetCellHeight(step * 500, step * 500);
        }
    }
    // Everything the load built goes with the input, so that the next input
    // starts from nothing and each input frees what it allocated.
    ClearZoneCells();
    ClearRegionNifs();
    return 0;
}
