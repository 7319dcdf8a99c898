#include "game/figures/combat/combat_presentation.h"

CastPresentationCalls& RecordedCastPresentations() {
    static CastPresentationCalls calls;
    return calls;
}

int PresentCast(int object, int castTimeMs, int spellRow, bool withAnimation) {
    // provisional: the full version starts the spell row's cast effects, sounds and cast, loop and end animations
    CastPresentationCalls& calls = RecordedCastPresentations();
    ++calls.count;
    calls.lastObject = object;
    calls.lastCastTimeMs = castTimeMs;
    calls.lastSpell = spellRow;
    calls.lastWithAnimation = withAnimation;
    return 1;
}
