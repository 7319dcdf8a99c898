// The worst grass cell: every sample of its 4 × 4 squares at full density
// with a density scale that passes the cell's 16-bit limits, so the cell
// holds as many blades as one geometry can. Timed beside a plain loop that
// fills arrays of the same vertex count with crossed quads; the time per
// cell and the ratio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/paired_rounds.h"
#include "game/environment/grass/grass_blades.h"
#include "game/environment/grass/grass_plan.h"
#include "game/environment/grass/grass_types.h"
#include "game/world/zones/zone_features.h"
#include "platform/runtime/crt_rand.h"

namespace {

void GrassCellBuild(benchmark::State& state)
{
    GrassSet kSet;
    kSet.groups[1] = {1, 2};
    kSet.types[1].values = {3, kGrassCrossedQuads, 0, 0, 40, 20, 36, 24, 0};
    kSet.types[2].values = {1, kGrassBentBlade, 8, 6, 14, 8, 44, 20, 0};
    for (GrassType* pkType : {&kSet.types[1], &kSet.types[2]})
        pkType->floats = {0.0f, 64.0f, 0.0f, 64.0f};
    const std::vector<uint8_t> kDensity(512 * 512, 255);
    const std::vector<uint8_t> kGrass(kDensity.size(), 1);
    const GrassMaps kMaps{kGrass.data(), kDensity.data(), 512, kDensity.size()};
    GrassArrays kArrays;
    std::vector<NiVec3> kPlain;
    size_t uiBlades = 0;
    RunPairedRounds(
        state,
        [&] {
            CrtSrand(7);
            const GrassCellPlan kPlan = PlanGrassCell(kMaps, kSet, 100, 100, 2000);
            kArrays = GrassArrays{};
            kArrays.Reserve(kPlan.uiVertices, kPlan.uiTriangles);
            for (size_t b = 0; b < kPlan.kTypes.size(); ++b) {
                const GrassBladeSpot kSpot{float(CrtRand() % 1024) - 512.0f, float(CrtRand() % 1024) - 512.0f, 0.0f,
                                           0.0f};
                AddGrassBlade(kArrays, kSet.types[size_t(kPlan.kTypes[b])], kSpot, 40.0f, 30.0f, 8.0f, NiRGBA{},
                              64.0f, 64.0f);
            }
            uiBlades = kPlan.kTypes.size();
            benchmark::DoNotOptimize(kArrays.kPositions.data());
        },
        [&] {
            kPlain.clear();
            kPlain.reserve(8 * uiBlades);
            for (size_t b = 0; b < uiBlades; ++b) {
                const float fTurn = float(b % 360) * 0.0174533f;
                for (int c = 0; c < 8; ++c)
                    kPlain.emplace_back(std::cos(fTurn + float(c)), std::sin(fTurn + float(c)), float(c & 2));
            }
            benchmark::DoNotOptimize(kPlain.data());
        });
    state.counters["blades"] = double(uiBlades);
    state.counters["vertices"] = double(kArrays.kPositions.size());
}

}  // namespace

BENCHMARK(GrassCellBuild)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
