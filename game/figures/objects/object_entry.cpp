/*
 * Brings objects into the world and makes their figures or model nodes. Entry checks the zone,
 * then either builds at once or leaves creatures and player figures without one. Those come later
 * through a single pending slot: offers compete for it by distance to the player, and one call
 * builds the winner and empties it. Both routes end in the same figure build, which stores the new
 * index in the object before the steps that look the object up by id. A failed build marks the
 * object, and later offers of it are refused.
 */
#include "game/figures/objects/object_entry.h"

#include "engine/core/scene/ni_node.h"
#include "game/figures/animation/animation_tables.h"
#include "game/figures/appearance/look_rows.h"
#include "game/figures/appearance/object_labels.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/appearance/part_numbers.h"
#include "game/figures/appearance/part_textures.h"
#include "game/figures/appearance/ship_appearance.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/barding_materials.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/objects/figure_model.h"
#include "game/figures/objects/figure_rebuild.h"
#include "game/figures/objects/held_items.h"
#include "game/figures/objects/player_distance.h"
#include "game/figures/placement/figure_placement.h"
#include "game/figures/templates/monster_models.h"
#include "game/figures/textures/emblem_colour.h"
#include "game/figures/textures/emblem_texture.h"
#include "game/state/player/own_object.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"
#include "game/world/collision/collision_groups.h"
#include "game/world/log_hooks.h"
#include "game/world/session/player_shadows.h"
#include "game/world/tables/game_tables.h"
#include "game/world/terrain/object_floor.h"
#include "game/world/water/water_queries.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_set.h"

namespace {

constexpr int kStandAction = 8;
constexpr int kMoveAction = 0;
// The animation update starts the posture's action at its first step.
constexpr std::int16_t kNoPosture = -2;
// Opacity 1..99 percent draws the figure see-through (render mode 0).
constexpr std::int16_t kLastSeeThroughPercent = 99;
constexpr int kSeeThroughMode = 0;
// The error the service is told of when the player's own figure fails.
constexpr const char* kOwnFigureFailedTag = "pfxf";

// Ships there fly their realm's colours: pattern 3 with a colour and an
// insignia per realm, no tints and no bowsprit.
constexpr int kRealmColoursRegion = 27;
constexpr std::uint32_t kRealmShipPattern = 3;
constexpr int kNoTint = -1;

// Holds one id, not a list; 0 means nothing is pending. An object that loses the slot has to be
// offered again.
std::int32_t g_iPendingBuild = 0;

// Packs colour, pattern and insignia into one emblem code: the colour fills the bits below 7, the
// pattern starts at bit 7 and the insignia at bit 9. Realm 2 gives 42 + 384 + 62464 = 62890. Any
// realm other than 2 or 3 keeps the first pair of values, giving 62338.
std::uint32_t RealmShipEmblem(int realm)
{
    std::uint32_t uiColour = 2;
    std::uint32_t uiInsignia = 121;
    if (realm == 2) {
        uiColour = 42;
        uiInsignia = 122;
    } else if (realm == 3) {
        uiColour = 66;
        uiInsignia = 123;
    }
    return uiColour | kRealmShipPattern << 7 | uiInsignia << 9;
}

// Reads the region at the moment of the call, so a ship gets the colours that fit the zone set
// current when its model is built. Elsewhere the object's own emblem, tints and bowsprit are used.
void ColourShip(std::int32_t id)
{
    const GameObject& kObject = GetGameObject(id);
    if (IsMarchfallRegion() || CurrentZoneSet().region == kRealmColoursRegion)
        SetShipAppearance(RealmShipEmblem(kObject.realm), id, kNoTint, kNoTint, 0);
    else
        SetShipAppearance(kObject.emblemCode, id, kObject.hullTint, kObject.trimTint, kObject.bowspritEntry);
}

// Objects without a monster row cast the foot shadows. The monster row's
// display class would decide for the others; no column of it is known to
// this reader, so they go without. Kind 7 never has them.
bool CastsFootShadow(const GameObject& kObject)
{
    return kObject.monsterId == 0 && kObject.kind != kCorpseKind;
}

// A barded mount shows its monster's cloak texture on "Cloak1" as an emblem
// in the mount's colour.
void ApplyBardedCloak(std::int32_t id)
{
    const GameObject& kObject = GetGameObject(id);
    const ObjectLook& kLook = GetObjectLook(id);
    const MonsterLookRow kMonster = GetMonsterLookRow(kObject.monsterId);
    // The caller runs this for every figure it builds; without barding or a cloak texture in the
    // monster row nothing is changed.
    if (kLook.bardingFlag == 0 || kMonster.cloakTexture == 0)
        return;
    // One field carries two kinds of value: a packed emblem, which is split into pattern, colour
    // and insignia, or a tint index, which is looked up and applied with pattern and insignia 0.
    // The packed test has to come before the lookup.
    const auto uiColour = static_cast<std::uint32_t>(kLook.horseColour);
    if (IsPackedEmblem(uiColour)) {
        const EmblemParts kEmblem = UnpackEmblemColour(uiColour);
        FigureApplyEmblem(kObject.figureId, "Cloak1", kEmblem.pattern, kEmblem.colour, kMonster.cloakTexture,
                          kEmblem.insignia, false);
    } else {
        FigureApplyEmblem(kObject.figureId, "Cloak1", 0, static_cast<int>(WldGetTintColor(kLook.horseColour)),
                          kMonster.cloakTexture, 0, false);
    }
}

// Both scales are percentages and multiply: a monster scale of 150 with an object scale of 50
// gives 1.5 * 0.5 = 0.75. An object scale of 0 means none is set and leaves the size alone, and
// without a monster the base is 1.
float FigureScale(const GameObject& kObject)
{
    float fScale = 1.0f;
    if (kObject.monsterId != 0)
        fScale = static_cast<float>(GetMonsterModelScale(kObject.monsterId, false)) * 0.01f;
    if (kObject.scalePercent != 0)
        fScale *= static_cast<float>(kObject.scalePercent) * 0.01f;
    return fScale;
}

}  // namespace

