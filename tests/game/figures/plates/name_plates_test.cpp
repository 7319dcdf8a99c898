/*
 * Tests the pool of name plates through its integer handles: creation and clearing, the filter
 * kind a colour class gives, what the filter and the enemy display hide, glyph colours, and plates
 * hung on a figure. CreateNamePlateRecord and FigureCreateNamePlate return a handle, with 0 for
 * failure, which the setters and getters then take. Pool, filter and style outlive a single test,
 * so the fixtures clear the plates in their teardown and the first one also resets filter and
 * style.
 */
#include <gtest/gtest.h>

#include "engine/core/node/ni_billboard_node.h"
#include "engine/core/node/ni_lod_node.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/plates/name_plate_target.h"
#include "game/figures/plates/name_plates.h"
#include "game/figures/plates/plate_create.h"
#include "tests/game/figures/demo_figure_set.h"

namespace {

struct Rgba {
    float r, g, b, a;
};

// Every test starts from an empty pool, all names shown, coloured names.
class NamePlates : public ::testing::Test {
protected:
    // Runs over the whole handle range, used or not, because the tests do not record which plates
    // they made. Handle 0 means no plate, so the loop starts at 1.
    void TearDown() override
    {
        for (int plate = 1; plate < kNamePlateHandles; ++plate)
            NamePlateClear(plate);
        NamePlatesSetFilter(kPlateFilterAll, true);
        NamePlatesSetStyle(1);
    }
    static int Plate(int kind, int colourClass)
    {
        return CreateNamePlateRecord("Ferrow", nullptr, nullptr, kind, colourClass, 1.0f, 1.0f, 1.0f);
    }
};

// The colour the plate's glyph quads carry.
Rgba PlateColour(int plate)
{
    // Goes from plate root to billboard to glyph shape by unchecked casts, so the handle must be a
    // live plate: a cleared one has a null node. The first vertex stands for the whole plate.
    auto* root = static_cast<NiLODNode*>(NamePlateGetNode(plate));
    auto* billboard = static_cast<NiBillboardNode*>(root->GetChildAt(0));
    auto* shape = static_cast<NiTriShape*>(billboard->GetChildAt(0));
    const NiRGBA colour = shape->GetModelData()->GetColors()[0];
    return {colour.r, colour.g, colour.b, colour.a};
}

void ExpectColour(int plate, Rgba expected, const char* what)
{
    const Rgba got = PlateColour(plate);
    EXPECT_FLOAT_EQ(got.r, expected.r) << what;
    EXPECT_FLOAT_EQ(got.g, expected.g) << what;
    EXPECT_FLOAT_EQ(got.b, expected.b) << what;
    EXPECT_FLOAT_EQ(got.a, expected.a) << what;
}

TEST_F(NamePlates, ColourClassesGiveTheFilterKind)
{
    // A colour class can override the kind given at creation: a monster plate with class 10
    // filters as guild, and one with class 0 as a player. The player's own plate stays kPlateSelf
    // with class 0 and with class 11.
    struct Case {
        int createdKind, colourClass, filterKind;
    } const cases[] = {
        {kPlatePlayers, 0, kPlatePlayers},   {kPlateSelf, 0, kPlateSelf},       {kPlateMonsters, 0, kPlatePlayers},
        {kPlateMonsters, 5, kPlateMonsters}, {kPlatePlayers, 3, kPlatePlayers}, {kPlateMonsters, 10, kPlateGuild},
        {kPlatePlayers, 12, kPlateEnemies},  {kPlatePlayers, 13, kPlateGroup},  {kPlateObjects, 8, kPlateObjects},
        {kPlateSelf, 11, kPlateSelf},
    };
    for (const Case& c : cases) {
        const int plate = Plate(c.createdKind, c.colourClass);
        EXPECT_EQ(NamePlateGetFilterKind(plate), c.filterKind) << c.createdKind << " class " << c.colourClass;
        NamePlateClear(plate);
    }
    // A class that no longer names a relation gives back the kind of the
    // plate's making.
    const int creature = Plate(kPlateMonsters, 12);
    // GetNamePlateKind returns the colour class last set, here 6, while the filter kind comes from
    // class and creation kind together. The creation kind must therefore be kept even while class
    // 12 overrides it.
    NamePlateSetKind(6, creature);
    EXPECT_EQ(NamePlateGetFilterKind(creature), kPlateMonsters);
    EXPECT_EQ(GetNamePlateKind(creature), 6);
}

TEST_F(NamePlates, TheFilterShowsThePlatesOfItsKinds)
{
    const int creature = Plate(kPlateMonsters, 5);
    const int other = Plate(kPlateMonsters, 4);
    const int player = Plate(kPlatePlayers, 11);
    NamePlatesSetFilter(kPlateMonsters, false);
    EXPECT_FALSE(IsNamePlateShown(creature));
    EXPECT_FALSE(IsNamePlateShown(other));
    EXPECT_TRUE(IsNamePlateShown(player));

    NamePlateSetKind(12, creature);  // turns enemy: the enemies bit rules it
    EXPECT_TRUE(IsNamePlateShown(creature));
    // This switch belongs to one plate and works on top of the filter: an enemy's plate shows when
    // both its filter bit and this switch are on.
    NamePlateShowEnemy(creature, false);
    EXPECT_FALSE(IsNamePlateShown(creature));
    NamePlateShowEnemy(creature, true);
    EXPECT_TRUE(IsNamePlateShown(creature));
    NamePlatesSetFilter(kPlateEnemies, false);
    EXPECT_FALSE(IsNamePlateShown(creature));
    NamePlateShowEnemy(creature, true);
    EXPECT_FALSE(IsNamePlateShown(creature)) << "the filter outranks the enemy display";
    NamePlateShowEnemy(player, false);
    EXPECT_TRUE(IsNamePlateShown(player)) << "only enemies' plates follow the enemy display";

    NamePlatesSetFilter(kPlateFilterAll, true);
    EXPECT_TRUE(IsNamePlateShown(creature));
    EXPECT_TRUE(IsNamePlateShown(other));
}

TEST_F(NamePlates, ToggleSwitchesBetweenNoneAndAllButTheOwn)
{
    const int self = Plate(kPlateSelf, 0);
    const int player = Plate(kPlatePlayers, 0);
    // With everything shown, the first toggle goes to none. The second does not bring back the old
    // value: 254 is 255 with the lowest bit clear, and the own plate is the one left hidden.
    ToggleNamePlates();
    EXPECT_EQ(NamePlatesFilter(), 0);
    EXPECT_FALSE(IsNamePlateShown(player));
    ToggleNamePlates();
    EXPECT_EQ(NamePlatesFilter(), 254);
    EXPECT_TRUE(IsNamePlateShown(player));
    EXPECT_FALSE(IsNamePlateShown(self));
}

TEST_F(NamePlates, ColoursFollowClassTargetAndStyle)
{
    const Rgba blue{0.5f, 0.5f, 1.0f, 0.75f};
    struct Case {
        int colourClass;
        bool targeted;
        int style;
        Rgba colour;
    } const cases[] = {
        {2, false, 1, {0.5f, 1.0f, 0.5f, 0.75f}},  {6, false, 1, {1.0f, 0.0f, 0.0f, 0.8f}},
        {12, false, 1, {0.8f, 0.2f, 0.2f, 0.6f}},  {8, false, 1, {0.5f, 0.25f, 0.25f, 0.4f}},
        {6, true, 1, {1.0f, 1.0f, 1.0f, 1.0f}},    {6, false, 0, blue},
        {8, false, 0, {1.0f, 0.5f, 0.5f, 0.25f}},  {12, true, 0, {1.0f, 1.0f, 0.0f, 1.0f}},
        {20, false, 1, {0.5f, 0.5f, 1.0f, 0.0f}},
    };
    const int plate = Plate(kPlateMonsters, 0);
    // One plate goes through the whole table, so style, class and target are set anew for each
    // case. Being targeted overrides the class colour, with white in style 1 and yellow in style
    // 0.
    for (const Case& c : cases) {
        NamePlatesSetStyle(c.style);
        NamePlateSetKind(c.colourClass, plate);
        NamePlateSetTargeted(plate, c.targeted);
        ExpectColour(plate, c.colour, (std::to_string(c.colourClass) + (c.targeted ? " targeted" : "")).c_str());
    }
    // Leaving the target gives back the class colour; changing the style
    // recolours plates already built.
    NamePlatesSetStyle(1);
    NamePlateSetKind(6, plate);
    NamePlateSetTargeted(plate, true);
    NamePlateSetTargeted(plate, false);
    ExpectColour(plate, {1.0f, 0.0f, 0.0f, 0.8f}, "untargeted");
    // No call names the plate here: the style change alone must turn class 6 from red to blue.
    NamePlatesSetStyle(0);
    ExpectColour(plate, blue, "classic names");
}

TEST_F(NamePlates, ThePoolHoldsThreeHundredFortyNinePlates)
{
    // An empty pool hands out 1, 2, 3 and so on. The assertion stops at the first mismatch because
    // the checks below need a full pool.
    for (int plate = 1; plate < kNamePlateHandles; ++plate)
        ASSERT_EQ(Plate(kPlatePlayers, 0), plate);
    EXPECT_EQ(Plate(kPlatePlayers, 0), 0);
    NamePlateClear(120);
    EXPECT_EQ(NamePlateGetNode(120), nullptr);
    EXPECT_EQ(Plate(kPlatePlayers, 0), 120) << "the first free plate is handed out";
}

TEST_F(NamePlates, HandlesOutsideThePoolAreIgnored)
{
    // Covers both ends: 0 is the no-plate value and kNamePlateHandles is the first number past the
    // last handle.
    for (int plate : {0, -1, kNamePlateHandles, 1000}) {
        NamePlateSetKind(12, plate);
        NamePlateSetTargeted(plate, true);
        NamePlateClear(plate);
        NamePlateShowEnemy(plate, true);
        EXPECT_EQ(GetNamePlateKind(plate), 0);
        EXPECT_EQ(NamePlateGetFilterKind(plate), 0);
        EXPECT_FALSE(IsNamePlateTargeted(plate));
        EXPECT_EQ(NamePlateGetNode(plate), nullptr);
    }
}

TEST(NamePlateScale, GrowsAbove140AndStopsAtTwoAndAHalf)
{
    // Above 140 the scale is 1 + (height - 140) / 60, so 170 gives 1.5 and 200 gives 2. At 300
    // that would be about 3.67, but the cap of 2.5 is reached at 230.
    const std::pair<int, float> cases[] = {{0, 1.0f}, {140, 1.0f}, {170, 1.5f}, {200, 2.0f}, {230, 2.5f}, {300, 2.5f}};
    for (const auto& [height, scale] : cases)
        EXPECT_FLOAT_EQ(NamePlateScaleFor(height), scale) << height;
}

class FigurePlates : public OneDemoFigure {
protected:
    void TearDown() override
    {
        // Plates are cleared before the base teardown because clearing also unhooks a plate from
        // its figure's root.
        for (int plate = 1; plate < kNamePlateHandles; ++plate)
            NamePlateClear(plate);
        OneDemoFigure::TearDown();
    }
    NiNode* PlateNode() const { return GetFigExtraData(GetFigureRoot(figure_))->pkNamePlateNode; }
};

TEST_F(FigurePlates, APlateHangsAboveTheFigureAndGoesWithIt)
{
    const uint32_t children = GetFigureRoot(figure_)->GetChildCount();
    const int plate = FigureCreateNamePlate(figure_, 200, kPlateMonsters, 5, "Ferrow", "<Wardens>", "");
    ASSERT_NE(plate, 0);
    NiNode* node = NamePlateGetNode(plate);
    ASSERT_EQ(PlateNode(), node);
    EXPECT_EQ(node->GetParent(), GetFigureRoot(figure_));
    EXPECT_FLOAT_EQ(node->GetLocalTransform().m_kTranslate.z, -200.0f);
    // Two lines: 6 + 9 characters, four vertices each.
    auto* shape = static_cast<NiTriShape*>(static_cast<NiNode*>(node->GetChildAt(0))->GetChildAt(0));
    EXPECT_EQ(shape->GetModelData()->GetVertexCount(), 60);

    // The height goes into z negated, so up is towards negative z, and a plate already hung moves
    // with it.
    FigureSetOffsetHeight(figure_, 120.0f);
    EXPECT_FLOAT_EQ(node->GetLocalTransform().m_kTranslate.z, -120.0f);

    // Clearing must also null the figure's link to the plate, or the height change at the end
    // would still find a node to move.
    NamePlateClear(plate);
    EXPECT_EQ(PlateNode(), nullptr);
    EXPECT_EQ(GetFigureRoot(figure_)->GetChildCount(), children);
    FigureSetOffsetHeight(figure_, 90.0f);  // nothing left to move
}

TEST_F(FigurePlates, ANewPlateReplacesTheFiguresOldOne)
{
    const int first = FigureCreateNamePlate(figure_, 100, kPlatePlayers, 0, "Ferrow", "", "");
    const int second = FigureCreateNamePlate(figure_, 100, kPlatePlayers, 0, "Ferrow", "", "");
    // The replaced plate loses its parent but keeps its node and handle, so it holds its place in
    // the pool until it is cleared.
    EXPECT_EQ(NamePlateGetNode(first)->GetParent(), nullptr);
    EXPECT_EQ(PlateNode(), NamePlateGetNode(second));
    EXPECT_EQ(FigureCreateNamePlate(0, 100, kPlatePlayers, 0, "Ferrow", "", ""), 0) << "no figure, no plate";
}

}  // namespace
