/*
 * Exercises lights and texture effects, the NiEffectSet that collects them and the node graph that
 * hands such sets down. Effects are attached to nodes, RefreshEffectState passes the gathered set
 * down from the root, and EffectLeaf records what reaches it, so a test can see which lights
 * arrive where. Nodes and effects list each other without keeping each other alive, and the
 * lifetime tests destroy one side to check that the other forgets it. World directions, revision
 * counters and description texts are checked at the end.
 */
#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_effect_set.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/light/ni_spot_light.h"
#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/math/ni_math_constants.h"
#include "engine/core/scene/ni_node.h"
#include "tests/engine/core/described_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A leaf that keeps the effect state pushed to it, as geometry does.
class EffectLeaf : public NiAVObject {
public:
    void PushEffectState(NiEffectSet* pkSet) override { m_spState = pkSet; }
    // A counted reference, so the set can still be examined after the refresh, and two leaves can
    // be compared for holding the very same set.
    ObjectRef<NiEffectSet> m_spState;
};

TEST(EffectSet, SortedByIndexWithoutDuplicates)
{
    ObjectRef<NiPointLight> spFirst = new NiPointLight;
    ObjectRef<NiAmbientLight> spSecond = new NiAmbientLight;
    ObjectRef<NiSpotLight> spThird = new NiSpotLight;
    ObjectRef<NiEffectSet> spSet = new NiEffectSet;
    // Added as third, first, second, first, the lights end up as first, second, third: indices
    // ascend in order of creation, and the repeated light is dropped.
    spSet->Add(spThird);
    spSet->Add(spFirst);
    spSet->Add(spSecond);
    spSet->Add(spFirst);
    ASSERT_EQ(spSet->GetLights().size(), 3u);
    EXPECT_EQ(spSet->GetLights()[0], spFirst.Get());
    EXPECT_EQ(spSet->GetLights()[2], spThird.Get());
    EXPECT_FALSE(spSet->HasTextureEffects());

    ObjectRef<NiEffectSet> spCopy = new NiEffectSet(*spSet);
    EXPECT_TRUE(spCopy->Equals(*spSet));
    ObjectRef<NiDirectionalLight> spAbsent = new NiDirectionalLight;
    // Removing a light that was never added must leave the set equal to its source. Removing
    // spSecond then shows that the copy has a list of its own, as the original stays at three
    // lights.
    spCopy->Remove(spAbsent);
    EXPECT_TRUE(spCopy->Equals(*spSet));
    spCopy->Remove(spSecond);
    EXPECT_FALSE(spCopy->Equals(*spSet));
    EXPECT_EQ(spCopy->GetLights().size(), 2u);
}

TEST(EffectSet, TextureEffectsByMode)
{
    ObjectRef<NiTextureEffect> spEnvOld = new NiTextureEffect;
    ObjectRef<NiTextureEffect> spEnvNew = new NiTextureEffect;
    ObjectRef<NiTextureEffect> spShadow = new NiTextureEffect;
    spEnvOld->SetTextureType(NiTextureEffect::ENVIRONMENT_MAP);
    spEnvNew->SetTextureType(NiTextureEffect::ENVIRONMENT_MAP);
    spShadow->SetTextureType(NiTextureEffect::PROJECTED_SHADOW);
    ObjectRef<NiEffectSet> spSet = new NiEffectSet;
    spSet->Add(spEnvOld);
    spSet->Add(spEnvNew);
    spSet->Add(spShadow);
    // A set has one place for an environment map and the map added last takes it, while projected
    // shadows are kept in a list.
    EXPECT_EQ(spSet->GetEnvironmentMap(), spEnvNew.Get());
    EXPECT_EQ(spSet->GetProjectedShadows().size(), 1u);
    EXPECT_TRUE(spSet->HasTextureEffects());
    // spEnvOld has already been displaced, so removing it must not empty the place that spEnvNew
    // now holds.
    spSet->Remove(spEnvOld);
    EXPECT_EQ(spSet->GetEnvironmentMap(), spEnvNew.Get());
    spSet->Remove(spEnvNew);
    spSet->Remove(spShadow);
    EXPECT_FALSE(spSet->HasTextureEffects());
}

