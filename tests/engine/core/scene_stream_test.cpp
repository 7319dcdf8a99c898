#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/light/ni_spot_light.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_dither_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_renderer_specific_property.h"
#include "engine/core/property/ni_shade_property.h"
#include "engine/core/property/ni_specular_property.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_wireframe_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_collision_object.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_class_factory.h"
#include "scene_test_support.h"
#include "tests/engine/core/objects/nif_bytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kNull = NiObjectStream::kNullLink;

// A scene with every streamed class of the scene graph, properties and
// lights, each holding values other than its defaults.
ObjectRef<NiNode> BuildScene()
{
    ObjectRef<NiNode> spRoot = new NiNode;
    spRoot->SetName("root");
    spRoot->SetTranslation(1, 2, 3);
    spRoot->m_localRotate.FromEulerAnglesXYZ(0.1f, 0.2f, 0.3f);
    spRoot->m_fLocalScale = 1.5f;

    NiAlphaProperty* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetAlphaBlending(true);
    pkAlpha->SetTestRef(128);
    NiDitherProperty* pkDither = new NiDitherProperty;
    pkDither->SetSwitch(true);
    NiFogProperty* pkFog = new NiFogProperty;
    pkFog->SetFog(true);
    pkFog->SetFogFunction(NiFogProperty::FOG_RANGE_SQ);
    pkFog->SetDepth(0.25f);
    pkFog->SetFogColor({0.1f, 0.2f, 0.3f});
    NiMaterialProperty* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetDiffuseColor({1, 0, 0});
    pkMaterial->SetAlpha(0.5f);
    NiShadeProperty* pkShade = new NiShadeProperty;
    pkShade->SetSwitch(false);
    NiSpecularProperty* pkSpecular = new NiSpecularProperty;
    pkSpecular->SetSwitch(true);
    NiStencilProperty* pkStencil = new NiStencilProperty;
    pkStencil->m_bEnable = true;
    pkStencil->m_eDrawMode = NiStencilProperty::DRAW_BOTH;
    pkStencil->m_uiRef = 7;
    NiVertexColorProperty* pkVertex = new NiVertexColorProperty;
    pkVertex->m_eSource = NiVertexColorProperty::SOURCE_AMB_DIFF;
    NiWireframeProperty* pkWire = new NiWireframeProperty;
    pkWire->SetSwitch(true);
    NiZBufferProperty* pkZ = new NiZBufferProperty;
    pkZ->SetZBufferWrite(false);
    pkZ->m_eTest = NiZBufferProperty::TEST_GREATER;
    for (NiProperty* pkProperty : std::initializer_list<NiProperty*>{
             pkAlpha, pkDither, pkFog, pkMaterial, new NiRendererSpecificProperty, pkShade,
             pkSpecular, pkStencil, pkVertex, pkWire, pkZ}) {
        spRoot->AddProperty(pkProperty);
    }

    NiNode* pkGroup = new NiNode;
    pkGroup->SetName("group");
    spRoot->AddChild(pkGroup);
    spRoot->AddChild(new NiNode);
    spRoot->AddChild(new NiNode);
    spRoot->RemoveChildAt(1);  // slot 1 stays empty

    NiAmbientLight* pkAmbient = new NiAmbientLight;
    pkAmbient->SetDimmer(0.5f);
    NiDirectionalLight* pkSun = new NiDirectionalLight;
    pkSun->SetDiffuseColor({1, 1, 0.5f});
    NiPointLight* pkLamp = new NiPointLight;
    pkLamp->SetQuadraticAttenuation(0.01f);
    NiSpotLight* pkSpot = new NiSpotLight;
    pkSpot->SetSpotAngle(30.0f);
    pkSpot->SetSpotExponent(2.0f);
    for (NiDynamicEffect* pkLight : std::initializer_list<NiDynamicEffect*>{pkAmbient, pkSun, pkLamp, pkSpot}) {
        pkGroup->AddChild(pkLight);
        spRoot->AddEffect(pkLight);
    }
    pkSpot->AddUnaffectedNode(pkGroup);
    return spRoot;
}

