#include "sound/calls/creature_sounds.h"

CreatureSoundCalls& RecordedCreatureSounds() {
    static CreatureSoundCalls calls;
    return calls;
}

void PlayCreatureSoundAt(int row, int column, float x, float y, float, int) {
    // provisional: the full version finds the sound of the row's column and plays it at the point
    CreatureSoundCalls& calls = RecordedCreatureSounds();
    ++calls.count;
    calls.lastRow = row;
    calls.lastColumn = column;
    calls.lastX = x;
    calls.lastY = y;
}

void PlayCreatureSound(int row, int column) {
    // provisional: the full version finds the sound of the row's column and plays it without a position
    CreatureSoundCalls& calls = RecordedCreatureSounds();
    ++calls.unpositioned;
    calls.lastRow = row;
    calls.lastColumn = column;
}

void PlaySoundByKind(int kind, int) {
    // provisional: the full version plays the sound table's entry of the kind for the sound value
    CreatureSoundCalls& calls = RecordedCreatureSounds();
    ++calls.kindCount;
    calls.lastKind = kind;
}
