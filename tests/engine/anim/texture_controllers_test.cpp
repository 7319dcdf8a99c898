/*
 * Drives texture controllers by hand at chosen times and checks what they leave behind. The flip
 * controller turns the key time into a texture index and puts that texture in the base map slot,
 * while the transform controller writes a sampled key value into the slot's transform. Setup and
 * target come before Update, and results are read back afterwards. Setups without textures or with
 * absent maps must pass without effect.
 */
#include <gtest/gtest.h>

#include "engine/anim/controller/ni_flip_controller.h"
#include "engine/anim/controller/ni_texture_transform_controller.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texture_transform.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/render/texture/ni_source_texture.h"
#include "tests/engine/anim/linear_keys.h"

TEST(FlipController, FramesFollowTheKeyTimeAndClamp)
{
    ObjectRef<NiTexturingProperty> spProperty = new NiTexturingProperty;
    spProperty->SetBaseMap(new NiTextureSlot);
    ObjectRef<NiFlipController> spController = new NiFlipController;
    std::vector<ObjectRef<NiSourceTexture>> kTextures;
    for (uint32_t i = 0; i < 4; ++i) {
        kTextures.push_back(new NiSourceTexture);
        spController->SetTexture(kTextures.back(), i);
    }
    spController->SetSecsPerFrame(0.25f);
    spController->SetFlipStartTime(0.0f);
    spController->SetTarget(spProperty);
    // At 0.25 seconds a frame, time 0.3 is 1.2 frames in and selects index 1. Time 1.0 would give
    // index 4, one past the four textures, so the last index, 3, is expected.
    spController->Update(0.3f);
    EXPECT_EQ(spController->GetIndex(), 1u);
    EXPECT_EQ(spProperty->GetBaseMap()->GetTexture(), kTextures[1].Get());
    spController->Update(1.0f);
    EXPECT_EQ(spController->GetIndex(), 3u);

    ObjectRef<NiFlipController> spSparse = new NiFlipController;
    spSparse->SetSecsPerFrame(1.0f);
    // Filling slot 5 of an empty controller makes the count 6, and at one second a frame the
    // duration follows as 6.
    spSparse->SetTexture(kTextures[0], 5);
    EXPECT_EQ(spSparse->GetTextureCount(), 6u);
    EXPECT_FLOAT_EQ(spSparse->GetDuration(), 6.0f);

    // No textures: nothing is selected and nothing divides by zero.
    ObjectRef<NiFlipController> spEmpty = new NiFlipController;
    spEmpty->SetFlipStartTime(0.0f);
    spEmpty->SetTarget(spProperty);
    spEmpty->Update(0.5f);
    EXPECT_EQ(spEmpty->GetIndex(), 0u);
}

TEST(TextureTransformController, CreatesTheTransformAndIgnoresMissingMaps)
{
    ObjectRef<NiTexturingProperty> spProperty = new NiTexturingProperty;
    spProperty->SetBaseMap(new NiTextureSlot);
    ObjectRef<NiTextureTransformController> spController = new NiTextureTransformController;
    const NiFloatKeys kKeys = LinearKeys<NiFloatKey>({{0, 0}, {1, 2}});
    spController->SetKeys(kKeys);
    spController->SetAffectedMember(NiTextureTransformController::TT_SCALE_V);
    spController->SetTarget(spProperty);
    spController->Update(0.5f);
    // The test sets no transform on the slot itself, so a non-null pointer shows that the update
    // supplied one.
    const NiTextureTransform* pkTransform = spProperty->GetBaseMap()->m_pkTransform.get();
    ASSERT_NE(pkTransform, nullptr);
    EXPECT_FLOAT_EQ(pkTransform->GetScale().v, 1.0f);
    EXPECT_FLOAT_EQ(pkTransform->GetScale().u, 1.0f);
    EXPECT_FLOAT_EQ(pkTransform->GetCenter().u, 0.5f);

    ObjectRef<NiTextureTransformController> spMissing = new NiTextureTransformController;
    spMissing->SetKeys(kKeys);
    // Neither map 3 nor map 400 was set on the property; the updates must skip them and add no
    // shader maps.
    spMissing->SetAffectedMap(true, 3);
    spMissing->SetTarget(spProperty);
    spMissing->Update(0.5f);
    spMissing->SetAffectedMap(false, 400);
    spMissing->Update(0.75f);
    EXPECT_EQ(spProperty->GetShaderMapCount(), 0u);
}
