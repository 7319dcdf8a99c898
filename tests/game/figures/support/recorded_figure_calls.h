#pragma once

#include <string_view>

#include "game/figures/objects/figure_call_watch.h"
#include "game/figures/objects/figure_equipment.h"
#include "game/state/table/game_object_table.h"
#include "tests/support/watched_arguments.h"

// What the figure layer was handed, recorded through its call watch for the
// tests of its callers: every test program that includes this header
// installs the recorder. Each family keeps the last values and counts the
// calls; a test resets a family by assigning it a fresh value.

// The last render-mode and offset-height calls.
struct FigureDisplayCalls {
    int renderModeCalls = 0;
    int lastRenderFigure = 0;
    int lastRenderAdd = 0;
    int lastRenderMode = 0;
    int offsetHeightCalls = 0;
    int lastOffsetFigure = 0;
    float lastOffsetHeight = 0.0f;
};
inline FigureDisplayCalls& RecordedFigureDisplayCalls() {
    static FigureDisplayCalls calls;
    return calls;
}

// The equipment refreshes and the attacks presented.
struct FigureEquipmentCalls {
    int equipmentRefreshes = 0;
    int lastEquipmentObject = 0;
    int attacks = 0;
    AttackEvent lastAttack;
};
inline FigureEquipmentCalls& RecordedFigureEquipmentCalls() {
    static FigureEquipmentCalls calls;
    return calls;
}

// The animations the figure layer was asked to play; lastKind is the action.
struct AnimationPlayCalls {
    int count = 0;
    int lastObject = 0;
    int lastKind = 0;
};
inline AnimationPlayCalls& RecordedAnimationPlays() {
    static AnimationPlayCalls calls;
    return calls;
}

// The plate-height updates and the action state the object had then.
struct PlateHeightCalls {
    int count = 0;
    int lastObject = 0;
    int lastPosture = 0;
};
inline PlateHeightCalls& RecordedPlateHeightCalls() {
    static PlateHeightCalls calls;
    return calls;
}

namespace recorded_figure_calls {

using watched_arguments::Argument;
using watched_arguments::Arguments;
using watched_arguments::Int;

inline void Record(std::string_view call, Arguments a) {
    if (call == "FigureSetRenderMode") {
        FigureDisplayCalls& display = RecordedFigureDisplayCalls();
        ++display.renderModeCalls;
        display.lastRenderFigure = Int(a, 0);
        display.lastRenderAdd = Int(a, 1);
        display.lastRenderMode = Int(a, 2);
    } else if (call == "FigureSetOffsetHeight") {
        FigureDisplayCalls& display = RecordedFigureDisplayCalls();
        ++display.offsetHeightCalls;
        display.lastOffsetFigure = Int(a, 0);
        display.lastOffsetHeight = Argument<float>(a, 1);
    } else if (call == "GameObjectRefreshEquipment") {
        FigureEquipmentCalls& equipment = RecordedFigureEquipmentCalls();
        ++equipment.equipmentRefreshes;
        equipment.lastEquipmentObject = Int(a, 0);
    } else if (call == "PlayAttackEvent") {
        FigureEquipmentCalls& equipment = RecordedFigureEquipmentCalls();
        ++equipment.attacks;
        equipment.lastAttack = Argument<AttackEvent>(a, 0);
    } else if (call == "GameObjectPlayAnimation") {
        AnimationPlayCalls& plays = RecordedAnimationPlays();
        ++plays.count;
        plays.lastObject = Int(a, 0);
        plays.lastKind = Int(a, 1);
    } else if (call == "UpdateNamePlateHeight") {
        PlateHeightCalls& plates = RecordedPlateHeightCalls();
        ++plates.count;
        plates.lastObject = Int(a, 0);
        plates.lastPosture = GetGameObject(plates.lastObject).posture;
    }
}

inline const bool kInstalled = (FigureCallWatch().Install(Record), true);

}  // namespace recorded_figure_calls
