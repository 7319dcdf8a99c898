// The frame's render of 2000 alpha-blended objects with 200 materials through
// the game's sorter (drawn back to front after the cull), beside the same
// objects drawn at once in scene order without a sorter, in paired rounds on
// the headless OpenGL device. Reported besides the paired times: draws per
// frame, material changes between consecutive draws on each side (the state
// changes a frame makes) and heap allocations per steady frame of the sorted
// side.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/start/ni_engine_start.h"
#include "game/render/sorting/brenmor_accumulator.h"
#include "platform/gl/gl_context.h"

namespace {

// Renders one fixed scene of small blended quads, with or without an accumulator set on the
// renderer. Open builds the context, renderer, shapes and camera a single time; Frame then clears
// the shared tally, renders and returns the tally by value. Each quad adds to the tally from its
// own draw call, so the counts follow the order of the draws themselves. Both tallies and the
// allocation count are taken before the paired rounds begin.
constexpr int kObjects = 2000;
constexpr int kMaterials = 200;

// Notes the material of each draw so that the changes between consecutive
// draws can be counted.
struct DrawTally {
    // Null until the first draw of a frame, so that draw counts as a change too: materials A, A, B
    // give 2 changes.
    const NiProperty* last = nullptr;
    int draws = 0;
    int materialChanges = 0;
    void Reset() { *this = DrawTally{}; }
};
DrawTally g_tally;

class TalliedShape : public NiTriShape {
public:
    using NiTriShape::NiTriShape;
    void DrawNow(NiRenderer* renderer) override {
        const NiProperty* material = GetPropertyState()->GetProperty(NiProperty::MATERIAL);
        if (material != g_tally.last) ++g_tally.materialChanges;
        g_tally.last = material;
        ++g_tally.draws;
        NiTriShape::DrawNow(renderer);
    }
};

struct Scene {
    // Declared first so that it is destroyed last: the renderer and the scene's objects are
    // released while the context still exists.
    std::unique_ptr<GLContext> context;
    ObjectRef<NiDX9Renderer> renderer;
    ObjectRef<NiNode> root;
    ObjectRef<NiCamera> camera;
    ObjectRef<BrenmorAccumulator> sorter;

    bool Open() {
        // The static scene may be opened again; a renderer means the rest was built too, since
        // nothing after its creation returns false.
        if (renderer) return true;
        NiStartEngine();
        std::string error;
        context = CreateHeadlessGLContext(&error);
        if (!context) return false;
        NiDX9Renderer::CreateParams params;
        params.m_uiWidth = 256;
        params.m_uiHeight = 256;
        renderer = NiDX9Renderer::Create(params);
        if (!renderer) return false;
        root = new NiNode;
        std::vector<ObjectRef<NiMaterialProperty>> materials;
        for (int i = 0; i < kMaterials; ++i) {
            materials.push_back(new NiMaterialProperty);
            materials.back()->SetEmittance(NiColor{float(i) / kMaterials, 0.5f, 0.25f});
        }
        auto* alpha = new NiAlphaProperty;
        alpha->SetAlphaBlending(true);
        auto* depth = new NiZBufferProperty;
        depth->SetZBufferTest(true);
        // The quads leave no depth behind, so a near one drawn first does not hide a farther one
        // drawn later.
        depth->SetZBufferWrite(false);
        root->AddProperty(alpha);
        root->AddProperty(depth);
        for (int i = 0; i < kObjects; ++i) {
            // 50 columns by 40 rows give each object its own cell: object 51 falls in column 1,
            // row 1, at x -0.96 and y -0.95.
            const float x = float(i % 50) * 0.04f - 1.0f;
            const float y = float(i / 50 % 40) * 0.05f - 1.0f;
            // 7919 shares no factor with 2000, so the remainders take each value from 0 to 1999
            // once and no two objects share a depth: objects 0, 1 and 2 lie at 2.00, 21.19 and
            // 20.38. A new kObjects must keep this property.
            const float z = 2.0f + float((i * 7919) % kObjects) * 0.01f;
            auto* positions = new NiVec3[4]{{x, y, z}, {x + 0.03f, y, z}, {x + 0.03f, y + 0.03f, z}, {x, y + 0.03f, z}};
            auto* normals = new NiVec3[4]{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
            auto* shape = new TalliedShape(4, positions, normals, nullptr, nullptr, 0, 0, 2,
                                           new uint16_t[6]{0, 1, 2, 0, 2, 3});
            // Neighbours in scene order differ in i % 200, so drawing in that order changes
            // material on every draw.
            shape->AddProperty(materials[static_cast<std::size_t>(i % kMaterials)]);
            root->AddChild(shape);
        }
        root->RunUpdate(0.0f, false);
        // Comes after the last AddChild and AddProperty, so that the root's alpha and depth
        // properties reach the state of the shapes, where DrawNow also looks up the material.
        root->RefreshPropertyState();
        root->RefreshEffectState();
        camera = new NiCamera;
        camera->SetViewFrustum(NiViewVolume(-1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 100.0f, false));
        camera->SetTranslation(0.0f, 0.0f, -1.0f);
        NiMat3x3 rotation;
        // The first column turns the camera's local x axis, its viewing direction, to world +z.
        // From z = -1 the quads lie 3.00 to 22.99 ahead, within the 1 to 100 depth range.
        rotation.SetColumns(NiVec3(0, 0, 1), NiVec3(0, 1, 0), NiVec3(-1, 0, 0));
        camera->m_localRotate = rotation;
        camera->RunUpdate(0.0f, false);
        camera->SetScene(root);
        camera->SetRenderer(renderer);
        sorter = new BrenmorAccumulator;
        return true;
    }

    DrawTally Frame(NiAccumulator* accumulator) {
        renderer->SetAccumulator(accumulator);
        g_tally.Reset();
        camera->Render();
        renderer->SetAccumulator(nullptr);
        return g_tally;
    }
};

void BM_FrameSortedVsUnsorted2000Objects(benchmark::State& state) {
    static Scene scene;
    if (!scene.Open()) {
        state.SkipWithError("no headless OpenGL renderer");
        return;
    }
    // Also warms up the sorter, so that what it allocates on first use stays out of the steady
    // count below.
    const DrawTally sorted = scene.Frame(scene.sorter);
    const DrawTally unsorted = scene.Frame(nullptr);
    const std::uint64_t before = AllocationCount();
    scene.Frame(scene.sorter);
    const std::uint64_t steady = AllocationCount() - before;
    RunPairedRounds(
        state, [&] { scene.Frame(scene.sorter); }, [&] { scene.Frame(nullptr); });
    state.counters["sorted_draws"] = sorted.draws;
    state.counters["unsorted_draws"] = unsorted.draws;
    state.counters["sorted_material_changes"] = sorted.materialChanges;
    state.counters["unsorted_material_changes"] = unsorted.materialChanges;
    state.counters["change_ratio"] =
        unsorted.materialChanges > 0 ? double(sorted.materialChanges) / unsorted.materialChanges : 0.0;
    state.counters["sorted_allocs_per_frame"] = double(steady);
}
BENCHMARK(BM_FrameSortedVsUnsorted2000Objects)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
