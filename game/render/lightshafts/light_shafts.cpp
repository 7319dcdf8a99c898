/*
 * Shows shafts of light around a player who is under water, using copies of one loaded model.
 * LightShaftsLoad makes the single LightShafts object, LightShaftsUpdate gathers the player's
 * surroundings into a View and passes it on, and LightShaftsFree destroys the object. Each shaft
 * goes from FREE to SHOWN, FADING, FINISHED and back to FREE, with its material's alpha following
 * its state. The player and floor heights are negated to become z values in the scene.
 */
#include "game/render/lightshafts/light_shafts.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/math/ni_xform.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/dx9/shader/pass/ni_d3d_render_pass.h"
#include "engine/render/geometry/ni_geometry.h"
#include "game/environment/sky/sky_calls.h"
#include "game/render/setup/render_setup.h"
#include "game/state/player/player_position.h"
#include "game/state/player/player_session.h"
#include "game/world/scene/render_group.h"
#include "game/world/terrain/object_floor.h"
#include "platform/runtime/crt_rand.h"
#include "util/folders/data_folders.h"

namespace {

constexpr int EFFECTS_FOLDER = 2;
constexpr uint32_t TEXTURES_NEEDED = 4;
constexpr const char* SHAFT_GEOMETRY = "lightrays1a";
constexpr float NOON = 43000.0f;
constexpr float FADE_SECONDS = 2.0f;
constexpr float NEAREST = 700.0f;
constexpr float FARTHEST = 2000.0f;

std::unique_ptr<LightShafts> gpkShafts;

// Gives null when the object, the named geometry or its material is missing, which SetAlpha
// accepts.
NiMaterialProperty* MaterialOf(NiAVObject* pkObject)
{
    auto* pkGeometry = NiDynamicCast<NiGeometry>(pkObject ? pkObject->FindByName(SHAFT_GEOMETRY) : nullptr);
    return pkGeometry ? static_cast<NiMaterialProperty*>(pkGeometry->FindProperty(NiProperty::MATERIAL)) : nullptr;
}

void SetAlpha(NiMaterialProperty* pkMaterial, float fAlpha)
{
    if (!pkMaterial)
        return;
    pkMaterial->SetAlpha(fAlpha);
    // A new revision marks the material as changed for the renderer.
    pkMaterial->IncRevisionID();
}

}  // namespace

LightShafts::LightShafts(NiAVObject* pkModel, NiNode* pkScene) : m_spModel(pkModel), m_spScene(pkScene)
{
    // All shafts hang under this one node, so Update can hide or show them together.
    m_spRoot = new NiNode;
    if (m_spScene) {
        m_spScene->AddChild(m_spRoot);
        m_spScene->RunUpdate(0.0f, false);
        m_spScene->RefreshPropertyState();
    }
}

LightShafts::~LightShafts() { Free(); }

void LightShafts::Free()
{
    // The shafts go while the root still exists, because Reset takes each node out of it. A second
    // call finds the pointers null and has nothing left to remove.
    for (Shaft& kShaft : m_akShafts)
        Reset(kShaft);
    if (m_spScene && m_spRoot) {
        m_spScene->RemoveChild(m_spRoot);
        m_spScene->RunUpdate(0.0f, false);
    }
    m_spRoot = nullptr;
    m_spModel = nullptr;
}

// The lower of two limits, each at most 0.25. The first falls evenly on both sides of 43000; the
// second is 0 below a depth of 100 and climbs to 0.25 at 200. At time 21500 and depth 140 they are
// 0.125 and 0.1, so the cap is 0.1.
float LightShafts::BrightnessCap(float fTimeOfDay, float fDepth)
{
    const float fFromNoon = std::fabs(std::trunc(fTimeOfDay) - NOON);
    const float fTime = (1.0f - fFromNoon / NOON) * 0.25f;
    float fDepthFactor = 0.25f;
    if (fDepth < 100.0f)
        fDepthFactor = 0.0f;
    else if (fDepth < 200.0f)
        fDepthFactor = (fDepth - 100.0f) * 0.0025f;
    return std::min(fTime, fDepthFactor);
}

void LightShafts::Reset(Shaft& kShaft)
{
    kShaft.age = 0.0f;
    if (kShaft.node) {
        if (m_spRoot) {
            m_spRoot->RemoveChild(kShaft.node);
            m_spRoot->RunUpdate(0.0f, false);
        }
        kShaft.node = nullptr;
    }
    kShaft.material = nullptr;
    kShaft.state = FREE;
    kShaft.fadeTime = 0.0f;
}

