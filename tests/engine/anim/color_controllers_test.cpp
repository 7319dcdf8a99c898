/*
 * Checks what the colour, alpha and roll controllers write into their targets. Each test gives a
 * controller linear keys, attaches it with SetTarget, calls Update with a time and reads the
 * result back from the material, light or node. The last test looks at the key data instead:
 * cutting out a time range and sharing data between copies.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/anim/controller/ni_alpha_controller.h"
#include "engine/anim/controller/ni_light_color_controller.h"
#include "engine/anim/controller/ni_material_color_controller.h"
#include "engine/anim/controller/ni_roll_controller.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_node.h"
#include "tests/engine/anim/linear_keys.h"

namespace {

// Two linear keys at times 0 and 1; the first keeps its default time. An update at 0.5 gives the
// middle of the two colours.
NiPosKeys ColorKeys(NiVec3 kFirst, NiVec3 kLast)
{
    NiPosKeys kKeys;
    kKeys.m_eType = KI_LINEAR;
    kKeys.m_kKeys.resize(2);
    kKeys.m_kKeys[0].m_kValue = kFirst;
    kKeys.m_kKeys[1].m_fTime = 1.0f;
    kKeys.m_kKeys[1].m_kValue = kLast;
    return kKeys;
}

}  // namespace

TEST(ColorControllers, MaterialFieldsSelectTheColourAndClamp)
{
    // Pairs a field number with the getter of the colour it should change, so one loop covers
    // fields 0 to 3.
    struct Case {
        uint16_t m_usField;
        const NiColor& (NiMaterialProperty::*m_pfnGet)() const;
    };
    const Case akCases[] = {{0, &NiMaterialProperty::GetAmbientColor},
                            {1, &NiMaterialProperty::GetDiffuseColor},
                            {2, &NiMaterialProperty::GetSpecularColor},
                            {3, &NiMaterialProperty::GetEmittance}};
    for (const Case& kCase : akCases) {
        ObjectRef<NiMaterialProperty> spMaterial = new NiMaterialProperty;
        ObjectRef<NiMaterialColorController> spController = new NiMaterialColorController;
        spController->SetColorField(kCase.m_usField);
        // Both keys are equal, so the time plays no part and only clamping shows: 1.4 becomes 1,
        // -0.5 becomes 0 and 0.25 stays.
        spController->SetKeys(ColorKeys({1.4f, -0.5f, 0.25f}, {1.4f, -0.5f, 0.25f}));
        spController->SetTarget(spMaterial);
        spController->Update(0.5f);
        const NiColor& kColor = (spMaterial->*kCase.m_pfnGet)();
        EXPECT_EQ(kColor, (NiColor{1.0f, 0.0f, 0.25f})) << kCase.m_usField;
    }
}

TEST(ColorControllers, MaterialFieldOutOfRangeWritesNothing)
{
    ObjectRef<NiMaterialProperty> spMaterial = new NiMaterialProperty;
    ObjectRef<NiMaterialColorController> spController = new NiMaterialColorController;
    // The valid fields are 0 to 3.
    spController->SetColorField(5);
    spController->SetKeys(ColorKeys({1, 1, 1}, {0, 0, 0}));
    spController->SetTarget(spMaterial);
    // Read after SetTarget, so that only a write made by Update could change it.
    uint32_t uiRevision = spMaterial->GetRevisionID();
    spController->Update(0.5f);
    EXPECT_EQ(spMaterial->GetRevisionID(), uiRevision);
}

TEST(ColorControllers, LightModesWriteBlackToTheOtherColours)
{
    ObjectRef<NiPointLight> spLight = new NiPointLight;
    ObjectRef<NiLightColorController> spController = new NiLightColorController;
    spController->SetKeys(ColorKeys({0, 0, 0}, {1, 0.5f, 0}));
    spController->SetTarget(spLight);
    // Time 1 is the last key, (1, 0.5, 0). Without ambient mode it goes to diffuse and specular,
    // and ambient is written black.
    spController->Update(1.0f);
    EXPECT_EQ(spLight->GetAmbientColor(), NiColor::BLACK);
    EXPECT_EQ(spLight->GetDiffuseColor(), (NiColor{1, 0.5f, 0}));
    EXPECT_EQ(spLight->GetSpecularColor(), (NiColor{1, 0.5f, 0}));
    spController->SetAmbient(true);
    // Halfway gives (0.5, 0.25, 0), now written to ambient, while diffuse turns black.
    spController->Update(0.5f);
    EXPECT_EQ(spLight->GetAmbientColor(), (NiColor{0.5f, 0.25f, 0}));
    EXPECT_EQ(spLight->GetDiffuseColor(), NiColor::BLACK);
}

TEST(ColorControllers, AlphaFollowsKeysAndBlends)
{
    ObjectRef<NiMaterialProperty> spMaterial = new NiMaterialProperty;
    ObjectRef<NiAlphaController> spController = new NiAlphaController;
    // Alpha rises from 0 at time 0 to 1 at time 2, so time 1 gives 0.5.
    spController->SetKeys(LinearKeys<NiFloatKey>({{0, 0}, {2, 1}}));
    spController->SetTarget(spMaterial);
    spController->Update(1.0f);
    EXPECT_FLOAT_EQ(spMaterial->GetAlpha(), 0.5f);
    // Sets a known starting value for the blend: the key value at time 0 is 0, and 1 * 0.75 + 0 *
    // 0.25 = 0.75.
    spMaterial->SetAlpha(1.0f);
    spController->BlendUpdate(0.0f, 0.25f, true);
    EXPECT_FLOAT_EQ(spMaterial->GetAlpha(), 0.75f);
}

TEST(ColorControllers, RollIsAnIncrementPerUpdate)
{
    ObjectRef<NiNode> spNode = new NiNode;
    ObjectRef<NiRollController> spController = new NiRollController;
    // The key value is a constant 0.1 over the whole range, so the turn comes from adding steps
    // up, not from the curve.
    spController->SetKeys(LinearKeys<NiFloatKey>({{0, 0.1f}, {10, 0.1f}}));
    spController->SetCycleType(NiTimeController::LOOP);
    spController->SetTarget(spNode);
    spController->Update(1.0f);
    spController->Update(2.0f);
    // Three calls but only two different times, and the total is two steps of 0.1, not three. The
    // turn about z is negative.
    spController->Update(2.0f);
    NiMat3x3 kExpected;
    kExpected.SetRotationZ(-0.2f);
    // Compared with a tolerance, because multiplied rotations collect rounding errors.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(spNode->m_localRotate.GetEntry(r, c), kExpected.GetEntry(r, c), 1e-5f);
}

TEST(ColorControllers, SubControllerAndSharedData)
{
    ObjectRef<NiAlphaController> spController = new NiAlphaController;
    spController->SetKeys(LinearKeys<NiFloatKey>({{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    // The range 1 to 2 holds two of the four keys, and their times are shifted to start at zero: 1
    // and 2 become 0 and 1.
    ObjectRef<NiTimeController> spSub = spController->CreateSubController(1.0f, 2.0f, false);
    auto* pkSub = static_cast<NiAlphaController*>(spSub.Get());
    ASSERT_EQ(pkSub->GetKeys()->GetCount(), 2u);
    EXPECT_FLOAT_EQ(pkSub->GetBeginKeyTime(), 0.0f);
    EXPECT_FLOAT_EQ(pkSub->GetEndKeyTime(), 1.0f);

    ObjectRef<NiObject> spCopy = spController->Copy();
    auto* pkCopy = static_cast<NiAlphaController*>(spCopy.Get());
    // Copying a controller shares the key data object instead of duplicating it.
    EXPECT_EQ(pkCopy->GetFloatData(), spController->GetFloatData());
    // The new keys go into the shared data, so the original also drops from four keys to one.
    pkCopy->SetKeys(LinearKeys<NiFloatKey>({{0, 7}}));
    EXPECT_EQ(spController->GetKeys()->GetCount(), 1u);
}
