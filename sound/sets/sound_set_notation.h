#pragma once

#include <string>

// The value notations of the sound-set files. A missing value is -1.

struct FloatPair {
    float min = -1.0f;
    float max = -1.0f;
    bool Missing() const { return min == -1.0f; }
};

struct IntPair {
    int min = -1;
    int max = -1;
    bool Missing() const { return min == -1; }
};

// "0.8-1.2", "80%-100%", "1.0": white space removed, '%', '-' and '*' as
// separators, two numbers or one for both.
FloatPair ParseFloatPair(const char* field);
// "L1-R1", "C", "L0.5-R0.5": a word with C is 0.5, with L (1 - x) * 0.5,
// otherwise (R or no letter) x * 0.5 + 0.5.
FloatPair ParsePanPair(const char* field);
// "100-250": every non-digit a separator, two numbers or one for both.
IntPair ParseIntPair(const char* field);
// A distance: empty or "*" is missing.
float ParseDistance(const char* field);
// The length of "s_silence500": the digits of the name as one number.
int SilenceLength(const char* name);

// The "*text" member notation: the previous name with as many characters
// dropped from its end as text has, and text appended. False when text is
// longer than the previous name.
bool ExpandMemberName(const std::string& previous, const char* member, std::string& out);

// The sound-set prefix rows.
inline constexpr int kSoundSetRows = 3;
inline constexpr int kDetectSoundSetRow = 4;
enum SoundSetColumn {
    kSetSounds, kSetGroups, kSetQueues, kSetLoops, kSetMp3s, kSetCreatures, kSetDoors, kSetEvents,
    kSetInterface, kSetMusic, kSetObjects, kSetSpells, kSetWeapons, kSetEmotes, kSetColumns
};
// The file name of a column in a prefix row ("Tessin_sounds.csv").
std::string SoundSetFileName(int row, SoundSetColumn column);
