/*
 * These tests dress the demo figure's body parts with skins, tints, shine maps, emblems and extra
 * layers, and read the result back from the properties on its scene nodes. The fixture writes a
 * small skin table, the pictures it names and one insignia as files, then loads them into tables
 * shared by the whole process, which TearDown empties again. A typical test changes the figure
 * through its id and a part name, then looks the same part up from the figure's root and checks
 * its maps, material and shader parameter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/skins/figure_skins.h"
#include "game/figures/textures/emblem_colour.h"
#include "game/figures/textures/emblem_texture.h"
#include "game/figures/textures/figure_node_helpers.h"
#include "game/figures/textures/item_texture.h"
#include "game/figures/textures/layer_textures.h"
#include "game/render/textures/game_data_textures.h"
#include "game/world/scene/node_names.h"
#include "tests/game/figures/demo_figure_set.h"
#include "tests/game/render/texture_files.h"

namespace {

// The three skin numbers are the ids of the rows SetUp writes to skins.csv, so both places must
// change together.
constexpr int kSkin = 1;
constexpr int kShine = 2;
constexpr int kEmblemSkin = 3;
constexpr int kInsignia = 9;
constexpr std::uint32_t kRed = 0xFF2010;

// The demo figure with two skins and an emblem skin, the pattern strips of
// two colours and one insignia picture.
class FigureTextures : public OneDemoFigure {
protected:
    void SetUp() override
    {
        OneDemoFigure::SetUp();
        const std::string kSkins = "# skins\nid,x,name,multi,archive,u,i,housing,material,channel,flag\n"
                                   "1,a,cloth.tga,0,0,0,0,0,0,r,0\n"
                                   "2,a,shine.tga,0,0,0,0,0,0,r,0\n"
                                   "3,a,emblem.tga,0,0,0,0,0,0,r,0\n";
        const std::string kArchive = folder_->WriteBytes(
            "install/textures_gamedata.mpk",
            Archive("textures_gamedata.mpk", {{"skins.csv", {kSkins.begin(), kSkins.end()}}}));
        // These file names have to match the third column of the table above, which is how a skin
        // id leads to its picture.
        for (const char* pcName : {"cloth.tga", "shine.tga", "emblem.tga"})
            folder_->WriteBytes(std::string("install/Figures/skins/") + pcName, TgaRow(4));
        folder_->WriteBytes("install/insignia/star.tga", TgaRow(4));
        LoadSkinTablesFrom(kArchive.c_str(), true, true, false);
        BuildPatternTextures(-1, 0x808080, 0x808080);
        // Colour 5 is the one real colour built here, so emblem cases that expect a pattern strip
        // have to use it; the -1 call before it fills the grey entry.
        BuildPatternTextures(5, 0x102030, 0xA0B0C0);
        // The picture was written under install/, yet is named without that folder, so insignia
        // names are relative to it. Success returns the slot number.
        ASSERT_EQ(LoadInsigniaTexture(kInsignia, "insignia/star.tga"), kInsignia);
        root_ = GetFigureRoot(figure_);
    }
    // One test has already freed the insignia when this runs, so freeing them twice has to be
    // harmless.
    void TearDown() override
    {
        FreeInsigniaTextures();
        FreePatternTextures();
        FreeSkinTables();
        OneDemoFigure::TearDown();
    }
    NiAVObject* Node(const char* pcName) { return FindObjectByName(root_, pcName); }
    // The cast relies on the property type asked for, and pkNode must not be null. The result is
    // null for a part that has no texturing yet.
    static NiTexturingProperty* Texturing(NiAVObject* pkNode)
    {
        return static_cast<NiTexturingProperty*>(pkNode->FindProperty(NiProperty::TEXTURING));
    }
    static NiMaterialProperty* Material(NiAVObject* pkNode)
    {
        return static_cast<NiMaterialProperty*>(pkNode->FindProperty(NiProperty::MATERIAL));
    }
    NiAVObject* root_ = nullptr;
};

TEST(PatternStrips, EachPatternPicksItsTexelsAndTheGreyEntryIsPlain)
{
    // Rows of the four patterns: B marks colour B.
    const char* kRows[] = {"ABBABABA", "ABABABBA", "BBBBAABA", "AAAAAAAA"};
    for (int iPattern = 0; iPattern < kPatternKinds; ++iPattern) {
        for (int iTexel = 0; iTexel < 8; ++iTexel)
            EXPECT_EQ(PatternTakesColourB(iPattern, iTexel), kRows[iPattern][iTexel] == 'B') << iPattern << iTexel;
    }
    EXPECT_FALSE(PatternTakesColourB(4, 1));

    EXPECT_EQ(BuildPatternTextures(7, 0x112233, 0x445566), 7);
    for (int iPattern = 0; iPattern < kPatternKinds; ++iPattern) {
        // An entry index is the colour plus kPatternColours times the pattern, so colour 7 in
        // pattern 2 sits at 7 + 2 * kPatternColours.
        NiSourceTexture* pkStrip = GetPatternTexture(7 + kPatternColours * iPattern);
        ASSERT_NE(pkStrip, nullptr) << iPattern;
        EXPECT_EQ(pkStrip->GetWidth(), 2u);
        EXPECT_EQ(pkStrip->GetHeight(), 4u);
        // The pixel at column 1 of row 0 is texel 1 of the pattern. It is B in the first three
        // patterns, giving 0x44 and 0x66, and A in the last, giving 0x11 and 0x33.
        const std::uint8_t* pucTexel = pkStrip->GetSourcePixelData()->PixelAt(1, 0);
        const bool bB = PatternTakesColourB(iPattern, 1);
        EXPECT_EQ(pucTexel[0], bB ? 0x44 : 0x11) << iPattern;
        EXPECT_EQ(pucTexel[2], bB ? 0x66 : 0x33) << iPattern;
    }
    EXPECT_EQ(GetPatternTexture(8), nullptr) << "only the built colour";
    EXPECT_EQ(BuildPatternTextures(128, 0, 0), -1) << "colours end at 127";
    // Here -1 is the grey entry's own number as well as the refusal value seen above, so the
    // return value alone proves nothing; the texels read next do. They are 128 although neither
    // colour passed in is grey.
    EXPECT_EQ(BuildPatternTextures(-1, 0, 0xFFFFFF), -1);
    const std::uint8_t* pucGrey = GetPatternTexture(kGreyPatternEntry)->GetSourcePixelData()->PixelAt(1, 3);
    EXPECT_EQ(pucGrey[0], 128);
    EXPECT_EQ(pucGrey[1], 128);
    // This test has no fixture to clean up after it, so it frees the strips itself.
    FreePatternTextures();
    EXPECT_EQ(GetPatternTexture(kGreyPatternEntry), nullptr);
}

TEST(PackedEmblems, ColourPatternAndInsigniaComeFromTheirBits)
{
    // The packed value is 62464 + 384 + 42 = 62890: bits 0-6 hold the colour, bits 7-8 the pattern
    // and the bits from 9 up the insignia.
    const EmblemParts kParts = UnpackEmblemColour((122u << 9) | (3u << 7) | 42u);
    EXPECT_EQ(kParts.colour, 42);
    EXPECT_EQ(kParts.pattern, 3);
    EXPECT_EQ(kParts.insignia, 122);
    // The boundary lies at 256, so a value that fits in eight bits is not read as packed.
    EXPECT_FALSE(IsPackedEmblem(255));
    EXPECT_TRUE(IsPackedEmblem(256));
}

TEST_F(FigureTextures, AnItemTextureTintsTheNamedPartAndKeepsItsMaterialName)
{
    NiAVObject* pkBody = Node("Body1");
    ASSERT_NE(pkBody, nullptr);
    // The old material is held by a reference here, so it stays alive after being replaced and its
    // address can't be reused by the new one, which keeps the pointer comparison below meaningful.
    ObjectRef<NiMaterialProperty> spOld = new NiMaterialProperty;
    spOld->SetName("cloth material");
    pkBody->AddProperty(spOld);

    EXPECT_EQ(FigureApplyItemTexture(figure_, "body1", kSkin, kRed, 0, false, 0), 1) << "names match without case";
    ASSERT_NE(Texturing(pkBody), nullptr);
    EXPECT_NE(Texturing(pkBody)->GetBaseMap(), nullptr);
    NiMaterialProperty* pkMaterial = Material(pkBody);
    ASSERT_NE(pkMaterial, nullptr);
    EXPECT_NE(pkMaterial, spOld.Get()) << "a new material replaces the old";
    EXPECT_STREQ(pkMaterial->GetName(), "cloth material");
    EXPECT_NEAR(pkMaterial->GetDiffuseColor().r, 1.0f, 1e-6f);
    // The green byte of 0xFF2010 is 0x20, so diffuse green is 32 / 255, about 0.125, and the
    // emittance is 0.12 of that, about 0.015.
    EXPECT_NEAR(pkMaterial->GetDiffuseColor().g, 0x20 / 255.0f, 1e-6f);
    EXPECT_NEAR(pkMaterial->GetEmittance().g, 0.12f * 0x20 / 255.0f, 1e-6f);
    EXPECT_EQ(static_cast<NiGeometry*>(pkBody)->GetShaderParameter(), 0xFF000000 | kRed) << "the figure shader's tint";

    EXPECT_EQ(FigureApplyItemTexture(figure_, "Body1", kSkin, 0, 0, false, 0), 1);
    EXPECT_FLOAT_EQ(Material(pkBody)->GetAmbientColor().b, 1.0f) << "colour 0 tints white";

    EXPECT_EQ(FigureApplyItemTexture(figure_, "Tail1", kSkin, kRed, 0, false, 0), 0) << "no such part";
    EXPECT_EQ(FigureApplyItemTexture(999, "Body1", kSkin, kRed, 0, false, 0), 0) << "no such figure";
}

TEST_F(FigureTextures, AShineMapKeepsTheFigureUnshadedUntilItIsCleared)
{
    FigureAddEnvironmentMap(figure_, "Head1", kShine);
    EXPECT_NE(root_->FindExtraData("Fig_NoShade"), nullptr);
    const FigExtraData* pkRecord = GetFigExtraData(root_);
    ASSERT_TRUE(pkRecord->aspShineMaps[0]);
    EXPECT_EQ(pkRecord->aspShineMaps[0]->GetTextureType(), NiTextureEffect::ENVIRONMENT_MAP);
    EXPECT_EQ(pkRecord->aspShineMaps[0]->GetCoordinateMode(), NiTextureEffect::SPHERE_MAP);
    FigureAddEnvironmentMap(figure_, "Body1", kShine);
    EXPECT_TRUE(pkRecord->aspShineMaps[1]) << "the next free slot";

    auto* pkBody = static_cast<NiGeometry*>(Node("Body1"));
    // The value 1 is a marker: if the next call still set the figure shader's tint, it would be
    // overwritten with 0xFFFF2010.
    pkBody->SetShaderParameter(1);
    EXPECT_EQ(FigureApplyItemTexture(figure_, "Body1", kSkin, kRed, 0, false, 0), 1);
    EXPECT_EQ(pkBody->GetShaderParameter(), 1u) << "no figure shader while the shine is on";

    FigureClearEnvironmentMaps(figure_);
    EXPECT_EQ(root_->FindExtraData("Fig_NoShade"), nullptr);
    // The record fetched before the clear is read again here, so clearing empties its slots and
    // leaves the record itself in place.
    EXPECT_FALSE(pkRecord->aspShineMaps[0]);
    EXPECT_EQ(FigureApplyItemTexture(figure_, "Body1", kSkin, kRed, 0, false, 0), 1);
    EXPECT_EQ(pkBody->GetShaderParameter(), 0xFF000000 | kRed);

    FigureAddEnvironmentMap(figure_, "Body1", 77);
    EXPECT_EQ(root_->FindExtraData("Fig_NoShade"), nullptr) << "a skin that does not exist adds nothing";
}

TEST_F(FigureTextures, EmblemsUseTheGreyStripForATintAndThePatternUnderAnInsignia)
{
    struct Case {
        int iPattern;
        int iColour;
        int iInsignia;
        int iBaseEntry;
        float fRed;  // of the material
        bool bInsigniaMap;
    };
    // All rows are applied to the same head in turn, so each call must also undo the last one: row
    // three adds an insignia map that row four expects to be gone. In row three colour 5 with
    // pattern 2 selects entry 5 + 2 * kPatternColours, and the material stays white because the
    // strip already carries the colours.
    const Case kCases[] = {
        {0, 0x336699, 0, kGreyPatternEntry, 0x33 / 255.0f, false},   // a tint: grey, tinted
        {0, 0, 0, kGreyPatternEntry, 1.0f, false},                   // colour 0: white
        {2, 5, kInsignia, 5 + 2 * kPatternColours, 1.0f, true},      // pattern under the insignia, untinted
        {1, 5, 200, 5 + kPatternColours, 1.0f, false},               // an insignia never loaded
    };
    NiAVObject* pkHead = Node("Head1");
    for (const Case& kCase : kCases) {
        EXPECT_EQ(FigureApplyEmblem(figure_, "Head1", kCase.iPattern, kCase.iColour, kEmblemSkin, kCase.iInsignia,
                                    false),
                  1);
        NiTexturingProperty* pkTexturing = Texturing(pkHead);
        ASSERT_NE(pkTexturing, nullptr);
        EXPECT_EQ(pkTexturing->GetBaseMap()->GetTexture(), GetPatternTexture(kCase.iBaseEntry)) << kCase.iColour;
        EXPECT_EQ(pkTexturing->GetMap(NiTexturingProperty::DARK_INDEX) != nullptr, kCase.bInsigniaMap);
        ASSERT_NE(pkTexturing->GetMap(NiTexturingProperty::DETAIL_INDEX), nullptr) << "the emblem skin";
        // The emblem skin reads texture coordinate set 2, counted from zero.
        EXPECT_EQ(pkTexturing->GetMap(NiTexturingProperty::DETAIL_INDEX)->m_uiTexCoord, 2u);
        EXPECT_NEAR(Material(pkHead)->GetDiffuseColor().r, kCase.fRed, 1e-6f) << kCase.iColour;
    }
    EXPECT_EQ(FigureApplyEmblem(figure_, "Cape1", 0, 0, kEmblemSkin, 0, false), 0);
}

TEST_F(FigureTextures, InsigniaLoadOnlyFromPicturesThatExistIntoSlotsOneTo255)
{
    EXPECT_NE(GetInsigniaTexture(kInsignia), nullptr);
    EXPECT_EQ(LoadInsigniaTexture(10, "insignia/none.tga"), 0);
    EXPECT_EQ(GetInsigniaTexture(10), nullptr);
    // Slot 0 can't be used because 0 is also the value returned for failure; 256 is just past the
    // last slot.
    EXPECT_EQ(LoadInsigniaTexture(0, "insignia/star.tga"), 0);
    EXPECT_EQ(LoadInsigniaTexture(256, "insignia/star.tga"), 0);
    FreeInsigniaTextures();
    EXPECT_EQ(GetInsigniaTexture(kInsignia), nullptr);
}

TEST_F(FigureTextures, ShowingOneNamedNodeHidesTheOthersOfItsPrefix)
{
    // The node name is matched without case. The prefix limits what is hidden, which is why the
    // body stays visible.
    FigureShowNamedNode(figure_, "head2", "Head");
    EXPECT_FALSE(Node("Head2")->GetAppCulled());
    EXPECT_TRUE(Node("Head1")->GetAppCulled());
    EXPECT_FALSE(Node("Body1")->GetAppCulled());
}

TEST_F(FigureTextures, ExtraLayersNeedTheNodesTexturing)
{
    EXPECT_EQ(FigureAddLayerTexture(figure_, "Legs1", kShine, false, false), 0) << "no texturing yet";
    // Applying a skin gives the legs the texturing property that the layer call then extends, so
    // the same call succeeds the second time.
    ASSERT_EQ(FigureApplyItemTexture(figure_, "Legs1", kSkin, 0, 0, false, 0), 1);
    EXPECT_EQ(FigureAddLayerTexture(figure_, "Legs1", kShine, false, false), 1);
}

}  // namespace
