// Starting, stopping and collecting the time controllers of a scene tree.

#include <gtest/gtest.h>

#include "engine/anim/controller/ni_alpha_controller.h"
#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/anim/controller/ni_vis_controller.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/world/animation/scene_animation.h"

namespace {

// The local reference is dropped on return, so the raw pointer stays valid only while the target
// holds the controller. Keep the target alive as long as the result is used.
template <typename Controller>
Controller* Attach(NiObjectNET* target) {
    ObjectRef<Controller> controller = new Controller();
    controller->SetTarget(target);
    return controller;
}

// Unused slots of the fixed-size list are null, so the count of set entries is the number
// collected.
int Filled(const ControllerList& list) {
    int count = 0;
    for (const auto& entry : list) {
        count += entry ? 1 : 0;
    }
    return count;
}

TEST(SceneAnimation, OnlyAnimatingControllersAreCollectedAndAllAreStopped) {
    ObjectRef<NiNode> root = new NiNode();
    ObjectRef<NiNode> child = new NiNode();
    root->AddChild(child);
    // This controller gets no keys, so it must be stopped with the others yet left out of the
    // list.
    NiKeyframeController* keyless = Attach<NiKeyframeController>(root);
    NiVisController* visibility = Attach<NiVisController>(child);
    ObjectRef<NiMaterialProperty> material = new NiMaterialProperty();
    child->AddProperty(material);
    NiAlphaController* alpha = Attach<NiAlphaController>(material);
    // Everything is started first, so the inactive checks after collecting show that collecting
    // did the stopping.
    StartStopTreeControllers(root, true);
    EXPECT_TRUE(keyless->GetActive());
    EXPECT_TRUE(alpha->GetActive());  // properties are reached too

    ControllerList list;
    CollectAnimatedControllers(root, &list);
    EXPECT_EQ(Filled(list), 2);
    // The order matters: the child's own controller comes before the one on its material.
    EXPECT_EQ(list[0].Get(), visibility);
    EXPECT_EQ(list[1].Get(), alpha);
    EXPECT_FALSE(keyless->GetActive());
    EXPECT_FALSE(visibility->GetActive());
    EXPECT_FALSE(alpha->GetActive());
    // Without a list there is nowhere to store controllers; the call must still return normally.
    CollectAnimatedControllers(root, nullptr);
}

TEST(SceneAnimation, AFullListDropsFurtherControllers) {
    ObjectRef<NiNode> root = new NiNode();
    // One controller more than the list has slots, all on one node; the surplus one must be left
    // out, not written past the end.
    for (int i = 0; i < kControllerListSize + 1; ++i) {
        Attach<NiVisController>(root);
    }
    ControllerList list;
    CollectAnimatedControllers(root, &list);
    EXPECT_EQ(Filled(list), kControllerListSize);
}

TEST(SceneAnimation, KeyframeControllersAreFoundOrMadeOnNamedNodes) {
    ObjectRef<NiNode> root = new NiNode();
    ObjectRef<NiNode> door = new NiNode();
    door->SetName("Door01");
    root->AddChild(door);
    ObjectRef<NiTriShape> shape = new NiTriShape();
    shape->SetName("Handle");
    root->AddChild(shape);
    NiKeyframeController* made = FindOrCreateKeyframeController(root, "door01");
    ASSERT_NE(made, nullptr);
    // The new controller is attached to the node found, and names match without regard to case.
    // Asking again returns the same one instead of adding a second.
    EXPECT_EQ(door->GetControllers(), made);
    EXPECT_EQ(FindOrCreateKeyframeController(root, "DOOR01"), made);
    // The name exists in the tree but belongs to a shape, not a node, so the result is null, just
    // as for an unknown name.
    EXPECT_EQ(FindOrCreateKeyframeController(root, "Handle"), nullptr);
    EXPECT_EQ(FindOrCreateKeyframeController(root, "Nothing"), nullptr);
}

}  // namespace
