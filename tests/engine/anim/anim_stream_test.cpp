/*
 * Checks that animation controllers and their key data survive the object stream. Some tests build
 * objects in memory, send them through RoundTrip and compare the result with Matches. Others write
 * the bytes of an older or damaged file by hand and load them with NiObjectStream, to check how
 * old layouts are converted and that bad values fail the load. The last test stops and restarts
 * the animation library, and has to leave it started because loading finds classes through their
 * registration.
 */
#include <cfloat>
#include <gtest/gtest.h>

#include "engine/anim/controller/ni_alpha_controller.h"
#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/anim/controller/ni_light_color_controller.h"
#include "engine/anim/controller/ni_material_color_controller.h"
#include "engine/anim/controller/ni_roll_controller.h"
#include "engine/anim/keys/ni_color_data.h"
#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/anim/keys/ni_rot_keys.h"
#include "engine/anim/library/ni_animation_library.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_class_factory.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_error.h"
#include "tests/engine/core/objects/nif_bytes.h"
#include "tests/support/object_stream_bytes.h"

namespace {

// Link value for "no object" in the hand-written files. Zero cannot serve, since links are object
// indices and 0 is the first object.
constexpr uint32_t kNull = 0xFFFFFFFFu;

// Builds rotation keys of the given kind with values away from the defaults, so that a field lost
// in the stream shows up in Matches.
NiRotKeys EveryRotationKind(NiKeyInterp eType)
{
    NiRotKeys kKeys;
    kKeys.m_eType = eType;
    if (eType == KI_EULER) {
        // Euler rotations keep a single entry in the main key list, and the real keys sit in
        // per-axis channels. A file with two Euler keys is refused, as DamagedKeyDataFailsTheLoad
        // shows.
        kKeys.m_kKeys.assign(1, NiRotKey());
        kKeys.m_kEuler.m_uiAxisOrder = 4;
        // Channels 0 and 2 get different interpolation kinds and channel 1 stays empty, so the
        // stream has to treat each channel on its own.
        kKeys.m_kEuler.m_akChannels[0].m_kKeys = {{0, 0.5f}, {2, 1.0f}};
        kKeys.m_kEuler.m_akChannels[2].m_eType = KI_BEZIER;
        kKeys.m_kEuler.m_akChannels[2].m_kKeys = {{0, 0, 1, 2}, {1, 1, 0, 0}};
        return kKeys;
    }
    for (int i = 0; i < 3; ++i) {
        NiRotKey kKey;
        kKey.m_fTime = static_cast<float>(i);
        // The axis has length 1 (0.36 + 0.64), and the angle grows with the key: 0, 0.4 and 0.8 at
        // times 0, 1 and 2.
        kKey.m_kValue.FromAngleAxis(0.4f * i, NiVec3(0, 0.6f, 0.8f));
        kKey.m_fTension = 0.1f * i;
        kKey.m_fBias = -0.2f;
        kKeys.m_kKeys.push_back(kKey);
    }
    // Runs after the loop because it works on the finished key list.
    NiFillDerived(kKeys);
    return kKeys;
}

// Three keys at times 0, 0.5 and 1 with everything else at its default; callers that change values
// call NiFillDerived afterwards.
template <class Keys>
Keys ThreeKeys(NiKeyInterp eType)
{
    Keys kKeys;
    kKeys.m_eType = eType;
    kKeys.m_kKeys.resize(3);
    for (int i = 0; i < 3; ++i)
        kKeys.m_kKeys[i].m_fTime = 0.5f * i;
    return kKeys;
}

// Writes the start of a file that holds one object of each named class, up to where the first
// object's own data begins.
NifBytes ClassTableFile(uint32_t uiVersion, std::initializer_list<const char*> kClasses)
{
    NifBytes kBytes;
    kBytes.Header(uiVersion);
    if (uiVersion >= 0x0A000108)
        kBytes.U32(0);
    // Object count and class count are equal because each class has one object. For one class the
    // result is 1, 1, the name, then class index 0.
    kBytes.U32(static_cast<uint32_t>(kClasses.size())).U16(static_cast<uint16_t>(kClasses.size()));
    for (const char* pcClass : kClasses)
        kBytes.Str(pcClass);
    for (uint16_t i = 0; i < kClasses.size(); ++i)
        kBytes.U16(i);
    kBytes.U32(0);
    return kBytes;
}

// The time-controller body of old files: next, flags, frequency, phase, the
// key range and the target.
NifBytes& ControllerBody(NifBytes& kBytes, uint16_t usFlags, float fLo, float fHi)
{
    // Next and target are null, so the controller loads without any other object. The stream is
    // returned so that the caller can append the fields that follow the common part in its
    // version.
    return kBytes.U32(kNull).U16(usFlags).F32(1.0f).F32(0.0f).F32(fLo).F32(fHi).U32(kNull);
}

}  // namespace

