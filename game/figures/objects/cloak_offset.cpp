#include "game/figures/objects/cloak_offset.h"

#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/instances/figure_table.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"

namespace {

// The model row's six offsets: the raised triple (an item stowed on the
// back), then the lowered one.
constexpr int kRaisedOffset = 0;
constexpr int kLoweredOffset = 3;
constexpr float kDefaultRaised[3] = {0.0f, 2.0f, 1.0f};

}  // namespace

void GameObjectSetCloakOffset(int object, bool stowed)
{
    const GameObject& kObject = GetGameObject(object);
    if (kObject.figureId == 0)
        return;
    const MonNifRecord& kRow = GetMonNifRecord(kObject.nifModel);
    const float* pfOffset = &kRow.offsets[stowed ? kRaisedOffset : kLoweredOffset];
    if (stowed && pfOffset[0] == 0.0f && pfOffset[1] == 0.0f && pfOffset[2] == 0.0f)
        pfOffset = kDefaultRaised;
    GetFigureAnimState(kObject.figureId)->SetCloakOffset(pfOffset[0], pfOffset[1], pfOffset[2]);
}
