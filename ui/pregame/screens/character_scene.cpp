/*
 * Builds the lit scene around the previewed character in fixed child slots of the caller's root,
 * and takes its own parts out again on destruction. ShowFigure removes the old figure, writes the
 * look into game object 0 and builds the new figure from it. Each Update steps the idle motion,
 * poses the figure, updates the scene graph and then the sky and shadow, which read the world
 * transforms just computed. Object 0 and the global gspSky are shared with code outside the class.
 */
#include "ui/pregame/screens/character_scene.h"

#include <cmath>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_xform.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/camera/ni_camera.h"
#include "game/environment/sky/sky_calls.h"
#include "game/figures/animation/animation_tables.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_model.h"
#include "game/figures/objects/figure_rebuild.h"
#include "game/figures/templates/monster_models.h"
#include "game/render/shadows/shadow_projector.h"
#include "game/state/table/game_object_table.h"
#include "game/world/scene/node_names.h"
#include "game/world/terrain/scene_roots.h"
#include "ui/pregame/figures/preview_look.h"

namespace {

constexpr float kPi = 3.14159265f;
// In degrees the offsets are 215 and -5 for the camera, 340 and 65 for the light. They are applied
// to a base yaw of 270 and a base pitch of 5.625; the light's pitch offset is subtracted, giving
// -59.375.
constexpr float kCameraYawOffset = 1.1944444f * kPi;
constexpr float kCameraPitchOffset = -0.027777778f * kPi;
constexpr float kLightYawOffset = 1.8888888f * kPi;
constexpr float kLightPitchOffset = 0.3611111f * kPi;
// Child indices under the root. Fixed places let a part be replaced or removed without a search;
// PregameStage puts its camera at the same index 1.
constexpr int kCameraSlot = 1;
constexpr int kSkySlot = 2;
constexpr int kFigureSlot = 4;
constexpr int kScenerySlot = 5;
constexpr int kLightSlot = 6;
constexpr int kAmbientSlot = 7;
// The figure is the local player's object before the world.
constexpr int kPreviewObject = 0;
// The time of day runs by the clock times this many hours.
constexpr float kHoursPerClock = 0.0000001f;
constexpr float kHoursPerDay = 24.0f;
constexpr float kShadowDarkness = 0.2f;
// Half the width the figure's shadow texture covers.
constexpr float kShadowHalfWidth = 128.0f;

// Realms other than 1 to 3 have no file, and the scene is then built without scenery.
const char* SceneFile(int realm) {
    switch (realm) {
        case 1: return "pregame/charscreenalb.nif";
        case 2: return "pregame/charscreenmid.nif";
        case 3: return "pregame/charscreenhib.nif";
        default: return nullptr;
    }
}

// Combines a fixed quarter turn about x with the yaw about y and the pitch about z. Matrix
// products do not commute, so the order of the factors matters.
NiMat3x3 Rotation(float yaw, float pitch) {
    NiMat3x3 x, y, z;
    x.SetRotationX(-kPi / 2.0f);
    y.SetRotationY(yaw);
    z.SetRotationZ(pitch);
    return x.Times(y).Times(z);
}

void Place(NiAVObject* object, const NiMat3x3& rotation, const NiVec3& position) {
    NiXform transform;
    transform.m_kRotate = rotation;
    transform.m_kTranslate = position;
    object->SetLocalTransform(transform);
}

}  // namespace

// The receivers are released first, while the projector they were registered with still exists.
void CharacterScene::ShadowDeleter::operator()(ShadowProjector* projector) const {
    ShadowClearReceivers(projector);
    DestroyShadowProjector(projector);
}

