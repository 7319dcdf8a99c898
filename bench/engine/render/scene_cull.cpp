// Update, cull and accumulate of a scene of 10,000 nodes: a root with 100
// groups of 99 quads each, half of them alpha-blended for the accumulator,
// drawn through a renderer that draws nothing. Allocations made during the
// timed frames are counted: a steady scene should make none.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/start/ni_engine_start.h"
#include "engine/render/accumulator/ni_alpha_accumulator.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "tests/engine/render/recording_renderer.h"

namespace {

// Draws nothing and logs nothing.
class SilentRenderer : public RecordingRenderer {
public:
    // Both frame calls name NiRenderer directly and so pass over RecordingRenderer, which keeps
    // any recording in that class out of the timed frames.
    bool BeginFrame() override { return NiRenderer::BeginFrame(); }
    bool EndFrame() override { return NiRenderer::EndFrame(); }
    bool SetCameraData(const NiVec3&, const NiVec3&, const NiVec3&, const NiVec3&, const NiViewVolume&,
                       const NiPortRect&) override
    {
        return true;
    }
    // Adds up over the renderer's whole life, the warm-up frame included; the benchmark allows for
    // that when it works out draws per frame.
    void DrawTriShape(NiTriShape*) override { ++m_uiDraws; }
    uint64_t m_uiDraws = 0;
};

// The quads share one geometry data object and differ only in translation. The pointer comes back
// with no reference held here, so the caller attaches it to a group at once.
NiTriShape* MakeQuad(NiTriShapeData* pkShared, float fX, float fY)
{
    NiTriShape* pkShape = new NiTriShape(pkShared);
    pkShape->SetTranslation(fX, fY, 0.0f);
    return pkShape;
}

void BM_UpdateCullAccumulate(benchmark::State& kState)
{
    // The engine must run before the first scene object is made. The inner block drops the
    // references to scene, camera and renderer before NiStopEngine.
    NiStartEngine();
    {
        ObjectRef<NiTriShapeData> spData = new NiTriShapeData(
            4, new NiVec3[4]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, nullptr, nullptr, nullptr, 0, 0, 2,
            new uint16_t[6]{0, 1, 2, 2, 1, 3});
        ObjectRef<NiNode> spRoot = new NiNode;
        ObjectRef<NiAlphaProperty> spAlpha = new NiAlphaProperty;
        spAlpha->SetAlphaBlending(true);
        ObjectRef<NiZBufferProperty> spDepth = new NiZBufferProperty;
        spDepth->SetZBufferWrite(false);
        // Starts at 1 for the root; with 100 groups and 9,900 quads it ends at 10,001.
        uint32_t uiNodes = 1;
        for (int g = 0; g < 100; ++g) {
            NiNode* pkGroup = new NiNode;
            // A 10 x 10 arrangement at x = 50, in steps of 4 from -20 to 16: group 57 gets y = 8
            // and z = 0.
            pkGroup->SetTranslation(50.0f, float(g % 10) * 4.0f - 20.0f, float(g / 10) * 4.0f - 20.0f);
            // Even groups share one alpha and one depth property, set on the group and not on its
            // quads.
            if (g % 2 == 0) {
                pkGroup->AddProperty(spAlpha);
                pkGroup->AddProperty(spDepth);
            }
            spRoot->AddChild(pkGroup);
            ++uiNodes;
            for (int i = 0; i < 99; ++i) {
                // Three quads to a row, 0.1 apart in y, so the unit quads overlap; the last, i =
                // 98, sits at (2, 3.2).
                pkGroup->AddChild(MakeQuad(spData, float(i % 3), float(i / 3) * 0.1f));
                ++uiNodes;
            }
        }
        ObjectRef<SilentRenderer> spRenderer = new SilentRenderer;
        spRenderer->SetAccumulator(new NiAlphaAccumulator);
        ObjectRef<NiCamera> spCamera = new NiCamera;
        spCamera->SetViewFrustum(NiViewVolume(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 1000.0f, false));
        spCamera->SetRenderer(spRenderer);
        spCamera->SetScene(spRoot);
        // Runs once, after the tree and its properties are complete, and stays outside the timed
        // loop.
        spRoot->RefreshPropertyState();
        // One warm-up frame sizes the accumulator's arrays.
        spRoot->RunUpdate(0.0f, false);
        spCamera->Render();
        // Read after the warm-up, so that building the scene and first-frame growth are not
        // counted.
        const uint64_t uiBefore = AllocationCount();
        float fTime = 0.0f;
        for (auto _ : kState) {
            fTime += 0.016f;
            // The update comes before the render, so that culling works on this frame's
            // transforms.
            spRoot->RunUpdate(fTime, false);
            spCamera->Render();
        }
        const uint64_t uiAllocations = AllocationCount() - uiBefore;
        kState.counters["nodes/s"] = benchmark::Counter(double(uiNodes), benchmark::Counter::kIsIterationInvariantRate);
        kState.counters["allocs/frame"] = double(uiAllocations) / double(kState.iterations());
        // The draw count includes the warm-up frame, hence one frame more than the iterations.
        kState.counters["draws/frame"] = double(spRenderer->m_uiDraws) / double(kState.iterations() + 1);
    }
    NiStopEngine();
}

}  // namespace

BENCHMARK(BM_UpdateCullAccumulate)->Unit(benchmark::kMillisecond);
