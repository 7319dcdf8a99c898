/*
 * Answers questions about the local player from the session's records and the dialog hooks, and
 * sends the command that dismisses the pet.
 */
#include "game/play/helpers/player_helpers.h"

#include "game/play/dialogs/dialog_hooks.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/fixtures/fixture_templates.h"
#include "util/string_table.h"

bool CanClimbWalls() {
    return Dialogs().hasAbilityContaining(GetGameText("Climb Walls", 858)) || Dialogs().climbingEffect();
}

void DismissSummon() { Dialogs().sendTextCommand("&summon 0"); }

bool CanSummonMount() {
    const PlayerMotion* motion = Session().records.motion;
    const PlayerState* state = Session().records.state;
    // A missing record forbids nothing: without motion and state records only the house check
    // decides.
    if (motion != nullptr) {
        if (motion->fixtureUnderPlayer != 0 && IsPlainFixtureTemplate(motion->fixtureUnderPlayer)) return false;
        if (motion->underWater != 0) return false;
    }
    if (state != nullptr && state->movementMode == kModeClimbing) return false;
    return !Dialogs().insideHouse();
}

int GetPlayerFigure() {
    const PlayerState* state = Session().records.state;
    // An own object id of 0 counts as having no object, so the object table is not asked for it.
    if (state == nullptr || state->ownObjectId == 0) return 0;
    return GetGameObject(state->ownObjectId).figureId;
}

bool GetPlayerMotionFlag() {
    const PlayerMotion* motion = Session().records.motion;
    return motion != nullptr && motion->underWater != 0;
}