TEST(AnimStream, EveryControllerKindSavesLoadsAndMatches)
{
    ObjectRef<NiNode> spNode = new NiNode;
    // One keyframe controller for each interpolation kind, all hung on the same node.
    for (NiKeyInterp eType : {KI_LINEAR, KI_BEZIER, KI_TCB, KI_EULER}) {
        ObjectRef<NiKeyframeController> spKeyframe = new NiKeyframeController;
        spKeyframe->SetRotKeys(EveryRotationKind(eType), true);
        // Euler is a kind for rotations only, so that controller gets no position or scale keys.
        if (eType != KI_EULER) {
            NiPosKeys kPos = ThreeKeys<NiPosKeys>(eType);
            kPos.m_kKeys[1].m_kValue = NiVec3(1, 2, 3);
            kPos.m_kKeys[2].m_kInTan = NiVec3(0, 1, 0);
            // Called once the values and tangents are in place, as it computes the derived ones
            // from them.
            NiFillDerived(kPos);
            spKeyframe->SetPosKeys(kPos, true);
            NiFloatKeys kScale = ThreeKeys<NiFloatKeys>(eType);
            kScale.m_kKeys[0].m_fValue = 2.0f;
            kScale.m_kKeys[1].m_fContinuity = 0.3f;
            NiFillDerived(kScale);
            spKeyframe->SetScaleKeys(kScale, true);
        }
        spKeyframe->SetCycleType(NiTimeController::REVERSE);
        spKeyframe->SetTarget(spNode);
    }
    ObjectRef<NiRollController> spRoll = new NiRollController;
    spRoll->SetKeys(ThreeKeys<NiFloatKeys>(KI_LINEAR));
    spRoll->SetTarget(spNode);

    ObjectRef<NiMaterialProperty> spMaterial = new NiMaterialProperty;
    ObjectRef<NiAlphaController> spAlpha = new NiAlphaController;
    spAlpha->SetKeys(ThreeKeys<NiFloatKeys>(KI_BEZIER));
    spAlpha->SetPlayBackwards(true);
    spAlpha->SetTarget(spMaterial);
    ObjectRef<NiMaterialColorController> spColor = new NiMaterialColorController;
    spColor->SetColorField(2);
    spColor->SetKeys(ThreeKeys<NiPosKeys>(KI_LINEAR));
    spColor->SetTarget(spMaterial);
    // The material's two controllers reach the stream only through this link from node to property
    // to controller.
    spNode->AddProperty(spMaterial);

    ObjectRef<NiObject> spLoaded = RoundTrip(spNode);
    ASSERT_TRUE(spLoaded) << NiGetStreamErrorText();
    EXPECT_TRUE(spNode->Matches(spLoaded));
    // The node was saved as the only top object, so the cast holds once the load has succeeded.
    auto* pkLoaded = static_cast<NiNode*>(spLoaded.Get());
    // Four keyframe controllers and the roll controller; the two on the material are in the
    // material's own list.
    EXPECT_EQ(NiTimeController::CountControllers(pkLoaded->GetControllers()), 5u);
    // The target must be the loaded node, not the node that was saved.
    EXPECT_EQ(pkLoaded->GetControllers()->GetTarget(), pkLoaded);

    // A changed key no longer matches.
    NiPosKeys kOther = ThreeKeys<NiPosKeys>(KI_LINEAR);
    // The earlier keys had default values, so this one value is the whole difference. Matches has
    // to go through the property and its controller down to the keys to find it.
    kOther.m_kKeys[0].m_kValue = NiVec3(0, 0, 1);
    spColor->SetKeys(kOther);
    EXPECT_FALSE(spNode->Matches(spLoaded));
}

TEST(AnimStream, ColorDataSavesLoadsAndMatches)
{
    ObjectRef<NiColorData> spData = new NiColorData;
    NiColorKeys kKeys = ThreeKeys<NiColorKeys>(KI_LINEAR);
    // Four different components, so that swapped or dropped ones would be noticed.
    kKeys.m_kKeys[1].m_kValue = {0.1f, 0.2f, 0.3f, 0.4f};
    spData->SetKeys(kKeys);
    ObjectRef<NiObject> spLoaded = RoundTrip(spData);
    ASSERT_TRUE(spLoaded) << NiGetStreamErrorText();
    EXPECT_TRUE(spData->Matches(spLoaded));
}

TEST(AnimStream, Version10_0_1_0FlagsAreRenumberedAndLendTheColourField)
{
    NifBytes kBytes = ClassTableFile(0x0A000100, {"NiMaterialColorController"});
    kBytes.U32(0);
    // This layout has no colour field of its own: the 3 comes out of the flags, 0x0030 >> 4 = 3,
    // while the flags themselves load as 0x0020. The closing null is the link to the key data.
    ControllerBody(kBytes, 0x0030, 0, 1).U32(kNull);
    // End of the file: one top object, which is object 0.
    kBytes.U32(1).U32(0);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << NiGetStreamErrorText();
    auto* pkController = static_cast<NiMaterialColorController*>(kStream.GetTopObject(0));
    EXPECT_EQ(pkController->GetFlags(), 0x0020);
    EXPECT_EQ(pkController->GetColorField(), 3);
}