void LightShafts::Spawn(Shaft& kShaft, const View& kView)
{
    Reset(kShaft);
    NiVec3 kDirection(float(CrtRand() % 1000 - 500), float(CrtRand() % 1000 - 500), 0.0f);
    // Both parts range over -500..499 and may both be 0, which leaves no direction to scale; the x
    // axis is used then.
    if (kDirection.Unitize() == 0.0f)
        kDirection = NiVec3(1.0f, 0.0f, 0.0f);
    // The distance is 500 to 1499 units, the scale 0.5 to 1.49 and the lifetime 20 to just under
    // 30 seconds.
    const float fDistance = float(CrtRand() % 1000 + 500);
    const float fScale = std::fabs(float(CrtRand() % 100 + 50) * 0.01f);
    kShaft.lifetime = float(CrtRand() % 10000 + 20000) * 0.001f;
    kShaft.x = kView.player.x + kDirection.x * fDistance;
    kShaft.y = kView.player.y + kDirection.y * fDistance;
    kShaft.node = m_spModel ? NiDynamicCast<NiAVObject>(m_spModel->Copy()) : nullptr;
    if (kShaft.node && m_spRoot) {
        NiXform kPlace = kShaft.node->GetLocalTransform();
        // The height is that of the floor at the player's place, not at the shaft's own x and y.
        kPlace.m_kTranslate = NiVec3(kShaft.x, kShaft.y, -kView.floorHeight);
        kPlace.m_fScale = fScale;
        kShaft.node->SetLocalTransform(kPlace);
        m_spRoot->AddChild(kShaft.node);
        m_spRoot->RunUpdate(0.0f, false);
        m_spRoot->RefreshPropertyState();
    }
    kShaft.material = MaterialOf(kShaft.node);
    kShaft.baseAlpha = 0.25f;
    // Starts invisible; Advance raises the alpha with the shaft's age.
    SetAlpha(kShaft.material, 0.0f);
    kShaft.state = SHOWN;
}

void LightShafts::Advance(Shaft& kShaft, float fDeltaSeconds, const View& kView)
{
    float fAlpha = 0.0f;
    if (kShaft.state == SHOWN) {
        // Rises to the base alpha over two seconds: at age 1 it is 0.25 * 0.5 = 0.125.
        fAlpha = kShaft.baseAlpha * (kShaft.age < FADE_SECONDS ? kShaft.age * 0.5f : 1.0f);
        const float fDistance = std::hypot(kShaft.x - kView.player.x, kShaft.y - kView.player.y);
        // The distance ignores height. The alpha worked out above is still used this time, and
        // fading begins with the next Advance.
        if (fDistance < NEAREST || fDistance > FARTHEST || kShaft.age > kShaft.lifetime) {
            kShaft.state = FADING;
            kShaft.fadeTime = FADE_SECONDS;
        }
    } else if (kShaft.state == FADING) {
        // Falls evenly with the time left: half a second gives 0.5 * 0.5 * 0.25 = 0.0625.
        fAlpha = kShaft.fadeTime * 0.5f * kShaft.baseAlpha;
        kShaft.fadeTime -= fDeltaSeconds;
        if (kShaft.fadeTime < 0.0f) {
            kShaft.state = FINISHED;
            SetAlpha(kShaft.material, fAlpha);
            return;
        }
    } else {
        return;
    }
    // The cap cuts the alpha rather than scaling it, so a fading shaft stays at the cap until its
    // own alpha drops below it.
    SetAlpha(kShaft.material, std::min(fAlpha, m_fCap));
    kShaft.age += fDeltaSeconds;
    // The shaft's own age is the time passed to its model, so each copy runs from its own start.
    if (kShaft.node)
        kShaft.node->RunUpdate(kShaft.age, true);
}

void LightShafts::Update(float fDeltaSeconds, const View& kView)
{
    if (!m_spModel || NiD3DRenderPass::GetTextureLimit() <= 2)
        return;
    // Out of the water the shafts are only hidden: they do not age or move on, and continue where
    // they stopped.
    if (!kView.underWater) {
        m_spRoot->SetAppCulled(true);
        return;
    }
    m_spRoot->SetAppCulled(false);
    m_fCap = BrightnessCap(kView.timeOfDay, std::fabs(-kView.floorHeight - kView.player.z));
    // A finished shaft is only reset in this pass and spawned again by the next Update, while a
    // free one is spawned and advanced in the same call.
    for (Shaft& kShaft : m_akShafts) {
        if (kShaft.state == FREE)
            Spawn(kShaft, kView);
        else if (kShaft.state == FINISHED)
            Reset(kShaft);
    }
    for (Shaft& kShaft : m_akShafts)
        Advance(kShaft, fDeltaSeconds, kView);
}

void LightShaftsLoad()
{
    if (NiD3DRenderPass::GetTextureLimit() < TEXTURES_NEEDED)
        return;
    NiObjectStream kStream;
    // A failed load leaves gpkShafts as it was; while that is null, LightShaftsUpdate returns at
    // once.
    if (!kStream.LoadFile(GetFolderPath(EFFECTS_FOLDER, "shaft.nif")) || kStream.GetTopCount() == 0)
        return;
    auto* pkModel = NiDynamicCast<NiAVObject>(kStream.GetTopObject(0));
    if (!pkModel)
        return;
    SetRenderGroupRecursive(pkModel, 0);
    // An object from an earlier load is destroyed here, and its destructor takes its shafts out of
    // the scene.
    gpkShafts = std::make_unique<LightShafts>(pkModel, Rendering().scene);
}

void LightShaftsFree() { gpkShafts.reset(); }

void LightShaftsUpdate(float fDeltaSeconds)
{
    if (!gpkShafts)
        return;
    LightShafts::View kView;
    float fX = 0.0f, fY = 0.0f, fHeight = 0.0f;
    GetPlayerPosition(fX, fY, fHeight);
    kView.player = NiVec3(fX, fY, -fHeight);
    kView.floorHeight = GetWorldFloorHeight(fX, fY, fHeight);
    kView.timeOfDay = SkyGetTimeOfDay();
    // Without a motion record the player counts as out of the water, which hides the shafts.
    kView.underWater = Session().records.motion && Session().records.motion->underWater != 0;
    gpkShafts->Update(fDeltaSeconds, kView);
}