int GameObjectEnterWorld(std::int32_t id)
{
    if (id == 0)
        return 0;
    GameObject& kObject = GetGameObject(id);
    // A negative zone means that no zone covers the point. The object is removed and must not be
    // touched afterwards, hence the immediate return.
    if (WldGetZoneAtPoint(kObject.x, kObject.y) < 0) {
        RemoveGameObject(id);
        return 0;
    }
    KeepObjectAboveFloor(id);
    MarkGameObjectInUse(id);
    if (kObject.nifModel != 0) {
        // The player's own object is tested before its kind, because by kind alone it would fall
        // among the creatures and player figures that are not built here.
        const bool bPlayers = IsPlayersOwnObject(id);
        if (bPlayers) {
            BuildGameObjectFigure(id);
        } else if (kObject.kind == kGroundObjectKind) {
            BuildGroundObjectModel(id);
        } else if (kObject.kind != kCreatureKind &&
                   kObject.kind != kPlayerFigureKind) {
            BuildGameObjectFigure(id);
        }
    }
    // Reached whether or not a figure was built, so objects awaiting the deferred build start with
    // full health too.
    kObject.health = 100;
    return 1;
}

int QueueFigureBuild(std::int32_t id)
{
    if (id == 0) {
        g_iPendingBuild = 0;
        return 0;
    }
    const GameObject& kObject = GetGameObject(id);
    if (kObject.figureBuildFailed)
        return 0;
    // Distances are measured anew at each offer, since both objects may have moved. A tie keeps
    // the pending object: with one pending at 900, an offer at 900 is refused and one at 899
    // replaces it. Offering the pending object again therefore returns 0.
    if (g_iPendingBuild != 0 && DistanceFromPlayer(kObject) >= DistanceFromPlayer(GetGameObject(g_iPendingBuild)))
        return 0;
    g_iPendingBuild = id;
    return 1;
}

int BuildQueuedFigure()
{
    const std::int32_t id = g_iPendingBuild;
    if (id == 0)
        return 0;
    // Emptied before building, so a failed build does not stay pending and block farther objects.
    g_iPendingBuild = 0;
    // The object may have gained a figure since it was offered; the call still returns 1, as the
    // slot was in use.
    if (GetGameObject(id).figureId == 0)
        BuildGameObjectFigure(id);
    return 1;
}

