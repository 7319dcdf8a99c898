/*
 * Builds a key for file names from a character name and the number that ends an address. The text
 * is formatted into the caller's buffer first and unwanted characters are replaced there
 * afterwards.
 */
#include "game/world/helpers/character_key.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kReplacedNumber = 5;
constexpr int kReplacement = 85;

// An ending of ".7" gives 7, ".42" gives 42 and ".5" gives 85. Without a dot in those two places
// the last three characters are parsed, and text that is no number gives 0.
int AddressNumber(const char* address) {
    const std::size_t length = std::strlen(address);
    std::size_t digits = 3;
    if (length >= 2 && address[length - 2] == '.') {
        digits = 1;
    } else if (length >= 3 && address[length - 3] == '.') {
        digits = 2;
    }
    const int number = std::atoi(address + (length > digits ? length - digits : 0));
    return number == kReplacedNumber ? kReplacement : number;
}

void KeepSafeCharacters(char* text) {
    for (char* c = text; *c != '\0'; ++c) {
        // The cast matters because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '-' && *c != '_') {
            *c = '_';
        }
    }
}

}  // namespace

int MakeCharacterKey(const char* serverAddress, char* out, std::size_t outSize, const char* characterName) {
    if (out == nullptr || outSize == 0) {
        return 0;
    }
    const char* name = characterName != nullptr ? characterName : "";
    const char* address = serverAddress != nullptr ? serverAddress : "";
    int result = 0;
    if (address[0] == '\0') {
        std::snprintf(out, outSize, "%s", name);
    } else {
        std::snprintf(out, outSize, "%s-%d", name, AddressNumber(address));
        result = 1;
    }
    // Runs on the joined key; the '-' before the number is an allowed character and survives.
    KeepSafeCharacters(out);
    return result;
}
