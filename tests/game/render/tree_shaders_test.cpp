/*
 * Checks the numbers the tree shaders hand to their vertex programs. The plain tests call
 * BuildClusterLightBlock and BitFlagSet directly and compare what comes back. The fixture tests
 * put a sun and an ambient light into the shared WorldLights, turn them into shader constants,
 * build a shader on a shape and read registers back from the renderer's constant cache. That order
 * matters: lights first, then UpdateShaderLightConstants, then Build, then Register, because the
 * build uploads what the earlier steps left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_effect_set.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/render_state/ni_dx9_shader_constant_cache.h"
#include "game/render/lights/world_lights.h"
#include "game/render/scene/scene_values.h"
#include "game/render/setup/light_constants.h"
#include "game/render/shaders/trees/bit_flag_set.h"
#include "game/render/shaders/trees/cluster_light_block.h"
#include "game/render/shaders/trees/speed_tree_shader.h"
#include "game/render/shaders/trees/tree_cluster_shader.h"
#include "game/environment/trees/tree_kit.h"
#include "game/world/trees/tree_cluster_lod.h"
#include "tests/game/render/program_directory.h"
#include "tests/game/render/shader_pass_fixture.h"

namespace {

// A point light at (x, 0, 0) from the origin.
ObjectRef<NiPointLight> PointAt(float fX, float fRed = 1.0f)
{
    ObjectRef<NiPointLight> spLight = new NiPointLight;
    spLight->SetTranslation(fX, 0.0f, 0.0f);
    spLight->SetDiffuseColor(NiColor{fRed, 0.5f, 0.25f});
    spLight->SetDimmer(1.0f);
    spLight->SetConstantAttenuation(1.0f);
    spLight->SetLinearAttenuation(0.5f);
    // Carries the translation set above into the light's world transform.
    spLight->RunUpdate(0.0f, false);
    return spLight;
}

// The x of each point-light record of the block (1 for an empty record).
std::vector<float> RecordPositions(const float* pfBlock, uint32_t uiCount)
{
    std::vector<float> kPositions;
    // The records are the last nine vectors of the block, three vectors to a record and four
    // floats to a vector. With a count of 12 the loop visits vectors 3, 6 and 9 and reads floats
    // 12, 24 and 36. A count below 9 would wrap the unsigned start past the end and return no
    // positions.
    for (uint32_t i = uiCount - 9; i < uiCount; i += 3)
        kPositions.push_back(pfBlock[4 * i]);
    return kPositions;
}

TEST(ClusterLightBlockTest, HoldsTheThreeNearestSwitchedOnPointLights)
{
    struct Case {
        const char* pcName;
        std::vector<float> kDistances;
        std::vector<float> kExpected;
    };
    // Sorting shows only when there are more lights than records: 10, 1, 5, 20 drops the 20 and
    // gives 1, 5, 10, while 7, 3 stays as added. An empty record reads 1, which no light in these
    // lists could be mistaken for in its place.
    const Case akCases[] = {
        {"four lights: the nearest three, nearest first", {10, 1, 5, 20}, {1, 5, 10}},
        {"two lights: in list order, the third record empty", {7, 3}, {7, 3, 1}},
        {"no light", {}, {1, 1, 1}},
    };
    for (const Case& kCase : akCases) {
        // Declared before the effect set, so the references held here outlive it.
        std::vector<ObjectRef<NiPointLight>> kLights;
        NiEffectSet kEffects;
        for (float fDistance : kCase.kDistances) {
            kLights.push_back(PointAt(fDistance));
            kEffects.Add(kLights.back());
        }
        uint32_t uiCount = 0;
        const float* pfBlock = BuildClusterLightBlock(ClusterLightOptions(), &kEffects, nullptr, NiVec3{}, uiCount);
        // Asserted rather than expected, since RecordPositions works back from the end of the
        // block and relies on this count.
        ASSERT_EQ(uiCount, CLUSTER_LIGHT_VECTORS) << kCase.pcName;
        EXPECT_EQ(RecordPositions(pfBlock, uiCount), kCase.kExpected) << kCase.pcName;
    }
}

TEST(ClusterLightBlockTest, OnlyLitPointLightsFillRecordsAndTheirFactorsAreNeverAllZero)
{
    // Four effects go in and one record comes out. The switched-off light at 2 is nearer than the
    // one at 4, so it would take the first record if its switch were ignored. The ambient and
    // directional lights must not use up a record either.
    ObjectRef<NiPointLight> spOff = PointAt(2);
    spOff->SetSwitch(false);
    ObjectRef<NiAmbientLight> spAmbient = new NiAmbientLight;
    ObjectRef<NiDirectionalLight> spSun = new NiDirectionalLight;
    ObjectRef<NiPointLight> spUnattenuated = PointAt(4, 0.5f);
    // With both factors zero the attenuation sum would be zero and no divisor for the light. The
    // block is expected to hold a constant factor of 1 instead.
    spUnattenuated->SetConstantAttenuation(0.0f);
    spUnattenuated->SetLinearAttenuation(0.0f);
    spUnattenuated->SetDimmer(0.5f);
    NiEffectSet kEffects;
    for (NiDynamicEffect* pkLight : std::vector<NiDynamicEffect*>{spOff, spAmbient, spSun, spUnattenuated})
        kEffects.Add(pkLight);
    uint32_t uiCount = 0;
    const float* pfBlock = BuildClusterLightBlock(ClusterLightOptions(), &kEffects, nullptr, NiVec3{}, uiCount);
    ASSERT_EQ(uiCount, CLUSTER_LIGHT_VECTORS);
    // Three vectors precede the first record, the sun direction being the first of them.
    const float* pfRecord = pfBlock + 4 * 3;
    // Position (4, 0, 0), then colour times dimmer: 0.5 * 0.5 = 0.25, 0.5 * 0.5 = 0.25 and 0.25 *
    // 0.5 = 0.125. The last vector starts with the 1 that replaces the zero attenuation.
    EXPECT_EQ(std::vector<float>(pfRecord, pfRecord + 12),
              (std::vector<float>{4, 0, 0, 1, 0.25f, 0.25f, 0.125f, 1, 1, 0, 0, 1}));
    EXPECT_EQ(RecordPositions(pfBlock, uiCount), (std::vector<float>{4, 1, 1}));
    // The empty records add nothing: black, unattenuated.
    EXPECT_EQ(std::vector<float>(pfRecord + 16, pfRecord + 24), (std::vector<float>{0, 0, 0, 0, 1, 0, 0, 1}));
}

TEST(BitFlagSetTest, OneWordWrapsBitNumbersAndWordArraysDoNot)
{
    // The second argument is the number of a bit that starts out set, not a mask: as a mask, 3
    // would set bits 0 and 1 and leave bit 3 clear.
    BitFlagSet kWord(32, 3);
    // In a set of one word the number is taken modulo 32, so 33 lands on bit 1, and clearing 35
    // below clears bit 3.
    kWord.Set(33);
    EXPECT_TRUE(kWord.Test(1));
    EXPECT_TRUE(kWord.Test(3));
    kWord.Clear(35);
    EXPECT_FALSE(kWord.Test(3));

    BitFlagSet kWide(70);
    // If 65 wrapped as above it would set bit 1, which is why bit 1 must read false. Asking for
    // bit 200, beyond the 70 held, answers false.
    kWide.Set(65);
    EXPECT_TRUE(kWide.Test(65));
    EXPECT_FALSE(kWide.Test(1));
    EXPECT_FALSE(kWide.Test(200));

    BitFlagSet kOther(70, 2);
    const BitFlagSet kBoth = BitFlagSet::Union(kWide, kOther);
    EXPECT_EQ(kBoth.GetBitCount(), 70u);
    EXPECT_TRUE(kBoth.Test(65));
    EXPECT_TRUE(kBoth.Test(2));
    // A copy has words of its own: clearing it must leave bit 65 of the source set.
    BitFlagSet kCleared = kBoth;
    kCleared.ClearAll();
    EXPECT_FALSE(kCleared.Test(65));
    EXPECT_TRUE(kBoth.Test(65));

    // Options built without arguments have both the sun and the point lights on, which the block
    // tests above rely on.
    EXPECT_TRUE(ClusterLightOptions().Test(CLUSTER_LIGHT_SUN));
    EXPECT_TRUE(ClusterLightOptions().Test(CLUSTER_LIGHT_POINTS));
}

// Gives each test a known sun and ambient light in the shared WorldLights and clears them again
// afterwards.
class TreeShaderTest : public ShaderPassTest {
protected:
    void SetUp() override
    {
        ShaderPassTest::SetUp();
        WorldLights& kLights = GetWorldLights();
        kLights.sun = new NiDirectionalLight;
        kLights.sun->SetDiffuseColor(NiColor{0.8f, 0.6f, 0.4f});
        kLights.sun->SetDimmer(1.0f);
        kLights.outdoorAmbient = new NiAmbientLight;
        kLights.outdoorAmbient->SetAmbientColor(NiColor{0.2f, 0.3f, 0.5f});
        kLights.outdoorAmbient->SetDimmer(1.0f);
        // Has to follow the light setup, as it derives the constants from the lights as they are
        // now. A test that changed a light later would have to call it again before building.
        UpdateShaderLightConstants();
    }
    void TearDown() override
    {
        // GetWorldLights returns shared state, so a fresh value drops these lights before the next
        // test can see them.
        GetWorldLights() = WorldLights{};
        ShaderPassTest::TearDown();
    }
    // Copies one vertex float register, four floats, from the renderer's cache. The copy stays
    // valid when a later build changes the register.
    std::vector<float> Register(uint32_t uiRegister) const
    {
        const auto* pfValues = static_cast<const float*>(
            m_spRenderer->GetRenderState()->GetShaderConstantCache()->GetRegisters(NiDX9ShaderConstantCache::VERTEX_FLOAT,
                                                                                  uiRegister));
        return std::vector<float>(pfValues, pfValues + 4);
    }
    // Compares with a small tolerance because the expected values are products of floats. A size
    // mismatch leaves just this helper, since ASSERT returns from the function it is in, and the
    // calling test goes on.
    static void ExpectNear(const std::vector<float>& kActual, const std::vector<float>& kExpected, const char* pcWhat)
    {
        ASSERT_EQ(kActual.size(), kExpected.size());
        for (size_t i = 0; i < kActual.size(); ++i)
            EXPECT_NEAR(kActual[i], kExpected[i], 1e-5f) << pcWhat << " [" << i << "]";
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so it is in place
    // whenever a test asks for a program.
    SourceProgramDirectory m_kPrograms;
};

TEST_F(TreeShaderTest, LeafTermsComeFromTheMaterialOrTheTreeKitPercentages)
{
    SpeedTreeShader kShader;
    ASSERT_TRUE(kShader.GetProgram());
    float afSun[3], afAmbient[3];
    // The expected values start from the constants themselves, so the test covers the shader's
    // scaling and not how the lights are turned into constants.
    GetLightConstant3(LIGHT_SUN_COLOUR, afSun);
    GetLightConstant3(LIGHT_AMBIENT, afAmbient);

    // Without a material: the default percentages, the emissive 10 % on red only.
    ASSERT_EQ(Build(kShader, 1), 0);
    ExpectNear(Register(LEAF_SUN), {afSun[0], afSun[1], afSun[2], 1}, "sun term");
    // The ambient red of 0.2 becomes 0.3 here, while green and blue keep their plain ambient
    // value.
    ExpectNear(Register(LEAF_AMBIENT), {afAmbient[0] + 0.1f, afAmbient[1], afAmbient[2], 1}, "ambient term");
    for (uint32_t i = 0; i < kShader.GetPassCount(); ++i)
        EXPECT_EQ(kShader.GetPass(i)->GetVertexShader(), kShader.GetProgram());

    // Kit percentages: half the sun, a quarter of the ambient, no emissive.
    SetIntegerExtraData(50, m_spShape, "SpeedTreeDiffuse");
    SetIntegerExtraData(25, m_spShape, "SpeedTreeAmbient");
    SetIntegerExtraData(0, m_spShape, "SpeedTreeEmissive");
    ASSERT_EQ(Build(kShader, 1), 0);
    ExpectNear(Register(LEAF_SUN), {afSun[0] * 0.5f, afSun[1] * 0.5f, afSun[2] * 0.5f, 1}, "kit sun term");
    ExpectNear(Register(LEAF_AMBIENT), {afAmbient[0] * 0.25f, afAmbient[1] * 0.25f, afAmbient[2] * 0.25f, 1},
               "kit ambient term");

    // A material overrides the percentages.
    ObjectRef<NiMaterialProperty> spMaterial = new NiMaterialProperty;
    // The kit percentages stay on the shape, so a mix of both sources would show. Sun green must
    // come back whole (factor 1, not 50 %), and ambient green is 0.3 * 0 + 0.25 emittance = 0.25.
    spMaterial->SetDiffuseColor(NiColor{0.5f, 1.0f, 0.0f});
    spMaterial->SetAmbientColor(NiColor{1.0f, 0.0f, 0.5f});
    spMaterial->SetEmittance(NiColor{0.0f, 0.25f, 0.0f});
    m_spProperties->SetProperty(spMaterial);
    ASSERT_EQ(Build(kShader, 1), 0);
    ExpectNear(Register(LEAF_SUN), {afSun[0] * 0.5f, afSun[1], 0, 1}, "material sun term");
    ExpectNear(Register(LEAF_AMBIENT), {afAmbient[0], 0.25f, afAmbient[2] * 0.5f, 1}, "material ambient term");
}

TEST_F(TreeShaderTest, ASingleTreeWithoutKitTreeKeepsTheDefaultPassesOnly)
{
    // The shape names tree 3, which the kit does not have. The build still succeeds, but the first
    // pass has no vertex program.
    SpeedTreeShader kShader;
    MakeShape(1);
    SetIntegerExtraData(3, m_spShape, "SpeedTreeIndex");
    ASSERT_EQ(Build(kShader, 1), 0);
    ASSERT_GT(kShader.GetPassCount(), 0u);
    EXPECT_EQ(kShader.GetPass(0)->GetVertexShader(), nullptr);
}

TEST_F(TreeShaderTest, ClusterBranchesGetTheLightBlockFromTheirRegister)
{
    TreeClusterShader kShader;
    ASSERT_TRUE(kShader.GetProgram());
    ObjectRef<NiPointLight> spLight = PointAt(3);
    NiEffectSet kEffects;
    kEffects.Add(spLight);
    ASSERT_EQ(Build(kShader, 1, &kEffects), 0);
    float afSunDirection[4];
    GetLightConstant4(LIGHT_SUN_DIRECTION, afSunDirection);
    ExpectNear(Register(CLUSTER_LIGHTS), {afSunDirection[0], afSunDirection[1], afSunDirection[2], afSunDirection[3]},
               "sun direction");
    // The block starts at CLUSTER_LIGHTS with the sun direction. Point records follow at offsets
    // 3, 6 and 9, so the single light fills offset 3 and offset 6 shows the ones of an empty
    // record.
    ExpectNear(Register(CLUSTER_LIGHTS + 3), {3, 0, 0, 1}, "first point light");
    ExpectNear(Register(CLUSTER_LIGHTS + 6), {1, 1, 1, 1}, "second record empty");
    EXPECT_EQ(kShader.GetPass(0)->GetVertexShader(), kShader.GetProgram());
}

TEST_F(TreeShaderTest, PlacedClusterGeometryUploadsItsTreeTableAndItsFirstTreeCornerTable)
{
    // One tree with a branch triangle and a leaf; its corner table holds two
    // vectors.
    TreeKitGeometry kGeometry;
    kGeometry.m_kBranches.m_kPositions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    kGeometry.m_kBranches.m_kLevelStrips = {{{0, 1, 2}}};
    kGeometry.m_kLeafLevels.resize(1);
    kGeometry.m_kLeafLevels[0].m_kCentres = {{0, 0, 1}};
    kGeometry.m_kLeafLevels[0].m_kBillboards = {0};
    kGeometry.m_kLeafLevels[0].m_kIndices = {0, 1, 2, 2, 1, 3};
    // Eight floats make two corner vectors, so the second one, read back below, is 5, 6, 7, 8.
    kGeometry.m_kLeafBillboards = {1, 2, 3, 4, 5, 6, 7, 8};
    kGeometry.m_usBillboardsPerLevel = 1;
    CSpeedTreeRT kTree;
    kTree.SetGeometry(kGeometry);
    // The same tree twice gives the cluster two places, so that place 1 can be moved without
    // touching place 0.
    CSpeedTreeRT* apkTrees[] = {&kTree, &kTree};
    TreeClusterLOD kTemplate;
    ASSERT_TRUE(kTemplate.Build(apkTrees));
    std::unique_ptr<TreeClusterLOD> pkClone = TreeClusterLOD::Clone(kTemplate, NiVec3{});
    ASSERT_TRUE(pkClone);
    // Position and scale share one register of the tree table: x, y, z and then the scale in w,
    // giving 5, 6, 7, 2.
    pkClone->SetTreePosition(1, NiVec3{5, 6, 7});
    pkClone->SetTreeScale(1, 2.0f);

    // Build works on m_spShape, so swapping the shape selects the geometry whose tables get
    // uploaded.
    m_spShape = pkClone->GetLevelGeometry(CLUSTER_BRANCHES, 0);
    ASSERT_EQ(Build(*TreeClusterLOD::GetClusterShader(), 1), 0);
    ExpectNear(Register(CLUSTER_TREES + 1), {5, 6, 7, 2}, "second tree of the cluster");

    SpeedTreeShader kLeaves;
    // The leaves belong to the same clone, so their own register range must show the same moved
    // tree.
    m_spShape = pkClone->GetLevelGeometry(CLUSTER_LEAVES, 0);
    ASSERT_EQ(Build(kLeaves, 1), 0);
    ExpectNear(Register(LEAF_CORNERS + 1), {5, 6, 7, 8}, "second corner vector");
    ExpectNear(Register(LEAF_TREES + 1), {5, 6, 7, 2}, "second tree for the leaves");
}

}  // namespace
