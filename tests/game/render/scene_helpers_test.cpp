/*
 * Tests the helpers that search a scene tree and those that attach named values to its objects.
 * The searches go depth first through small trees built by hand from named nodes. The value tests
 * write through a setter, on a shape or on the root above it, and read back from the shape.
 */
#include <gtest/gtest.h>

#include "engine/core/extra/ni_float_extra_data.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/render/scene/scene_search.h"
#include "game/render/scene/scene_values.h"

namespace {

ObjectRef<NiNode> Named(const char* name) {
    ObjectRef<NiNode> node = new NiNode;
    node->SetName(name);
    return node;
}

TEST(SceneHelpers, FirstGeometrySkipsEmptySlotsDepthFirst) {
    ObjectRef<NiNode> root = Named("root");
    ObjectRef<NiTriShape> shape = new NiTriShape;
    // A geometry given as the root is itself the answer.
    EXPECT_EQ(FindFirstGeometry(shape), shape.Get());
    ObjectRef<NiNode> inner = Named("inner");
    root->ReplaceChildAt(1, inner);  // slot 0 stays empty
    // This shape sits nearer the root but in a later slot. The search goes through all of inner in
    // slot 1 first, so it must return the shape in there.
    root->ReplaceChildAt(2, new NiTriShape);
    inner->AddChild(shape);
    EXPECT_EQ(FindFirstGeometry(root), shape.Get());
    EXPECT_EQ(FindFirstGeometry(Named("empty")), nullptr);
    EXPECT_EQ(FindFirstGeometry(nullptr), nullptr);
}

TEST(SceneHelpers, FindByNamePrefixComparesWithoutCase) {
    ObjectRef<NiNode> root = Named("Scene Root");
    ObjectRef<NiNode> door = Named("DOORway01");
    ObjectRef<NiNode> other = Named("door");
    ObjectRef<NiNode> holder = Named("Gate");
    root->AddChild(door);
    root->AddChild(holder);
    holder->AddChild(other);
    struct Case {
        const char* name;
        // The number of leading letters to compare; 0 compares the whole name.
        std::size_t prefix;
        const char* parent;
        NiAVObject* expected;
    };
    // The tree is Scene Root holding DOORway01 and Gate, with door under Gate. The "gate" row
    // passes over DOORway01 because its parent is the root. The last row finds nothing: the only
    // object whose whole name is door is not a direct child of Scene Root.
    const Case cases[] = {
        {"door", 4, nullptr, door},         // first depth-first hit, any letter case
        {"doorway01", 0, nullptr, door},    // whole name
        {"door", 0, nullptr, other},        // whole name only
        {"door", 4, "gate", other},         // under a parent of that name
        {"doo", 4, nullptr, nullptr},       // the searched name is shorter than the prefix
        {"doorframe", 0, nullptr, nullptr}, // no object of that name
        {"door", 0, "Scene Root", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindObjectByNamePrefix(root, c.name, c.prefix, c.parent), c.expected)
            << c.name << " " << c.prefix << " " << (c.parent ? c.parent : "");
}

TEST(SceneHelpers, NamedValuesAreWrittenInPlace) {
    ObjectRef<NiNode> root = Named("model");
    ObjectRef<NiTriShape> shape = new NiTriShape;
    root->AddChild(shape);
    EXPECT_TRUE(SetIntegerExtraData(7, shape, "FigAssociation"));
    // Writing the same name again replaces the 7 with 9 and adds no second entry.
    EXPECT_TRUE(SetIntegerExtraData(9, shape, "FigAssociation"));
    EXPECT_EQ(shape->GetExtraDataCount(), 1u);
    EXPECT_EQ(GetIntegerExtraData(shape, "FigAssociation", -1), 9);
    EXPECT_EQ(GetIntegerExtraData(shape, "Missing", -1), -1);
    // Called on the root, yet the value lands on the shape below it, and inverted: 0.25 is stored
    // as 1 - 0.25 = 0.75.
    SetSkylineFogLevel(root, 0.25f);
    EXPECT_FLOAT_EQ(GetFloatExtraData(shape, "SkylineShader.FogLevel", 0.0f), 0.75f);
    SetAlphaShaderValue(128, root);
    EXPECT_EQ(GetIntegerExtraData(shape, "AlphaShader.AlphaValue", 0), 128);
    EXPECT_FALSE(SetFloatExtraData(nullptr, "x", 1.0f));
    // A value of the other kind under the name is not mistaken for one.
    EXPECT_EQ(GetIntegerExtraData(shape, "SkylineShader.FogLevel", -5), -5);
}

}  // namespace
