#pragma once

#include <cstdint>

#include "game/state/player/player_records.h"
#include "tests/game/figures/demo_figure_set.h"

// Game objects with demo figures (template 7) in a whole-world zone, the
// action tables of the demo set loaded and the player's records in place.
class AnimatedObjects : public DemoFigureSet {
protected:
    static constexpr int kDemoFigure = 7;
    // Demo templates.
    static constexpr int kIdle = 1;
    static constexpr int kWalk = 2;
    static constexpr int kRun = 3;
    static constexpr int kFrameTicks = 166;  // a 60th of a second in tenths of a millisecond

    void SetUp() override;
    void TearDown() override;
    // A creature at (x, 0) whose figure the deferred build has made.
    std::int32_t BuiltCreature(float x);

    PlayerState player_;
    PlayerMotion motion_;
};
