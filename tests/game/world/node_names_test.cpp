/*
 * Checks the passes that prepare a loaded scene tree by the names of its nodes: collision codes
 * and hiding, lookups by name, renumbering and flattening, and the walkers that change materials,
 * properties and render groups. Most tests build a small TaggedTree, run one pass over its root
 * and look at individual nodes. Collision codes are kept only on objects that have collision data,
 * so Prepare has to come after the last Add and before ApplyNodeNameFlags.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/collision/library/ni_collision_helpers.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/node/ni_lod_node.h"
#include "engine/core/node/ni_range_lod_data.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "game/world/scene/node_names.h"
#include "named_node.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/render_group.h"
#include "game/world/scene/scene_helpers.h"

namespace {

TEST(SceneHelpers, CollisionCodesRoundTripOverTheEngineModes) {
    ObjectRef<NiNode> node = Named("n");
    EXPECT_EQ(GetCollisionMode(node), kCollideNoTest);  // no collision data
    SetCollisionMode(node, kCollideTriangles);          // left alone without data
    EXPECT_EQ(GetCollisionMode(node), kCollideNoTest);
    // From here on the codes are stored; the set just above had no effect because the node had
    // nowhere to keep it.
    NiCollisionHelpers::CreateCollisionData(node);
    for (int code = 0; code <= 4; ++code) {
        SetCollisionMode(node, code);
        EXPECT_EQ(GetCollisionMode(node), code);
    }
    // A code past the end of the range reads back as 4, the highest code and also the one the loop
    // ended on.
    SetCollisionMode(node, 9);
    EXPECT_EQ(GetCollisionMode(node), 4);
}

TEST(SceneHelpers, OnlyTheFirstStringExtraDataIsRead) {
    ObjectRef<NiNode> node = Named("n");
    node->AddExtraDataNamed("a", new NiStringExtraData("lake"));
    node->AddExtraDataNamed("b", new NiStringExtraData("water"));
    // The second entry does contain the word but is not looked at. The match is on any part of the
    // text, so "ak" is found in "lake".
    EXPECT_FALSE(HasStringExtraDataContaining(node, "water"));
    EXPECT_TRUE(HasStringExtraDataContaining(node, "ak"));
}

// A tree of every tag under one root, with collision data everywhere.
struct TaggedTree {
    // Holds the root by reference for the life of the test. The nodes below it are handed out as
    // raw pointers and stay valid while they remain attached.
    ObjectRef<NiNode> root = Named("root");
    NiNode* Add(const char* name, NiNode* parent = nullptr) {
        NiNode* node = Named(name, parent != nullptr ? parent : root.Get());
        return node;
    }
    // Creates the data for the whole tree in one call from the root, so a node added afterwards
    // would have none and its code would stay at no test.
    void Prepare() { NiCollisionHelpers::CreateCollisionData(root); }
};

TEST(NodeNames, TagsSetCollisionCodesAndTheHiddenBit) {
    // Several names differ by little and get different results: "collidee" is tested by triangles
    // and hidden, while "collide" is tested by boxes and stays visible. "exterior" alone gives
    // triangles, but "exterior01" gives boxes. "CollIDee12" shows that case and trailing digits do
    // not matter.
    const struct Case {
        const char* name;
        int code;
        bool hidden;
    } cases[] = {
        {"collidee", kCollideTriangles, true},  {"CollIDee12", kCollideTriangles, true},
        {"collide", kCollideBoxes, false},      {"pickee01", kCollideTriangles, true},
        {"ladder", kCollideTriangles, true},    {"door007", kCollideTriangles, false},
        {"action1", kCollideTriangles, false},  {"shadowcaster", kCollideNoTest, true},
        {"exterior", kCollideTriangles, false}, {"exterior01", kCollideBoxes, false},
        {"visible", kCollideBoxes, false},
    };
    for (const Case& c : cases) {
        // Each name gets its own tree, so no other tag can influence the result.
        TaggedTree tree;
        NiNode* node = tree.Add(c.name);
        tree.Prepare();
        ApplyNodeNameFlags(tree.root, false, false, false, nullptr);
        EXPECT_EQ(GetCollisionMode(node), c.code) << c.name;
        EXPECT_EQ(node->GetAppCulled(), c.hidden) << c.name;
    }
}

TEST(NodeNames, SwitchesGiveTheirChildrenNoTestAndVisibleNodesBelowThem) {
    TaggedTree tree;
    NiNode* dungswitch = tree.Add("dungswitch01");
    NiNode* visible = tree.Add("visible", dungswitch);
    NiNode* outside = tree.Add("visible");
    NiNode* options = tree.Add("options");
    NiNode* choice = tree.Add("choice", options);
    tree.Prepare();
    ApplyNodeNameFlags(tree.root, false, false, false, nullptr);
    // "visible" normally gives boxes, as the node outside the switch shows, but below a switch the
    // switch wins. The untagged child of "options" gets no test in the same way.
    EXPECT_EQ(GetCollisionMode(visible), kCollideNoTest);
    EXPECT_EQ(GetCollisionMode(outside), kCollideBoxes);
    EXPECT_EQ(GetCollisionMode(choice), kCollideNoTest);
    // Shown collision: the switch's children hide, the visible node hides.
    TaggedTree debug;
    NiNode* sw = debug.Add("collisionswitch");
    NiNode* child = debug.Add("part", sw);
    debug.Prepare();
    ApplyNodeNameFlags(debug.root, false, true, false, nullptr);
    EXPECT_TRUE(child->GetAppCulled());
}

TEST(NodeNames, ClimbSubtreesNameTheirGeometryAndRelicKeepsStayPickable) {
    TaggedTree tree;
    NiNode* climb = tree.Add("climb03");
    NiTriShape* face = NamedTriangle("face", climb);
    NiNode* special = tree.Add("climbwall");
    // This node carries its climb marker as extra data instead of relying on its name alone. It
    // keeps its own name, since it has no climb parent to take one from.
    special->AddExtraDataNamed("x", new NiStringExtraData("sclimb marker"));
    NiNode* keep = tree.Add("RelicKeep gate");
    NiNode* part = tree.Add("nopick arch", keep);
    tree.Prepare();
    ApplyNodeNameFlags(tree.root, false, false, false, nullptr);
    // The geometry loses its own name and takes the bare tag without the number, "climb" and not
    // "climb03".
    EXPECT_STREQ(face->GetName(), "climb");
    EXPECT_EQ(GetCollisionMode(face), kCollideBoxes);
    EXPECT_TRUE(climb->GetAppCulled());
    EXPECT_STREQ(special->GetName(), "climbwall");  // no inherited climb name yet
    // The first two letters are overwritten, so the name keeps its length but no longer starts
    // with "nopick".
    EXPECT_STREQ(part->GetName(), "xxpick arch");
}

TEST(NodeNames, FindByNameAndPrefixIgnoreCase) {
    TaggedTree tree;
    NiNode* a = tree.Add("Alpha");
    NiNode* b = tree.Add("alphabet", a);
    NiNode* c = tree.Add("beta");
    // The whole name has to match, so "alphabet" is not an answer here, while the six-letter
    // prefix below passes over "Alpha" and finds it.
    EXPECT_EQ(FindObjectByName(tree.root, "ALPHA"), a);
    EXPECT_EQ(FindObjectByPrefix(tree.root, "ALPHAB", 6), b);
    // Both nodes that start with "alpha" are also covered by the exception, which leaves nothing
    // to find.
    EXPECT_EQ(FindObjectByPrefixExcept(tree.root, "alpha", 5, "alpha", 5), nullptr);
    EXPECT_EQ(FindObjectByPrefixExcept(tree.root, "b", 1, "al", 2), c);
    EXPECT_EQ(FindObjectByName(tree.root, "gamma"), nullptr);
}

TEST(NodeNames, TheNameIndexFindsEveryNamedNodeIgnoringCase) {
    TaggedTree tree;  // the root is named too: 5 names give n = 4 and 16 slots
    tree.Add("one");
    NiNode* two = tree.Add("Two");
    tree.Add("three", two);
    tree.Add("four");
    NodeNameIndex index;
    BuildNodeNameIndex(index, tree.root);
    EXPECT_EQ(index.slots.size(), 16u);
    for (const char* name : {"ROOT", "one", "two", "THREE", "Four"}) {
        ASSERT_NE(LookupNodeName(name, index), nullptr) << name;
        // The lengths are compared because the node keeps its own spelling: looking up "THREE"
        // returns the node named "three".
        EXPECT_EQ(std::string(LookupNodeName(name, index)->GetName()).size(), std::string(name).size());
    }
    EXPECT_EQ(LookupNodeName("five", index), nullptr);
    // A tree without a single name still gives an index that can be searched, and the search finds
    // nothing.
    NodeNameIndex empty;
    ObjectRef<NiNode> unnamed = new NiNode();
    BuildNodeNameIndex(empty, unnamed);
    EXPECT_EQ(LookupNodeName("x", empty), nullptr);
}

TEST(NodeNames, AnimNodesAreNumberedAndHelperNodesFlattened) {
    TaggedTree tree;
    NiNode* first = tree.Add("anim_xyz_fan");
    NiNode* second = tree.Add("animabcd");
    tree.Add("anim");
    // Two nodes are numbered from 7, and the result is 9, the next free number, which a caller can
    // pass on for another tree. The bare "anim" has no three characters after the tag to hold a
    // number, so it uses none up.
    EXPECT_EQ(NumberAnimNodes(tree.root, 7), 9);
    // The number replaces the three characters after "anim" and the rest stays: "_xy" becomes
    // "007", leaving "z_fan" behind it.
    EXPECT_STREQ(first->GetName(), "anim007z_fan");
    EXPECT_STREQ(second->GetName(), "anim008d");
    NiNode* helper = tree.Add("__WldGroup");
    NiNode* inner = tree.Add("inner", helper);
    // The helper node disappears and its child moves up to the helper's parent, so nothing below
    // it is lost.
    FlattenHelperNodes(tree.root);
    EXPECT_EQ(inner->GetParent(), tree.root.Get());
    EXPECT_EQ(FindObjectByName(tree.root, "__WldGroup"), nullptr);
}

TEST(NodeNames, LevelOfDetailRangesReachTheFarDistance) {
    ObjectRef<NiLODNode> lod = new NiLODNode();
    auto* ranges = new NiRangeLODData();
    ranges->SetRange(0, 0.0f, 100.0f);
    ranges->SetRange(1, 100.0f, 500.0f);
    lod->SetLODData(ranges);
    SetLODRangeRecursive(lod, true, 10000000.0f);
    // Only the last range is stretched. If the first one grew too, both levels would be in range
    // at the same distance.
    EXPECT_EQ(ranges->GetRange(1).m_fFar, 10000000.0f);
    EXPECT_EQ(ranges->GetRange(0).m_fFar, 100.0f);
}

TEST(NodeWalkers, MaterialsAreNormalisedExceptOnSlidingDoorsAndAnimations) {
    TaggedTree tree;
    // Gives every node the same material and vertex colours, so any difference afterwards comes
    // from its name.
    const auto withMaterial = [&](const char* name) {
        NiNode* node = tree.Add(name);
        auto* material = new NiMaterialProperty();
        material->SetDiffuseColor({0.2f, 0.3f, 0.4f});
        node->AddProperty(material);
        node->AddProperty(new NiVertexColorProperty());
        return node;
    };
    NiNode* sliding = withMaterial("door001s");
    NiNode* plain = withMaterial("door001");
    NiNode* anim = withMaterial("anim_fan");
    NormalizeMaterialsRecursive(tree.root, 0);
    const auto diffuse = [](NiNode* node) {
        return static_cast<NiMaterialProperty*>(node->FindProperty(NiProperty::MATERIAL))->GetDiffuseColor().r;
    };
    // The trailing "s" is what sets the sliding door apart: "door001s" keeps its 0.2 red, while
    // "door001" is set to full white diffuse and a faint glow of 1/16 and loses its vertex colour
    // property.
    EXPECT_FLOAT_EQ(diffuse(sliding), 0.2f);
    EXPECT_FLOAT_EQ(diffuse(anim), 0.2f);
    EXPECT_FLOAT_EQ(diffuse(plain), 1.0f);
    EXPECT_FLOAT_EQ(static_cast<NiMaterialProperty*>(plain->FindProperty(NiProperty::MATERIAL))->GetEmittance().g,
                    1.0f / 16.0f);
    EXPECT_EQ(plain->FindProperty(NiProperty::VERTEX_COLOR), nullptr);
    EXPECT_NE(sliding->FindProperty(NiProperty::VERTEX_COLOR), nullptr);
}

TEST(NodeWalkers, OnlyTheFirstHiddenTriangleShapeOfANodeIsRemoved) {
    TaggedTree tree;
    NiTriShape* shown = NamedTriangle("shown", tree.root);
    NiTriShape* first = NamedTriangle("first", tree.root);
    NiTriShape* second = NamedTriangle("second", tree.root);
    first->SetAppCulled(true);
    second->SetAppCulled(true);
    RemoveHiddenTriShapes(tree.root);
    EXPECT_EQ(shown->GetParent(), tree.root.Get());
    // Looked up by name, because removal may have dropped the last reference and left the pointer
    // dangling. The second hidden shape stays, since a node gives up one shape per call.
    EXPECT_EQ(FindObjectByName(tree.root, "first"), nullptr);
    EXPECT_EQ(second->GetParent(), tree.root.Get());
}

TEST(NodeWalkers, TexturingIsAttachedAgainFirstAndKeptOnEveryObject) {
    TaggedTree tree;
    NiTriShape* shape = NamedTriangle("shape", tree.root);
    // The references keep both properties alive while they are detached, so the test can compare
    // them by identity afterwards.
    ObjectRef<NiTexturingProperty> nodeTexturing = new NiTexturingProperty();
    ObjectRef<NiTexturingProperty> shapeTexturing = new NiTexturingProperty();
    tree.root->AddProperty(nodeTexturing);
    tree.root->AddProperty(new NiMaterialProperty());
    shape->AddProperty(shapeTexturing);
    shape->AddProperty(new NiMaterialProperty());
    ReattachTexturingRecursive(tree.root);
    for (const auto& [object, texturing] : {std::pair<NiAVObject*, NiProperty*>{tree.root, nodeTexturing},
                                            std::pair<NiAVObject*, NiProperty*>{shape, shapeTexturing}}) {
        // A count of 2 shows that the property was moved and not added a second time, and index 0
        // shows that it now comes before the material.
        ASSERT_EQ(object->GetPropertyCount(), 2u);
        EXPECT_EQ(object->FindProperty(NiProperty::TEXTURING), texturing);
        EXPECT_EQ(object->GetPropertyAt(0), texturing);
    }
    ReattachTexturingRecursive(nullptr);
}

}  // namespace

namespace {

TEST(NodeWalkers, RenderGroupsReachEveryGeometryButParticlesAndVolatileData) {
    TaggedTree tree;
    NiTriShape* plain = NamedTriangle("plain", tree.root);
    // Sits two nodes below the root, so the walk has to go deeper than direct children.
    NiTriShape* deep = NamedTriangle("deep", tree.Add("inner", tree.Add("outer")));
    NiTriShape* fixed = NamedTriangle("static", tree.root);
    // Static data is not an exception; of the two consistency values set here, only volatile keeps
    // a shape out.
    fixed->GetModelData()->SetConsistency(NiGeometryData::STATIC);
    NiTriShape* moving = NamedTriangle("volatile", tree.root);
    moving->GetModelData()->SetConsistency(NiGeometryData::VOLATILE);
    auto* sparks = new NiParticles(new NiParticlesData());
    tree.root->AddChild(sparks);

    SetRenderGroupRecursive(tree.root, 17);
    for (NiTriShape* shape : {plain, deep, fixed}) {
        EXPECT_EQ(shape->GetModelData()->GetRenderGroup(), 17) << shape->GetName();
        // The changed flag must be set together with the group, and the skipped geometries must
        // show neither.
        EXPECT_TRUE(shape->GetModelData()->GetRenderGroupChanged()) << shape->GetName();
    }
    for (NiGeometry* skipped : {static_cast<NiGeometry*>(moving), static_cast<NiGeometry*>(sparks)}) {
        EXPECT_EQ(skipped->GetModelData()->GetRenderGroup(), 0) << skipped->GetName();
        EXPECT_FALSE(skipped->GetModelData()->GetRenderGroupChanged()) << skipped->GetName();
    }

    // A geometry given as the tree itself takes the group; with the switch
    // off nothing changes.
    plain->GetModelData()->ClearRenderGroupChanged();
    SetRenderGroupRecursive(plain, 3);
    EXPECT_EQ(plain->GetModelData()->GetRenderGroup(), 3);
    // The switch is global, so it is turned back on before the checks and later tests are not
    // affected. Groups 3 and 17 stay as they were, which shows that the call with 49 did nothing.
    SetRenderGroupsEnabled(false);
    SetRenderGroupRecursive(tree.root, 49);
    SetRenderGroupsEnabled(true);
    EXPECT_EQ(plain->GetModelData()->GetRenderGroup(), 3);
    EXPECT_EQ(deep->GetModelData()->GetRenderGroup(), 17);
    SetRenderGroupRecursive(nullptr, 1);
}

}  // namespace
