// Loading and saving a NIF of 10,000 nodes, each with two render properties
// (one shared by every ten nodes) and two extra data, and point lights.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "engine/core/extra/ni_floats_extra_data.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/start/ni_engine_start.h"
#include "engine/core/stream/ni_object_stream.h"

namespace {

// Times loading a NIF from memory and saving the same scene back to memory. A Scene built on first
// use holds both inputs: the live node graph for the save and its saved bytes for the load. Both
// benchmarks report through SetCounters, whose rates rest on the object count worked out in Scene.
constexpr int kNodes = 10000;

ObjectRef<NiNode> BuildScene()
{
    ObjectRef<NiNode> spRoot = new NiNode;
    spRoot->SetName("scene root");
    ObjectRef<NiMaterialProperty> spMaterial;
    for (int i = 0; i < kNodes; ++i) {
        // Nodes 0 to 9 share the first material, 10 to 19 the next, and so on, which gives the
        // file properties that several nodes refer to.
        if (i % 10 == 0)
            spMaterial = new NiMaterialProperty;
        NiNode* pkNode = new NiNode;
        char acName[32];
        std::snprintf(acName, sizeof(acName), "node%05d", i);
        pkNode->SetName(acName);
        pkNode->SetTranslation(static_cast<float>(i), 0.0f, 1.0f);
        pkNode->AddProperty(spMaterial);
        pkNode->AddProperty(new NiAlphaProperty);
        NiStringExtraData* pkTag = new NiStringExtraData("sgoKeep");
        pkTag->SetName("tag");
        pkNode->AddExtraData(pkTag);
        NiFloatsExtraData* pkValues = new NiFloatsExtraData;
        float afValues[4] = {static_cast<float>(i), 0.5f, -1.0f, 2.0f};
        pkValues->SetArray(4, afValues);
        pkNode->AddExtraData(pkValues);
        if (i % 100 == 0) {
            NiPointLight* pkLight = new NiPointLight;
            // The light is linked twice, as a child of its node and as an effect of the root, yet
            // it is one object and is counted once in m_iObjects.
            pkNode->AddChild(pkLight);
            spRoot->AddEffect(pkLight);
        }
        spRoot->AddChild(pkNode);
    }
    return spRoot;
}

struct Scene {
    ObjectRef<NiNode> m_spRoot;
    std::string m_kBytes;
    int64_t m_iObjects = 0;

    Scene()
    {
        NiStartEngine();
        m_spRoot = BuildScene();
        NiObjectStream kStream;
        kStream.InsertTopObject(m_spRoot);
        char* pcData = nullptr;
        uint32_t uiSize = 0;
        kStream.SaveBuffer(pcData, uiSize);
        // The bytes are copied out before the buffer is released, since SaveBuffer leaves an array
        // that the caller frees with delete[].
        m_kBytes.assign(pcData, uiSize);
        delete[] pcData;
        // Objects: the root and per node the node, its alpha property and two
        // extra data; a material per ten nodes; a light per hundred.
        m_iObjects = 1 + kNodes * 4 + kNodes / 10 + kNodes / 100;
    }
};

const Scene& GetScene()
{
    static const Scene kScene;
    return kScene;
}

void SetCounters(benchmark::State& kState, const Scene& kScene)
{
    kState.SetItemsProcessed(kState.iterations() * kScene.m_iObjects);
    kState.SetBytesProcessed(kState.iterations() * static_cast<int64_t>(kScene.m_kBytes.size()));
    kState.counters["objects"] = static_cast<double>(kScene.m_iObjects);
    kState.counters["file_bytes"] = static_cast<double>(kScene.m_kBytes.size());
    rusage kUsage{};
    getrusage(RUSAGE_SELF, &kUsage);
    // Linux gives ru_maxrss in kilobytes, hence the 1024. It is the peak of the whole process so
    // far, so it includes building the scene and any benchmark run earlier.
    kState.counters["peak_rss_MB"] = static_cast<double>(kUsage.ru_maxrss) / 1024.0;
}

void BM_LoadNif10000Nodes(benchmark::State& kState)
{
    const Scene& kScene = GetScene();
    size_t uiHeld = 0;
    for (auto _ : kState) {
        size_t uiBefore = mallinfo2().uordblks;
        NiObjectStream kStream;
        bool bLoaded = kStream.LoadBuffer(kScene.m_kBytes.data(), static_cast<uint32_t>(kScene.m_kBytes.size()));
        // Read while the stream is still alive, so the difference is the heap held by the stream
        // and what it loaded. Each iteration overwrites it, and the last value is the one
        // reported.
        uiHeld = mallinfo2().uordblks - uiBefore;
        benchmark::DoNotOptimize(bLoaded);
        if (!bLoaded)
            kState.SkipWithError("load failed");
    }
    SetCounters(kState, kScene);
    kState.counters["graph_heap_MB"] = static_cast<double>(uiHeld) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadNif10000Nodes)->Unit(benchmark::kMillisecond);

void BM_SaveNif10000Nodes(benchmark::State& kState)
{
    const Scene& kScene = GetScene();
    for (auto _ : kState) {
        NiObjectStream kStream;
        kStream.InsertTopObject(kScene.m_spRoot);
        // Starting from null keeps the delete[] below harmless if the save leaves the pointer
        // unset.
        char* pcData = nullptr;
        uint32_t uiSize = 0;
        bool bSaved = kStream.SaveBuffer(pcData, uiSize);
        benchmark::DoNotOptimize(pcData);
        delete[] pcData;
        if (!bSaved)
            kState.SkipWithError("save failed");
    }
    SetCounters(kState, kScene);
}
BENCHMARK(BM_SaveNif10000Nodes)->Unit(benchmark::kMillisecond);

}  // namespace
