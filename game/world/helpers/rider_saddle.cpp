/*
 * Places a rider's game object on its mount. SeatRiderOnSaddle prefers the saddle point of the
 * mount's figure, then the mount's own place, and uses a slightly raised place when the mount has
 * no figure. Only with a figure does it also strip the mount's plates and return 1.
 */
#include "game/world/helpers/rider_saddle.h"

#include "engine/core/scene/ni_node.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/plates/name_plates.h"
#include "game/figures/plates/plate_create.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/world_origin.h"

namespace {

// A rider on a mount without a figure sits this far above the mount's point.
constexpr float kBareBackRaise = 5.0f;

}  // namespace

int SeatRiderOnSaddle(std::int32_t rider, std::int32_t mount) {
    if (!IsGameObjectActive(rider) || !IsGameObjectActive(mount)) return 0;
    GameObject& seated = GetGameObject(rider);
    GameObject& ridden = GetGameObject(mount);
    if (seated.figureId == 0) return 0;
    FigureRootNode* root = GetFigureRoot(ridden.figureId);
    if (ridden.figureId == 0 || root == nullptr) {
        seated.x = ridden.x;
        seated.y = ridden.y;
        seated.z = ridden.z + kBareBackRaise;
        seated.heading = ridden.heading;
        // The rider has been moved by now, so a 0 does not tell the caller that nothing changed.
        return 0;
    }
    if (const NiAVObject* saddle = FindObjectNoCase(root, "saddle")) {
        // The node's translation is in scene coordinates and has to be converted before it can go
        // into the game object.
        SceneToWorld(saddle->m_worldTranslate, seated.x, seated.y, seated.z);
    } else {
        seated.x = ridden.x;
        seated.y = ridden.y;
        seated.z = ridden.z;
    }
    seated.heading = static_cast<std::int16_t>(ridden.smoothing != 0 ? ridden.smoothHeading : ridden.heading);
    if (ridden.namePlate != 0) {
        NamePlateClear(ridden.namePlate);
        // Zeroing the handle keeps a later call from clearing the same plate again.
        ridden.namePlate = 0;
    }
    FigureRemoveOffsetNode(ridden.figureId);
    return 1;
}
