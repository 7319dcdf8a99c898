/*
 * Tests how scene names turn into distance fades and how those fades act on geometry. A name
 * carrying a word and two numbers makes RegisterTree add entries to a DistanceFadeRegister, and
 * Update then sets alpha and the culled flag from the viewer's position. Entries are later dropped
 * by owner, by geometry or all at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/geometry/ni_tri_shape.h"
#include "game/render/scene/scene_values.h"
#include "game/world/fade/distance_fade.h"
#include "game/world/scene/scene_helpers.h"
#include "tests/game/world/named_node.h"

namespace {

NiTriShape* Triangle(const char* name, NiNode* parent, float x = 0.0f) {
    const NiVec3 vertices[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::uint16_t triangle[3] = {0, 1, 2};
    NiTriShape* shape = CreateTriShape(3, vertices, nullptr, nullptr, nullptr, 1, triangle);
    shape->SetName(name);
    shape->SetTranslation(x, 0.0f, 0.0f);
    parent->AddChild(shape);
    return shape;
}

// The alpha is the top byte, so 0x7fffffff gives 127. Casting before the shift keeps a set top
// bit, as with alpha 255, from being sign-extended. Absent extra data also reads as 0.
std::uint32_t Alpha(const NiGeometry* geometry) {
    return static_cast<std::uint32_t>(GetIntegerExtraData(geometry, "AlphaShader.AlphaValue", 0)) >> 24;
}

}  // namespace

TEST(DistanceFadeTest, NodeNameFadesEveryGeometryBelowIt) {
    ObjectRef<NiNode> root = Named("piece");
    NiNode* faded = Named("!_DistBld@1000@2000", root);
    Triangle("a", faded);
    Triangle("b", Named("inner", faded));
    Triangle("c", faded);
    Triangle("plain", root);
    EXPECT_TRUE(HasDistanceFade(root));
    DistanceFadeRegister fade;
    EXPECT_EQ(fade.RegisterTree(root), 3);
    ASSERT_EQ(fade.Entries().size(), 3u);
    EXPECT_EQ(fade.Entries()[0].nearDistance, 1000.0f);
    // The entry keeps the width of the fade, 2000 - 1000, not the far distance.
    EXPECT_EQ(fade.Entries()[0].range, 1000.0f);
    // Entries follow a depth-first walk: b comes before c although it sits one node deeper.
    EXPECT_EQ(fade.Entries()[1].geometry->GetName(), std::string("b"));
}

TEST(DistanceFadeTest, AlphaAndHiddenFollowTheHorizontalDistance) {
    ObjectRef<NiNode> root = Named("piece");
    NiTriShape* shape = Triangle("!_distbld@1000@2000", root, 0.0f);
    root->RunUpdate(0.0f, false);
    DistanceFadeRegister fade;
    ASSERT_EQ(fade.RegisterTree(root), 1);
    struct Case {
        NiVec3 viewer;
        std::uint32_t alpha;
        bool hidden;
    };
    // Alpha is 255 * (2000 - distance) / 1000, clamped and truncated: at 1500 it is 127.5, so 127.
    // Height counts, as {1200, 0, 900} is also 1500 away. The near viewers come after the hidden
    // ones, so Update must clear the culled flag as well as set it.
    const Case cases[] = {
        {{1500, 0, 0}, 127, false}, {{2000, 0, 0}, 0, true},    {{2600, 0, 0}, 0, true},
        {{1000, 0, 0}, 255, false}, {{0, 900, 0}, 255, false},  {{1200, 0, 900}, 127, false},
    };
    for (const Case& c : cases) {
        fade.Update(c.viewer);
        EXPECT_EQ(Alpha(shape), c.alpha) << c.viewer.x << "," << c.viewer.y << "," << c.viewer.z;
        EXPECT_EQ(shape->GetAppCulled(), c.hidden) << c.viewer.x;
        EXPECT_EQ(DistanceFadeColour(fade.Entries()[0], c.viewer) & 0x00ffffffu, 0x00ffffffu);
    }
}

TEST(DistanceFadeTest, BadNamesAndReversedRanges) {
    ObjectRef<NiNode> root = Named("piece");
    Triangle("!_distbld@3000@2000", root);
    Triangle("!_distbld@far", root);
    Triangle("!_distbld", root);
    DistanceFadeRegister fade;
    // The return value is not the number of entries: 3000@2000 parses and is counted, while the
    // two names without two numbers are not.
    EXPECT_EQ(fade.RegisterTree(root), 1) << "a reversed range counts";
    EXPECT_TRUE(fade.Entries().empty()) << "but registers nothing";
}

TEST(DistanceFadeTest, FadeNamesReadAWordAndTwoNumbers) {
    const struct {
        std::string name;
        bool read;
        float first;
        float second;
    } cases[] = {
        {"!_distbld@1@500", true, 1.0f, 500.0f},
        {"!_DistBld@2.5@-3@tail", true, 2.5f, -3.0f},
        {"!_distbld@far@500", false, 0.0f, 0.0f},
        {"!_distbld@1", false, 0.0f, 0.0f},
        {"", false, 0.0f, 0.0f},
        {std::string(251, 'w') + "@1@2", true, 1.0f, 2.0f},  // 255 characters
        {std::string(252, 'w') + "@1@2", false, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        float first = 0.0f;
        float second = 0.0f;
        EXPECT_EQ(ReadFadeNumbers(c.name.c_str(), first, second), c.read) << c.name.size();
        if (c.read) {
            EXPECT_EQ(first, c.first) << c.name;
            EXPECT_EQ(second, c.second) << c.name;
        }
    }
}

TEST(DistanceFadeTest, OwnersUnregisterEveryEntryTheyMade) {
    ObjectRef<NiNode> first = Named("first");
    ObjectRef<NiNode> second = Named("second");
    NiTriShape* shared = Triangle("!_distbld@10@20", first);
    Triangle("!_distbld@10@20", second);
    DistanceFadeRegister fade;
    fade.RegisterTree(first);
    fade.RegisterTree(first);
    fade.RegisterTree(second);
    fade.Register(shared, 1.0f, 2.0f);
    // Registering a tree twice is not merged: two entries from first, one from second and one
    // direct make 4.
    ASSERT_EQ(fade.Entries().size(), 4u);
    fade.UnregisterOwner(first);
    ASSERT_EQ(fade.Entries().size(), 2u);
    EXPECT_EQ(fade.Entries()[0].owner.Get(), second.Get());
    EXPECT_EQ(fade.Entries()[1].owner.Get(), nullptr) << "direct registrations have no owner";
    // The direct entry for shared outlived its owner's removal above, and goes only now, by
    // geometry.
    fade.UnregisterGeometry(shared);
    ASSERT_EQ(fade.Entries().size(), 1u);
    fade.Clear();
    EXPECT_TRUE(fade.Entries().empty());
}
