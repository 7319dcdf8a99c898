/*
 * Holds the sun, two ambient lights and a pair of carried point lights in g_lights and ties most
 * of them to the scene roots through affected-node lists. CreateWorldLights comes first and needs
 * the world kind and the roots in place; SetWorldLights then switches, dims and places one kind at
 * a time. ReleaseWorldLights undoes the ties and drops the references, so the world kind and the
 * roots must still stand when it runs.
 */
#include "game/render/lights/world_lights.h"

#include "engine/anim/controller/ni_look_at_controller.h"
#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/objects/figure_model.h"
#include "game/render/setup/render_setup.h"
#include "game/world/terrain/scene_roots.h"

namespace {

WorldLights g_lights;

// The inverse of 384 squared: with the constant and linear terms at 0, the attenuation factor is 1
// at 384 units and a quarter at 768.
constexpr float kCarriedQuadraticAttenuation = 1.0f / 147456.0f;
constexpr float kCarriedHeight = 128.0f;

// Null roots are skipped, so a caller may list roots that the present world lacks.
void AffectIfPresent(NiLight* light, std::initializer_list<NiNode*> nodes) {
    for (NiNode* node : nodes) {
        if (node != nullptr) light->AddAffectedNode(node);
    }
}

void RefreshEffects(std::initializer_list<NiNode*> nodes) {
    for (NiNode* node : nodes) {
        if (node != nullptr) node->RefreshEffectState();
    }
}

// Black specular and the switch off: a new light adds nothing to the scene until SetWorldLights
// turns it on.
template <class Light>
ObjectRef<Light> MakeLight(const NiColor& ambient, const NiColor& diffuse, float dimmer) {
    ObjectRef<Light> light = new Light;
    light->SetAmbientColor(ambient);
    light->SetDiffuseColor(diffuse);
    light->SetSpecularColor(NiColor{0.0f, 0.0f, 0.0f});
    light->SetDimmer(dimmer);
    light->SetSwitch(false);
    return light;
}

// Falls off by the square of the distance alone until SetWorldLights adds a linear term.
ObjectRef<NiPointLight> MakeCarriedLight(float dimmer) {
    ObjectRef<NiPointLight> light = MakeLight<NiPointLight>(NiColor{0, 0, 0}, NiColor{1, 1, 1}, dimmer);
    light->SetConstantAttenuation(0.0f);
    light->SetLinearAttenuation(0.0f);
    light->SetQuadraticAttenuation(kCarriedQuadraticAttenuation);
    return light;
}

// Intensity in percent as the dimmer; 0 switches the light off.
void Dim(NiLight* light, int intensity) {
    // An intensity of 35 gives a dimmer of 0.35; with 0 the dimmer keeps its last value.
    if (intensity == 0)
        light->SetSwitch(false);
    else
        light->SetDimmer(static_cast<float>(intensity) * 0.01f);
}

// In these worlds SetWorldLights refreshes no root after changing the sun or the outdoor ambient,
// and ReleaseWorldLights clears the affected-node lists first.
bool Indoors() { return WorldKind() == kDungeonWorld || WorldKind() == kSkyCityWorld; }

void RemoveFromRoots(NiLight* light, std::initializer_list<NiNode*> roots) {
    if (light == nullptr) return;
    for (NiNode* root : roots) {
        if (root != nullptr) root->RemoveEffect(light);
    }
}

// Does nothing for a node that hangs nowhere. The reference in g_lights keeps an unhung node alive
// for its next parent.
void Unhang(NiNode* node) {
    if (node != nullptr && node->GetParent() != nullptr) node->GetParent()->RemoveChild(node);
}

}  // namespace

WorldLights& GetWorldLights() { return g_lights; }

void CreateWorldLights() {
    const bool dungeon = WorldKind() == kDungeonWorld;
    g_lights.sun = MakeLight<NiDirectionalLight>(NiColor{0, 0, 0}, NiColor{1, 1, 1}, 6.0f);
    // In a dungeon the sun is still made, but it is given no root to light.
    if (!dungeon) AffectIfPresent(g_lights.sun, {gspWorld, gspObjects, gspRivers, gspBrush});
    g_lights.sunNode = new NiNode;
    g_lights.sunNode->AddChild(g_lights.sun);
    if (gspWorld) {
        gspWorld->AddChild(g_lights.sunNode);
        gspWorld->RunUpdate(0.0f, true);
    }
    auto* follow = new NiLookAtController;
    // Clears bits 1 and 2, sets bit 0 and leaves the other flags alone: 0xE becomes 0x9.
    follow->SetLookAtFlags(static_cast<std::uint16_t>((follow->GetLookAtFlags() & ~0x6u) | 0x1u));
    follow->SetLookAt(Rendering().cameraNode);
    follow->SetTarget(g_lights.sunNode);

    g_lights.outdoorAmbient = MakeLight<NiAmbientLight>(NiColor{1, 1, 1}, NiColor{0, 0, 0}, 0.3f);
    if (!dungeon) AffectIfPresent(g_lights.outdoorAmbient, {gspWorld, gspRivers, gspBrush, gspObjects});

    g_lights.carriedA = MakeCarriedLight(1.0f);
    // A quarter of the first light's dimmer, the same ratio SetWorldLights keeps: an intensity of
    // 80 gives 0.8 and 0.2.
    g_lights.carriedB = MakeCarriedLight(0.25f);
    g_lights.carriedNode = new NiNode;
    g_lights.carriedNode->AddChild(g_lights.carriedA);
    g_lights.carriedNode->AddChild(g_lights.carriedB);
    // Relative to the parent, so the lights stay 128 units along the z axis of whichever figure's
    // model carries them.
    g_lights.carriedNode->SetTranslation(0.0f, 0.0f, kCarriedHeight);
    AffectIfPresent(g_lights.carriedA, {gspWorld, gspObjects, gspRivers});
    AffectIfPresent(g_lights.carriedB, {gspBrush});

    // Unlike the other lights it gets no affected nodes here.
    g_lights.interiorAmbient = MakeLight<NiAmbientLight>(NiColor{1, 1, 1}, NiColor{0, 0, 0}, 0.3f);

    // The new nodes and lights count in the scene only after its transforms, properties and
    // effects are brought up to date.
    if (Rendering().scene) {
        Rendering().scene->RunUpdate(0.0f, true);
        Rendering().scene->RefreshPropertyState();
        Rendering().scene->RefreshEffectState();
    }
}

