/*
 * Changes materials, normals, lights and controllers across a model tree, and finds objects by
 * kind or material name. The functions hand WalkScene a small visitor that works on one object at
 * a time. Material normalising recurses by itself instead, because certain names must shield their
 * whole subtree. The controller functions share one helper that also reaches the controllers
 * attached to an object's properties. The edits are made in place on the objects, properties and
 * geometry data.
 */
#include "game/world/scene/node_walkers.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_light.h"
#include "engine/core/object/ni_class_info.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/world/scene/scene_walk.h"

namespace {

constexpr std::uint32_t kBaseFilterMode = 5;
constexpr float kDimEmittance = 1.0f / 16.0f;

// The visitor has no way to end the walk, so the rest of the tree is still visited after a match;
// the null check keeps the first one.
template <class Match>
NiAVObject* FindFirst(NiAVObject* object, Match&& match) {
    NiAVObject* found = nullptr;
    WalkScene(object, [&](NiAVObject* o) {
        if (found == nullptr && match(o)) found = o;
    });
    return found;
}

// Every controller of the object and of its properties.
template <class Visit>
void ForEachController(NiAVObject* object, Visit&& visit) {
    // The next link is read after the visit, so a visitor must not unlink the controller it is
    // given. A property attached to several objects has its controllers visited once for each, so
    // visitors must bear being repeated.
    const auto chain = [&](NiObjectNET* owner) {
        for (NiTimeController* c = owner->GetControllers(); c != nullptr; c = c->GetNext()) {
            visit(c);
        }
    };
    chain(object);
    for (std::uint32_t i = 0; i < object->GetPropertyCount(); ++i) {
        if (NiProperty* property = object->GetPropertyAt(i)) {
            chain(property);
        }
    }
}

// "anim" names need at least seven characters: "anim001" is kept, "anim01" is not. For doors the
// length test also makes reading the eighth character valid: "door01_s" is kept, "door01_a" is
// not.
bool KeepsMaterials(const char* name) {
    if (name == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    return (length > 6 && strncasecmp(name, "anim", 4) == 0) ||
           (length > 7 && strncasecmp(name, "door", 4) == 0 && (name[7] == 's' || name[7] == 'S'));
}

// The two low bits of flags work independently: 0 dims the emittance and drops vertex colours, 1
// keeps the emittance, 2 keeps the vertex colours and 3 keeps both.
void NormalizeMaterials(NiAVObject* object, int flags) {
    if (KeepsMaterials(object->GetName())) {
        // Returns before the children are reached, so everything below a kept object is left alone
        // too.
        return;
    }
    // The cast relies on the lookup by type returning a property of that class. An object without
    // a material of its own skips this block but can still lose its vertex-colour property.
    if (auto* material = static_cast<NiMaterialProperty*>(object->FindProperty(NiProperty::MATERIAL))) {
        material->SetAmbientColor({1.0f, 1.0f, 1.0f});
        material->SetDiffuseColor({1.0f, 1.0f, 1.0f});
        material->SetSpecularColor({0.0f, 0.0f, 0.0f});
        if ((flags & 1) == 0) {
            material->SetEmittance({kDimEmittance, kDimEmittance, kDimEmittance});
        }
    }
    if ((flags & 2) == 0) {
        object->TakeProperty(NiProperty::VERTEX_COLOR);
    }
    if (NiNode* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
            if (NiAVObject* child = node->GetChildAt(i)) {
                NormalizeMaterials(child, flags);
            }
        }
    }
}

}  // namespace

void SetAllNormals(NiAVObject* node, const NiVec3& direction) {
    WalkScene(node, [&](NiAVObject* object) {
        auto* shape = NiDynamicCast<NiTriShape>(object);
        NiGeometryData* data = shape == nullptr ? nullptr : shape->GetModelData();
        // Shapes without a normal array are left as they are; none is created for them.
        if (data == nullptr || data->GetNormals() == nullptr) {
            return;
        }
        // Each shape starts again from the caller's direction, since the turning depends on its
        // own chain of parents.
        NiVec3 local = direction;
        for (const NiAVObject* at = shape; at != nullptr; at = at->GetParent()) {
            local = at->GetLocalTransform().m_kRotate.TransposeApply(local);
        }
        std::fill(data->GetNormals(), data->GetNormals() + data->GetVertexCount(), local);
    });
}

void RemoveHiddenTriShapes(NiAVObject* node) {
    WalkScene(node, [](NiAVObject* object) {
        NiNode* parent = NiDynamicCast<NiNode>(object);
        for (std::uint32_t i = 0; parent != nullptr && i < parent->GetArrayCount(); ++i) {
            NiAVObject* child = parent->GetChildAt(i);
            if (NiDynamicCast<NiTriShape>(child) != nullptr && child->GetAppCulled()) {
                // Leaves this node right after the removal, so one call takes at most one shape
                // from each node: of three hidden shapes, two remain.
                parent->RemoveChildAt(i);
                return;
            }
        }
    });
}