TEST(EffectState, GatheredDownTheGraph)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    // Plain pointers are enough below the root: once added as children, these objects are kept
    // alive by the graph that spRoot holds.
    NiNode* pkLit = new NiNode;
    NiNode* pkShaded = new NiNode;
    NiNode* pkPassThrough = new NiNode;
    EffectLeaf* pkInLit = new EffectLeaf;
    EffectLeaf* pkInShaded = new EffectLeaf;
    EffectLeaf* pkInPass = new EffectLeaf;
    spRoot->AddChild(pkLit);
    spRoot->AddChild(pkShaded);
    pkLit->AddChild(pkPassThrough);
    pkPassThrough->AddChild(pkInPass);
    pkLit->AddChild(pkInLit);
    pkShaded->AddChild(pkInShaded);

    // Created in this order, so their indices ascend: low, high.
    NiPointLight* pkLow = new NiPointLight;
    NiDirectionalLight* pkHigh = new NiDirectionalLight;
    spRoot->AddChild(pkLow);
    spRoot->AddChild(pkHigh);
    // The low index sits on the deeper node and the high one on the root. Gathering by level from
    // the root would give high, low, so the expected low, high can only come from sorting by
    // index.
    pkLit->AddEffect(pkLow);
    spRoot->AddEffect(pkHigh);
    pkHigh->AddUnaffectedNode(pkShaded);
    // AddEffect on the node has also entered the node in the light's own list of affected nodes.
    EXPECT_EQ(pkLow->GetAffectedNodeAt(0), pkLit);

    spRoot->RefreshEffectState();
    // Lights from two levels, ordered by index, not by level.
    ASSERT_NE(pkInLit->m_spState.Get(), nullptr);
    ASSERT_EQ(pkInLit->m_spState->GetLights().size(), 2u);
    EXPECT_EQ(pkInLit->m_spState->GetLights()[0], pkLow);
    EXPECT_EQ(pkInLit->m_spState->GetLights()[1], pkHigh);
    // The unaffected subtree does not get the light.
    EXPECT_TRUE(pkInShaded->m_spState == nullptr || pkInShaded->m_spState->GetLights().empty());
    // A node without effects passes its parent's very set on.
    EXPECT_EQ(pkInPass->m_spState.Get(), pkInLit->m_spState.Get());

    // Unlinking from either side keeps both lists in step.
    pkLow->RemoveAffectedNode(pkLit);
    EXPECT_EQ(pkLit->GetEffectCount(), 0u);
    spRoot->RemoveAllEffects();
    EXPECT_EQ(pkHigh->GetAffectedNodeCount(), 0u);
    // The leaf keeps the set pushed to it last, so a second refresh is needed. No effect is left
    // on its path by then, and what arrives is null, not an empty set.
    spRoot->RefreshEffectState();
    EXPECT_EQ(pkInLit->m_spState.Get(), nullptr);
}

TEST(EffectLifetime, DestroyingEitherSideUnlinks)
{
    ObjectRef<NiNode> spNode = new NiNode;
    {
        // spLight is the only counted reference. If AddEffect took another, the light would
        // outlive this block and the count below would stay 1.
        ObjectRef<NiPointLight> spLight = new NiPointLight;
        spNode->AddEffect(spLight);
        EXPECT_EQ(spNode->GetEffectCount(), 1u);
    }
    EXPECT_EQ(spNode->GetEffectCount(), 0u);

    ObjectRef<NiPointLight> spLight = new NiPointLight;
    {
        ObjectRef<NiNode> spOther = new NiNode;
        spLight->AddAffectedNode(spOther);
        EXPECT_EQ(spOther->GetEffectCount(), 1u);
    }
    EXPECT_EQ(spLight->GetAffectedNodeCount(), 0u);
}