CharacterScene::CharacterScene(NiNode* root, NiCamera* camera, int realm, int shadowExponent)
    : m_root(root), m_camera(camera) {
    // This light gives ambient colour only and the directional one diffuse only, so each dimmer
    // sets one part of the lighting by itself.
    m_ambient = new NiAmbientLight;
    m_ambient->SetDimmer(0.502f);
    m_ambient->SetAmbientColor(NiColor{1.0f, 1.0f, 1.0f});
    m_ambient->SetDiffuseColor(NiColor{0.0f, 0.0f, 0.0f});
    m_light = new NiDirectionalLight;
    m_light->SetDimmer(0.753f);
    m_light->SetDiffuseColor(NiColor{1.0f, 1.0f, 1.0f});
    m_light->SetAmbientColor(NiColor{0.0f, 0.0f, 0.0f});
    NiMat3x3 lightRotation = Rotation(1.5f * kPi + kLightYawOffset, kPi / 32.0f - kLightPitchOffset);
    // Only the first column changes sign, which reverses the x axis and leaves the other two. The
    // result is mirrored, with determinant -1, and no longer a pure rotation.
    for (int row = 0; row < 3; ++row) lightRotation.SetEntry(row, 0, -lightRotation.GetEntry(row, 0));
    Place(m_light, lightRotation, NiVec3(0.0f, 0.0f, 0.0f));
    m_root->ReplaceChildAt(kAmbientSlot, m_ambient);
    m_root->ReplaceChildAt(kLightSlot, m_light);
    if (const char* file = SceneFile(realm)) {
        NiObjectStream stream;
        // A file that does not load, is empty or has no node on top gives null, and the scene goes
        // on without scenery.
        NiNode* top = stream.LoadFile(file) && stream.GetTopCount() > 0
                          ? NiDynamicCast<NiNode>(stream.GetTopObject(0))
                          : nullptr;
        NiAVObject* visible = top != nullptr ? FindObjectByName(top, "visible") : nullptr;
        if (visible != nullptr) {
            // Only the branch named "visible" is shown, under a node of its own so that it can be
            // shifted and lit as a whole.
            m_scenery = new NiNode;
            m_scenery->SetName("BackgroundRoot");
            m_scenery->AddChild(visible);
            m_scenery->SetTranslation(140.0f, 0.0f, 198.6f);
            SetLODRangeRecursive(m_scenery, true, 10000000.0f);
            m_root->ReplaceChildAt(kScenerySlot, m_scenery);
            m_ambient->AddAffectedNode(m_scenery);
            m_light->AddAffectedNode(m_scenery);
        }
    }
    m_sky = new NiNode;
    m_root->ReplaceChildAt(kSkySlot, m_sky);
    // The sky calls take no node, so the global has to be set before SkyLoad.
    gspSky = m_sky;
    SkyLoad(0, "");
    // An exponent of 0 turns shadows off, and so does a missing renderer. m_shadow then stays
    // null, which its later users test.
    if (shadowExponent != 0 && camera->GetRenderer() != nullptr) {
        m_shadow.reset(CreateShadowProjector(camera->GetRenderer(), shadowExponent));
        if (m_shadow) {
            m_shadow->effect->SetSwitch(true);
            m_shadow->size = kShadowHalfWidth;
        }
    }
    // The camera is placed before the first update, so its world transform is already right when
    // the sky reads it.
    PlaceCamera();
    m_root->RunUpdate(0.0f, true);
    m_root->RefreshPropertyState();
    m_root->RefreshEffectState();
}

CharacterScene::~CharacterScene() {
    // The figure goes first, because its removal still uses the shadow projector, the lights and
    // the root.
    RemoveFigure();
    m_shadow.reset();
    SkyDestroy();
    // Cleared only while it still names this scene's sky, so a sky set up since then is kept.
    if (gspSky == m_sky) gspSky = nullptr;
    // The camera came from the caller and stays in its slot.
    m_root->RemoveChildAt(kSkySlot);
    m_root->RemoveChildAt(kScenerySlot);
    m_root->RemoveChildAt(kLightSlot);
    m_root->RemoveChildAt(kAmbientSlot);
}