TEST(SceneStream, EveryClassSurvivesSaveAndLoad)
{
    ObjectRef<NiNode> spScene = BuildScene();
    const std::string kBytes = SaveToBytes(spScene);
    ObjectRef<NiObject> spLoaded = LoadFromBytes(kBytes);
    ASSERT_NE(spLoaded.Get(), nullptr) << NiGetStreamErrorText();
    ASSERT_TRUE(NiIsExactKind(&NiNode::ms_kClassInfo, spLoaded));
    EXPECT_TRUE(spScene->Matches(spLoaded));

    auto* pkRoot = static_cast<NiNode*>(spLoaded.Get());
    // Property order, the empty child slot and the effect order come back.
    ASSERT_EQ(pkRoot->GetPropertyCount(), spScene->GetPropertyCount());
    for (uint32_t i = 0; i < pkRoot->GetPropertyCount(); ++i) {
        EXPECT_STREQ(pkRoot->GetPropertyAt(i)->GetClassName(),
                     spScene->GetPropertyAt(i)->GetClassName());
    }
    EXPECT_EQ(pkRoot->GetArrayCount(), 3u);
    EXPECT_EQ(pkRoot->GetChildCount(), 2u);
    EXPECT_EQ(pkRoot->GetChildAt(1), nullptr);
    ASSERT_EQ(pkRoot->GetEffectCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_STREQ(pkRoot->GetEffectAt(i)->GetClassName(), spScene->GetEffectAt(i)->GetClassName());
        EXPECT_EQ(pkRoot->GetEffectAt(i)->GetAffectedNodeAt(0), pkRoot);
    }
    auto* pkGroup = static_cast<NiNode*>(pkRoot->GetChildAt(0));
    auto* pkSpot = static_cast<NiSpotLight*>(pkRoot->GetEffectAt(0));
    EXPECT_TRUE(pkSpot->IsUnaffectedNode(pkGroup));

    // Saving the loaded scene gives the same bytes.
    EXPECT_EQ(SaveToBytes(spLoaded), kBytes);

    // A changed value is seen by the comparison.
    static_cast<NiSpotLight*>(spScene->GetEffectAt(0))->SetSpotExponent(3.0f);
    EXPECT_FALSE(spScene->Matches(spLoaded));
}

TEST(SceneStream, CulledSkipModeLeavesOutHiddenChildren)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    NiNode* pkHidden = new NiNode;
    pkHidden->SetAppCulled(true);
    spRoot->AddChild(pkHidden);
    spRoot->AddChild(new NiNode);
    NiNode::SetCulledSkipMode(1);
    ObjectRef<NiObject> spLoaded = LoadFromBytes(SaveToBytes(spRoot));
    ObjectRef<NiObject> spCopy = spRoot->Copy();
    NiNode::SetCulledSkipMode(0);
    ASSERT_NE(spLoaded.Get(), nullptr);
    EXPECT_EQ(static_cast<NiNode*>(spLoaded.Get())->GetChildCount(), 1u);
    EXPECT_EQ(static_cast<NiNode*>(spLoaded.Get())->GetArrayCount(), 1u);
    EXPECT_EQ(static_cast<NiNode*>(spCopy.Get())->GetChildCount(), 1u);
}

TEST(SceneCopy, CopiesShareCopiedPropertiesAndReattachEffects)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    spRoot->SetName("root");
    NiNode* pkA = new NiNode;
    NiNode* pkB = new NiNode;
    spRoot->AddChild(pkA);
    spRoot->AddChild(pkB);
    NiMaterialProperty* pkShared = new NiMaterialProperty;
    pkA->AddProperty(pkShared);
    pkB->AddProperty(pkShared);
    NiPointLight* pkInside = new NiPointLight;
    spRoot->AddChild(pkInside);
    spRoot->AddEffect(pkInside);
    ObjectRef<NiPointLight> spOutside = new NiPointLight;
    pkA->AddEffect(spOutside);

    NiObjectNET::SetCloneNameMode(1);
    ObjectRef<NiObject> spCopyObject = spRoot->Copy();
    NiObjectNET::SetCloneNameMode(0);
    auto* pkCopy = static_cast<NiNode*>(spCopyObject.Get());
    EXPECT_STREQ(pkCopy->GetName(), "root");
    EXPECT_TRUE(spRoot->Matches(pkCopy));
    auto* pkCopyA = static_cast<NiNode*>(pkCopy->GetChildAt(0));
    auto* pkCopyB = static_cast<NiNode*>(pkCopy->GetChildAt(1));
    EXPECT_NE(pkCopyA->GetPropertyAt(0), pkShared);
    EXPECT_EQ(pkCopyA->GetPropertyAt(0), pkCopyB->GetPropertyAt(0));
    // An effect copied with the graph is replaced by its copy; one from
    // outside is shared.
    ASSERT_EQ(pkCopy->GetEffectCount(), 1u);
    EXPECT_EQ(pkCopy->GetEffectAt(0), pkCopy->GetChildAt(2));
    ASSERT_EQ(pkCopyA->GetEffectCount(), 1u);
    EXPECT_EQ(pkCopyA->GetEffectAt(0), spOutside.Get());
    EXPECT_EQ(spOutside->GetAffectedNodeCount(), 2u);
    EXPECT_NE(static_cast<NiDynamicEffect*>(pkCopy->GetChildAt(2))->GetIndex(), pkInside->GetIndex());
}

