#include "sound/sets/sound_set_notation.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string WithoutBlanks(const char* field) {
    std::string text;
    for (const char* p = field; *p != '\0'; ++p) {
        if (!std::isspace(static_cast<unsigned char>(*p)))
            text += *p;
    }
    return text;
}

float PanOfWord(const char* word) {
    std::string number;
    bool centre = false;
    bool left = false;
    for (const char* p = word; *p != '\0'; ++p) {
        centre = centre || *p == 'C' || *p == 'c';
        left = left || *p == 'L' || *p == 'l';
        number += std::isalpha(static_cast<unsigned char>(*p)) ? ' ' : *p;
    }
    if (centre)
        return 0.5f;
    const float x = static_cast<float>(std::atof(number.c_str()));
    // A number too large for a float is no pan: the centre.
    if (!std::isfinite(x))
        return 0.5f;
    return left ? (1.0f - x) * 0.5f : x * 0.5f + 0.5f;
}

constexpr const char* kPrefixes[kSoundSetRows] = {"Sundrift_", "Tessin_", "Orrowe_"};
constexpr const char* kSuffixes[kSetColumns] = {
    "sounds.csv",    "groups.csv", "queues.csv",  "loops.csv",  "mp3s.csv",    "creatures.csv", "doors.csv",
    "events.csv",    "interface.csv", "music.csv", "objects.csv", "spells.csv", "weapons.csv",   "emotes.csv"};

}  // namespace

FloatPair ParseFloatPair(const char* field) {
    std::string text = WithoutBlanks(field);
    for (char& c : text) {
        if (c == '%' || c == '-' || c == '*')
            c = ' ';
    }
    FloatPair pair;
    int read = std::sscanf(text.c_str(), "%f %f", &pair.min, &pair.max);
    if (read == 1)
        pair.max = pair.min;
    else if (read != 2)
        pair = FloatPair{};
    // Numbers too large for a float read as no pair.
    if (!std::isfinite(pair.min) || !std::isfinite(pair.max))
        pair = FloatPair{};
    return pair;
}

FloatPair ParsePanPair(const char* field) {
    std::string text = WithoutBlanks(field);
    for (char& c : text) {
        if (c == '-' || c == '*')
            c = ' ';
    }
    char first[64] = {};
    char second[64] = {};
    int read = std::sscanf(text.c_str(), "%63s %63s", first, second);
    FloatPair pair;
    if (read >= 1) {
        pair.min = PanOfWord(first);
        pair.max = read == 2 ? PanOfWord(second) : pair.min;
    }
    return pair;
}

IntPair ParseIntPair(const char* field) {
    std::string text(field);
    for (char& c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            c = ' ';
    }
    IntPair pair;
    int read = std::sscanf(text.c_str(), "%d %d", &pair.min, &pair.max);
    if (read == 1)
        pair.max = pair.min;
    else if (read != 2)
        pair = IntPair{};
    return pair;
}

float ParseDistance(const char* field) {
    std::string text = WithoutBlanks(field);
    if (text.empty() || text == "*")
        return -1.0f;
    const float distance = static_cast<float>(std::atof(text.c_str()));
    return std::isfinite(distance) ? distance : -1.0f;
}

int SilenceLength(const char* name) {
    std::string text(name);
    for (char& c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            c = ' ';
    }
    int length = 0;
    std::sscanf(text.c_str(), "%d", &length);
    return length;
}

bool ExpandMemberName(const std::string& previous, const char* member, std::string& out) {
    const char* text = member + 1;
    const std::size_t length = std::strlen(text);
    if (length > previous.size())
        return false;
    out = previous.substr(0, previous.size() - length) + text;
    return true;
}

std::string SoundSetFileName(int row, SoundSetColumn column) {
    if (row < 0 || row >= kSoundSetRows || column < 0 || column >= kSetColumns)
        return std::string();
    if (row == 2 && column == kSetSpells)
        return std::string(kPrefixes[row]) + "abilities.csv";
    return std::string(kPrefixes[row]) + kSuffixes[column];
}
