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
