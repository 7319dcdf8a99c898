/*
 * Builds the small scene file and the global state that let effect code run on real nodes. The
 * constructor starts the engine and saves the model; templates, model nodes and a world root are
 * added as a test asks for them. The destructor undoes this in order, with the live effects first
 * and the engine last.
 */
#include "tests/client/support/effect_stage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/start/ni_engine_start.h"
#include "game/figures/effects/effect_instances.h"
#include "game/figures/effects/effect_templates.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/state/table/game_object_table.h"
#include "game/world/terrain/scene_roots.h"

namespace {

ObjectRef<NiNode> Named(const char* name) {
    ObjectRef<NiNode> node = new NiNode;
    node->SetName(name);
    return node;
}

// Rounds to the nearest whole number, so a product such as 299.99997 gives 300 where a plain cast
// would give 299.
int Milliseconds(float seconds) { return static_cast<int>(std::lround(seconds * 1000.0f)); }

}  // namespace

EffectStage::EffectStage() {
    NiStartEngine();
    ObjectRef<NiNode> root = Named("glow");
    root->AddChild(Named("Spell"));
    NiObjectStream stream;
    stream.InsertTopObject(root);
    model_ = folder_ / "glow.nif";
    EXPECT_TRUE(stream.SaveFile(model_.c_str()));
}

EffectStage::~EffectStage() {
    FreeAllEffects();
    FreeEffectTemplates();
    for (const int node : nodes_) ObjectNodeRemove(node);
    // The global root is dropped while the engine still runs, and just by a stage that opened a
    // world.
    if (world_) {
        gspGlobalEffectRoot = nullptr;
        WorldKind() = kNoWorld;
    }
    NiStopEngine();
}

void EffectStage::LoadTemplate(int id) {
    EXPECT_TRUE(LoadEffectTemplate(id, model_.c_str())) << id << ": " << LastEffectTemplateError();
}

void EffectStage::GiveModelNode(int object, const char* attach) {
    ObjectRef<NiNode> model = Named("model");
    model->AddChild(Named(attach));
    const int node = CreateItemNodeFromModel(model, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, false, 0.0f);
    // A handle of 0 means no node was made; the assertion leaves the method before such a handle
    // is stored.
    ASSERT_NE(node, 0);
    nodes_.push_back(node);
    GetGameObject(object).modelHandle = static_cast<std::int16_t>(node);
}

void EffectStage::OpenWorld() {
    world_ = true;
    gspGlobalEffectRoot = new NiNode;
    WorldKind() = kCityWorld;
}

// Slots with effect id 0 are free and left out. A negative startTimer is the delay still to run:
// -0.25 gives a delayMs of 250, while zero or more gives 0.
std::vector<TimedEffectView> TimedEffectsOf(int object) {
    std::vector<TimedEffectView> effects;
    for (const ObjectEffectSlot& slot : GetGameObject(object).timedEffects) {
        if (slot.effectId == 0) continue;
        effects.push_back({slot.effectId, Milliseconds(slot.duration),
                           slot.startTimer < 0.0f ? Milliseconds(-slot.startTimer) : 0, slot.instance != 0});
    }
    return effects;
}
