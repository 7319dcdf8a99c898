// Saving and loading a NIF scene of 10,000 nodes, each with properties and
// extra data: objects per second and bytes per second, and the peak memory.
// Loading scenes of 10,000, 30,000 and 100,000 nodes in paired rounds beside
// a lower bound that copies the file's bytes and builds the same scene
// directly, and the allocations of each.
// And loading a chain of 30,000 nodes, each the only child of the one before,
// with its bodies written from the top down and with the odd depths first
// (the loop check was once quadratic in each).

#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/start/ni_engine_start.h"
#include "engine/core/stream/ni_object_stream.h"

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kNodeCount = 10000;

// The names of a scene's nodes, node 0 (the root) unnamed.
std::vector<std::string> NodeNames(int iNodes)
{
    std::vector<std::string> kNames(static_cast<size_t>(iNodes));
    char acName[32];
    for (int i = 1; i < iNodes; ++i) {
        std::snprintf(acName, sizeof(acName), "node%05d", i);
        kNames[static_cast<size_t>(i)] = acName;
    }
    return kNames;
}

// Groups of a thousand nodes; every node has a name, a string extra datum and
// an alpha property of its own and shares one material and one z-buffer
// property with the rest; a point light lights the root.
ObjectRef<NiNode> BuildScene(const std::vector<std::string>& kNames)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    NiMaterialProperty* pkMaterial = new NiMaterialProperty;
    NiZBufferProperty* pkZ = new NiZBufferProperty;
    NiPointLight* pkLight = new NiPointLight;
    spRoot->AddChild(pkLight);
    spRoot->AddEffect(pkLight);
    NiNode* pkGroup = nullptr;
    for (size_t i = 1; i < kNames.size(); ++i) {
        NiNode* pkNode = new NiNode;
        pkNode->SetName(kNames[i].c_str());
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
    }
    return spRoot;
}

uint32_t ObjectCount(int iNodes) { return 4 + 3 * static_cast<uint32_t>(iNodes - 1); }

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
    const uint32_t uiObjects = ObjectCount(kNodeCount);
    ObjectRef<NiNode> spScene = BuildScene(NodeNames(kNodeCount));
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
    const uint32_t uiObjects = ObjectCount(kNodeCount);
    const std::string kBytes = SavedBytes(BuildScene(NodeNames(kNodeCount)));
    TimeLoads(kState, kBytes);
    kState.SetBytesProcessed(static_cast<int64_t>(kBytes.size()) * kState.iterations());
    kState.counters["objects/s"] = benchmark::Counter(
        static_cast<double>(uiObjects) * static_cast<double>(kState.iterations()), benchmark::Counter::kIsRate);
    kState.counters["peak_kB"] = static_cast<double>(PeakKilobytes());
}

// The lower bound of a load: the file's bytes copied into a buffer of their
// own and the same scene built again directly, then both released.
void MakeLowerBound(const std::string& kBytes, const std::vector<std::string>& kNames)
{
    std::unique_ptr<char[]> pcCopy(new char[kBytes.size()]);
    std::memcpy(pcCopy.get(), kBytes.data(), kBytes.size());
    benchmark::DoNotOptimize(pcCopy.get());
    ObjectRef<NiNode> spScene = BuildScene(kNames);
    benchmark::DoNotOptimize(spScene.Get());
}

void LoadAndRelease(const std::string& kBytes)
{
    NiObjectStream kStream;
    if (!kStream.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size())))
        std::abort();
    benchmark::DoNotOptimize(kStream.GetTopObject(0));
}

// The allocations one call of the work makes.
template <class Work>
double AllocationsOf(Work&& kWork)
{
    const uint64_t uiBefore = AllocationCount();
    kWork();
    return static_cast<double>(AllocationCount() - uiBefore);
}

void BM_LoadSceneVsLowerBound(benchmark::State& kState)
{
    EnsureEngine();
    const int iNodes = static_cast<int>(kState.range(0));
    const std::vector<std::string> kNames = NodeNames(iNodes);
    const std::string kBytes = SavedBytes(BuildScene(kNames));
    RunPairedRounds<ThreadCpuClock>(
        kState, [&] { LoadAndRelease(kBytes); }, [&] { MakeLowerBound(kBytes, kNames); });
    kState.counters["objects"] = ObjectCount(iNodes);
    kState.counters["ours_allocs"] = AllocationsOf([&] { LoadAndRelease(kBytes); });
    kState.counters["peer_allocs"] = AllocationsOf([&] { MakeLowerBound(kBytes, kNames); });
}

// A chain of nodes, each the only child of the one before; with the odd
// depths first the child links of the even depths name nodes that already
// have children below them.
std::string DeepChainBytes(int iDepth, bool bOddDepthsFirst)
{
    std::vector<ObjectRef<NiNode>> kNodes;
    kNodes.reserve(static_cast<size_t>(iDepth));
    for (int i = 0; i < iDepth; ++i) {
        kNodes.emplace_back(new NiNode);
        if (i > 0)
            kNodes[i - 1]->AddChild(kNodes[i]);
    }
    // Objects enlisted before the save keep their order in the file.
    NiObjectStream kStream;
    auto Enlist = [&](int iFirst, int iStep) {
        for (int i = iFirst; i < iDepth; i += iStep)
            kStream.RegisterObject(kNodes[static_cast<size_t>(i)]);
    };
    if (bOddDepthsFirst) {
        Enlist(1, 2);
        Enlist(0, 2);
    } else {
        Enlist(0, 1);
    }
    kStream.InsertTopObject(kNodes[0]);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    kStream.SaveBuffer(pcData, uiSize);
    std::string kBytes(pcData, uiSize);
    delete[] pcData;
    // Taken apart from the bottom up, so that no release runs down the chain.
    while (!kNodes.empty()) {
        if (kNodes.size() > 1)
            kNodes[kNodes.size() - 2]->RemoveChildAt(0);
        kNodes.pop_back();
    }
    return kBytes;
}

void BM_LoadDeepChain(benchmark::State& kState)
{
    EnsureEngine();
    constexpr int kDepth = 30000;
    const std::string kBytes = DeepChainBytes(kDepth, kState.range(0) != 0);
    TimeLoads(kState, kBytes);
    kState.counters["nodes"] = kDepth;
}

BENCHMARK(BM_SaveScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSceneVsLowerBound)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadDeepChain)->ArgName("odd_depths_first")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
