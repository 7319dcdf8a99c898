// Picks per second against a 20,000-triangle terrain.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/collision/pick/ni_ray_picker.h"
#include "engine/start/ni_engine_start.h"
#include "engine/render/geometry/ni_tri_shape.h"

namespace {

// Builds a bumpy square terrain once and times single ray picks against it. The rays start above
// the terrain at 256 origins drawn beforehand, which the timed loop reuses in turn. Vertex and
// triangle counts are passed as 16-bit values, so kCells can be at most 181: 2 * 181 * 181 is
// 65522, while 182 gives 66248.
constexpr int kCells = 100;  // 2 * 100 * 100 triangles

NiTriShape* MakeTerrain()
{
    std::mt19937 kRandom(41);
    std::uniform_real_distribution<float> kHeight(-0.4f, 0.4f);
    const int iVertices = (kCells + 1) * (kCells + 1);
    NiVec3* pkVertices = new NiVec3[iVertices];
    for (int y = 0; y <= kCells; ++y) {
        for (int x = 0; x <= kCells; ++x)
            pkVertices[y * (kCells + 1) + x] = NiVec3(float(x), float(y), kHeight(kRandom));
    }
    uint16_t* pusIndices = new uint16_t[6 * kCells * kCells];
    uint16_t* pusOut = pusIndices;
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x) {
            // Corners of one cell, with rows kCells + 1 vertices apart. Cell (0, 0) has a = 0, b =
            // 1, c = 101 and d = 102, giving triangles (0, 1, 102) and (0, 102, 101), both
            // counter-clockwise seen from above.
            const uint16_t a = uint16_t(y * (kCells + 1) + x), b = uint16_t(a + 1);
            const uint16_t c = uint16_t(a + kCells + 1), d = uint16_t(c + 1);
            for (uint16_t usIndex : {a, b, d, a, d, c})
                *pusOut++ = usIndex;
        }
    }
    return new NiTriShape(uint16_t(iVertices), pkVertices, nullptr, nullptr, nullptr, 0, 0,
                          uint16_t(2 * kCells * kCells), pusIndices);
}

void BM_PickTerrain(benchmark::State& kState)
{
    NiStartEngine();
    ObjectRef<NiTriShape> spTerrain = MakeTerrain();
    spTerrain->RunUpdate(0.0f, false);
    NiRayPicker kPicker;
    kPicker.m_spRoot = spTerrain.Get();
    kPicker.m_eHitMode = NiRayPicker::HIT_FIRST;
    std::mt19937 kRandom(43);
    std::uniform_real_distribution<float> kSpread(0.0f, float(kCells));
    std::vector<NiVec3> kOrigins;
    // From height 10 a ray meets the terrain after 9.6 to 10.4 steps of its direction, drifting at
    // most about 0.1 in x and 0.2 in y, so one starting very near the far edges can miss.
    for (int i = 0; i < 256; ++i)
        kOrigins.emplace_back(kSpread(kRandom), kSpread(kRandom), 10.0f);
    size_t i = 0;
    for (auto _ : kState) {
        benchmark::DoNotOptimize(kPicker.PickObjects(kOrigins[i % kOrigins.size()], {0.01f, 0.02f, -1.0f}, false));
        ++i;
    }
    kState.SetItemsProcessed(int64_t(kState.iterations()));
}
BENCHMARK(BM_PickTerrain);

}  // namespace
