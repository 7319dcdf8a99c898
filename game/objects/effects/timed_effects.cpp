#include "game/objects/effects/timed_effects.h"

std::vector<TimedEffectRequest>& RecordedTimedEffects() {
    static std::vector<TimedEffectRequest> requests;
    return requests;
}

void AddObjectEffect(const TimedEffectRequest& request) {
    // provisional: the full version filters by the effects option, fills the object's first free timed slot and starts the instance at once or after the delay
    if (request.effectId != 0) RecordedTimedEffects().push_back(request);
}