TEST(SceneCopy, ChildWithoutACopyOfItsOwnStaysWithTheSource)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    NiAVObject* pkPlain = new NiAVObject;
    spRoot->AddChild(new NiNode);
    spRoot->AddChild(pkPlain);
    ObjectRef<NiObject> spCopy = spRoot->Copy();
    EXPECT_EQ(pkPlain->GetParent(), spRoot.Get());
    EXPECT_EQ(spRoot->GetChildAt(1), pkPlain);
    EXPECT_EQ(static_cast<NiNode*>(spCopy.Get())->GetChildCount(), 1u);
}

// A collision class standing in for the collision library's, to see the
// record that old files hand over.
class RecordingCollision : public NiCollisionObject {
public:
    static NiObject* CreateObject() { return new RecordingCollision; }
    void ConvertOldRecord(const OldRecord& kRecord) override
    {
        ms_uiPropagation = kRecord.m_uiPropagation;
        ms_bHasBound = kRecord.m_bHasBoundingVolume;
    }
    static uint32_t ms_uiPropagation;
    static bool ms_bHasBound;
};
uint32_t RecordingCollision::ms_uiPropagation = 0;
bool RecordingCollision::ms_bHasBound = true;

NifBytes& Transform(NifBytes& kBytes)
{
    kBytes.F32(0).F32(0).F32(0);
    for (int i = 0; i < 9; ++i) {
        kBytes.F32(i % 4 == 0 ? 1.0f : 0.0f);
    }
    return kBytes.F32(1.0f);
}

TEST(SceneStream, OldFlagWordsAndCollisionRecord)
{
    // 4.1.0.10: class names before bodies, no groups, one extra-data link,
    // velocity and a byte has-bound flag, stored flags 0x000F.
    NifBytes kOld;
    kOld.Header(0x0401000A).U32(1).Str("NiNode");
    kOld.Str("old").U32(kNull).U32(kNull).U16(0x000F);
    Transform(kOld).F32(0).F32(0).F32(0).U32(0).U8(0);
    kOld.U32(0).U32(0);
    kOld.U32(1).U32(0);
    NiClassFactory::Register("NiCollisionData", RecordingCollision::CreateObject);
    ObjectRef<NiObject> spOld = LoadFromBytes(std::string(kOld.Data(), kOld.Size()));
    NiClassFactory::Unregister("NiCollisionData");
    ASSERT_NE(spOld.Get(), nullptr) << NiGetStreamErrorText();
    auto* pkOld = static_cast<NiNode*>(spOld.Get());
    EXPECT_EQ(pkOld->GetFlags(), 0x000F);
    // Propagation mode 3 is not the default, so collision data was made.
    EXPECT_EQ(RecordingCollision::ms_uiPropagation, 3u);
    EXPECT_FALSE(RecordingCollision::ms_bHasBound);
    EXPECT_NE(pkOld->GetCollisionObject(), nullptr);

    // 10.0.1.0: a class table, groups, the current block; 0x01C9 keeps 0x0009.
    NifBytes kNewer;
    kNewer.Header(0x0A000100).U32(1).U16(1).Str("NiNode").U16(0).U32(0);
    kNewer.U32(0).Str("newer").U32(0).U32(kNull).U16(0x01C9);
    Transform(kNewer).U32(0).U32(kNull);
    kNewer.U32(0).U32(0);
    kNewer.U32(1).U32(0);
    ObjectRef<NiObject> spNewer = LoadFromBytes(std::string(kNewer.Data(), kNewer.Size()));
    ASSERT_NE(spNewer.Get(), nullptr) << NiGetStreamErrorText();
    EXPECT_EQ(static_cast<NiNode*>(spNewer.Get())->GetFlags(), 0x0009);
    EXPECT_EQ(static_cast<NiNode*>(spNewer.Get())->GetCollisionObject(), nullptr);
}

