/*
 * Tests the factory and name lookup of the game's shader library, then the helpers that put
 * shaders on the geometry under a node. CreateGameShaders fills global shared pointers which the
 * figure, skyline, warlock and alpha helpers attach, so a test that expects one of those shaders
 * creates them first. The fixture releases the globals after each test, and a test that attached a
 * shader sets the shape's shader back to null before it ends. The dungeon fixture helper needs no
 * globals, because it makes a separate shader for each geometry.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/core/scene/ni_node.h"
#include "engine/render/shader/ni_shader_library_info.h"
#include "game/render/scene/scene_values.h"
#include "game/render/shaders/figure/figure_shader.h"
#include "game/render/shaders/figure/look_shaders.h"
#include "game/render/shaders/library/game_shaders.h"
#include "game/render/shaders/library/vantor_shader_library.h"
#include "game/render/shaders/library/vc_alpha_texture_blend_shader.h"
#include "game/render/shaders/pipeline/dungeon_fixture_shader.h"
#include "tests/game/render/shader_pass_fixture.h"

namespace {

class GameShaderLibraryTest : public ShaderPassTest {
protected:
    // The shared shaders are globals and would outlive the test, so they are released before the
    // base fixture takes its own state down. This also runs after tests that never created them.
    void TearDown() override
    {
        ReleaseGameShaders();
        ShaderPassTest::TearDown();
    }
};

TEST_F(GameShaderLibraryTest, OnlyTheGameLibraryNameIsAccepted)
{
    NiShaderLibraryBase* pkLibrary = nullptr;
    ASSERT_TRUE(CreateGameShaderLibrary("VantorShaderLibrary.nl9", m_spRenderer, 0, nullptr, false, pkLibrary));
    ASSERT_TRUE(pkLibrary);
    ObjectRef<NiShaderLibraryBase> spLibrary = pkLibrary;
    EXPECT_STREQ(pkLibrary->GetName(), "VantorShaderLibrary");
    // A non-null dummy address proves that a refused name writes null to the out pointer; starting
    // from null could not show the difference. It is compared but never dereferenced.
    NiShaderLibraryBase* pkOther = reinterpret_cast<NiShaderLibraryBase*>(1);
    EXPECT_FALSE(CreateGameShaderLibrary("OtherLibrary.nl9", m_spRenderer, 0, nullptr, false, pkOther));
    EXPECT_EQ(pkOther, nullptr);
    EXPECT_FALSE(CreateGameShaderLibrary("VantorShaderLibrary.nl9", nullptr, 0, nullptr, false, pkOther));
}

TEST_F(GameShaderLibraryTest, TheBlendEffectIsMadeOnceAndDescribed)
{
    ObjectRef<VantorShaderLibrary> spLibrary = new VantorShaderLibrary;
    NiShader* pkFirst = spLibrary->GetShader(m_spRenderer, "VCAlphaTextureBlender", 0);
    ASSERT_TRUE(pkFirst);
    // Comparing pointers shows that the second request returns the shader made by the first, not
    // an equal copy.
    EXPECT_EQ(spLibrary->GetShader(m_spRenderer, "VCAlphaTextureBlender", 0), pkFirst);
    EXPECT_STREQ(pkFirst->GetName(), "VCAlphaTextureBlender");
    EXPECT_EQ(pkFirst->GetClassInfo(), &VCAlphaTextureBlendShader::ms_kClassInfo);
    // The first two names are a prefix of the real one and the real one plus a letter, so the
    // lookup must match the whole name. Empty and null names give no shader either.
    for (const char* pcName : {"VCAlphaTextureBlend", "VCAlphaTextureBlenderX", "", static_cast<const char*>(nullptr)})
        EXPECT_FALSE(spLibrary->GetShader(m_spRenderer, pcName, 0)) << (pcName ? pcName : "null");

    NiShaderLibraryInfo* pkInfo = spLibrary->GetLibraryInfo();
    ASSERT_TRUE(pkInfo);
    EXPECT_EQ(spLibrary->GetLibraryInfo(), pkInfo);
    EXPECT_STREQ(pkInfo->GetName(), "VantorShader Library");
    EXPECT_STREQ(pkInfo->GetDescription(), "Library of shader effects\nfor use in Vantor products.\n");
    EXPECT_EQ(pkInfo->GetMinFirstVersion(), 0xFFFF0000u);
    EXPECT_EQ(pkInfo->GetMinSecondVersion(), 0xFFFE0000u);
    EXPECT_TRUE(pkInfo->GetFlagBit0());
    EXPECT_TRUE(pkInfo->GetFlagBit1());
    EXPECT_FALSE(pkInfo->GetFlagBit2());
}

TEST_F(GameShaderLibraryTest, LoadingNeedsAFolderAndNoSkip)
{
    // A non-zero first argument refuses the load even though a folder is given; the next line has
    // the opposite case, no skip but no folder.
    EXPECT_FALSE(LoadShaderLibraries(1, "Shaders"));
    EXPECT_FALSE(LoadShaderLibraries(0, nullptr));
    EXPECT_TRUE(LoadShaderLibraries(0, "Shaders"));
}

TEST_F(GameShaderLibraryTest, FiguresGetTheSharedShaderTintAndIndex)
{
    CreateGameShaders();
    ASSERT_TRUE(gspFigureShader && gspStealthFigureShader && gspSkylineShader && gspWarlockShader &&
                gspDynamicAlphaShader);
    EXPECT_STREQ(gspSkylineShader->GetName(), "SkylineShader");
    // Bound to the renderer, or they would draw nothing.
    for (NiD3DShaderInterface* pkShader :
         std::initializer_list<NiD3DShaderInterface*>{gspFigureShader, gspStealthFigureShader, gspTreeShader,
                                                      gspSkylineShader, gspWarlockShader, gspDynamicAlphaShader})
        EXPECT_TRUE(pkShader->IsInitialized()) << pkShader->GetName();

    ObjectRef<NiNode> spRoot = new NiNode;
    EXPECT_FALSE(ApplyFigureShaderFor(3, spRoot, 0xFF00FF00u)) << "no geometry";
    MakeShape(1);
    spRoot->AddChild(m_spShape);
    // The helper is handed the root but acts on the shape below it: the tint goes into the shape's
    // shader parameter and the index into its extra data.
    ASSERT_TRUE(ApplyFigureShaderFor(3, spRoot, 0xFF00FF00u));
    EXPECT_EQ(m_spShape->GetShader(), gspFigureShader.Get());
    EXPECT_EQ(m_spShape->GetShaderParameter(), 0xFF00FF00u);
    EXPECT_EQ(GetIntegerExtraData(m_spShape, "FigAssociation", -1), 3);

    // A geometry that has a shader keeps it; the index is still updated.
    ASSERT_TRUE(ApplyStealthFigureShader(5, spRoot));
    EXPECT_EQ(m_spShape->GetShader(), gspFigureShader.Get());
    EXPECT_EQ(GetIntegerExtraData(m_spShape, "FigAssociation", -1), 5);
    // The return value is the geometry found under the root, even though that geometry already
    // carries the figure shader.
    EXPECT_EQ(ApplyTreeShader(spRoot), m_spShape.Get());
    // The shape belongs to the fixture and outlives this body, so it lets go of the shared shader
    // before TearDown releases the globals.
    m_spShape->SetShader(nullptr);
}

TEST_F(GameShaderLibraryTest, WarlockReplacesAShaderWhereSkylineAndAlphaKeepIt)
{
    CreateGameShaders();
    ObjectRef<NiNode> spRoot = new NiNode;
    EXPECT_EQ(ApplyWarlockShader(0x1F, spRoot, 0x23), nullptr) << "no geometry";
    MakeShape(1);
    spRoot->AddChild(m_spShape);

    ApplySkylineShader(spRoot);
    EXPECT_EQ(m_spShape->GetShader(), gspSkylineShader.Get());
    ApplyDynamicAlphaShader(spRoot);
    EXPECT_EQ(m_spShape->GetShader(), gspSkylineShader.Get()) << "a shader already there stays";

    // The high value's low nibble picks the set-0 cell, the low value's the set-2 cell.
    EXPECT_EQ(ApplyWarlockShader(0x1F, spRoot, 0x23), m_spShape.Get());
    EXPECT_EQ(m_spShape->GetShader(), gspWarlockShader.Get());
    // 0x1F has the low nibble F and 0x23 has 3. F goes into the upper four bits and 3 into the
    // lower four, giving 0xF3; the upper nibbles 1 and 2 are dropped.
    EXPECT_EQ(m_spShape->GetShaderParameter(), 0xF3u);
    m_spShape->SetShader(nullptr);

    // The shape has no shader again, so the helper that kept the skyline shader above now attaches
    // its own.
    ApplyDynamicAlphaShader(spRoot);
    EXPECT_EQ(m_spShape->GetShader(), gspDynamicAlphaShader.Get());
    m_spShape->SetShader(nullptr);
    ReleaseGameShaders();
    ApplySkylineShader(spRoot);
    EXPECT_EQ(m_spShape->GetShader(), nullptr) << "no shared shader";
}

TEST_F(GameShaderLibraryTest, DungeonFixturesEachGetTheirOwnShaderUnlessTheyHaveOne)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    ObjectRef<NiNode> spInner = new NiNode;
    MakeShape(1);
    ObjectRef<NiTriShape> spFirst = m_spShape;
    // The fixture has a single shape member, so each shape is moved to a local reference and the
    // member cleared before the next MakeShape.
    m_spShape = nullptr;
    MakeShape(1);
    ObjectRef<NiTriShape> spSecond = m_spShape;
    m_spShape = nullptr;
    MakeShape(1);
    ObjectRef<NiTriShape> spShaded = m_spShape;
    // This is the same class that the helper hands out, so a class check could not tell whether it
    // was replaced. The pointer comparison below does.
    ObjectRef<DungeonFixtureShader> spOwn = new DungeonFixtureShader;
    spShaded->SetShader(spOwn);
    spRoot->AddChild(spFirst);
    spRoot->AddChild(spInner);
    // These two sit one level deeper than the first shape, so the helper has to descend through
    // inner nodes to reach them.
    spInner->AddChild(spSecond);
    spInner->AddChild(spShaded);

    ApplyDungeonFixtureShaders(spRoot);
    ASSERT_TRUE(spFirst->GetShader() && spSecond->GetShader());
    EXPECT_EQ(spFirst->GetShader()->GetClassInfo(), &DungeonFixtureShader::ms_kClassInfo);
    EXPECT_NE(spFirst->GetShader(), spSecond->GetShader());
    EXPECT_EQ(spShaded->GetShader(), spOwn.Get());
    for (NiTriShape* pkShape : {spFirst.Get(), spSecond.Get(), spShaded.Get()})
        pkShape->SetShader(nullptr);
}

}  // namespace
