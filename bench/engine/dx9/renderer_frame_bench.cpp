#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/gl_call_counter.h"
#include "bench/support/paired_rounds.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/start/ni_engine_start.h"
#include "platform/d3d9/call_log.h"
#include "platform/d3d9/state_device.h"
#include "platform/gl/gl_context.h"

// A frame of N small objects (one quad each) drawn through the renderer, and
// the same draw calls issued straight to the Direct3D layer, in paired rounds
// on the headless OpenGL device. One object in five shares its properties with
// the others of its kind; the rest have their own. In the textured case the
// objects take turns with two base textures, each through a texturing
// property shared by its half, so that no two draws in a row read the same
// pass inputs. Reported: the median time
// ratio of the two frames, heap allocations per steady renderer frame and the
// OpenGL calls of one frame of each side.
// Before timing, one frame of each side is logged: they must make the same
// calls, or the benchmark reports an error instead of a ratio.

namespace {

// The two base textures of the textured case: one plain colour each.
constexpr uint32_t TEXTURE_COUNT = 2;
constexpr uint32_t TEXTURE_SIZE = 4;
constexpr uint32_t TEXTURE_COLOURS[TEXTURE_COUNT] = {0xFFFFFFFFu, 0xFF808080u};

struct Bench {
    std::unique_ptr<GLContext> m_pkContext;
    ObjectRef<NiDX9Renderer> m_spRenderer;
    std::vector<ObjectRef<NiTriShape>> m_kShapes;
    bool m_bTextured = false;

    static NiTexturingProperty* TexturingOf(uint32_t uiColour)
    {
        ObjectRef<NiPixelData> spPixels = new NiPixelData(TEXTURE_SIZE, TEXTURE_SIZE, NiPixelLayout::RGBA32);
        auto* puiTexels = reinterpret_cast<uint32_t*>(spPixels->GetPixels());
        std::fill(puiTexels, puiTexels + TEXTURE_SIZE * TEXTURE_SIZE, uiColour);
        auto* pkTexturing = new NiTexturingProperty;
        pkTexturing->SetBaseMap(new NiTextureSlot(NiSourceTexture::CreateFromPixels(spPixels, NiTexturePrefs{}), 0));
        return pkTexturing;
    }