// The scene-object part of a 4.0.0.2 body: name, one extra-data link, the
// controller link, flags, transform, velocity, property links and a 32-bit
// has-bound flag.
NifBytes& OldObjectPart(NifBytes& kBytes, const char* pcName, std::vector<uint32_t> kProperties)
{
    kBytes.Str(pcName).U32(kNull).U32(kNull).U16(0);
    Transform(kBytes).F32(0).F32(0).F32(0).U32(static_cast<uint32_t>(kProperties.size()));
    for (uint32_t uiLink : kProperties) {
        kBytes.U32(uiLink);
    }
    return kBytes.U32(0);
}

TEST(SceneStream, OldListsAppendInFileOrder)
{
    NifBytes kBytes;
    kBytes.Header(0x04000002).U32(4);
    kBytes.Str("NiNode");
    OldObjectPart(kBytes, "root", {1, 2}).U32(1).U32(3).U32(1).U32(3);
    kBytes.Str("NiAlphaProperty").Str("alpha").U32(kNull).U32(kNull).U16(0x00ED).U8(9);
    kBytes.Str("NiZBufferProperty").Str("z").U32(kNull).U32(kNull).U16(0x0001);
    kBytes.Str("NiPointLight");
    OldObjectPart(kBytes, "lamp", {}).U32(2).U32(11).U32(22);  // values read and ignored
    kBytes.F32(0.75f).F32(0.1f).F32(0.1f).F32(0.1f).F32(1).F32(1).F32(1).F32(0).F32(0).F32(0);
    kBytes.F32(1.0f).F32(0.5f).F32(0.25f);
    kBytes.U32(1).U32(0);
    ObjectRef<NiObject> spLoaded = LoadFromBytes(std::string(kBytes.Data(), kBytes.Size()));
    ASSERT_NE(spLoaded.Get(), nullptr) << NiGetStreamErrorText();
    auto* pkRoot = static_cast<NiNode*>(spLoaded.Get());
    ASSERT_EQ(pkRoot->GetPropertyCount(), 2u);
    EXPECT_EQ(pkRoot->GetPropertyAt(0)->Type(), NiProperty::ALPHA);
    EXPECT_EQ(pkRoot->GetPropertyAt(1)->Type(), NiProperty::ZBUFFER);
    EXPECT_EQ(static_cast<NiAlphaProperty*>(pkRoot->GetPropertyAt(0))->GetTestRef(), 9);
    EXPECT_EQ(pkRoot->GetPropertyAt(0)->GetFlags(), 0x00ED);
    ASSERT_EQ(pkRoot->GetEffectCount(), 1u);
    auto* pkLamp = static_cast<NiPointLight*>(pkRoot->GetEffectAt(0));
    EXPECT_EQ(pkLamp->GetDimmer(), 0.75f);
    EXPECT_EQ(pkLamp->GetQuadraticAttenuation(), 0.25f);
    EXPECT_EQ(pkLamp->GetAffectedNodeAt(0), pkRoot);
    EXPECT_EQ(pkRoot->GetChildAt(0), pkLamp);
}

