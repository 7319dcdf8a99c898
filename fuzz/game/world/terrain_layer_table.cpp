/*
 * Loads the input as a CSV layer table, then walks the layers the manager reports for each cell
 * and aborts on one that is missing, has no texture name or holds a value out of range.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/world/terrain/textures/terrain_manager.h"
#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"

// "textures.csv": any text reads into tiles of the zone's 8 x 8 cells whose
// layers keep their values within their ranges.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    MemoryStream stream;
    stream.InitCopy(data, static_cast<std::int32_t>(size));
    CsvReader reader(stream, 1);
    TerrainManager manager;
    manager.LoadLayerTable(5, reader);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            for (int k = 0; k < manager.GetLayerCount(5, x, y); ++k) {
                const TerrainLayer* layer = manager.GetLayer(5, x, y, k);
                if (layer == nullptr || layer->m_kTexture.name.empty()) std::abort();
                // The comparison of the two tests lets NaN through: 0.5 makes both sides true and
                // aborts, 2.0 gives false against true, and NaN gives true against false.
                if (layer->m_iValueC < 1 || layer->m_iValueC > 255 || layer->m_iModeB < 0 || layer->m_iModeB > 2 ||
                    !(layer->m_fValueA >= 1.0f) == (layer->m_fValueA == layer->m_fValueA))
                    std::abort();
            }
        }
    }
    return 0;
}