int BuildGroundObjectModel(std::int32_t id)
{
    GameObject& kObject = GetGameObject(id);
    // An existing node is never replaced. After a failed creation the handle stays 0, so a later
    // call tries again.
    if (kObject.nifModel <= 0 || kObject.modelHandle != 0)
        return 0;
    const int iNode = CreateItemNode(kObject.nifModel, 1.0f, kObject.x, kObject.y, kObject.z, kObject.heading, 0.0f,
                                     false, 0.0f);
    kObject.modelHandle = static_cast<std::int16_t>(iNode);
    // The colouring gets only the object id, so the node handle is stored in the object first.
    if (iNode != 0 && kObject.isVehicle != 0)
        ColourShip(id);
    return iNode;
}

int BuildGameObjectFigure(std::int32_t id)
{
    GameObject& kObject = GetGameObject(id);
    // Guards against a second figure for the same object, which would overwrite the index of the
    // first. The object must have released its figure before it can be built again.
    if (kObject.nifModel <= 0 || kObject.figureId != 0)
        return 0;
    const int iFirstAction = kObject.speed == 0.0f ? kStandAction : kMoveAction;
    const int iAnimation = GetFigureAnimationId(kObject.nifModel, iFirstAction, false);
    // The defaults are laid down before the worn items are applied, and the result is pushed
    // before the figure is created, as the creation call takes no part numbers itself.
    DefaultPartNumbers(id, kObject.monsterId, kObject.nifModel);
    PartNumbersFromWornItems(id);
    PushPartNumbers(id, kObject.nifModel);
    const int iFigure =
        CreateFigure(kObject.nifModel, FigureScale(kObject), CastsFootShadow(kObject), iAnimation, 0,
                     BardingMaterialKeys(id));
    kObject.figureId = static_cast<std::int16_t>(iFigure);
    kObject.baseAction = static_cast<std::int16_t>(iFirstAction);
    kObject.lastPosture = kNoPosture;
    RememberPartNumbers(id);
    const bool bOwn = IsPlayersOwnObject(id);
    if (iFigure == 0) {
        // QueueFigureBuild refuses the object while this is set, so a model that cannot be made is
        // not tried again each frame.
        kObject.figureBuildFailed = 1;
        if (bOwn)
            WorldReportClientError(kOwnFigureFailedTag);
        return 0;
    }
    // Creatures and player figures get their part textures from the rebuild
    // below; corpses and the player's own object of another kind here.
    const bool bRebuilt = kObject.kind == kCreatureKind || kObject.kind == kPlayerFigureKind;
    if (!bRebuilt && (kObject.kind == kCorpseKind || bOwn))
        FillPartTextures(id, kObject.nifModel, iFigure, GetObjectLook(id).appearanceVariant, kObject.monsterId);
    // Other kinds are not placed here; the per-frame update positions every object that has a
    // figure.
    if (bRebuilt || kObject.kind == kCorpseKind)
        PlaceFigure(iFigure, kObject.x, kObject.y, kObject.z + GetFigureHeightOffset(id), kObject.heading, 0.0f);
    if (bRebuilt) {
        // Held items are attached after the rebuild, the same order the per-frame rebuild uses.
        GameObjectRebuildFigure(id, false);
        GameObjectAttachHeldItems(id);
        if (bOwn) {
            BuildPlayerLabel();
            RegisterFigureCollision(GetFigureRootNode(iFigure), kFigureCollisionKind, kObject.hoverHeight, 0,
                                    kObject.ridingHorse != 0);
        } else {
            BuildObjectLabel(id);
        }
    }
    ApplyBardedCloak(id);
    FigureShow(iFigure);
    FigureRefreshProperties(iFigure);
    FigureRefreshEffects(iFigure);
    // Both 0 and 100 lie outside the range and leave the render mode alone, so an opacity of 0
    // does not make the figure see-through.
    if (kObject.opacity >= 1 && kObject.opacity <= kLastSeeThroughPercent)
        FigureSetRenderMode(iFigure, 1, kSeeThroughMode);
    if (bOwn)
        WldCreatePlayerShadows();
    return iFigure;
}