TEST(SceneStream, OldPropertyFlagForms)
{
    struct Case {
        uint32_t uiVersion;
        uint16_t usOldFlags;
        uint16_t usFlags;
    };
    // Fog: before 5.0.0.22 the bits moved; from then on the low three stay.
    const Case akFog[] = {{0x05000015, 0x0012, 0x0005}, {0x05000016, 0x0012, 0x0002}};
    for (const Case& kCase : akFog) {
        NifBytes kBytes;
        kBytes.Header(kCase.uiVersion).U32(1).U16(1).Str("NiFogProperty").U16(0).U32(0);
        kBytes.U32(0).Str("fog").U32(0).U32(kNull).U16(kCase.usOldFlags);
        kBytes.F32(2.0f).F32(0.5f).F32(0.5f).F32(0.5f);
        kBytes.U32(1).U32(0);
        ObjectRef<NiObject> spFog = LoadFromBytes(std::string(kBytes.Data(), kBytes.Size()));
        ASSERT_NE(spFog.Get(), nullptr) << NiGetStreamErrorText();
        EXPECT_EQ(static_cast<NiFogProperty*>(spFog.Get())->GetFlags(), kCase.usFlags);
        EXPECT_EQ(static_cast<NiFogProperty*>(spFog.Get())->GetDepth(), 2.0f);
    }

    // Z-buffer: the test function is stored from 4.1.0.5 on.
    for (uint32_t uiVersion : {0x04010004u, 0x04010005u}) {
        NifBytes kBytes;
        kBytes.Header(uiVersion).U32(1).Str("NiZBufferProperty");
        kBytes.Str("z").U32(kNull).U32(kNull).U16(0xFFFF);
        if (uiVersion == 0x04010005u) {
            kBytes.U32(6);
        }
        kBytes.U32(1).U32(0);
        ObjectRef<NiObject> spZ = LoadFromBytes(std::string(kBytes.Data(), kBytes.Size()));
        ASSERT_NE(spZ.Get(), nullptr) << NiGetStreamErrorText();
        auto* pkZ = static_cast<NiZBufferProperty*>(spZ.Get());
        EXPECT_EQ(pkZ->GetFlags(), 3);
        EXPECT_EQ(pkZ->m_eTest, uiVersion == 0x04010005u ? NiZBufferProperty::TEST_GREATEREQUAL
                                                          : NiZBufferProperty::TEST_LESSEQUAL);
    }
}

// A current-version file of two nodes where node 0 links node 1 as a child
// and node 1 links the given object as its child.
std::string TwoNodeFile(uint32_t uiSecondChild, const char* pcSecondClass = "NiNode")
{
    NifBytes kBytes;
    kBytes.Header(0x0A010000).U32(0).U32(2).U16(2).Str("NiNode").Str(pcSecondClass);
    kBytes.U16(0).U16(1).U32(0);
    kBytes.U32(0).Str("a").U32(0).U32(kNull).U16(0);
    Transform(kBytes).U32(0).U32(kNull).U32(1).U32(1).U32(0);
    kBytes.U32(0).Str("b").U32(0).U32(kNull).U16(0);
    Transform(kBytes).U32(0).U32(kNull).U32(1).U32(uiSecondChild).U32(0);
    kBytes.U32(1).U32(0);
    return std::string(kBytes.Data(), kBytes.Size());
}

// A light may name an unaffected node that nothing else in the file holds:
// the node goes with the load, and the lights forget it rather than keep its
// address (which a later node could take, and a re-save would write out).
TEST(SceneStream, LightsDropUnaffectedNodesThatNothingElseHolds)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    NiNode* pkGroup = new NiNode;
    spRoot->AddChild(pkGroup);
    ObjectRef<NiNode> spLoose = new NiNode;
    NiSpotLight* pkSpot = new NiSpotLight;
    NiPointLight* pkLamp = new NiPointLight;
    for (NiDynamicEffect* pkLight : std::initializer_list<NiDynamicEffect*>{pkSpot, pkLamp}) {
        spRoot->AddChild(pkLight);
        spRoot->AddEffect(pkLight);
        pkLight->AddUnaffectedNode(spLoose);
    }
    pkSpot->AddUnaffectedNode(pkGroup);
    pkSpot->AddUnaffectedNode(spLoose);

    // Saved with the loose node as a second top object, then the top list cut
    // to the root alone: the loose node stays in the file, held by nothing.
    NiObjectStream kOut;
    kOut.InsertTopObject(spRoot);
    kOut.InsertTopObject(spLoose);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    ASSERT_TRUE(kOut.SaveBuffer(pcData, uiSize));
    std::string kBytes(pcData, uiSize);
    delete[] pcData;
    ASSERT_EQ(kBytes[kBytes.size() - 12], 2);
    kBytes[kBytes.size() - 12] = 1;
    kBytes.resize(kBytes.size() - 4);

    ObjectRef<NiObject> spLoaded = LoadFromBytes(kBytes);
    ASSERT_NE(spLoaded.Get(), nullptr) << NiGetStreamErrorText();
    auto* pkRoot = static_cast<NiNode*>(spLoaded.Get());
    ASSERT_EQ(pkRoot->GetEffectCount(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
        const NiDynamicEffect* pkLight = pkRoot->GetEffectAt(i);
        const bool bSpot = NiIsExactKind(&NiSpotLight::ms_kClassInfo, pkLight);
        ASSERT_EQ(pkLight->GetUnaffectedNodeCount(), bSpot ? 1u : 0u) << pkLight->GetClassName();
        if (bSpot) {
            EXPECT_EQ(pkLight->GetUnaffectedNodeAt(0), pkRoot->GetChildAt(0));
        }
    }
    ObjectRef<NiObject> spReloaded = LoadFromBytes(SaveToBytes(spLoaded));
    ASSERT_NE(spReloaded.Get(), nullptr) << NiGetStreamErrorText();
    EXPECT_TRUE(spLoaded->Matches(spReloaded));
}

