/*
 * Starts, stops, poses and collects the animation controllers of a scene tree, and finds or makes
 * the keyframe controller of a named node. The walks are recursive and go depth first: an object's
 * own controller chain, then its properties, then its children. Starting and stopping covers all
 * attached properties, while collecting looks at the material property only and puts just the
 * controllers of selected kinds into the caller's list. Collecting also stops what it visits, so
 * the caller has to start the controllers it wants to run.
 */
#include "game/world/animation/scene_animation.h"

#include <limits>

#include "engine/anim/controller/ni_alpha_controller.h"
#include "engine/anim/controller/ni_geom_morpher_controller.h"
#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/anim/controller/ni_look_at_controller.h"
#include "engine/anim/controller/ni_material_color_controller.h"
#include "engine/anim/controller/ni_morpher_controller.h"
#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/anim/controller/ni_path_controller.h"
#include "engine/anim/controller/ni_texture_transform_controller.h"
#include "engine/anim/controller/ni_uv_controller.h"
#include "engine/anim/controller/ni_vis_controller.h"
#include "engine/anim/keys/ni_keyframe_data.h"
#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/property/ni_property.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "util/text/string_utils.h"

namespace {

// One kind of key is enough; a controller with no data, or with empty data, counts as having none.
bool HasKeys(NiKeyframeController* controller) {
    const NiKeyframeData* data = controller->GetData();
    return data != nullptr &&
           (data->GetNumRotKeys() > 0 || data->GetNumPosKeys() > 0 || data->GetNumScaleKeys() > 0);
}

bool Animates(NiTimeController* controller) {
    if (auto* keyframes = NiDynamicCast<NiKeyframeController>(controller)) {
        // The early return keeps a keyframe controller without keys from counting as animation.
        return HasKeys(keyframes);
    }
    return NiDynamicCast<NiPathController>(controller) != nullptr ||
           NiDynamicCast<NiVisController>(controller) != nullptr ||
           NiDynamicCast<NiParticleSystemController>(controller) != nullptr ||
           NiDynamicCast<NiGeomMorpherController>(controller) != nullptr ||
           NiDynamicCast<NiUVController>(controller) != nullptr ||
           NiDynamicCast<NiMorpherController>(controller) != nullptr ||
           NiDynamicCast<NiLookAtController>(controller) != nullptr;
}

bool AnimatesMaterial(NiTimeController* controller) {
    return NiDynamicCast<NiMaterialColorController>(controller) != nullptr ||
           NiDynamicCast<NiAlphaController>(controller) != nullptr ||
           NiDynamicCast<NiTextureTransformController>(controller) != nullptr;
}

}  // namespace

void StartStopObjectControllers(NiObjectNET* object, bool start) {
    if (object == nullptr) {
        return;
    }
    for (NiTimeController* controller = object->GetControllers(); controller != nullptr;
         controller = controller->GetNext()) {
        if (start) {
            // lowest() is the most negative float; min() would be the smallest positive one.
            controller->Start(std::numeric_limits<float>::lowest());
        } else {
            controller->Stop();
        }
    }
}

void StartStopTreeControllers(NiObjectNET* object, bool start) {
    // Runs before the cast so that an object that is not an NiAVObject still gets its own
    // controllers switched.
    StartStopObjectControllers(object, start);
    auto* avObject = NiDynamicCast<NiAVObject>(object);
    if (avObject == nullptr) {
        return;
    }
    for (std::uint32_t i = 0; i < avObject->GetPropertyCount(); ++i) {
        StartStopObjectControllers(avObject->GetPropertyAt(i), start);
    }
    if (auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetChildCount(); ++i) {
            if (NiAVObject* child = node->GetChildAt(i)) {
                StartStopTreeControllers(child, start);
            }
        }
    }
}

// The controllers are started for the one update so that it can apply them at the given time. They
// are stopped afterwards, including any that ran before the call.
void PoseTreeAt(NiAVObject* object, float time) {
    if (object == nullptr) return;
    StartStopTreeControllers(object, true);
    object->RunUpdate(time, true);
    StartStopTreeControllers(object, false);
}

// Fills the first empty entry and never grows the list. With no empty entry left the controller is
// dropped silently, and a controller added twice takes two entries.
void AddToControllerList(ControllerList* list, NiTimeController* controller) {
    if (list == nullptr) {
        return;
    }
    for (auto& entry : *list) {
        if (!entry) {
            entry = controller;
            return;
        }
    }
}

void CollectAnimatedControllers(NiObjectNET* object, ControllerList* list) {
    auto* avObject = NiDynamicCast<NiAVObject>(object);
    if (avObject == nullptr) {
        return;
    }
    for (NiTimeController* controller = avObject->GetControllers(); controller != nullptr;
         controller = controller->GetNext()) {
        if (Animates(controller)) {
            AddToControllerList(list, controller);
        }
        // Stopped whether collected or not, and also when the list is null.
        controller->Stop();
    }
    if (NiProperty* material = avObject->FindProperty(NiProperty::MATERIAL)) {
        for (NiTimeController* controller = material->GetControllers(); controller != nullptr;
             controller = controller->GetNext()) {
            if (AnimatesMaterial(controller)) {
                AddToControllerList(list, controller);
            }
            controller->Stop();
        }
    }
    if (auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetChildCount(); ++i) {
            CollectAnimatedControllers(node->GetChildAt(i), list);
        }
    }
}

NiKeyframeController* FindOrCreateKeyframeController(NiObjectNET* tree, const char* name) {
    auto* node = NiDynamicCast<NiNode>(tree);
    if (node == nullptr || name == nullptr) {
        return nullptr;
    }
    // The first node in depth-first order with the name decides: its children are not searched,
    // and a controller is made if it has none.
    if (node->GetName() != nullptr && StringsEqualNoCase(node->GetName(), name)) {
        for (NiTimeController* controller = node->GetControllers(); controller != nullptr;
             controller = controller->GetNext()) {
            if (auto* keyframes = NiDynamicCast<NiKeyframeController>(controller)) {
                return keyframes;
            }
        }
        // The local reference goes away on return, so the controller is attached to the node first
        // and the caller gets a plain pointer.
        ObjectRef<NiKeyframeController> created = new NiKeyframeController();
        created->SetTarget(node);
        return created;
    }
    for (std::uint32_t i = 0; i < node->GetChildCount(); ++i) {
        NiAVObject* child = node->GetChildAt(i);
        // Triangle shapes are not nodes, so the search could not succeed in them.
        if (child == nullptr || NiDynamicCast<NiTriShape>(child) != nullptr) {
            continue;
        }
        if (NiKeyframeController* found = FindOrCreateKeyframeController(child, name)) {
            return found;
        }
    }
    return nullptr;
}
