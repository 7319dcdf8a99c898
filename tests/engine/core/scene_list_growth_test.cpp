#include "engine/core/light/ni_point_light.h"
#include "engine/core/scene/ni_node.h"
#include "tests/support/object_stream_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

// The lists of lights and nodes take time in proportion to their length to
// fill and to empty: the work on 4n entries may take about four times as
// long as on n, where a list kept in quadratic time takes sixteen. Times are
// the best of five rounds, the two sizes taken in turn, so that a moment's
// load on the machine counts for neither.
constexpr double kMostRatio = 8.0;
constexpr int kRounds = 5;

using Work = std::function<void()>;
// Makes what the work needs for n entries (not timed) and gives the work,
// which may run more than once.
using Preparation = Work (*)(uint32_t uiEntries);

double Seconds(const Work& fnWork)
{
    const auto kStart = std::chrono::steady_clock::now();
    fnWork();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

void ExpectLinearGrowth(const char* pcWhat, Preparation pfnPrepare, uint32_t uiEntries)
{
    const Work fnSmall = pfnPrepare(uiEntries);
    const Work fnLarge = pfnPrepare(4 * uiEntries);
    double fSmall = Seconds(fnSmall);
    double fLarge = Seconds(fnLarge);
    for (int i = 1; i < kRounds; ++i) {
        fSmall = std::min(fSmall, Seconds(fnSmall));
        fLarge = std::min(fLarge, Seconds(fnLarge));
    }
    EXPECT_LT(fLarge, kMostRatio * fSmall) << pcWhat << ": n " << fSmall << " s, 4n " << fLarge << " s";
}

// A file whose point light names one node n times, loaded and released.
Work LoadOneLightNamingOneNode(uint32_t uiEntries)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    auto* pkKeptOut = new NiNode;
    auto* pkLight = new NiPointLight;
    spRoot->AddChild(pkKeptOut);
    spRoot->AddChild(pkLight);
    spRoot->AddEffect(pkLight);
    for (uint32_t i = 0; i < uiEntries; ++i)
        pkLight->AddUnaffectedNode(pkKeptOut);
    return [kBytes = SaveToBytes(spRoot), uiEntries] {
        ObjectRef<NiObject> spLoaded = LoadFromBytes(kBytes);
        auto* pkRoot = NiDynamicCast<NiNode>(spLoaded.Get());
        ASSERT_TRUE(pkRoot);
        EXPECT_EQ(pkRoot->GetEffectAt(0)->GetUnaffectedNodeCount(), uiEntries);
    };
}

// n lights put on one node, each keeping one child out; the node goes first.
Work LightsOnOneNode(uint32_t uiEntries)
{
    std::vector<ObjectRef<NiPointLight>> kLights;
    for (uint32_t i = 0; i < uiEntries; ++i)
        kLights.emplace_back(new NiPointLight);
    return [kLights, uiEntries] {
        ObjectRef<NiNode> spNode = new NiNode;
        ObjectRef<NiNode> spKeptOut = new NiNode;
        for (const ObjectRef<NiPointLight>& spLight : kLights) {
            spNode->AddEffect(spLight);
            spLight->AddUnaffectedNode(spKeptOut);
        }
        EXPECT_EQ(spNode->GetEffectCount(), uiEntries);
        spNode = nullptr;
        spKeptOut = nullptr;
    };
}

// One light put on n nodes, which let go of it in the order they took it.
Work OneLightOnNodes(uint32_t uiEntries)
{
    std::vector<ObjectRef<NiNode>> kNodes;
    for (uint32_t i = 0; i < uiEntries; ++i)
        kNodes.emplace_back(new NiNode);
    ObjectRef<NiPointLight> spLight = new NiPointLight;
    return [kNodes, spLight, uiEntries] {
        for (const ObjectRef<NiNode>& spNode : kNodes)
            spNode->AddEffect(spLight);
        EXPECT_EQ(spLight->GetAffectedNodeCount(), uiEntries);
        for (const ObjectRef<NiNode>& spNode : kNodes)
            spNode->RemoveAllEffects();
        EXPECT_EQ(spLight->GetAffectedNodeCount(), 0u);
    };
}

TEST(SceneListGrowth, LightListsFillAndEmptyInLinearTime)
{
    ExpectLinearGrowth("one light naming one node", LoadOneLightNamingOneNode, 20000);
    ExpectLinearGrowth("lights on one node", LightsOnOneNode, 8000);
    ExpectLinearGrowth("one light on many nodes", OneLightOnNodes, 8000);
}

}  // namespace
