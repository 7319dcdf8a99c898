/*
 * Swaps the model of a creature or player figure while its object stays. ApplyModelChange unpacks
 * the message, checks the object's kind and the monster row, and hands over to ChangeModel, which
 * takes the new row's values, rebuilds the figure and then redoes what depends on it, such as
 * scale, plate, torch and effects. A change for the player's own id that comes before the own
 * object exists waits in the pending slot until ApplyPendingModelChange finds that object active.
 */
#include "client/handlers/objects/appearance_messages.h"
#include "client/handlers/objects/figure_refresh.h"
#include "client/handlers/objects/object_update_steps.h"
#include "client/handlers/objects/player_figure_view.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "client/state/pending_appearance.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/objects/figure_torch.h"
#include "game/figures/plates/name_plate_refresh.h"
#include "game/figures/plates/name_plates.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/figures/plates/object_plates.h"
#include "game/state/player/player_session.h"
#include "game/play/player/targeting.h"
#include "game/state/records/monster_values.h"
#include "game/figures/templates/monster_models.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"
#include "ui/pregame/screens/model_race.h"

namespace {

// Columns of the monster row, counted as the table stores them.
constexpr int kPlateStateColumn = 15;
constexpr int kEffectGroupColumn = 41;
constexpr std::int16_t kNoPlate = -1;
constexpr std::int16_t kSpecialRenderState = 2;
constexpr int kSpecialRenderMode = 3;
constexpr unsigned kCreatureModelMask = 0x3FFF;
constexpr unsigned kPlayerModelMask = 0x7FF;

struct ModelChange {
    unsigned modelWord = 0;
    int scale = 0;
    int flags = 0;
};

// A creature's row number has 14 bits, a player figure's only 11, because build and variant sit
// above it. For a player figure the word 0x2805 gives row 5, build 1 and variant 1.
int MonsterOf(int kind, unsigned modelWord) {
    return static_cast<int>(modelWord & (kind == kCreatureKind ? kCreatureModelMask : kPlayerModelMask));
}

std::int16_t PlateStateOf(int monster) {
    return static_cast<std::int16_t>(GetMonsterRecord(monster).column[kPlateStateColumn]);
}

// The model, size and figure values the new monster row gives.
void TakeModel(int object, const ModelChange& change) {
    GameObject& o = GetGameObject(object);
    o.specialModel = 0;
    if (o.kind == kCreatureKind) {
        o.monsterId = MonsterOf(o.kind, change.modelWord);
        // A creature's scale arrives as half the percentage, with 0 for normal size: 75 gives 150
        // percent, 0 gives 100.
        o.scalePercent = static_cast<std::uint16_t>(change.scale == 0 ? 100 : change.scale * 2);
    } else {
        o.figureVariant = static_cast<std::int32_t>((change.modelWord >> 13) & 7);
        o.scalePercent = static_cast<std::uint16_t>(ScaleOfBuild(static_cast<int>((change.modelWord >> 11) & 3)));
        o.monsterId = MonsterOf(o.kind, change.modelWord);
    }
    RefreshObjectSize(o);
    // Hover height, model and plate state are all looked up by monsterId, so it has to hold the
    // new row by now.
    o.hoverHeight = RollHoverHeight(o.monsterId);
    o.nifModel = FigureModelOf(o.monsterId);
    o.displayState = PlateStateOf(o.monsterId);
}

void ScaleFigure(int object) {
    const GameObject& o = GetGameObject(object);
    const float model = static_cast<float>(GetMonsterModelScale(o.monsterId, UsesBaseModel(o.monsterId))) / 100.0f;
    // Both factors are percentages: a model scale of 120 with a scalePercent of 50 gives 0.6.
    FigureSetModelScale(o.figureId, model * static_cast<float>(o.scalePercent) / 100.0f);
}

// A creature's plate, torch and effect group of its new row.
void DressCreature(int object, int flags) {
    GameObject& o = GetGameObject(object);
    const bool torch = (flags & 1) != 0;
    if (torch) FigureAttachTorch(o.figureId);
    // Set in both cases, so the light also goes off when flag bit 0 is clear.
    FigureSetTorchLight(o.figureId, torch);
    o.torch = static_cast<std::int16_t>(torch ? 1 : 0);
    // Clearing comes first so that the former row's group does not remain beside the new one. A 0
    // in the column means the row has no group.
    RemoveAllObjectEffectGroups(object);
    const int group = GetMonsterRecord(o.monsterId).column[kEffectGroupColumn];
    if (group != 0) ApplyEffectGroup(group, object, 0);
}

void ChangeModel(int object, const ModelChange& change) {
    GameObject& o = GetGameObject(object);
    const bool creature = o.kind == kCreatureKind;
    const bool own = IsOwnObject(object);
    // Compared before TakeModel, which overwrites displayState with the new row's value; after it
    // the two would be equal and no change would show.
    const bool plateChanges = !creature && !own && o.namePlate != 0 &&
                              PlateStateOf(MonsterOf(o.kind, change.modelWord)) != o.displayState;
    TakeModel(object, change);
    RebuildAndShowFigure(object);
    // Scale, plate and torch go to the figure behind figureId, so they wait until it is rebuilt
    // for the new row.
    ScaleFigure(object);
    if (creature) {
        CreateNamePlate(object);
        // A creature whose new row has plate state -1 does not stay the current target.
        if (Session().selection.currentTarget == object && o.displayState == kNoPlate) SetPlayerTarget(0);
    } else if (plateChanges) {
        RefreshNamePlate(object);
    }
    UpdateNamePlateHeight(object);
    PlaceAndShowFigure(object);
    if (creature) DressCreature(object, change.flags);
    if (o.displayState == kSpecialRenderState) FigureSetRenderMode(o.figureId, 1, kSpecialRenderMode);
    if (own) RefreshPlayerFigureState(Session().records.state);
}

bool ChangesModel(int kind) { return kind == kCreatureKind || kind == kPlayerFigureKind; }

}  // namespace