void CharacterScene::PlaceCamera() {
    const NiMat3x3 rotation = Rotation(1.5f * kPi + kCameraYawOffset, kPi / 32.0f + kCameraPitchOffset);
    // The offset is turned with the camera, so a changed yaw or pitch moves it around a point 44
    // units above the figure's origin instead of turning it on the spot.
    const NiVec3 offset = rotation.Apply(NiVec3(-164.0f, 0.0f, 20.0f));
    const NiVec3 position(kFigureX + offset.x, kFigureY + offset.y, kFigureZ + 44.0f + offset.z);
    Place(m_camera, rotation, position);
    m_root->ReplaceChildAt(kCameraSlot, m_camera);
}

void CharacterScene::ShowFigure(const PreviewLook& look) {
    RemoveFigure();
    // Model 0 means no figure; the old one is already gone by now.
    if (look.model == 0) return;
    const int figureTemplate = GetMonsterNif(look.model, look.classicOnly);
    // The special-class character's figure is made with its foot shadows.
    const bool specialClass = GetGameObject(kPreviewObject).specialModel != 0;
    m_figure = figureTemplate != 0 ? CreateFigure(figureTemplate, PreviewFigureScale(look), specialClass, 0, 0) : 0;
    m_figureTemplate = figureTemplate;
    if (m_figure == 0) return;
    StorePreviewLook(kPreviewObject, look, figureTemplate);
    GameObject& player = GetGameObject(kPreviewObject);
    player.figureId = static_cast<std::int16_t>(m_figure);
    player.baseAction = FigureIdle::kIdleAction;
    // The rebuild comes after the look, template and figure id are stored, because it is given
    // only the object's number.
    GameObjectRebuildFigure(kPreviewObject, true);
    NiNode* figureRoot = GetFigureRoot(m_figure);
    // m_figure stays set on this early return, so RemoveFigure will still destroy the figure.
    if (figureRoot == nullptr) return;
    NiMat3x3 turn;
    turn.SetRotationZ(kFigureTurnPi * kPi);
    Place(figureRoot, turn, NiVec3(kFigureX, kFigureY, kFigureZ));
    m_root->ReplaceChildAt(kFigureSlot, figureRoot);
    // The lights keep lists of the nodes they affect, so each new figure is entered in both and
    // RemoveFigure takes it out again.
    m_ambient->AddAffectedNode(figureRoot);
    m_light->AddAffectedNode(figureRoot);
    if (m_shadow) m_shadow->follow = figureRoot;
    // The idle action is started directly, and the reset then begins the wait before the fidget
    // anew for this figure.
    StartAction(FigureIdle::kIdleAction);
    m_idle.Reset();
    m_root->RunUpdate(0.0f, true);
    m_root->RefreshPropertyState();
    m_root->RefreshEffectState();
}

void CharacterScene::RemoveFigure() {
    // With no figure there is nothing to undo, so ShowFigure and the destructor can call this
    // unconditionally.
    if (m_figure == 0) return;
    if (m_shadow) {
        // The projector lets go of the figure before it is destroyed, so it does not keep pointing
        // at a node that is gone.
        ShadowClearReceivers(m_shadow.get());
        m_shadow->caster = nullptr;
        m_shadow->follow = nullptr;
    }
    if (NiAVObject* child = m_root->GetChildAt(kFigureSlot)) {
        if (auto* node = NiDynamicCast<NiNode>(child)) {
            m_ambient->RemoveAffectedNode(node);
            m_light->RemoveAffectedNode(node);
        }
        m_root->RemoveChildAt(kFigureSlot);
    }
    DestroyFigure(m_figure);
    m_figure = 0;
    // Object 0 must not go on naming a destroyed figure or wearing its look.
    GetGameObject(kPreviewObject).figureId = 0;
    ResetObjectLook(kPreviewObject);
}

