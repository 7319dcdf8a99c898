/*
 * Turns the text values of an ini reader into colours, flags, blend factors and numbers. The Read
 * functions fetch a key's text into a 256-byte buffer on the stack and pass it to the Parse
 * functions or to the blend name table. The colour readers test the result of GetString to find a
 * missing key, while the others hand their default to the reader. Nothing is kept between calls.
 */
#include "game/environment/sky/sky_values.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "util/ini/ini_reader.h"

namespace {

constexpr int kValueSize = 256;

// Up to count numbers of a comma-separated list; quotes around a field are
// skipped, missing fields stay 0.
template <std::size_t N>
std::array<float, N> ParseNumbers(const char* text) {
    std::array<float, N> numbers{};
    const char* at = text;
    for (std::size_t i = 0; i < N && at != nullptr && *at != '\0'; ++i) {
        while (*at == ' ' || *at == '\t' || *at == '"') ++at;
        // atof stops at the first character that is not part of the number, so a closing quote
        // does no harm, and a field without a number gives 0. The next comma then leads on:
        // "255",128 read as four numbers gives 255, 128, 0, 0.
        numbers[i] = static_cast<float>(std::atof(at));
        at = std::strchr(at, ',');
        if (at != nullptr) ++at;
    }
    return numbers;
}

struct BlendName {
    const char* name;
    int value;
};

constexpr BlendName kBlendNames[] = {
    {"ALPHA_ONE", 0},          {"ALPHA_ZERO", 1},          {"ALPHA_SRCCOLOR", 2},   {"ALPHA_INVSRCCOLOR", 3},
    {"ALPHA_DESTCOLOR", 4},    {"ALPHA_INVDESTCOLOR", 5},  {"ALPHA_SRCALPHA", 6},   {"ALPHA_INVSRCALPHA", 7},
    {"ALPHA_DESTALPHA", 8},    {"ALPHA_INVDESTALPHA", 9},  {"ALPHA_SRCALPHASAT", 10},
};

}  // namespace

NiRGBA ParseSkyColour(const char* text) {
    const auto n = ParseNumbers<4>(text);
    // An alpha left out of the text comes out as 0, not as 1.
    return {n[0] * kByteToUnit, n[1] * kByteToUnit, n[2] * kByteToUnit, n[3] * kByteToUnit};
}

NiColor ParseLightColour(const char* text) {
    const auto n = ParseNumbers<3>(text);
    return {n[0] * kByteToUnit, n[1] * kByteToUnit, n[2] * kByteToUnit};
}

NiRGBA ReadSkyColour(IniReader& reader, const char* key, const NiRGBA& defaultValue) {
    char text[kValueSize];
    if (!reader.GetString(key, text, sizeof text, "")) return defaultValue;
    return ParseSkyColour(text);
}

NiColor ReadLightColour(IniReader& reader, const char* key) {
    char text[kValueSize];
    if (!reader.GetString(key, text, sizeof text, "")) return {};
    return ParseLightColour(text);
}

bool ReadSkyFlag(IniReader& reader, const char* key) {
    char text[kValueSize];
    reader.GetString(key, text, sizeof text, "false");
    return strcasecmp(text, "true") == 0;
}

int BlendFactorFromName(const char* name) {
    char upper[kValueSize];
    std::size_t i = 0;
    for (; name[i] != '\0' && i + 1 < sizeof upper; ++i) {
        // The cast keeps toupper within its defined range, as a plain char may be negative.
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    }
    upper[i] = '\0';
    for (const BlendName& entry : kBlendNames) {
        if (std::strcmp(entry.name, upper) == 0) return entry.value;
    }
    return 0;
}

int ReadBlendFactor(IniReader& reader, const char* key, const char* defaultName) {
    char text[kValueSize];
    reader.GetString(key, text, sizeof text, defaultName);
    return BlendFactorFromName(text);
}

float ReadSkyFloat(IniReader& reader, const char* key, float defaultValue) {
    float value = defaultValue;
    reader.GetFloat(key, &value, defaultValue);
    return value;
}

int ReadSkyInt(IniReader& reader, const char* key, int defaultValue) {
    int value = defaultValue;
    reader.GetInt(key, &value, defaultValue);
    return value;
}
