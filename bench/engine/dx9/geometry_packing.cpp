// Packing 10,000 vertices (position, normal, colour, one texture set) into a
// locked vertex stream through the converter table of a vertex layout and
// through the fixed-function packer, beside a plain memcpy of the same bytes
// in paired rounds: the median ratio to memcpy, and heap allocations per pack.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "engine/core/object/object_ref.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/vertex/ni_dx9_vertex_buffer_manager.h"
#include "engine/dx9/vertex/ni_dx9_vertex_layout.h"
#include "engine/dx9/vertex/ni_vertex_converters.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/start/ni_engine_start.h"
#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/recording/recording_factory.h"

namespace {

// Measures two ways of packing the same vertices into one interleaved stream, each against a
// memcpy of equal size. RunPacking sets up a fresh Scene, packs once unmeasured, then alternates
// packs and copies in paired rounds, both writing to the scene's m_kDest. The two benchmarks
// differ only in the lambda they hand it, one going through the vertex layout and the other
// through the buffer manager.
constexpr uint16_t kVertices = 10000;
// Position, normal, colour and texture coordinates in bytes, 36 in all, so the stream takes
// 360,000 bytes for 10,000 vertices.
constexpr uint32_t kStride = 12 + 12 + 4 + 8;

// A recording device, the data and a destination the size of the stream.
struct Scene {
    Scene()
    {
        NiStartEngine();
        m_pkFactory = new RecordingFactory(CapsShaderModel2(), nullptr);
        D3DPRESENT_PARAMETERS kParams;
        kParams.BackBufferWidth = 64;
        kParams.BackBufferHeight = 64;
        kParams.Windowed = 1;
        m_pkFactory->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &kParams,
                                  &m_pkDevice);
        m_spManager = new NiDX9VertexBufferManager(m_pkDevice);
        auto* pkVertices = new NiVec3[kVertices];
        auto* pkNormals = new NiVec3[kVertices];
        auto* pkColors = new NiRGBA[kVertices];
        auto* pkTextures = new NiPoint2[kVertices];
        for (uint16_t i = 0; i < kVertices; ++i) {
            pkVertices[i] = NiVec3(float(i), float(i) * 0.5f, 1.0f);
            pkNormals[i] = NiVec3(0.0f, 0.0f, 1.0f);
            // Red runs from 0 to 1 and starts over every 256 vertices: vertex 255 gets 1.0 and
            // vertex 256 gets 0 again.
            pkColors[i] = NiRGBA{float(i % 256) / 255.0f, 0.5f, 0.25f, 1.0f};
            pkTextures[i] = NiPoint2{float(i) / kVertices, 0.5f};
        }
        // One triangle is enough, as the work measured here is on the vertices.
        auto* pusTriangles = new uint16_t[3]{0, 1, 2};
        m_spData = new NiTriShapeData(kVertices, pkVertices, pkNormals, pkColors, pkTextures, 1, 0, 1, pusTriangles);
        m_spLayout = NiDX9VertexLayout::Create(m_pkDevice, m_spManager, 16, 4, 1);
        // The four element types must add up to kStride: FLOAT3 is 12 bytes, twice, D3DCOLOR 4 and
        // FLOAT2 8. The destination is sized from kStride, so an element added here needs its
        // bytes added there.
        m_spLayout->SetParameterEntry(0, 0, SOURCE_POSITION, D3DDECLTYPE_FLOAT3, 0);
        m_spLayout->SetParameterEntry(1, 0, SOURCE_NORMAL, D3DDECLTYPE_FLOAT3, 0);
        m_spLayout->SetParameterEntry(2, 0, SOURCE_COLOR, D3DDECLTYPE_D3DCOLOR, 0);
        m_spLayout->SetParameterEntry(3, 0, SOURCE_TEXCOORD0, D3DDECLTYPE_FLOAT2, 0);
        m_kDest.resize(size_t(kVertices) * kStride);
        // The fill value has no bearing on the copy; only the size matters, which equals that of
        // the destination.
        m_kSource.resize(m_kDest.size(), 0x5A);
    }
    ~Scene()
    {
        // Members are destroyed only after this body ends, which would be after the device is
        // released and the engine stopped. Clearing the references here lets them go first, in the
        // reverse order of their creation.
        m_spLayout = nullptr;
        m_spData = nullptr;
        m_spManager = nullptr;
        m_pkDevice->Release();
        m_pkFactory->Release();
        NiStopEngine();
    }

    RecordingFactory* m_pkFactory = nullptr;
    IDirect3DDevice9* m_pkDevice = nullptr;
    ObjectRef<NiDX9VertexBufferManager> m_spManager;
    ObjectRef<NiTriShapeData> m_spData;
    ObjectRef<NiDX9VertexLayout> m_spLayout;
    std::vector<uint8_t> m_kDest;
    std::vector<uint8_t> m_kSource;
};

// One pack per round beside one plain copy of the stream's bytes.
template <class Pack>
void RunPacking(benchmark::State& kState, Pack&& fnPack)
{
    Scene kScene;
    NiDX9GeometryBufferData kBuffers(nullptr);
    kBuffers.SetStreamCount(1);
    // An unmeasured first pack, so that allocations made only on first use of the buffers do not
    // enter allocs_per_pack.
    fnPack(kScene, kBuffers);
    uint64_t uiAllocations = 0, uiPacks = 0;
    RunPairedRounds<ThreadCpuClock>(
        kState,
        [&] {
            const uint64_t uiBefore = AllocationCount();
            fnPack(kScene, kBuffers);
            // Only allocations between the two readings are added, which leaves out those of the
            // copy and of the round keeping.
            uiAllocations += AllocationCount() - uiBefore;
            ++uiPacks;
        },
        [&] { std::memcpy(kScene.m_kDest.data(), kScene.m_kSource.data(), kScene.m_kDest.size()); });
    // Divides by the packs counted in the lambda itself, so the average holds however many times
    // the rounds call it; with no pack at all it reports 0.
    kState.counters["allocs_per_pack"] = uiPacks ? double(uiAllocations) / double(uiPacks) : 0.0;
    kState.SetItemsProcessed(int64_t(kState.iterations()) * kVertices);
}

void BM_PackThroughConverterTable(benchmark::State& kState)
{
    RunPacking(kState, [](Scene& kScene, NiDX9GeometryBufferData& kBuffers) {
        kScene.m_spLayout->PackBuffer(kScene.m_spData, nullptr, nullptr, nullptr, 0x0F, nullptr, 0,
                                      kScene.m_kDest.data(), &kBuffers);
    });
}
BENCHMARK(BM_PackThroughConverterTable)->Unit(benchmark::kMicrosecond);

void BM_PackFixedFunction(benchmark::State& kState)
{
    RunPacking(kState, [](Scene& kScene, NiDX9GeometryBufferData& kBuffers) {
        kScene.m_spManager->PackGeometryData(&kBuffers, kScene.m_spData, nullptr, 0x0F, nullptr,
                                             kScene.m_kDest.data());
    });
}
BENCHMARK(BM_PackFixedFunction)->Unit(benchmark::kMicrosecond);

}  // namespace