void SetWorldLights(int kind, int intensity, int attenuation, int figure) {
    if (!gspWorld || !gspObjects) return;
    switch (kind) {
        case kSunLight:
            if (!g_lights.sun) return;
            // Switched on before Dim, which turns it off again for intensity 0; the other order
            // would leave such a light on.
            g_lights.sun->SetSwitch(true);
            g_lights.sun->SetDiffuseColor(NiColor{1.0f, 0.9f, 0.8f});
            Dim(g_lights.sun, intensity);
            g_lights.sun->RunUpdate(0.0f, true);
            if (!Indoors()) RefreshEffects({gspObjects, gspWorld, gspRivers, gspBrush});
            return;
        case kOutdoorAmbientLight:
            if (!g_lights.outdoorAmbient) return;
            g_lights.outdoorAmbient->SetSwitch(true);
            Dim(g_lights.outdoorAmbient, intensity);
            g_lights.outdoorAmbient->RunUpdate(0.0f, true);
            if (!Indoors()) RefreshEffects({gspWorld, gspRivers, gspBrush, gspObjects});
            return;
        case kCarriedLight: {
            if (!g_lights.carriedA || !g_lights.carriedB) return;
            // Taken from the last carrier first, so a new figure replaces the old one and figure 0
            // leaves the node hanging nowhere.
            Unhang(g_lights.carriedNode);
            if (figure == 0) {
                g_lights.carriedA->SetSwitch(false);
                g_lights.carriedB->SetSwitch(false);
                return;
            }
            g_lights.carriedA->SetSwitch(true);
            g_lights.carriedB->SetSwitch(true);
            // For the carried pair an intensity of 0 keeps the last dimmers, where the other kinds
            // would go dark.
            if (intensity != 0) {
                g_lights.carriedA->SetDimmer(static_cast<float>(intensity) * 0.01f);
                g_lights.carriedB->SetDimmer(static_cast<float>(intensity) * 0.0025f);
            }
            // Here too 0 means unchanged; 5 gives both lights a linear term of 0.005.
            if (attenuation != 0) {
                g_lights.carriedA->SetLinearAttenuation(static_cast<float>(attenuation) * 0.001f);
                g_lights.carriedB->SetLinearAttenuation(static_cast<float>(attenuation) * 0.001f);
            }
            // The lights were switched on above whether or not the figure has a model to hang them
            // under.
            if (NiNode* model = GetFigureModel(figure)) {
                model->AddChild(g_lights.carriedNode);
                model->RunUpdate(0.0f, true);
                model->RefreshEffectState();
                model->RefreshPropertyState();
            }
            RefreshEffects({gspObjects, gspWorld, gspRivers, gspBrush});
            return;
        }
        case kInteriorAmbientLight:
            if (!g_lights.interiorAmbient) return;
            g_lights.interiorAmbient->SetSwitch(true);
            Dim(g_lights.interiorAmbient, intensity);
            g_lights.interiorAmbient->RunUpdate(0.0f, true);
            return;
        default:
            return;
    }
}

// A kind without a light, or a light that was not made, is passed over.
void DetachWorldLight(int kind) {
    NiLight* light = nullptr;
    switch (kind) {
        case kSunLight: light = g_lights.sun; break;
        case kOutdoorAmbientLight: light = g_lights.outdoorAmbient; break;
        case kCarriedLight: light = g_lights.carriedA; break;
        case kInteriorAmbientLight: light = g_lights.interiorAmbient; break;
        default: break;
    }
    if (light != nullptr) light->ClearAffectedNodes();
}

void ReleaseWorldLights() {
    if (Indoors()) {
        DetachWorldLight(kSunLight);
        DetachWorldLight(kOutdoorAmbientLight);
        DetachWorldLight(kInteriorAmbientLight);
    }
    // Null lights, roots and nodes are all skipped, so a release with nothing created changes
    // nothing.
    RemoveFromRoots(g_lights.sun, {gspWorld, gspObjects, gspRivers, gspBrush});
    Unhang(g_lights.sunNode);
    RemoveFromRoots(g_lights.outdoorAmbient, {gspWorld, gspObjects, gspRivers, gspBrush});
    RemoveFromRoots(g_lights.carriedA, {gspWorld, gspObjects, gspRivers});
    RemoveFromRoots(g_lights.carriedB, {gspBrush});
    Unhang(g_lights.carriedNode);
    // Comes last, since the steps above need these references to find what to remove.
    g_lights = WorldLights{};
}
