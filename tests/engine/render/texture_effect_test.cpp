/*
 * Checks the world projection and clipping plane that a texture effect derives from its own
 * transform, and then its streaming, copying, comparing and release. The transform tests share one
 * pattern: set the local transform and model values, call ComputeWorldTransform, and read the
 * world values, which are not expected to follow before that call. The last test uses a fake
 * renderer to count what happens when an effect is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/render/texture/ni_source_texture.h"
#include "tests/engine/render/fake_renderer.h"
#include "tests/engine/render/nif_fixture.h"

namespace {

// The nine expected values are given row by row, so entry (1, 2) is found at 3 * 1 + 2 = 5. A
// failure prints the row and column.
void ExpectMatrix(const NiMat3x3& kMatrix, const float afExpected[9])
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(kMatrix.GetEntry(r, c), afExpected[3 * r + c], 1e-6f) << r << "," << c;
}

TEST(TextureEffect, WorldProjectionByCoordinateMode)
{
    ObjectRef<NiTextureEffect> spEffect = new NiTextureEffect;
    // Three different factors and a nonzero translation would show up in the sphere map result if
    // the model projection leaked into it.
    NiMat3x3 kModel(2, 0, 0, 0, 3, 0, 0, 0, 4);
    spEffect->SetModelProjectionMatrix(kModel);
    spEffect->SetModelProjectionTranslation(NiVec3(1, 1, 1));

    // Sphere map with the identity rotation, whatever the model projection.
    spEffect->SetCoordinateMode(NiTextureEffect::SPHERE_MAP);
    spEffect->ComputeWorldTransform();
    // Row by row, x becomes 0.5 * z + 0.5 and y becomes 0.5 - 0.5 * y, which takes directions from
    // -1..1 into texture coordinates 0..1.
    const float afSphere[9] = {0, 0, 0.5f, 0, -0.5f, 0, 0, 0, 0};
    ExpectMatrix(spEffect->GetWorldProjectionMatrix(), afSphere);
    EXPECT_EQ(spEffect->GetWorldProjectionTranslation(), NiVec3(0.5f, 0.5f, 0));

    // Cube maps: the model matrix times the transposed rotation.
    spEffect->SetCoordinateMode(NiTextureEffect::SPECULAR_CUBE_MAP);
    spEffect->m_localRotate.SetRotationZ(0.5f);
    // A position that must have no effect: the cube map translation is expected to stay zero.
    spEffect->m_localTranslate = NiVec3(5, 6, 7);
    spEffect->ComputeWorldTransform();
    // Uses the world rotation that the call above has just filled in, so this cannot be worked out
    // earlier.
    NiMat3x3 kExpected = kModel.Times(spEffect->m_worldRotate.Transpose());
    ExpectMatrix(spEffect->GetWorldProjectionMatrix(), &kExpected.m_afEntry[0][0]);
    EXPECT_EQ(spEffect->GetWorldProjectionTranslation(), NiVec3(0, 0, 0));

    // World parallel at (10, 0, 0), scale 2, identity rotation and model.
    spEffect->SetCoordinateMode(NiTextureEffect::WORLD_PARALLEL);
    spEffect->SetModelProjectionMatrix(NiMat3x3());
    spEffect->SetModelProjectionTranslation(NiVec3(0, 0, 0));
    spEffect->m_localRotate = NiMat3x3();
    spEffect->m_localTranslate = NiVec3(10, 0, 0);
    spEffect->m_fLocalScale = 2.0f;
    uint32_t uiRevision = spEffect->GetRevisionID();
    spEffect->ComputeWorldTransform();
    EXPECT_EQ(spEffect->GetRevisionID(), uiRevision + 1);
    // Scale 2 is undone by 1 / 2 = 0.5, and the position by -10 * 0.5 = -5, so a point at x = 10
    // lands on 0.
    const float afHalf[9] = {0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f};
    ExpectMatrix(spEffect->GetWorldProjectionMatrix(), afHalf);
    EXPECT_EQ(spEffect->GetWorldProjectionTranslation(), NiVec3(-5, 0, 0));
}

TEST(TextureEffect, WorldClippingPlane)
{
    ObjectRef<NiTextureEffect> spEffect = new NiTextureEffect;
    spEffect->m_localTranslate = NiVec3(3, 4, 5);
    spEffect->ComputeWorldTransform();
    EXPECT_EQ(spEffect->GetWorldClippingPlane().m_kNormal, NiVec3(1, 0, 0));
    // The constant is the translation (3, 4, 5) along the default normal (1, 0, 0), which gives 3.
    EXPECT_FLOAT_EQ(spEffect->GetWorldClippingPlane().m_fConstant, 3.0f);

    spEffect->SetModelClippingPlane(NiPlaneEq(NiVec3(0, 1, 0), 2.0f));
    spEffect->m_fLocalScale = 3.0f;
    spEffect->ComputeWorldTransform();
    // The model constant grows with the scale, then the translation along the normal (0, 1, 0)
    // adds 4, giving 10.
    EXPECT_FLOAT_EQ(spEffect->GetWorldClippingPlane().m_fConstant, 2.0f * 3.0f + 4.0f);
}

TEST(TextureEffect, StreamCopyEqualityAndRelease)
{
    ObjectRef<FakeRenderer> spRenderer = new FakeRenderer;
    bool bPrecache = NiSourceTexture::GetPrecache();
    // With precaching off, the texture can be made from a file name with no such image at hand.
    // The switch is global, so the old value is put back right after.
    NiSourceTexture::SetPrecache(false);
    ObjectRef<NiTextureEffect> spEffect = new NiTextureEffect;
    spEffect->SetEffectTexture(NiSourceTexture::CreateFromFile("caustics.tga", {}));
    NiSourceTexture::SetPrecache(bPrecache);
    spEffect->SetTextureType(NiTextureEffect::ENVIRONMENT_MAP);
    spEffect->SetCoordinateMode(NiTextureEffect::SPHERE_MAP);
    spEffect->SetTextureFilter(2);
    spEffect->SetTextureClamp(0);
    spEffect->SetClippingPlaneEnable(true);
    spEffect->SetModelClippingPlane(NiPlaneEq(NiVec3(0, 0, 1), -2.0f));
    spEffect->SetModelProjectionMatrix(NiMat3x3(1, 2, 3, 4, 5, 6, 7, 8, 9));

    ObjectRef<NiObject> spRead = RoundTrip(spEffect);
    ASSERT_TRUE(spRead);
    EXPECT_TRUE(spRead->Matches(spEffect));
    auto* pkRead = static_cast<NiTextureEffect*>(spRead.Get());
    ASSERT_NE(pkRead->GetEffectTexture(), nullptr);
    EXPECT_EQ(pkRead->GetTextureType(), NiTextureEffect::ENVIRONMENT_MAP);
    EXPECT_EQ(pkRead->GetK(), -75);

    ObjectRef<NiObject> spCopy = spEffect->Copy();
    EXPECT_TRUE(spCopy->Matches(spEffect));
    // A copy shares the texture with its source and does not duplicate it.
    EXPECT_EQ(static_cast<NiTextureEffect*>(spCopy.Get())->GetEffectTexture(), spEffect->GetEffectTexture());
    static_cast<NiTextureEffect*>(spCopy.Get())->SetTextureClamp(3);
    EXPECT_FALSE(spCopy->Matches(spEffect));

    // The count is read just before the copy's last reference goes. The source and the reloaded
    // effect are still alive, so exactly one purge may be added.
    uint32_t uiPurges = spRenderer->m_uiEffectPurges;
    spCopy = nullptr;
    EXPECT_EQ(spRenderer->m_uiEffectPurges, uiPurges + 1);
}

}  // namespace
