/*
 * Runs the figure work of one frame over the object table. Each used object is first checked for
 * release, then either placed and animated or, lacking a figure, offered for building. The costly
 * work waits until the loop is done: at most one due rebuild, then at most one queued build, so
 * the nearest of the objects offered can win. A figure built this way is first placed and animated
 * by the loop of the next frame.
 */
#include "game/figures/objects/object_figures_frame.h"

#include <algorithm>

#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/objects/figure_rebuild.h"
#include "game/figures/objects/figure_release.h"
#include "game/figures/objects/held_items.h"
#include "game/figures/objects/object_animation_update.h"
#include "game/figures/objects/object_entry.h"
#include "game/figures/objects/player_distance.h"
#include "game/figures/placement/figure_placement.h"
#include "game/objects/player/own_object.h"
#include "game/objects/settings/menu_options.h"
#include "game/objects/table/game_object_table.h"
#include "game/objects/update/water_queries.h"

namespace {

constexpr int kNearClip = 4000;
constexpr int kMediumClip = 5500;
constexpr int kFarClip = 7000;
constexpr int kLargeObjectReach = 2000;
constexpr int kMostViewDistance = 8000;
// Objects are offered for a build a little inside the distance at which
// their figures are released, so that a figure is not made and dropped again
// at the edge.
constexpr int kBuildMargin = 250;
// Figures are hidden this far inside the release distance, so one near the edge goes out of sight
// before it is destroyed.
constexpr int kViewMargin = 500;
constexpr std::uint8_t kRebuildDue = 2;
constexpr std::int32_t kTicksPerSecond = 10000;

enum Visibility : std::uint8_t {
    kBeyondRange = 0,
    kInRange = 1,
    kInView = 2,
};

std::uint32_t g_uiFrame = 0;

bool IsFigureObject(const GameObject& kObject)
{
    return kObject.kind == kCreatureKind || kObject.kind == kPlayerFigureKind;
}

// Clears the name plate along with the figure and zeroes both handles, so that the object counts
// as having no figure and can be offered for a build again.
void ReleaseObjectFigure(GameObject& kObject)
{
    NamePlateClear(kObject.namePlate);
    kObject.namePlate = 0;
    DestroyFigure(kObject.figureId);
    kObject.figureId = 0;
    kObject.figureVisibility = kBeyondRange;
}

std::uint8_t VisibilityClass(std::int32_t id, const GameObject& kObject, int iDistance, int iViewDistance)
{
    if (IsPlayersOwnObject(id))
        return kInView;
    const int iReach = 2 * static_cast<int>(kObject.radius);
    // Twice the radius is taken off the distance, so big objects stay in view longer. With a view
    // distance of 4000 and a radius of 100, the figure is in view up to 3700, since 3700 - 200 =
    // 3500.
    return iDistance - iReach > iViewDistance - kViewMargin ? kBeyondRange : kInView;
}

void PlaceAndAnimate(std::int32_t id, GameObject& kObject, std::uint8_t uiClass, std::int32_t dt)
{
    // Position and heading come from the same source, either all smoothed or all raw; the height
    // offset is added in both cases.
    const bool bSmooth = kObject.smoothing != 0;
    const float fX = bSmooth ? kObject.smoothX : kObject.x;
    const float fY = bSmooth ? kObject.smoothY : kObject.y;
    const float fZ = (bSmooth ? kObject.smoothZ : kObject.z) + GetFigureHeightOffset(id);
    const int iHeading = bSmooth ? kObject.smoothHeading : kObject.heading;
    PlaceFigure(kObject.figureId, fX, fY, fZ, iHeading, 0.0f);
    UpdateGameObjectAnimations(id, dt, uiClass);
    if (uiClass == kInView) {
        // Showing is skipped for a figure already in view, unless something else has hidden it
        // meanwhile.
        if (kObject.figureVisibility != kInView || FigureIsHidden(kObject.figureId))
            FigureShow(kObject.figureId);
    } else {
        FigureSetVisibility(kObject.figureId, 0);
    }
    kObject.figureVisibility = uiClass;
}

// Stops after the first due figure, which spreads many rebuilds over as many frames, lowest id
// first.
void RebuildOneDueFigure(std::int32_t iHighest)
{
    for (std::int32_t id = 1; id < iHighest; ++id) {
        GameObject& kObject = GetGameObject(id);
        if (!kObject.inUse || kObject.figureId == 0 || kObject.detailState != kRebuildDue)
            continue;
        kObject.detailState = 0;
        GameObjectRebuildFigure(id, false);
        GameObjectAttachHeldItems(id);
        // Shown whatever its distance; for a figure out of view the next frame's placement hides
        // it again.
        FigureShow(kObject.figureId);
        FigureRefreshProperties(kObject.figureId);
        FigureRefreshEffects(kObject.figureId);
        RefreshObjectFigureParts(id);
        return;
    }
}

}  // namespace

int FigureViewDistance(bool bLargeObject)
{
    const int iChoice = MenuOptions().figureClip;
    int iClip = kNearClip;
    if (iChoice >= 4 && iChoice <= 7)
        iClip = kMediumClip;
    else if (iChoice == 8)
        iClip = kFarClip;
    // The cap matters for large objects at the farthest setting: 7000 + 2000 is cut to 8000. Menu
    // choices outside 4 to 8 use the near distance.
    return std::min(iClip + (bLargeObject ? kLargeObjectReach : 0), kMostViewDistance);
}

void UpdateObjectFigures(std::int32_t dt)
{
    ++g_uiFrame;
    // A dt of 166 gives 60 frames a second. A dt of zero or less skips the division and counts as
    // the highest rate.
    SetAnimationFrame(g_uiFrame, dt > 0 ? static_cast<int>(kTicksPerSecond / dt) : kTicksPerSecond);
    const std::int32_t iHighest = GameObjectHighestUsed();
    for (std::int32_t id = 1; id < iHighest; ++id) {
        GameObject& kObject = GetGameObject(id);
        if (!kObject.inUse)
            continue;
        const int iViewDistance = FigureViewDistance(kObject.largeObject != 0);
        const int iDistance = DistanceFromPlayer(kObject);
        const bool bOwn = IsPlayersOwnObject(id);
        // The player's own figure is kept at any distance. A figure released here is not offered
        // again below, because its distance exceeds the build limit: at 4000 it is released beyond
        // 4000 and offered only under 3750.
        if (kObject.figureId != 0 && IsFigureObject(kObject) && !bOwn && iDistance > iViewDistance)
            ReleaseObjectFigure(kObject);
        if (kObject.figureId != 0) {
            PlaceAndAnimate(id, kObject, VisibilityClass(id, kObject, iDistance, iViewDistance), dt);
        } else if (IsFigureObject(kObject) && kObject.nifModel != 0 && iDistance < iViewDistance - kBuildMargin) {
            // A new figure of these kinds is rebuilt as part of its build, so an older rebuild
            // request is dropped.
            kObject.detailState = 0;
            QueueFigureBuild(id);
        }
    }
    RebuildOneDueFigure(iHighest);
    BuildQueuedFigure();
}
