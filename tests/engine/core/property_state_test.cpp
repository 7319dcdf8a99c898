/*
 * Tests property objects, the way their state is gathered down a scene graph, and the scene lock
 * that a refresh takes. A refresh walks from the object it is called on and hands each leaf a
 * property set, which StateLeaf keeps for inspection. Kinds that no object supplies are filled
 * from the shared defaults. The lock test uses a second thread and short waits to show that nested
 * locks need as many unlocks.
 */
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_scene_lock.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "tests/engine/core/described_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// A leaf that keeps the property state pushed to it, as geometry does.
class StateLeaf : public NiAVObject {
public:
    void PushPropertyState(NiPropertySet* pkSet) override { m_spState = ApplyProperties(pkSet, true); }
    ObjectRef<NiPropertySet> m_spState;
};

TEST(PropertyKinds, DefaultsAndTypes)
{
    ObjectRef<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    NiAlphaProperty& kAlpha = *spAlpha;
    EXPECT_EQ(kAlpha.GetFlags(), 0x00EC);
    EXPECT_FALSE(kAlpha.GetAlphaBlending());
    EXPECT_EQ(kAlpha.GetSrcBlendMode(), NiAlphaProperty::ALPHA_SRCALPHA);
    EXPECT_EQ(kAlpha.GetDestBlendMode(), NiAlphaProperty::ALPHA_INVSRCALPHA);
    kAlpha.SetAlphaBlending(true);
    EXPECT_EQ(kAlpha.GetFlags(), 0x00ED);
    kAlpha.SetDestBlendMode(NiAlphaProperty::ALPHA_ONE);
    // Only the destination bits 0xE0 change. ALPHA_ONE is stored as zero there, so 0x00ED becomes
    // 0x000D, keeping the blending bit and the source mode.
    EXPECT_EQ(kAlpha.GetFlags(), 0x000D);

    NiMaterialProperty* pkFirst = new NiMaterialProperty;
    NiMaterialProperty* pkSecond = new NiMaterialProperty;
    ObjectRef<NiMaterialProperty> spHold1(pkFirst), spHold2(pkSecond);
    // Indexes are handed out in order of construction, so no other material may be made between
    // these two.
    EXPECT_EQ(pkSecond->GetIndex(), pkFirst->GetIndex() + 1);
    const uint32_t uiRevision = pkFirst->GetRevisionID();
    pkFirst->SetEmittance({1, 1, 1});
    // Changing a colour raises the revision by one, which lets a user of the material notice the
    // change.
    EXPECT_EQ(pkFirst->GetRevisionID(), uiRevision + 1);

    for (uint32_t uiType = 0; uiType < NiProperty::MAX_TYPES; ++uiType) {
        ASSERT_NE(NiPropertySet::GetDefault(uiType), nullptr);
        // The type doubles as the index into the defaults, so each default must report the slot it
        // sits in.
        EXPECT_EQ(NiPropertySet::GetDefault(uiType)->Type(), uiType);
    }
}

TEST(PropertyKinds, ViewerTextsNameEnumeratedValues)
{
    ObjectRef<NiStencilProperty> spStencil = new NiStencilProperty;
    spStencil->m_eTest = NiStencilProperty::TEST_NEVER;
    // The trailing line break in the searched text makes the match cover the whole value, not just
    // the start of a longer name.
    EXPECT_NE(Joined(*spStencil).find("m_eTest = TEST_NEVER\n"), std::string::npos);
    EXPECT_NE(Joined(*spStencil).find("m_ePassAct = ACTION_INCREMENT\n"), std::string::npos);
    ObjectRef<NiZBufferProperty> spZ = new NiZBufferProperty;
    spZ->m_eTest = NiZBufferProperty::TEST_ALWAYS;
    EXPECT_NE(Joined(*spZ).find("m_eTest = TEST_ALWAYS\n"), std::string::npos);
    EXPECT_NE(Joined(*spZ).find("--- NiProperty ---\n"), std::string::npos);
    ObjectRef<NiFogProperty> spFog = new NiFogProperty;
    EXPECT_NE(Joined(*spFog).find("Function = FOG_Z_LINEAR\nColor = (0,0,0)\n"), std::string::npos);
}