// Gives the midpoint of the head and helmet nodes relative to the figure's root, along world axes.
// Heights of 110 and 114 over a root at 50 give z = 62. When a node is missing it returns false
// and leaves focus untouched.
bool CharacterScene::HeadFocus(NiVec3& focus) const {
    NiNode* figureRoot = m_figure != 0 ? GetFigureRoot(m_figure) : nullptr;
    if (figureRoot == nullptr) return false;
    NiAVObject* head = FindObjectByName(figureRoot, "Bip01 Head");
    NiAVObject* helmet = FindObjectByName(figureRoot, "Bip01 Helmet");
    if (head == nullptr || helmet == nullptr) return false;
    const NiVec3 a = head->GetWorldTransform().m_kTranslate;
    const NiVec3 b = helmet->GetWorldTransform().m_kTranslate;
    const NiVec3 root = figureRoot->GetWorldTransform().m_kTranslate;
    focus = NiVec3((a.x + b.x) * 0.5f - root.x, (a.y + b.y) * 0.5f - root.y, (a.z + b.z) * 0.5f - root.z);
    return true;
}

// Restarts the figure's time and returns the length in seconds: 2500 ms gives 2.5. Without a
// figure the length is 0, so a fidget counts as over on the next frame unless the clock runs back.
float CharacterScene::StartAction(int action) {
    if (m_figure == 0) return 0.0f;
    const int animation = GetFigureAnimationId(m_figureTemplate, action, false);
    FigureSetAnimation(m_figure, animation);
    m_figureTime = 0.0f;
    return static_cast<float>(GetAnimationTemplate(animation).iDurationMs) * 0.001f;
}

void CharacterScene::Update(float clock) {
    // This may call StartAction, which sets m_figureTime to 0, so it has to run before the step is
    // added.
    const float step = m_idle.Update(clock, [this](int action) { return StartAction(action); });
    // A clock that jumps back adds nothing, so the animation does not run backwards.
    m_figureTime += step > 0.0f ? step : 0.0f;
    // The pose is applied before the scene update, which carries it into the world transforms.
    if (m_figure != 0) FigureApplyPose(m_figure, m_figureTime);
    m_root->RunUpdate(clock, true);
    UpdateSky(clock);
    UpdateShadow();
}

void CharacterScene::UpdateSky(float clock) {
    const NiVec3 at = m_camera->GetWorldTransform().m_kTranslate;
    SkyFollowCamera(at.x, at.y, at.z);
    const float step = clock * kHoursPerClock;
    // Wraps at midnight: 23.9 hours plus 0.2 becomes 0.1.
    m_timeOfDayHours = std::fmod(m_timeOfDayHours + step, kHoursPerDay);
    // The time of day is passed in seconds, so 6.5 hours goes in as 23400.
    SkyUpdate(step, m_timeOfDayHours * 3600.0f, at.x, 0);
}

// The figure's shadow falls against the light onto the scenery.
void CharacterScene::UpdateShadow() {
    NiNode* model = m_figure != 0 ? GetFigureModel(m_figure) : nullptr;
    if (!m_shadow || model == nullptr) return;
    NiVec3 direction = m_light->GetWorldDirection() * -1.0f;
    const float length = direction.Length();
    // Brought to unit length; a zero vector is left alone to avoid dividing by zero.
    if (length > 0.0f) direction = direction * (1.0f / length);
    m_shadow->direction = direction;
    // The scenery is added again below on each frame, so the old entry is dropped first and the
    // list does not grow.
    ShadowClearReceivers(m_shadow.get());
    // The texture is wiped before the caster is drawn into it, or the previous frame's silhouette
    // would remain.
    ClearShadowTextureToWhite(m_shadow.get(), &kCharacterSceneBackground);
    SetShadowDarkness(m_shadow.get(), kShadowDarkness);
    m_shadow->caster = model;
    RenderShadowCaster(m_shadow.get(), kCastGrey);
    if (m_scenery) ShadowAddReceiver(m_shadow.get(), m_scenery);
    UpdateShadowProjection(m_shadow.get());
    SetShadowGroundPlane(m_shadow.get(), false, 0.0f);
}