void ApplyModelChange(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int serverId = reader.U16At(0);
    const ModelChange change{reader.U16At(2), reader.U8At(4), reader.U8At(5)};
    const int object = FindObjectOrOwn(serverId);
    if (object == 0) {
        // Only a change for the player's own id is worth keeping without an object; one for
        // another unknown id is dropped.
        if (serverId == GetPlayerStat(kSessionIdStat)) {
            StorePendingModelChange(static_cast<std::uint16_t>(serverId), static_cast<std::uint16_t>(change.modelWord),
                                    static_cast<std::uint8_t>(change.scale), static_cast<std::uint8_t>(change.flags));
        }
        return;
    }
    const int kind = GetGameObject(object).kind;
    if (!ChangesModel(kind)) return;
    // A creature's 14-bit number can reach 16383, so it is checked here, before ChangeModel reads
    // a record with it.
    if (MonsterOf(kind, change.modelWord) >= kMonsterRecords) {
        LogBadPayload(message.code, message.length, "monster row out of range");
        return;
    }
    ChangeModel(object, change);
}

void ApplyPendingModelChange(PlayerState* state) {
    PendingModelChange& pending = PendingModel();
    // Called too early, this returns with the slot still set, so a later call can apply the
    // change.
    if (!pending.set || state == nullptr || !IsGameObjectActive(state->ownObjectId)) return;
    const ModelChange change{pending.modelWord, pending.scale, pending.flags};
    // Emptied before the checks below, so a change that does not fit the object's kind or the
    // table is dropped and not tried again.
    pending = {};
    const int object = state->ownObjectId;
    if (ChangesModel(GetGameObject(object).kind) && MonsterOf(GetGameObject(object).kind, change.modelWord) < kMonsterRecords) {
        ChangeModel(object, change);
    }
}