// An unaffected node is a plain pointer in the light's list: a node that
// goes leaves every list naming it, however often, and a light that goes
// first leaves nothing behind in the node.
TEST(EffectLifetime, UnaffectedNodesLeaveTheListsNamingThem)
{
    ObjectRef<NiPointLight> spLamp = new NiPointLight;
    ObjectRef<NiSpotLight> spSpot = new NiSpotLight;
    ObjectRef<NiNode> spKept = new NiNode;
    {
        ObjectRef<NiNode> spGone = new NiNode;
        // spGone is entered twice here and once in spSpot. Repeats are kept, hence the count of 3,
        // and the node's destruction has to clear both entries from this list, not just the first.
        spLamp->AddUnaffectedNode(spGone);
        spLamp->AddUnaffectedNode(spKept);
        spLamp->AddUnaffectedNode(spGone);
        spSpot->AddUnaffectedNode(spGone);
        ASSERT_EQ(spLamp->GetUnaffectedNodeCount(), 3u);
    }
    ASSERT_EQ(spLamp->GetUnaffectedNodeCount(), 1u);
    EXPECT_EQ(spLamp->GetUnaffectedNodeAt(0), spKept.Get());
    EXPECT_EQ(spSpot->GetUnaffectedNodeCount(), 0u);

    // Taken off by hand, or with the whole list: the node no longer names
    // the light, so it goes without touching it.
    spSpot->AddUnaffectedNode(spKept);
    spSpot->RemoveUnaffectedNode(spKept);
    spLamp->ClearUnaffectedNodes();
    spSpot->AddUnaffectedNode(spKept);
    // The light goes while it still lists spKept. It must withdraw from the node, or destroying
    // spKept further down would reach into a light that no longer exists.
    spSpot = nullptr;
    ObjectRef<NiPointLight> spLater = new NiPointLight;
    spLater->AddUnaffectedNode(spKept);
    spKept = nullptr;
    EXPECT_EQ(spLater->GetUnaffectedNodeCount(), 0u);
    EXPECT_EQ(spLamp->GetUnaffectedNodeCount(), 0u);
}

TEST(Lights, WorldDataAndRevisions)
{
    ObjectRef<NiSpotLight> spSpot = new NiSpotLight;
    // SetRotationZ turns by the negated angle, so minus a quarter turn carries the x axis, along
    // which an unrotated light points, onto +y.
    spSpot->m_localRotate.SetRotationZ(-NI_HALF_PI);
    const uint32_t uiRevision = spSpot->GetRevisionID();
    spSpot->RunUpdate(0.0f, false);
    spSpot->RunUpdate(0.0f, false);
    // Each update of a spot light raises the revision by 2, even when nothing has moved in
    // between. An ambient light's update leaves it alone, and each colour setter adds 1.
    EXPECT_EQ(spSpot->GetRevisionID(), uiRevision + 4);
    EXPECT_NEAR(spSpot->GetWorldDirection().y, 1.0f, 1e-6f);

    ObjectRef<NiAmbientLight> spAmbient = new NiAmbientLight;
    const uint32_t uiAmbientRevision = spAmbient->GetRevisionID();
    spAmbient->RunUpdate(0.0f, false);
    EXPECT_EQ(spAmbient->GetRevisionID(), uiAmbientRevision);
    spAmbient->SetAmbientColor({0.2f, 0.2f, 0.2f});
    spAmbient->SetDiffuseColor({0.4f, 0.4f, 0.4f});
    EXPECT_EQ(spAmbient->GetRevisionID(), uiAmbientRevision + 2);

    ObjectRef<NiDirectionalLight> spSun = new NiDirectionalLight;
    // A quarter turn about y carries the light's x axis onto +z.
    spSun->m_localRotate.SetRotationY(NI_HALF_PI);
    spSun->RunUpdate(0.0f, false);
    EXPECT_NEAR(spSun->GetWorldDirection().z, 1.0f, 1e-6f);
}

TEST(Lights, ViewerTextsListBothNodeLists)
{
    ObjectRef<NiPointLight> spLight = new NiPointLight;
    ObjectRef<NiNode> spA = new NiNode;
    ObjectRef<NiNode> spB = new NiNode;
    spLight->AddUnaffectedNode(spA);
    spLight->AddUnaffectedNode(spB);
    const std::string kText = Joined(*spLight);
    EXPECT_NE(kText.find("unaffected node[0]"), std::string::npos);
    EXPECT_NE(kText.find("unaffected node[1]"), std::string::npos);
    // The newline in the searched text pins the end of the value, so "1.5" or "10" would not
    // match.
    EXPECT_NE(kText.find("m_fAtten1 = 1\n"), std::string::npos);
    EXPECT_NE(kText.find("m_kDiff = (1,1,1)\n"), std::string::npos);
}

}  // namespace