// A node that only a second top object holds stays while the stream holds
// that top object, and goes with it when the caller keeps top object 0 alone:
// the light forgets it then rather than keep its address.
TEST(SceneStream, LightsForgetUnaffectedNodesOfTopObjectsTheCallerDrops)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    NiPointLight* pkLamp = new NiPointLight;
    spRoot->AddChild(pkLamp);
    spRoot->AddEffect(pkLamp);
    ObjectRef<NiNode> spLoose = new NiNode;
    pkLamp->AddUnaffectedNode(spLoose);
    const std::string kBytes = SaveToBytes({ObjectRef<NiObject>(spRoot), ObjectRef<NiObject>(spLoose)});

    ObjectRef<NiNode> spKept;
    {
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadBuffer(kBytes.data(), static_cast<uint32_t>(kBytes.size()))) << NiGetStreamErrorText();
        ASSERT_EQ(kIn.GetTopCount(), 2u);
        spKept = NiDynamicCast<NiNode>(kIn.GetTopObject(0));
        ASSERT_NE(spKept.Get(), nullptr);
        ASSERT_EQ(spKept->GetEffectCount(), 1u);
        const NiDynamicEffect* pkLoaded = spKept->GetEffectAt(0);
        ASSERT_EQ(pkLoaded->GetUnaffectedNodeCount(), 1u);
        EXPECT_EQ(pkLoaded->GetUnaffectedNodeAt(0), kIn.GetTopObject(1));
    }
    EXPECT_EQ(spKept->GetEffectAt(0)->GetUnaffectedNodeCount(), 0u);
    // A node made now may take the freed address; the light must not name it.
    ObjectRef<NiNode> spLater = new NiNode;
    EXPECT_FALSE(spKept->GetEffectAt(0)->IsUnaffectedNode(spLater));
}

// A current-version file of a chain of nodes, each linking the one below it
// as its child; the deepest links the node at the given depth (or null). The
// bodies are written in the given order of depths; the top is the first
// node.
std::string ChainFile(const std::vector<uint32_t>& kDepthOrder, uint32_t uiLastChild)
{
    const auto uiCount = static_cast<uint32_t>(kDepthOrder.size());
    std::vector<uint32_t> kIndexOfDepth(uiCount);
    for (uint32_t i = 0; i < uiCount; ++i) {
        kIndexOfDepth[kDepthOrder[i]] = i;
    }
    NifBytes kBytes;
    kBytes.Header(0x0A010000).U32(0).U32(uiCount).U16(1).Str("NiNode");
    for (uint32_t i = 0; i < uiCount; ++i) {
        kBytes.U16(0);
    }
    kBytes.U32(0);
    for (uint32_t uiDepth : kDepthOrder) {
        const uint32_t uiChild = uiDepth + 1 < uiCount     ? kIndexOfDepth[uiDepth + 1]
                                 : uiLastChild == kNull ? kNull
                                                        : kIndexOfDepth[uiLastChild];
        kBytes.U32(0).Str("n").U32(0).U32(kNull).U16(0);
        Transform(kBytes).U32(0).U32(kNull).U32(1).U32(uiChild).U32(0);
    }
    kBytes.U32(1).U32(kIndexOfDepth[0]);
    return std::string(kBytes.Data(), kBytes.Size());
}

