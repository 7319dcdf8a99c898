#pragma once

// Sounds of a monster row's sound columns.

// Plays the sound of the monster row's column at a world point.
void PlayCreatureSoundAt(int row, int column, float x, float y, float z, int flags);
// Plays the sound of the monster row's column without a position.
void PlayCreatureSound(int row, int column);
// Plays the sound of a kind (2 draw, 22 sheathe, ...) for a sound value.
void PlaySoundByKind(int kind, int value);

// The creature sounds the stand-in sound layer was asked to play, for its
// callers' tests.
struct CreatureSoundCalls {
    int count = 0;
    int lastRow = 0;
    int lastColumn = 0;
    float lastX = 0.0f;
    float lastY = 0.0f;
    int unpositioned = 0;
    int kindCount = 0;
    int lastKind = 0;
};
CreatureSoundCalls& RecordedCreatureSounds();