TEST(PropertyState, GatheredDownTheGraph)
{
    // The root holds one node with two leaves. Only spRoot is a counted reference in this test;
    // the raw pointers rely on the graph to keep their objects alive.
    ObjectRef<NiNode> spRoot = new NiNode;
    NiNode* pkNode = new NiNode;
    StateLeaf* pkPlain = new StateLeaf;
    StateLeaf* pkOwn = new StateLeaf;
    spRoot->AddChild(pkNode);
    pkNode->AddChild(pkPlain);
    pkNode->AddChild(pkOwn);

    // No properties anywhere: the defaults.
    spRoot->RefreshPropertyState();
    for (uint32_t uiType = 0; uiType < NiProperty::MAX_TYPES; ++uiType) {
        // Pointers are compared, so the leaf must hold the shared default itself and not an equal
        // copy.
        EXPECT_EQ(pkPlain->m_spState->GetProperty(uiType), NiPropertySet::GetDefault(uiType));
    }

    // The nearest property wins; a leaf without properties shares its
    // parent's set.
    NiMaterialProperty* pkNodeMaterial = new NiMaterialProperty;
    NiMaterialProperty* pkLeafMaterial = new NiMaterialProperty;
    NiAlphaProperty* pkRootAlpha = new NiAlphaProperty;
    pkNode->AddProperty(pkNodeMaterial);
    pkOwn->AddProperty(pkLeafMaterial);
    spRoot->AddProperty(pkRootAlpha);
    spRoot->RefreshPropertyState();
    EXPECT_EQ(pkOwn->m_spState->GetProperty(NiProperty::MATERIAL), pkLeafMaterial);
    EXPECT_EQ(pkPlain->m_spState->GetProperty(NiProperty::MATERIAL), pkNodeMaterial);
    // The root's alpha reaches both leaves through the node, which has no alpha of its own, while
    // each leaf gets its material from the nearest owner.
    EXPECT_EQ(pkOwn->m_spState->GetProperty(NiProperty::ALPHA), pkRootAlpha);
    EXPECT_EQ(pkPlain->m_spState->GetProperty(NiProperty::ALPHA), pkRootAlpha);

    // Two of one kind on one object: the set takes the one nearer the tail,
    // the search the one nearer the head.
    NiAlphaProperty* pkLater = new NiAlphaProperty;
    pkOwn->AddProperty(pkLater);
    // The newest property goes to the head of the list. FindProperty therefore returns this one,
    // while pkLater, added before it, lies nearer the tail and ends up in the set.
    pkOwn->AddProperty(new NiAlphaProperty);
    NiAlphaProperty* pkHead = static_cast<NiAlphaProperty*>(pkOwn->FindProperty(NiProperty::ALPHA));
    EXPECT_NE(pkHead, pkLater);
    pkOwn->RefreshPropertyState();
    EXPECT_EQ(pkOwn->m_spState->GetProperty(NiProperty::ALPHA), pkLater);
    // The refresh began at pkOwn, so its sibling keeps the state from the earlier refresh.
    EXPECT_EQ(pkPlain->m_spState->GetProperty(NiProperty::MATERIAL), pkNodeMaterial);
}

TEST(PropertyState, SiblingWithoutPropertiesSharesTheNodeSet)
{
    ObjectRef<NiNode> spNode = new NiNode;
    spNode->AddProperty(new NiMaterialProperty);
    StateLeaf* pkA = new StateLeaf;
    StateLeaf* pkB = new StateLeaf;
    spNode->AddChild(pkA);
    spNode->AddChild(pkB);
    spNode->RefreshPropertyState();
    // Both leaves must hold the very same set object, not two sets with equal content.
    EXPECT_EQ(pkA->m_spState.Get(), pkB->m_spState.Get());
}

TEST(SceneLock, NestsOnOneThreadAndExcludesOthers)
{
    // Two locks by one thread, so the scene stays closed to others until the second unlock.
    LockScene();
    LockScene();
    // The refresh takes the lock again on the same thread without blocking.
    ObjectRef<NiNode> spNode = new NiNode;
    spNode->RefreshPropertyState();

    // Atomic because both threads use it; the other thread holds it by reference, so it must be
    // joined before this goes out of scope.
    std::atomic<bool> bEntered{false};
    std::thread kOther([&bEntered] {
        UnlockScene();  // not the owner: no effect
        LockScene();
        bEntered = true;
        UnlockScene();
    });
    // Gives the other thread time to start and reach the lock. Had its stray unlock counted, the
    // nesting would now be one level short.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(bEntered.load());
    UnlockScene();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // One of the two locks is still held, so the other thread must go on waiting.
    EXPECT_FALSE(bEntered.load());
    UnlockScene();
    // The join has to follow the last unlock; joining with the lock held would wait forever on a
    // thread that is itself waiting for the lock.
    kOther.join();
    EXPECT_TRUE(bEntered.load());
}

}  // namespace