TEST(AnimStream, Version10_0_1_1CarriesThePlayBackwardsByte)
{
    NifBytes kBytes = ClassTableFile(0x0A000101, {"NiAlphaController"});
    kBytes.U32(0);
    // The extra byte sits between the common controller part and the data link.
    ControllerBody(kBytes, 0x000C, 0, 1).U8(1).U32(kNull);
    kBytes.U32(1).U32(0);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << NiGetStreamErrorText();
    auto* pkController = static_cast<NiTimeController*>(kStream.GetTopObject(0));
    EXPECT_TRUE(pkController->GetPlayBackwards());
    EXPECT_TRUE(pkController->GetManagerControlled());
}

TEST(AnimStream, OldKeyframeControllersGetBoundaryKeys)
{
    NifBytes kBytes;
    // Files this old have no class table; the class name stands in front of each object instead.
    // Two objects follow, and the controller's data link 1 names the second.
    kBytes.Header(0x0401000C).U32(2);
    kBytes.Str("NiKeyframeController");
    ControllerBody(kBytes, 0x000C, 0, 5).U32(1);
    // No rotation keys, then two linear position keys.
    kBytes.Str("NiKeyframeData").U32(0).U32(2).U32(KI_LINEAR);
    // Each key is a time and a position: x = 1 at time 1 and x = 4 at time 4, while the controller
    // runs from 0 to 5.
    kBytes.F32(1).F32(1).F32(0).F32(0).F32(4).F32(4).F32(0).F32(0);
    kBytes.U32(0);
    kBytes.U32(1).U32(0);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << NiGetStreamErrorText();
    auto* pkController = static_cast<NiKeyframeController*>(kStream.GetTopObject(0));
    const NiPosKeys& kKeys = pkController->GetData()->GetPosKeys();
    // Keys are added at both ends of the range, giving times 0, 1, 4 and 5. The added last key
    // repeats the value of its neighbour, so x stays 4.
    ASSERT_EQ(kKeys.GetCount(), 4u);
    EXPECT_FLOAT_EQ(kKeys.m_kKeys.front().m_fTime, 0.0f);
    EXPECT_FLOAT_EQ(kKeys.m_kKeys.back().m_fTime, 5.0f);
    EXPECT_FLOAT_EQ(kKeys.m_kKeys.back().m_kValue.x, 4.0f);
}

TEST(AnimStream, DamagedKeyDataFailsTheLoad)
{
    struct Case {
        const char* m_pcWhat;
        uint32_t m_uiCount;
        uint32_t m_uiType;
    };
    // The bytes are the same in each case except for the count and type of the rotation keys.
    const Case akCases[] = {
        {"count past the end", 0x10000000, KI_LINEAR},
        {"unknown type", 1, 9},
        {"Euler with two keys", 2, KI_EULER},
    };
    for (const Case& kCase : akCases) {
        NifBytes kBytes = ClassTableFile(0x0A010000, {"NiKeyframeData"});
        kBytes.U32(0).U32(kCase.m_uiCount).U32(kCase.m_uiType).F32(0).F32(1).F32(0).F32(0).F32(0);
        kBytes.U32(0).U32(0).U32(1).U32(0);
        NiObjectStream kStream;
        EXPECT_FALSE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << kCase.m_pcWhat;
    }
    // An Euler channel whose axis order is unknown.
    NifBytes kEuler = ClassTableFile(0x0A010000, {"NiKeyframeData"});
    // One Euler key as required, but axis order 12. After it come three empty channels, no
    // position or scale keys, and the list of top objects.
    kEuler.U32(0).U32(1).U32(KI_EULER).U32(12).U32(0).U32(0).U32(0).U32(0).U32(0).U32(1).U32(0);
    NiObjectStream kStream;
    EXPECT_FALSE(kStream.LoadBuffer(kEuler.Data(), kEuler.Size()));
}

TEST(AnimStream, LibraryStartRegistersOnceAndStopUnregisters)
{
    // The library already runs when the tests start, so this is a repeated start. One stop still
    // unregisters the classes, which shows that starts are not counted.
    NiAnimationLibraryStart();
    EXPECT_TRUE(NiClassFactory::IsRegistered("NiKeyframeController"));
    NiAnimationLibraryStop();
    EXPECT_FALSE(NiClassFactory::IsRegistered("NiKeyframeController"));
    // A second stop in a row must do no harm, and the start after it gives the classes back to
    // tests that run later.
    NiAnimationLibraryStop();
    NiAnimationLibraryStart();
    EXPECT_TRUE(NiClassFactory::IsRegistered("NiKeyframeData"));
}
