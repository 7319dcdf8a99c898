/*
 * Creates and removes the ground objects that stop the player at cluster trees, and works out the
 * grid points of such trees. Object positions are absolute, while terrain lookups and scene points
 * are relative to the current world origin, so the code adds or subtracts that origin where it
 * crosses between them.
 */
#include "game/environment/trees/tree_colliders.h"

#include <cmath>

#include "engine/core/math/ni_mat3x3.h"
#include "game/environment/trees/tree_map.h"
#include "game/figures/objects/object_entry.h"
#include "game/state/table/game_object.h"
#include "game/state/table/game_object_table.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/zones/zone_cells.h"

namespace {

constexpr uint16_t kColliderSize = 1024;
// The collider reaches from half its size below the ground to half above,
// so that the object step test meets it at any ground height.
constexpr float kColliderDrop = 512.0f;
constexpr float kGrid = 256.0f;
constexpr float kRoundUpFrom = 0.6f;
constexpr int kObjectNameNumber = 3;
constexpr size_t kLoggedNameSize = 80;

// For example, 700 is 2.73 cells and goes up to 768, while 650 is 2.54 cells and drops to 512. A
// negative value has a negative fraction, so it is never rounded up: -700 gives -512.
float Snap(float fValue)
{
    const float fCells = fValue / kGrid;
    float fSnapped = std::trunc(std::trunc(fValue) / kGrid) * kGrid;
    if (fCells - std::trunc(fCells) >= kRoundUpFrom)
        fSnapped += kGrid;
    return fSnapped;
}

}  // namespace

int CreateTreeCollider(float fX, float fY, int16_t sRadius)
{
    const int iId = CreateGameObject(kGroundObjectKind);
    if (iId == 0)
        return 0;
    GameObject& kObject = GetGameObject(iId);
    const WorldOrigin& kOrigin = CurrentWorldOrigin();
    kObject.x = fX;
    kObject.y = fY;
    // The terrain lookup takes scene coordinates, so the origin comes off first; the height is
    // negated because up is negative z here.
    kObject.z = -WldGetTerrainHeight(fX - kOrigin.x, fY - kOrigin.y) - kColliderDrop;
    kObject.radius = uint16_t(sRadius);
    kObject.size = kColliderSize;
    kObject.treeProxyCollider = 1;
    return GameObjectEnterWorld(iId) ? iId : 0;
}

void RemoveTreeCollider(int iObjectId)
{
    if (GetGameObject(iObjectId).treeProxyCollider == 0) {
        char acName[kLoggedNameSize];
        GetGameObjectName(kObjectNameNumber, iObjectId, acName, sizeof(acName));
        TreeLog("Destroying object %d (\"%s\") as a collider when tree_proxy_collider is not set!\n", iObjectId,
                acName);
    }
    RemoveGameObject(iObjectId);
}

void SnapToHeightGrid(float& fX, float& fY)
{
    fX = Snap(fX);
    fY = Snap(fY);
}

NiVec3 SnappedClusterPoint(const NiVec3& kFixture, const NiMat3x3& kTurn, const NiVec3& kOffset, float fScale)
{
    const WorldOrigin& kOrigin = CurrentWorldOrigin();
    const NiVec3 kTurned = kTurn.Apply(kOffset);
    float fX = kFixture.x + fScale * kTurned.x + kOrigin.x;
    float fY = kFixture.y + fScale * kTurned.y + kOrigin.y;
    // Snapping before the origin comes off again keeps the tree on the same grid point wherever
    // the origin lies.
    SnapToHeightGrid(fX, fY);
    return NiVec3(fX - kOrigin.x, fY - kOrigin.y, 0.0f);
}