void NormalizeMaterialsRecursive(NiAVObject* node, int flags) {
    if (node != nullptr) {
        NormalizeMaterials(node, flags);
    }
}

void ReattachTexturingRecursive(NiAVObject* node) {
    WalkScene(node, [](NiAVObject* object) {
        // The reference held here keeps the property alive between being taken off and added
        // again.
        if (ObjectRef<NiProperty> texturing = object->TakeProperty(NiProperty::TEXTURING)) {
            object->AddProperty(texturing);
        }
    });
}

void SetBaseFilterMode(NiAVObject* node) {
    WalkScene(node, [](NiAVObject* object) {
        auto* texturing = static_cast<NiTexturingProperty*>(object->FindProperty(NiProperty::TEXTURING));
        // A texturing property without a base map has no filter mode to set and is skipped.
        if (texturing != nullptr && texturing->GetBaseMap() != nullptr) {
            texturing->SetBaseFilterMode(kBaseFilterMode);
        }
    });
}

// Any cycle other than 0 clamps. Action 0 sets frequency 1 and stops, action 1 sets frequency 1
// and starts, and action 2 stops but keeps the frequency the controller had.
void StartControllersRecursive(NiAVObject* node, int cycle, int action) {
    WalkScene(node, [&](NiAVObject* object) {
        ForEachController(object, [&](NiTimeController* controller) {
            controller->SetCycleType(cycle == 0 ? NiTimeController::LOOP : NiTimeController::CLAMP);
            controller->SetFlagBit0(NiTimeController::APP_TIME);
            controller->SetActive(true);
            if (action != 2) {
                controller->SetFrequency(1.0f);
            }
            if (action == 1) {
                // Each controller starts at its own first key time, not at a time common to the
                // tree.
                controller->Start(controller->GetBeginKeyTime());
            } else {
                controller->Stop();
            }
        });
    });
}

// Writes the cycle type alone; unlike StartControllersRecursive it neither starts nor stops a
// controller.
void SetControllersLoop(NiAVObject* node) {
    WalkScene(node, [](NiAVObject* object) {
        ForEachController(object, [](NiTimeController* controller) { controller->SetCycleType(NiTimeController::LOOP); });
    });
}

void ResetParticleControllersRecursive(NiAVObject* node) {
    WalkScene(node, [](NiAVObject* object) {
        ForEachController(object, [](NiTimeController* controller) {
            if (auto* particles = NiDynamicCast<NiParticleSystemController>(controller)) {
                particles->m_bStaticBound = false;
            }
        });
    });
}

NiAVObject* FindFirstParticles(NiAVObject* node) {
    return FindFirst(node, [](NiAVObject* o) { return NiDynamicCast<NiParticles>(o) != nullptr; });
}

NiAVObject* FindObjectByMaterialName(NiAVObject* node, const char* name) {
    return FindFirst(node, [&](NiAVObject* o) {
        const NiProperty* material = o->FindProperty(NiProperty::MATERIAL);
        // Compares the name of the material property, not that of the object. A null name finds
        // nothing.
        return material != nullptr && material->GetName() != nullptr && name != nullptr &&
               strcasecmp(material->GetName(), name) == 0;
    });
}

void RemoveAmbientLights(NiAVObject* node) {
    WalkScene(node, [](NiAVObject* object) {
        NiNode* parent = NiDynamicCast<NiNode>(object);
        // Searches the node's effect list, not its children, so a light that is also a child of
        // the node stays in the child array.
        for (std::uint32_t i = 0; parent != nullptr && i < parent->GetEffectCount(); ++i) {
            if (auto* ambient = NiDynamicCast<NiAmbientLight>(parent->GetEffectAt(i))) {
                parent->RemoveEffect(ambient);
                return;
            }
        }
    });
}

void DetachLights(NiAVObject* node) {
    WalkScene(node, [](NiAVObject* object) {
        NiNode* parent = NiDynamicCast<NiNode>(object);
        for (std::uint32_t i = 0; parent != nullptr && i < parent->GetArrayCount(); ++i) {
            auto* light = NiDynamicCast<NiLight>(parent->GetChildAt(i));
            if (light == nullptr) {
                continue;
            }
            // Removes index 0 each time because the list shrinks under the loop. This comes before
            // the detaching below, which may drop the last reference to the light.
            while (light->GetAffectedNodeCount() > 0) {
                light->RemoveAffectedNode(light->GetAffectedNodeAt(0));
            }
            parent->RemoveChildAt(i);
        }
    });
}