    bool Open(int iObjects, bool bTextured)
    {
        if (m_spRenderer && int(m_kShapes.size()) == iObjects && m_bTextured == bTextured)
            return true;
        NiStartEngine();
        std::string kError;
        if (!m_pkContext)
            m_pkContext = CreateHeadlessGLContext(&kError);
        if (!m_pkContext)
            return false;
        if (!m_spRenderer) {
            NiDX9Renderer::CreateParams kParams;
            kParams.m_uiWidth = 256;
            kParams.m_uiHeight = 256;
            m_spRenderer = NiDX9Renderer::Create(kParams);
        }
        if (!m_spRenderer)
            return false;
        m_kShapes.clear();
        m_bTextured = bTextured;
        ObjectRef<NiMaterialProperty> spShared = new NiMaterialProperty;
        ObjectRef<NiTexturingProperty> aspTexturing[TEXTURE_COUNT];
        for (uint32_t t = 0; t < TEXTURE_COUNT && bTextured; ++t)
            aspTexturing[t] = TexturingOf(TEXTURE_COLOURS[t]);
        for (int i = 0; i < iObjects; ++i) {
            const float fX = float(i % 100) * 0.02f - 1.0f;
            const float fY = float(i / 100 % 100) * 0.02f - 1.0f;
            auto* pkPositions = new NiVec3[4]{{fX, fY, 0.5f}, {fX + 0.015f, fY, 0.5f},
                                              {fX + 0.015f, fY + 0.015f, 0.5f}, {fX, fY + 0.015f, 0.5f}};
            auto* pkNormals = new NiVec3[4]{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
            auto* pkCoordinates = bTextured ? new NiPoint2[4]{{0, 0}, {1, 0}, {1, 1}, {0, 1}} : nullptr;
            ObjectRef<NiTriShape> spShape = new NiTriShape(4, pkPositions, pkNormals, nullptr, pkCoordinates,
                                                           bTextured ? 1 : 0, 0, 2, new uint16_t[6]{0, 1, 2, 0, 2, 3});
            if (i % 5 == 0) {
                spShape->AddProperty(spShared);
            } else {
                auto* pkMaterial = new NiMaterialProperty;
                pkMaterial->SetDiffuseColor(NiColor{float(i % 7) / 7.0f, 0.5f, 0.5f});
                spShape->AddProperty(pkMaterial);
            }
            if (bTextured)
                spShape->AddProperty(aspTexturing[i % TEXTURE_COUNT]);
            spShape->RunUpdate(0.0f, false);
            spShape->RefreshPropertyState();
            spShape->RefreshEffectState();
            m_kShapes.push_back(spShape);
        }
        return true;
    }

    void RendererFrame()
    {
        m_spRenderer->BeginFrame();
        for (const ObjectRef<NiTriShape>& spShape : m_kShapes)
            m_spRenderer->DrawTriShape(spShape);
        m_spRenderer->EndFrame();
    }

    // The renderer's vertex format for these shapes: positions, normals and
    // the one coordinate pair it reserves for data without any.
    static constexpr DWORD VERTEX_FORMAT = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
    static constexpr UINT VERTEX_STRIDE = 32;

    // The shape's positions and normals, interleaved with its coordinate pair
    // (zero without one), and its triangles.
    static void FillBuffers(NiTriShape& kShape, IDirect3DVertexBuffer9* pkVertices, IDirect3DIndexBuffer9* pkIndices)
    {
        auto* pkData = static_cast<NiTriShapeData*>(kShape.GetModelData());
        float* pfVertex = nullptr;
        pkVertices->Lock(0, 0, reinterpret_cast<void**>(&pfVertex), 0);
        for (uint32_t v = 0; v < 4; ++v) {
            const NiVec3& kPosition = pkData->GetVertices()[v];
            const NiVec3& kNormal = pkData->GetNormals()[v];
            const NiPoint2 kCoordinate = pkData->GetTextures() ? pkData->GetTextures()[v] : NiPoint2{0, 0};
            const float afVertex[8] = {kPosition.x, kPosition.y, kPosition.z, kNormal.x,
                                       kNormal.y,   kNormal.z,   kCoordinate.u, kCoordinate.v};
            std::copy(afVertex, afVertex + 8, pfVertex + 8 * v);
        }
        pkVertices->Unlock();
        uint16_t* pusIndex = nullptr;
        pkIndices->Lock(0, 0, reinterpret_cast<void**>(&pusIndex), 0);
        std::copy(pkData->GetTriList(), pkData->GetTriList() + 6, pusIndex);
        pkIndices->Unlock();
    }

    // The calls the renderer ends up making for each object, issued directly
    // from buffers of the object's own, as the renderer's are; like the
    // renderer, the vertex format is set when it changes, not per object.
    // With textures, each object binds its own, as the renderer's passes do.
    void LayerFrame(const std::vector<IDirect3DVertexBuffer9*>& kVertices,
                    const std::vector<IDirect3DIndexBuffer9*>& kIndices,
                    const std::vector<IDirect3DTexture9*>& kTextures)
    {
        IDirect3DDevice9* pkDevice = m_spRenderer->GetD3DDevice();
        pkDevice->BeginScene();
        D3DMATRIX kWorld{};
        kWorld._11 = kWorld._22 = kWorld._33 = kWorld._44 = 1.0f;
        D3DMATERIAL9 kMaterial{};
        pkDevice->SetFVF(VERTEX_FORMAT);
        for (size_t i = 0; i < m_kShapes.size(); ++i) {
            kMaterial.Diffuse.r = float(i % 7) / 7.0f;
            pkDevice->SetMaterial(&kMaterial);
            pkDevice->SetTransform(D3DTS_WORLD, &kWorld);
            pkDevice->SetStreamSource(0, kVertices[i], 0, VERTEX_STRIDE);
            pkDevice->SetIndices(kIndices[i]);
            if (!kTextures.empty())
                pkDevice->SetTexture(0, kTextures[i % kTextures.size()]);
            pkDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2);
        }
        pkDevice->EndScene();
    }
};

// Whether one frame of each side makes the same calls of every kind the
// frames make, so that the two sides are timed on the same work.
bool SidesMakeTheSameCalls(IDirect3DDevice9* pkDevice, const std::function<void()>& kRenderer,
                           const std::function<void()>& kLayer)
{
    auto* pkStateDevice = dynamic_cast<StateDevice*>(pkDevice);
    if (!pkStateDevice)
        return false;
    CallLog kRendererCalls, kLayerCalls;
    pkStateDevice->SetCallLog(&kRendererCalls);
    kRenderer();
    pkStateDevice->SetCallLog(&kLayerCalls);
    kLayer();
    pkStateDevice->SetCallLog(nullptr);
    for (const char* pcCall : {"SetMaterial", "SetTransform", "SetStreamSource", "SetIndices", "DrawIndexedPrimitive",
                               "DrawPrimitive", "SetRenderState", "SetTextureStageState", "SetTexture", "SetFVF",
                               "SetVertexDeclaration", "SetVertexShader", "SetPixelShader"}) {
        const size_t uiRenderer = kRendererCalls.Count(pcCall);
        const size_t uiLayer = kLayerCalls.Count(pcCall);
        // The layer side sets its vertex format once per frame; the renderer
        // only when it changes, which in a steady frame is never.
        if (uiRenderer != uiLayer && !(std::string(pcCall) == "SetFVF" && uiRenderer == 0 && uiLayer == 1)) {
            std::fprintf(stderr, "%s: renderer %zu, layer %zu\n", pcCall, uiRenderer, uiLayer);
            return false;
        }
    }
    return kRendererCalls.Count("DrawIndexedPrimitive") > 0;
}

Bench& TheBench()
{
    static Bench s_kBench;
    return s_kBench;
}

// The renderer's frame beside the same draws issued straight to the layer, in
// paired rounds; also the heap allocations of the renderer's steady frames.
void BM_RendererBesideLayer(benchmark::State& kState)
{
    Bench& kBench = TheBench();
    const bool bTextured = kState.range(1) != 0;
    if (!kBench.Open(int(kState.range(0)), bTextured)) {
        kState.SkipWithError("no headless renderer");
        return;
    }
    IDirect3DDevice9* pkDevice = kBench.m_spRenderer->GetD3DDevice();
    std::vector<IDirect3DVertexBuffer9*> kVertices(kBench.m_kShapes.size(), nullptr);
    std::vector<IDirect3DIndexBuffer9*> kIndices(kBench.m_kShapes.size(), nullptr);
    for (size_t i = 0; i < kBench.m_kShapes.size(); ++i) {
        pkDevice->CreateVertexBuffer(4 * Bench::VERTEX_STRIDE, D3DUSAGE_WRITEONLY, Bench::VERTEX_FORMAT,
                                     D3DPOOL_MANAGED, &kVertices[i], nullptr);
        pkDevice->CreateIndexBuffer(12, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &kIndices[i], nullptr);
        kBench.FillBuffers(*kBench.m_kShapes[i], kVertices[i], kIndices[i]);
    }
    std::vector<IDirect3DTexture9*> kTextures(bTextured ? TEXTURE_COUNT : 0, nullptr);
    for (uint32_t t = 0; t < kTextures.size(); ++t) {
        pkDevice->CreateTexture(TEXTURE_SIZE, TEXTURE_SIZE, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &kTextures[t],
                                nullptr);
        D3DLOCKED_RECT kLocked{};
        kTextures[t]->LockRect(0, &kLocked, nullptr, 0);
        std::fill_n(static_cast<uint32_t*>(kLocked.pBits), TEXTURE_SIZE * TEXTURE_SIZE, TEXTURE_COLOURS[t]);
        kTextures[t]->UnlockRect(0);
    }
    kBench.RendererFrame();  // packs the buffers once
    kBench.LayerFrame(kVertices, kIndices, kTextures);
    if (!SidesMakeTheSameCalls(
            pkDevice, [&] { kBench.RendererFrame(); }, [&] { kBench.LayerFrame(kVertices, kIndices, kTextures); }))
        kState.SkipWithError("the renderer's frame and the layer's make different calls");  // no rounds run
    {
        GLCallCounter kCounter;
        kBench.RendererFrame();
        kState.counters["renderer_gl_calls/frame"] = double(kCounter.Total());
        kCounter.Reset();
        kBench.LayerFrame(kVertices, kIndices, kTextures);
        kState.counters["layer_gl_calls/frame"] = double(kCounter.Total());
    }
    uint64_t uiAllocations = 0, uiFrames = 0;
    RunPairedRounds<ThreadCpuClock>(
        kState,
        [&] {
            const uint64_t uiBefore = AllocationCount();
            kBench.RendererFrame();
            uiAllocations += AllocationCount() - uiBefore;
            ++uiFrames;
        },
        [&] { kBench.LayerFrame(kVertices, kIndices, kTextures); });
    for (IDirect3DVertexBuffer9* pkVertices : kVertices)
        pkVertices->Release();
    for (IDirect3DIndexBuffer9* pkIndices : kIndices)
        pkIndices->Release();
    pkDevice->SetTexture(0, nullptr);
    kBench.m_spRenderer->GetRenderState()->ClearTextureList();
    for (IDirect3DTexture9* pkTexture : kTextures)
        pkTexture->Release();
    kState.counters["objects"] = double(kState.range(0));
    kState.counters["textures"] = double(kTextures.size());
    kState.counters["allocs_per_frame"] = uiFrames ? double(uiAllocations) / double(uiFrames) : 0.0;
}

}  // namespace

// Arguments: objects, and whether they take turns with two textures.
BENCHMARK(BM_RendererBesideLayer)
    ->ArgNames({"objects", "textured"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)->MinTime(3.0);
// The renderer goes before its OpenGL context, and both before the engine.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bench& kBench = TheBench();
    kBench.m_kShapes.clear();
    kBench.m_spRenderer = nullptr;
    kBench.m_pkContext.reset();
    NiStopEngine();
    return 0;
}
