/*
 * Builds the shadows around the player's own figure once its object has a figure and the shadow
 * setting is on. The light is worked out first and handed to the fixture and figure shadows.
 * Casters are then picked from the frame's candidate list and rendered, each with its own
 * darkness, and the receivers are registered before the final update calls. The candidate list is
 * reordered in place, so its order after the call is not the order it was built in.
 */
#include "game/play/update/player_shadow.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "game/environment/sky/sky_calls.h"
#include "game/figures/objects/figure_model.h"
#include "game/play/update/object_update.h"
#include "game/play/update/shadow_light.h"
#include "game/render/shadows/dynamic_shadows.h"
#include "game/render/shadows/shadow_registry.h"
#include "game/state/player/player_session.h"
#include "game/state/settings/menu_options.h"
#include "game/state/table/game_object_table.h"
#include "game/world/update/world_frame.h"
#include "game/world/zones/world_options.h"
#include "game/world/zones/zone_cell_queries.h"
#include "game/world/zones/zone_set.h"

namespace {

constexpr float kSecondsPerHour = 3600.0f;
constexpr float kIndoorGroundPlane = 70.0f;
// Doubles as a limit and a mode: a limit of 1 selects the player's own casters, of which up to two
// may be returned.
constexpr int kOwnCastersOnly = 1;
constexpr int kOwnCasterCount = 2;

}  // namespace

// A choice outside 0..3 gives 0, which means no casters at all.
int ShadowCasterLimit(int choice) {
    constexpr int kLimits[] = {kOwnCastersOnly, 5, 10, 100};
    return choice >= 0 && choice < static_cast<int>(std::size(kLimits)) ? kLimits[choice] : 0;
}

int ChooseShadowCasters(ObjectFrameLists& lists, int limit, std::int32_t own, std::int32_t mount, std::int32_t horse) {
    auto* first = lists.candidates.data();
    int count = lists.candidateCount;
    if (limit == kOwnCastersOnly) {
        // The id test matters because an absent mount or horse may be 0 and would otherwise match
        // an empty entry.
        auto* end = std::stable_partition(first, first + count, [&](const ShadowCandidate& c) {
            return c.id != 0 && (c.id == own || c.id == mount || c.id == horse);
        });
        return std::min(static_cast<int>(end - first), kOwnCasterCount);
    }
    // Distance decides only when the list is too long; a shorter list keeps its order. With 12
    // candidates and limit 5, the 5 nearest remain.
    if (count > limit) {
        std::stable_sort(first, first + count,
                         [](const ShadowCandidate& a, const ShadowCandidate& b) { return a.distance < b.distance; });
        count = limit;
    }
    return count;
}

// The weakest of three values wins. A negative height difference counts double: -50 becomes 100
// and gives 0.5, while +50 gives 0.75. Nothing is clamped at zero, so a distance beyond the reach
// gives a negative result.
float ShadowCasterDarkness(int distance, int heightDifference, float baseDarkness) {
    const int height = heightDifference < 0 ? -2 * heightDifference : heightDifference;
    const float byDistance = static_cast<float>(kShadowCastReach - distance) * 0.003125f;
    const float byHeight = static_cast<float>(200 - height) * 0.005f;
    return std::min({byDistance, byHeight, baseDarkness});
}

void CastPlayerShadow(const PlayerState& player, ObjectFrameLists& lists) {
    const GameObject& own = GetGameObject(player.ownObjectId);
    if (CurrentWorldOptions().shadowSetting == 0 || own.figureId == 0) return;
    const PlayerMotion* motion = Session().records.motion;
    // From inside a house the buildings outside cast nothing onto the
    // figure shadow.
    const bool inHouse = WorldFrame().house != 0;
    // Wider than inHouse: it also covers non-outdoor zones and being under water, and affects only
    // the light and the ground plane.
    const bool indoors = inHouse || !IsOutdoorZoneType(WldGetCurrentZoneType()) ||
                         (motion != nullptr && motion->underWater != 0);
    const ShadowLight light = ShadowLightAt(SkyGetTimeOfDay() / kSecondsPerHour,
                                            SkyGetPrecipitationStrength(), indoors);
    FixtureShadowSetLight(own.figureId, light.fade);
    FigureShadowSetLight(own.figureId, light.fade);
    FixtureShadowSetDarkness(light.darkness);
    if (!inHouse) FixtureShadowCastFixtures(own.figureId);
    ShadowRegistry& registry = GetShadowRegistry();
    // Both counts restart here, before the receivers are registered below.
    registry.figureCount = 0;
    registry.objectNodeCount = 0;
    if (!inHouse) FigureShadowPrecast(own.figureId);
    const int casters = ChooseShadowCasters(lists, ShadowCasterLimit(MenuOptions().shadowCasters), player.ownObjectId,
                                            own.mountId, static_cast<std::int32_t>(own.horseId));
    // An entry with id 0 ends the loop early, even if more were chosen.
    for (int i = 0; i < casters && lists.candidates[i].id != 0; ++i) {
        const ShadowCandidate& caster = lists.candidates[i];
        const GameObject& object = GetGameObject(caster.id);
        FigureShadowSetDarkness(ShadowCasterDarkness(caster.distance, caster.heightDifference, light.darkness));
        if (caster.isModel != 0) {
            FigureShadowRenderObject(object.modelHandle);
        } else {
            FigureShadowRender(object.figureId);
        }
    }
    for (int i = 0; i < lists.receiverCount; ++i) {
        const GameObject& object = GetGameObject(lists.receivers[i].id);
        const bool model = lists.receivers[i].isModel != 0;
        if (model) {
            ShadowRegisterObjectNode(object.modelHandle);
        } else {
            ShadowRegisterFigure(object.figureId);
        }
        NiNode* node = model ? GetObjectNodeModel(object.modelHandle) : GetFigureRootNode(object.figureId);
        if (node != nullptr) FigureShadowAddReceiver(node);
    }
    FixtureShadowUpdate(own.figureId);
    FigureShadowUpdate(own.figureId);
    const float z = motion != nullptr ? motion->z : own.z;
    FigureShadowSetGroundPlane(indoors ? 1 : 0, z + kIndoorGroundPlane);
}
