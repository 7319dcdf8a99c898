// Rebuilding the passes of a draw, as every game shader does for every
// geometry: the game's pipeline shader and its figure subclass beside the
// engine's default shader on the same textured, decaled, fogged and
// shadowed shape, in paired rounds of one process. Reports the default
// shader's builds per second, each game shader's median time ratio to it and
// heap allocations per steady build (pooled passes and stages should make it
// zero).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "engine/core/light/ni_effect_set.h"
#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_d3d_default_shader.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/start/ni_engine_start.h"
#include "game/render/shaders/figure/figure_shader.h"
#include "game/render/shaders/pipeline/pipeline_ni4_shader.h"
#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/recording/recording_factory.h"

namespace {

// A renderer on a recording device and a shape with base, dark, detail and
// two decal maps, fog on and one projected shadow.
struct Scene {
    Scene()
    {
        NiStartEngine();
        UseRecordingDirect3D(CapsShaderModel2(), nullptr);
        NiDX9Renderer::LibraryStartup();
        NiDX9Renderer::CreateParams kParams;
        kParams.m_uiWidth = 64;
        kParams.m_uiHeight = 64;
        m_spRenderer = NiDX9Renderer::Create(kParams);
        m_spTexturing = new NiTexturingProperty;
        m_spTexturing->SetBaseMap(Map());
        m_spTexturing->SetMap1(Map());
        m_spTexturing->SetMap2(Map());
        m_spTexturing->SetDecalMap(0, Map());
        m_spTexturing->SetDecalMap(1, Map());
        m_spProperties = new NiPropertySet;
        m_spProperties->SetProperty(m_spTexturing);
        m_spFog = new NiFogProperty;
        m_spFog->SetFog(true);
        m_spProperties->SetProperty(m_spFog);
        m_spShadow = new NiTextureEffect;
        m_spShadow->SetTextureType(NiTextureEffect::PROJECTED_SHADOW);
        m_spShadow->SetEffectTexture(Texture());
        m_spEffects = new NiEffectSet;
        m_spEffects->Add(m_spShadow);
        m_spShape = new NiTriShape(3, new NiVec3[3], nullptr, nullptr, new NiPoint2[3], 1, 0, 1,
                                   new uint16_t[3]{0, 1, 2});
        m_spShape->SetShaderParameter(0x00FF8040);
        m_pkBuffers = std::make_unique<NiDX9GeometryBufferData>(nullptr);
        m_kArgs.m_pkGeometry = m_spShape;
        m_kArgs.m_pkBufferData = m_pkBuffers.get();
        m_kArgs.m_pkProperties = m_spProperties;
        m_kArgs.m_pkEffects = m_spEffects;
    }
    NiTexture* Texture()
    {
        ObjectRef<NiPixelData> spPixels = new NiPixelData(2, 2, NiPixelLayout::RGBA32);
        m_kTextures.emplace_back(NiSourceTexture::CreateFromPixels(spPixels, NiTexturePrefs{}));
        return m_kTextures.back();
    }
    NiTextureSlot* Map() { return new NiTextureSlot(Texture(), 0); }

    ObjectRef<NiDX9Renderer> m_spRenderer;
    std::vector<ObjectRef<NiTexture>> m_kTextures;
    ObjectRef<NiTexturingProperty> m_spTexturing;
    ObjectRef<NiFogProperty> m_spFog;
    ObjectRef<NiPropertySet> m_spProperties;
    ObjectRef<NiTextureEffect> m_spShadow;
    ObjectRef<NiEffectSet> m_spEffects;
    ObjectRef<NiTriShape> m_spShape;
    std::unique_ptr<NiDX9GeometryBufferData> m_pkBuffers;
    NiD3DShaderArgs m_kArgs;
};

// Kept to the end of the process: the renderer's pools go first at exit.
Scene& TheScene()
{
    static Scene* const pkScene = new Scene;
    return *pkScene;
}

constexpr int kBuildsPerRound = 100;

void EngineDefaultShader(benchmark::State& kState)
{
    Scene& kScene = TheScene();
    NiD3DShader& kShader = *kScene.m_spRenderer->GetDefaultShader();
    kShader.UpdatePipeline(kScene.m_kArgs);
    const uint64_t uiBefore = AllocationCount();
    for (auto _ : kState)
        benchmark::DoNotOptimize(kShader.UpdatePipeline(kScene.m_kArgs));
    kState.counters["passes"] = double(kShader.GetPassCount());
    kState.counters["allocs_per_build"] = double(AllocationCount() - uiBefore) / double(kState.iterations());
    kState.counters["builds_per_s"] = benchmark::Counter(double(kState.iterations()), benchmark::Counter::kIsRate);
}

// A game shader's builds beside the default shader's, in paired rounds.
void BuildBesideDefaultShader(benchmark::State& kState, NiD3DShader& kShader)
{
    Scene& kScene = TheScene();
    NiD3DShader& kDefault = *kScene.m_spRenderer->GetDefaultShader();
    kShader.Initialize(kScene.m_spRenderer);
    kShader.UpdatePipeline(kScene.m_kArgs);
    kDefault.UpdatePipeline(kScene.m_kArgs);
    uint64_t uiAllocations = 0, uiBuilds = 0;
    RunPairedRounds<ThreadCpuClock>(
        kState,
        [&] {
            const uint64_t uiBefore = AllocationCount();
            for (int i = 0; i < kBuildsPerRound; ++i)
                benchmark::DoNotOptimize(kShader.UpdatePipeline(kScene.m_kArgs));
            uiAllocations += AllocationCount() - uiBefore;
            uiBuilds += kBuildsPerRound;
        },
        [&] {
            for (int i = 0; i < kBuildsPerRound; ++i)
                benchmark::DoNotOptimize(kDefault.UpdatePipeline(kScene.m_kArgs));
        });
    kState.counters["passes"] = double(kShader.GetPassCount());
    kState.counters["allocs_per_build"] = uiBuilds ? double(uiAllocations) / double(uiBuilds) : 0.0;
}

void GamePipelineShader(benchmark::State& kState)
{
    ObjectRef<PipelineNi4Shader> spShader = new PipelineNi4Shader;
    BuildBesideDefaultShader(kState, *spShader);
}

void GameFigureShader(benchmark::State& kState)
{
    ObjectRef<FigureShader> spShader = new FigureShader;
    BuildBesideDefaultShader(kState, *spShader);
}

}  // namespace

BENCHMARK(EngineDefaultShader)->MinTime(0.5);
BENCHMARK(GamePipelineShader)->MinTime(0.5);
BENCHMARK(GameFigureShader)->MinTime(0.5);
