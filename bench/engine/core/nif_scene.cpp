// Saving and loading a NIF scene of 10,000 nodes, each with properties and
// extra data: objects per second and bytes per second, and the peak memory.
// And loading a chain of 30,000 nodes, each the only child of the one before
// (the loop check once made this quadratic).

#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/start/ni_engine_start.h"
#include "engine/core/stream/ni_object_stream.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kNodeCount = 10000;

// Ten groups of a thousand nodes; every node has a name, a string extra
// datum and an alpha property of its own and shares one material and one
// z-buffer property with the rest; a point light lights the root.
ObjectRef<NiNode> BuildScene(uint32_t& uiObjects)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    NiMaterialProperty* pkMaterial = new NiMaterialProperty;
    NiZBufferProperty* pkZ = new NiZBufferProperty;
    NiPointLight* pkLight = new NiPointLight;
    spRoot->AddChild(pkLight);
    spRoot->AddEffect(pkLight);
    uiObjects = 4;
    NiNode* pkGroup = nullptr;
    char acName[32];
    for (int i = 1; i < kNodeCount; ++i) {
        NiNode* pkNode = new NiNode;
        std::snprintf(acName, sizeof(acName), "node%05d", i);
        pkNode->SetName(acName);
        pkNode->SetTranslation(static_cast<float>(i), 0.0f, 1.0f);
        pkNode->AddExtraData(new NiStringExtraData);
        pkNode->AddProperty(new NiAlphaProperty);
        pkNode->AddProperty(pkMaterial);
        pkNode->AddProperty(pkZ);
        if (i % 1000 == 1) {
            spRoot->AddChild(pkNode);
            pkGroup = pkNode;
        } else {
            pkGroup->AddChild(pkNode);
        }
        uiObjects += 3;
    }
    return spRoot;
}

size_t PeakKilobytes()
{
    rusage kUsage{};
    getrusage(RUSAGE_SELF, &kUsage);
    return static_cast<size_t>(kUsage.ru_maxrss);
}

void EnsureEngine()
{
    static const bool s_bStarted = [] {
        NiStartEngine();
        return true;
    }();
    (void)s_bStarted;
}

void BM_SaveScene(benchmark::State& kState)
{
    EnsureEngine();
    uint32_t uiObjects = 0;
    ObjectRef<NiNode> spScene = BuildScene(uiObjects);
    uint64_t uiBytes = 0;
    for (auto _ : kState) {
        NiObjectStream kStream;
        kStream.InsertTopObject(spScene);
        char* pcData = nullptr;
        uint32_t uiSize = 0;
        kStream.SaveBuffer(pcData, uiSize);
        uiBytes += uiSize;
        delete[] pcData;
    }
    kState.SetBytesProcessed(static_cast<int64_t>(uiBytes));
    kState.counters["objects/s"] = benchmark::Counter(
        static_cast<double>(uiObjects) * static_cast<double>(kState.iterations()), benchmark::Counter::kIsRate);
    kState.counters["peak_kB"] = static_cast<double>(PeakKilobytes());
}

// The scene saved to bytes.
std::string SavedBytes(NiNode* pkScene)
{
    NiObjectStream kStream;
    kStream.InsertTopObject(pkScene);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    kStream.SaveBuffer(pcData, uiSize);
    std::string kBytes(pcData, uiSize);
    delete[] pcData;
    return kBytes;
}

// Loads the bytes once per iteration.
void TimeLoads(benchmark::State& kState, const std::string& kBytes)
{
    for (auto _ : kState) {
        NiObjectStream kStream;
        if (!kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size()))) {
            kState.SkipWithError("the scene did not load");
            break;
        }
        benchmark::DoNotOptimize(kStream.GetTopObject(0));
    }
}

void BM_LoadScene(benchmark::State& kState)
{
    EnsureEngine();
    uint32_t uiObjects = 0;
    const std::string kBytes = SavedBytes(BuildScene(uiObjects));
    TimeLoads(kState, kBytes);
    kState.SetBytesProcessed(static_cast<int64_t>(kBytes.size()) * kState.iterations());
    kState.counters["objects/s"] = benchmark::Counter(
        static_cast<double>(uiObjects) * static_cast<double>(kState.iterations()), benchmark::Counter::kIsRate);
    kState.counters["peak_kB"] = static_cast<double>(PeakKilobytes());
}

void BM_LoadDeepChain(benchmark::State& kState)
{
    EnsureEngine();
    constexpr int kDepth = 30000;
    ObjectRef<NiNode> spRoot = new NiNode;
    NiNode* pkTail = spRoot;
    for (int i = 1; i < kDepth; ++i) {
        NiNode* pkNode = new NiNode;
        pkTail->AddChild(pkNode);
        pkTail = pkNode;
    }
    const std::string kBytes = SavedBytes(spRoot);
    TimeLoads(kState, kBytes);
    kState.counters["nodes"] = kDepth;
}

BENCHMARK(BM_SaveScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDeepChain)->Unit(benchmark::kMillisecond);

}  // namespace