// The depths of a chain from the top down, or the odd depths first: every
// child link of the second half then names a node that already has children
// below it.
std::vector<uint32_t> TopDown(uint32_t uiCount)
{
    std::vector<uint32_t> kOrder(uiCount);
    for (uint32_t i = 0; i < uiCount; ++i) {
        kOrder[i] = i;
    }
    return kOrder;
}

std::vector<uint32_t> OddDepthsFirst(uint32_t uiCount)
{
    std::vector<uint32_t> kOrder;
    for (uint32_t uiFirst : {1u, 0u}) {
        for (uint32_t i = uiFirst; i < uiCount; i += 2) {
            kOrder.push_back(i);
        }
    }
    return kOrder;
}

TEST(SceneStream, DeepChainsLoadInAnyBodyOrderWhileLoopsInThemAreRefused)
{
    constexpr uint32_t kDepth = 100000;
    for (const auto& kOrder : {TopDown(kDepth), OddDepthsFirst(kDepth)}) {
        const char* pcOrder = kOrder[0] == 0 ? "top down" : "odd depths first";
        ObjectRef<NiObject> spTop = LoadFromBytes(ChainFile(kOrder, kNull));
        ASSERT_NE(spTop.Get(), nullptr) << pcOrder << ": " << NiGetStreamErrorText();
        std::vector<ObjectRef<NiNode>> kChain;
        for (auto* pkNode = static_cast<NiNode*>(spTop.Get()); pkNode;
             pkNode = static_cast<NiNode*>(pkNode->GetChildAt(0))) {
            kChain.emplace_back(pkNode);
        }
        EXPECT_EQ(kChain.size(), kDepth) << pcOrder;
        // Taken apart from the bottom, so that no release runs down the chain.
        spTop = nullptr;
        for (; !kChain.empty(); kChain.pop_back()) {
            if (kChain.size() > 1) {
                kChain[kChain.size() - 2]->RemoveChildAt(0);
            }
        }
        // The deepest node links the top, a node half way up, its parent and
        // itself.
        for (uint32_t uiChild : {0u, kDepth / 2, kDepth - 2, kDepth - 1}) {
            EXPECT_EQ(LoadFromBytes(ChainFile(kOrder, uiChild)).Get(), nullptr) << pcOrder << ", " << uiChild;
            EXPECT_STREQ(NiGetStreamErrorText(),
                         "NIF file is damaged: a child link closes a loop in the scene graph.")
                << pcOrder << ", " << uiChild;
        }
    }
}

TEST(SceneStream, DamagedGraphsFailCleanly)
{
    ASSERT_NE(LoadFromBytes(TwoNodeFile(kNull)).Get(), nullptr) << NiGetStreamErrorText();
    // A loop of children, a node that is its own child, a child past the table.
    for (uint32_t uiChild : {0u, 1u, 7u}) {
        EXPECT_EQ(LoadFromBytes(TwoNodeFile(uiChild)).Get(), nullptr) << uiChild;
    }
    // A child link naming a property.
    NifBytes kBytes;
    kBytes.Header(0x0A010000).U32(0).U32(2).U16(2).Str("NiNode").Str("NiAlphaProperty");
    kBytes.U16(0).U16(1).U32(0);
    kBytes.U32(0).Str("a").U32(0).U32(kNull).U16(0);
    Transform(kBytes).U32(0).U32(kNull).U32(1).U32(1).U32(0);
    kBytes.U32(0).Str("p").U32(0).U32(kNull).U16(0xEC).U8(0);
    kBytes.U32(1).U32(0);
    EXPECT_EQ(LoadFromBytes(std::string(kBytes.Data(), kBytes.Size())).Get(), nullptr);

    // Every cut of a saved scene fails without leaving anything behind.
    ObjectRef<NiNode> spScene = BuildScene();
    const std::string kSaved = SaveToBytes(spScene);
    for (size_t uiCut = 0; uiCut < kSaved.size(); uiCut += 7) {
        EXPECT_EQ(LoadFromBytes(kSaved.substr(0, uiCut)).Get(), nullptr) << uiCut;
    }
}

}  // namespace
