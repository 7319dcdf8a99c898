// Oriented-box trees: building over a 20 000-triangle mesh, and the
// contact search of two 5 000-triangle trees crossing each other.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/collision/tree/ni_box_tree.h"

namespace {

struct Mesh {
    std::vector<NiVec3> m_kVertices;
    std::vector<uint16_t> m_kIndices;
    uint32_t TriangleCount() const { return uint32_t(m_kIndices.size() / 3); }
};

// A grid of columns x rows squares, two triangles each, rising by fSlope
// along x.
Mesh Grid(int iColumns, int iRows, float fSlope)
{
    Mesh kMesh;
    for (int r = 0; r <= iRows; ++r)
        for (int c = 0; c <= iColumns; ++c)
            kMesh.m_kVertices.push_back({float(c), float(r), fSlope * (float(c) - 0.5f * float(iColumns))});
    const auto At = [iColumns](int c, int r) { return uint16_t(r * (iColumns + 1) + c); };
    for (int r = 0; r < iRows; ++r) {
        for (int c = 0; c < iColumns; ++c) {
            kMesh.m_kIndices.insert(kMesh.m_kIndices.end(), {At(c, r), At(c + 1, r), At(c + 1, r + 1)});
            kMesh.m_kIndices.insert(kMesh.m_kIndices.end(), {At(c, r), At(c + 1, r + 1), At(c, r + 1)});
        }
    }
    return kMesh;
}

void BM_BoxTreeBuild20000(benchmark::State& kState)
{
    const Mesh kMesh = Grid(100, 100, 0.05f);
    std::vector<NiVec3> kWorld = kMesh.m_kVertices;
    for (auto _ : kState) {
        NiBoxTree kTree(kMesh.TriangleCount(), kMesh.m_kIndices.data(), kMesh.m_kVertices.data(), kWorld.data(), 1);
        benchmark::DoNotOptimize(kTree.m_pkRoot.get());
    }
    kState.counters["triangles"] = double(kMesh.TriangleCount());
}
BENCHMARK(BM_BoxTreeBuild20000)->Unit(benchmark::kMillisecond);

// A flat grid against a sloped one moving down through it: the descent
// reaches the triangle pairs along their crossing line.
void BM_BoxTreeDescent5000x5000(benchmark::State& kState)
{
    const Mesh kFlat = Grid(50, 50, 0.0f);
    const Mesh kSloped = Grid(50, 50, 0.2f);
    std::vector<NiVec3> kWorldFlat = kFlat.m_kVertices, kWorldSloped = kSloped.m_kVertices;
    NiBoxTree kTreeFlat(kFlat.TriangleCount(), kFlat.m_kIndices.data(), kFlat.m_kVertices.data(), kWorldFlat.data(),
                        1);
    NiBoxTree kTreeSloped(kSloped.TriangleCount(), kSloped.m_kIndices.data(), kSloped.m_kVertices.data(),
                          kWorldSloped.data(), 1);
    kTreeFlat.m_fTimeStep = kTreeSloped.m_fTimeStep = 1.0f;
    kTreeSloped.m_kVelocity = {0, 0, -0.5f};
    for (auto _ : kState)
        benchmark::DoNotOptimize(kTreeSloped.FindCollisions(&kTreeFlat, nullptr, nullptr, nullptr, nullptr, -1, -1));
    kState.counters["triangles"] = double(kFlat.TriangleCount());
}
BENCHMARK(BM_BoxTreeDescent5000x5000)->Unit(benchmark::kMicrosecond);

}  // namespace
