#pragma once

#include <string>
#include <vector>

#include "tests/util/testing/temp_folder.h"

// Real effects for the handler tests: effect templates loaded from a small
// written model, ground objects whose model node carries an attach node (so
// effects started on them make live instances), and a world effect root for
// effects standing at a point. The engine runs while the stage lives;
// everything is freed with the stage.
class EffectStage {
public:
    EffectStage();
    ~EffectStage();
    EffectStage(const EffectStage&) = delete;
    EffectStage& operator=(const EffectStage&) = delete;

    // Loads the written model as the effect template id.
    void LoadTemplate(int id);
    // Gives the object a model node holding a node named `attach`.
    void GiveModelNode(int object, const char* attach);
    // Makes a world whose effect root takes point effects.
    void OpenWorld();

private:
    TempFolder folder_;
    std::string model_;
    std::vector<int> nodes_;
    bool world_ = false;
};

// One of an object's timed effect slots in use: a running instance, or one
// waiting out its delay.
struct TimedEffectView {
    int effect = 0;
    int durationMs = 0;
    int delayMs = 0;   // still to wait; 0 once started
    bool running = false;
    bool operator==(const TimedEffectView&) const = default;
};
std::vector<TimedEffectView> TimedEffectsOf(int object);
