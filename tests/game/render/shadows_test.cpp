/*
 * Checks the dynamic shadow code from the projector's set-up, through aiming its camera and
 * deriving the texture projection, to drawing casters and attaching receivers. The fixture starts
 * the render setup on a simulated device and creates one projector, which the cases then steer by
 * writing its fields directly. Drawing is observed through shapes that record the state they are
 * drawn with, so no pixels are examined. The last two cases cover the registry and the neighbour
 * choice, which need no projector.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/shader/ni_shader.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "game/render/setup/render_pass_kind.h"
#include "game/render/setup/render_setup.h"
#include "game/render/shadows/dynamic_shadows.h"
#include "game/render/shadows/shadow_object_accumulator.h"
#include "game/render/shadows/shadow_projector.h"
#include "game/render/shadows/shadow_registry.h"
#include "tests/game/render/render_fixture.h"

namespace {

// A shader whose type record names a material shader, so that it draws its
// own shadow form.
const NiClassInfo kSkinnedRecord{"MaterialShader", &NiShader::ms_kClassInfo};
class SkinnedLikeShader : public NiShader {
public:
    // Overriding the type record is enough for IsSkinnedShader to accept this class; nothing else
    // about the shader differs from NiShader.
    const NiClassInfo* GetClassInfo() const override { return &kSkinnedRecord; }
};

// A shape that notes the material and shader it is drawn with.
class NotingShape : public NiTriShape {
public:
    // Records the state at the moment of drawing. The caster pass swaps the material and puts it
    // back afterwards, so reading it after the pass would miss the swap.
    void DrawNow(NiRenderer*) override {
        ++draws;
        material = GetPropertyState() ? GetPropertyState()->GetProperty(NiProperty::MATERIAL) : nullptr;
        shader = GetShader();
    }
    int draws = 0;
    NiProperty* material = nullptr;
    NiShader* shader = nullptr;
};

// A fatal failure in SetUp skips the case but not TearDown, which then passes a null projector_ to
// DestroyShadowProjector.
class ShadowTest : public RenderSetupTest {
protected:
    void SetUp() override {
        RenderSetupTest::SetUp();
        UseDevice(CapsShaderModel2());
        ASSERT_EQ(Start(), 1);
        // The size argument is a power of two: 6 gives the 64x64 texture that the first case
        // expects.
        projector_ = CreateShadowProjector(Rendering().renderer, 6);
        ASSERT_NE(projector_, nullptr);
    }
    void TearDown() override {
        DestroyShadowProjector(projector_);
        RenderSetupTest::TearDown();
    }
    ShadowProjector* projector_ = nullptr;
};

TEST_F(ShadowTest, ProjectorStartsAsTheShadowCameraAndTexture) {
    EXPECT_EQ(projector_->texture->GetWidth(), 64u);
    EXPECT_EQ(projector_->texture->GetHeight(), 64u);
    // The camera stands 100000 units back from the centre, so this near and far pair covers about
    // 5000 units on either side of it.
    EXPECT_FLOAT_EQ(projector_->camera->GetViewFrustum().m_fNear, 95000.0f);
    EXPECT_FLOAT_EQ(projector_->camera->GetViewFrustum().m_fFar, 104999.99f);
    EXPECT_FLOAT_EQ(projector_->camera->GetViewPort().m_left, 0.01f);
    EXPECT_FLOAT_EQ(projector_->size, 512.0f);
    EXPECT_EQ(projector_->effect->GetEffectTexture(), projector_->texture.Get());
    EXPECT_EQ(projector_->effect->GetTextureType(), NiTextureEffect::PROJECTED_SHADOW);
    EXPECT_FALSE(projector_->effect->GetSwitch());
    // Creation refuses a size exponent of 31, and it refuses a null renderer even when the
    // exponent is a usable one.
    EXPECT_EQ(CreateShadowProjector(Rendering().renderer, 31), nullptr);
    EXPECT_EQ(CreateShadowProjector(nullptr, 9), nullptr);
}

TEST_F(ShadowTest, CameraLooksDownTheLightWithAnUpAxisAcrossIt) {
    struct Case {
        NiVec3 direction;
        NiVec3 up;
    };
    // Each direction has unit length and a zero component along its expected up axis, so the two
    // are perpendicular and the cross product below is well defined.
    const Case cases[] = {
        {NiVec3(0.0f, 0.0f, -1.0f), NiVec3(0.0f, 1.0f, 0.0f)},
        {NiVec3(0.6f, 0.8f, 0.0f), NiVec3(0.0f, 0.0f, 1.0f)},
        {NiVec3(0.0f, 0.6f, -0.8f), NiVec3(1.0f, 0.0f, 0.0f)},
    };
    projector_->centre = NiVec3(100.0f, 200.0f, 10.0f);
    for (const Case& c : cases) {
        projector_->direction = c.direction;
        AimShadowCamera(projector_, 0.0f);
        const NiCamera& camera = *projector_->camera;
        // For the third case this is (100, 200, 10) - (0, 60000, -80000) = (100, -59800, 80010).
        // Floats of that size are about 0.008 apart, hence the loose tolerance.
        const NiVec3 expected = projector_->centre - c.direction * 100000.0f;
        EXPECT_NEAR((camera.m_worldTranslate - expected).Length(), 0.0f, 0.05f);
        EXPECT_NEAR(camera.GetWorldDirection().Dot(c.direction), 1.0f, 1e-4f);
        // The up vector lies in the plane of the chosen axis and the direction.
        EXPECT_NEAR(camera.GetWorldUpVector().Dot(c.direction.UnitCross(c.up)), 0.0f, 1e-4f);
        // The frustum edge is given for a distance of 1. The projector's starting size of 512
        // becomes 0.00512, which spans 512 units to one side at the centre's distance.
        EXPECT_NEAR(camera.GetViewFrustum().m_fRight, 512.0f / 100000.0f, 1e-7f);
    }
}

TEST_F(ShadowTest, ProjectionMapsTheCentreToTheTextureMiddle) {
    auto* caster = new NiNode;
    projector_->caster = caster;
    projector_->direction = NiVec3(0.0f, 0.6f, -0.8f);
    projector_->centre = NiVec3(40.0f, -30.0f, 5.0f);
    projector_->size = 640.0f;
    AimShadowCamera(projector_, 0.0f);
    // The camera must be aimed first, because the projection has to follow its new placement.
    UpdateShadowProjection(projector_);
    const NiTextureEffect& effect = *projector_->effect;
    // Applies the first two matrix rows and the translation as the texture coordinates of a world
    // point. There is no division by depth, so the mapping is treated as parallel.
    auto mapped = [&effect](const NiVec3& point) {
        const NiVec3 row0(effect.GetModelProjectionMatrix().GetEntry(0, 0), effect.GetModelProjectionMatrix().GetEntry(0, 1),
                          effect.GetModelProjectionMatrix().GetEntry(0, 2));
        const NiVec3 row1(effect.GetModelProjectionMatrix().GetEntry(1, 0), effect.GetModelProjectionMatrix().GetEntry(1, 1),
                          effect.GetModelProjectionMatrix().GetEntry(1, 2));
        return std::pair<float, float>(row0.Dot(point) + effect.GetModelProjectionTranslation().x,
                                       row1.Dot(point) + effect.GetModelProjectionTranslation().y);
    };
    const auto middle = mapped(projector_->centre);
    EXPECT_NEAR(middle.first, 0.5f, 1e-3f);
    EXPECT_NEAR(middle.second, 0.5f, 1e-3f);
    // One covered width to the camera's right moves one texture width / 2.02.
    const auto right = mapped(projector_->centre + projector_->camera->GetWorldRightVector() * 1280.0f);
    EXPECT_NEAR(right.second - middle.second, 1.0f / 1.01f, 1e-3f);
}

TEST_F(ShadowTest, DarknessGreysTheCasterMaterial) {
    // The emitted grey is one minus the darkness: 1 - 0.4 = 0.6.
    SetShadowDarkness(projector_, 0.4f);
    EXPECT_FLOAT_EQ(projector_->casterMaterial->GetEmittance().r, 0.6f);
    EXPECT_FLOAT_EQ(projector_->casterMaterial->GetEmittance().b, 0.6f);
}

TEST_F(ShadowTest, CasterPassSkipsAlphaAndLetsSkinnedShadersDrawThemselves) {
    ObjectRef<NotingShape> plain = new NotingShape;
    ObjectRef<NotingShape> tested = new NotingShape;
    ObjectRef<NotingShape> skinned = new NotingShape;
    auto* alpha = new NiAlphaProperty;
    alpha->SetAlphaTesting(true);
    tested->AddProperty(alpha);
    ObjectRef<NiShader> own = new SkinnedLikeShader;
    skinned->SetShader(own);
    // One material serves the three shapes, so whether a shape was drawn with the caster material
    // or its own is a plain pointer comparison.
    auto* material = new NiMaterialProperty;
    for (NotingShape* shape : {plain.Get(), tested.Get(), skinned.Get()}) {
        shape->AddProperty(material);
        shape->RefreshPropertyState();
    }
    ShadowObjectAccumulator& casters = *projector_->casterAccumulator;
    ASSERT_TRUE(casters.BeginPass(projector_->camera));
    // The alpha-tested shape is offered like the others, so its zero draws show that the
    // accumulator itself leaves it out.
    for (NotingShape* shape : {plain.Get(), tested.Get(), skinned.Get()}) casters.Collect(shape);
    casters.EndPass();
    EXPECT_EQ(plain->draws, 1);
    EXPECT_EQ(plain->material, projector_->casterMaterial.Get());
    EXPECT_EQ(plain->shader, nullptr);
    EXPECT_EQ(tested->draws, 0);
    EXPECT_EQ(skinned->draws, 1);
    // A shape with a skinned shader keeps its own material and shader during the pass, unlike the
    // plain one.
    EXPECT_EQ(skinned->material, material);
    EXPECT_EQ(skinned->shader, own.Get());
    // Everything is put back.
    EXPECT_EQ(plain->GetPropertyState()->GetProperty(NiProperty::MATERIAL), material);
    EXPECT_TRUE(IsSkinnedShader(own));
    EXPECT_FALSE(IsSkinnedShader(nullptr));
}

TEST_F(ShadowTest, CasterRenderMarksTheShadowPassAndRestoresTheSorter) {
    ObjectRef<NiNode> caster = new NiNode;
    // The caster starts culled so that the last check can tell whether the call leaves that flag
    // as it found it.
    caster->SetAppCulled(true);
    projector_->caster = caster.Get();
    // Taken before the call, because rendering the caster may exchange the renderer's accumulator
    // for the projector's.
    NiAccumulator* sorter = Rendering().renderer->GetAccumulator();
    RenderShadowCaster(projector_, kCastGrey);
    EXPECT_EQ(Rendering().renderer->GetAccumulator(), sorter);
    EXPECT_EQ(Rendering().passKind, RENDER_PASS_WORLD);
    EXPECT_TRUE(caster->GetAppCulled());
}

TEST_F(ShadowTest, ReceiversComeAndGoWithTheEffect) {
    ObjectRef<NiNode> ground = new NiNode;
    EXPECT_EQ(ShadowAddReceiver(projector_, ground), 0);  // effect off
    projector_->effect->SetSwitch(true);
    EXPECT_EQ(ShadowAddReceiver(projector_, ground), 1);
    EXPECT_TRUE(ground->HasEffect(projector_->effect));
    ShadowClearReceivers(projector_);
    EXPECT_FALSE(ground->HasEffect(projector_->effect));
    // The link is held on both sides, so clearing must empty the effect's node list as well as the
    // node's effects.
    EXPECT_EQ(projector_->effect->GetAffectedNodeCount(), 0u);
}

TEST(ShadowRegistry, ExtraRegistrationsOverwriteTheSpareSlot) {
    // The registry is shared by the whole process, so the case empties it both before and after
    // use.
    ShadowRegistry& registry = GetShadowRegistry();
    registry = ShadowRegistry{};
    int count = 0;
    // Fixture n goes into slot n - 1 up to 29, where the count stops. Numbers 30 and 31 both land
    // in slot 29, and the later one remains.
    for (int fixture = 1; fixture <= 31; ++fixture) count = ShadowRegisterFixture(0, fixture);
    EXPECT_EQ(count, 29);
    EXPECT_EQ(registry.fixtures[28], 29);
    EXPECT_EQ(registry.fixtures[29], 31);  // the spare slot, never read
    // Keep pieces have their own limit: 60 registrations leave the count at 49.
    for (int piece = 0; piece < 60; ++piece) count = ShadowRegisterKeepPiece(0, 7, piece);
    EXPECT_EQ(count, 49);
    registry = ShadowRegistry{};
}

TEST(ShadowNeighbours, NearerHalfOfThePatchChoosesTheStep) {
    EXPECT_EQ(ShadowNeighbourStep(1500.0f, 0.0f), 1);
    EXPECT_EQ(ShadowNeighbourStep(500.0f, 0.0f), -1);
    EXPECT_EQ(ShadowNeighbourStep(500.0f, 2048.0f * 3.0f + 600.0f), 1);
    // With patches 2048 wide, -100 lies 1948 past the lower edge of the patch that starts at
    // -2048. That is its upper half, so the step is +1, which a remainder keeping the negative
    // sign would get wrong.
    EXPECT_EQ(ShadowNeighbourStep(-100.0f, 0.0f), 1);
}

}  // namespace
