// Software skinning and partition building of a 20,000-vertex mesh: a grid
// of 100 x 200 vertices along a chain of 40 bones, each vertex weighted to
// its two nearest bones (three near the middle of each span).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/scene/ni_node.h"
#include "engine/start/ni_engine_start.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "engine/render/skin/ni_skin_partition.h"

namespace {

// Vertex indices and triangle counts are stored in 16 bits: 100 x 200 gives 20,000 vertices and 2
// x 99 x 199 = 39,402 triangles. A larger grid must keep both below 65,536.
constexpr int kColumns = 100;
constexpr int kRows = 200;
constexpr int kBones = 40;

// Builds the mesh, then the weights, the bone nodes and the skin that ties them together. Both
// benchmarks create it after NiStartEngine and let it go out of scope before NiStopEngine.
struct SkinnedGrid {
    ObjectRef<NiNode> m_spRoot = new NiNode;
    ObjectRef<NiTriShapeData> m_spMesh;
    ObjectRef<NiSkinData> m_spSkin;
    ObjectRef<NiSkinInstance> m_spInstance;
    uint32_t m_uiWeights = 0;

    SkinnedGrid()
    {
        const int iVertices = kColumns * kRows;
        NiVec3* pkPositions = new NiVec3[iVertices];
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                pkPositions[r * kColumns + c] = NiVec3(float(c), float(r), 0.0f);
            }
        }
        const int iTriangles = 2 * (kColumns - 1) * (kRows - 1);
        uint16_t* pusList = new uint16_t[3 * iTriangles];
        int t = 0;
        for (int r = 0; r + 1 < kRows; ++r) {
            for (int c = 0; c + 1 < kColumns; ++c) {
                // The corners of one cell: a and b on row r, d and e on the next. The first cell
                // gives triangles 0, 1, 100 and 100, 1, 101, which share an edge and wind the same
                // way.
                const uint16_t a = uint16_t(r * kColumns + c), b = uint16_t(a + 1), d = uint16_t(a + kColumns),
                               e = uint16_t(d + 1);
                for (uint16_t v : {a, b, d, d, b, e}) {
                    pusList[t++] = v;
                }
            }
        }
        m_spMesh = new NiTriShapeData(uint16_t(iVertices), pkPositions, nullptr, nullptr, nullptr, 0, 0,
                                      uint16_t(iTriangles), pusList);
        // Gathered per bone, because the skin data lists vertices under each bone while the loop
        // below goes by vertex row.
        std::vector<std::vector<NiSkinData::BoneVertData>> kWeights(kBones);
        for (int r = 0; r < kRows; ++r) {
            // Spreads the 200 rows over the 39 spans between bones. Row 50 falls at 9.80, so bone
            // 9 gets weight 0.20 and bone 10 gets 0.80.
            const float fSpan = float(r) * float(kBones - 1) / float(kRows - 1);
            // The last row lands exactly on 39; the limit of 38 keeps iBone + 1 a valid index and
            // gives bone 39 the full weight. Zero weights are still stored, here for bone 38.
            const int iBone = std::min(int(fSpan), kBones - 2);
            const float fT = fSpan - float(iBone);
            for (int c = 0; c < kColumns; ++c) {
                const uint16_t v = uint16_t(r * kColumns + c);
                kWeights[iBone].push_back({v, 1.0f - fT});
                kWeights[iBone + 1].push_back({v, fT});
                // The last span has no bone beyond its two ends, so its rows never get a third
                // weight.
                if (fT > 0.3f && fT < 0.7f && iBone + 2 < kBones) {
                    kWeights[iBone + 2].push_back({v, 0.1f});
                }
            }
        }
        auto* pkBoneData = new NiSkinData::BoneData[kBones];
        std::vector<NiAVObject*> kBoneNodes;
        for (int b = 0; b < kBones; ++b) {
            // A span holds at most six rows and a bone draws on at most three spans, so the count
            // stays within 1,800 and fits 16 bits.
            pkBoneData[b].m_usVerts = uint16_t(kWeights[b].size());
            pkBoneData[b].m_pkBoneVertData = new NiSkinData::BoneVertData[kWeights[b].size()];
            std::copy(kWeights[b].begin(), kWeights[b].end(), pkBoneData[b].m_pkBoneVertData);
            m_uiWeights += uint32_t(kWeights[b].size());
            NiNode* pkBone = new NiNode;
            // Bones hang directly from the root, so these small offsets do not add up from bone to
            // bone: bone 39 is simply at z = 0.39.
            pkBone->SetTranslation(0.0f, 0.0f, float(b) * 0.01f);
            pkBone->m_localRotate.FromEulerAnglesXYZ(0.01f * float(b), 0.0f, 0.0f);
            m_spRoot->AddChild(pkBone);
            // Kept in the order of pkBoneData, so that node b goes with the weights of entry b.
            kBoneNodes.push_back(pkBone);
        }
        m_spSkin = new NiSkinData(kBones, pkBoneData, NiXform(), pkPositions);
        m_spInstance = new NiSkinInstance(m_spSkin, m_spRoot, kBoneNodes.data());
        // Needs all bones attached. Neither benchmark moves them afterwards, so each iteration
        // works on the same pose.
        m_spRoot->RunUpdate(0.0f, false);
    }
};

void BM_BlendVertices(benchmark::State& kState)
{
    NiStartEngine();
    {
        SkinnedGrid kGrid;
        const uint16_t usVertices = kGrid.m_spMesh->GetVertexCount();
        std::vector<NiVec3> kPositions(usVertices);
        for (auto _ : kState) {
            // Blends positions only, from the unchanged mesh into a buffer allocated before the
            // loop, so passes do not build on each other. The stride is that of a tightly packed
            // NiVec3 array.
            kGrid.m_spInstance->BlendVertices(kGrid.m_spMesh->GetVertices(), nullptr, usVertices, kPositions.data(),
                                              nullptr, nullptr, nullptr, sizeof(NiVec3));
            benchmark::DoNotOptimize(kPositions.data());
        }
        // Counts weight entries, not vertices, since a vertex has two or three; the library
        // multiplies by the iterations and divides by time.
        kState.counters["weights"] =
            benchmark::Counter(double(kGrid.m_uiWeights), benchmark::Counter::kIsIterationInvariantRate);
    }
    NiStopEngine();
}

void BM_SkinPartitionBuild(benchmark::State& kState)
{
    NiStartEngine();
    {
        SkinnedGrid kGrid;
        for (auto _ : kState) {
            // A new partition each time, so its creation and release are timed along with the
            // build; the grid is made once, outside the loop.
            ObjectRef<NiSkinPartition> spPartition = new NiSkinPartition;
            const bool bBuilt = spPartition->Build(*kGrid.m_spMesh, *kGrid.m_spSkin, 4, 3, true);
            benchmark::DoNotOptimize(bBuilt);
            // Overwritten on each iteration, so the last build's count is reported.
            kState.counters["partitions"] = double(spPartition->GetPartitionCount());
        }
    }
    NiStopEngine();
}

}  // namespace

BENCHMARK(BM_BlendVertices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkinPartitionBuild)->Unit(benchmark::kMillisecond);
