#pragma once

// The figures' side of a spell cast: cast, loop and end animations, the
// cast-phase effects on the caster and the spell sounds in time with them.

// What the cast presentation reads of a spells.csv row (rows 1..14999; any
// other row reads as empty): the four cast-phase effects (speffects.csv rows,
// columns 3..6), the cast, loop and end animations (7..9), the sound set
// (10), the casting effect group (11) and the four keep-looping flags.
struct SpellCastRow {
    int effects[4] = {};
    int castAnimation = 0;
    int loopAnimation = 0;
    int endAnimation = 0;
    int soundSet = 0;
    int castingGroup = 0;
    bool keepLooping = false;
};
SpellCastRow GetSpellCastRow(int spellRow);

// Presents a cast of castTimeMs by the object; 1 when presented, 0 when
// skipped (a player character whose monster row forbids cast animations).
int PresentCast(int objectId, int castTimeMs, int spellRow, bool withAnimation);
