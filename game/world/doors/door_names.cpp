/*
 * Reads door, animation and tree data out of node names by fixed character positions: a
 * four-letter prefix, three digits from index 4 and options from index 7. ParseDoorName fills the
 * record and IsTakenDoorName then decides whether it counts. The other two functions read keyed
 * numbers from free text and the state words of a door's children.
 */
#include "game/world/doors/door_names.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kMinimumDoorName = 7;
constexpr std::size_t kMinimumAnimationName = 7;
constexpr std::size_t kWholeIdName = 13;
constexpr std::size_t kNumberAt = 4;
constexpr std::size_t kNumberDigits = 3;
constexpr std::size_t kStateMarkAt = 7;
constexpr std::size_t kFramesDashAt = 7;
constexpr std::size_t kMiddleDashAt = 11;
// The position in this table is the state number that StateChildOfName returns and its caller uses
// as an array index.
constexpr const char* kStateWords[] = {"Closed", "Opening", "Open", "Closing"};

bool StartsWith(const char* name, const char* prefix) {
    return strncasecmp(name, prefix, std::strlen(prefix)) == 0;
}

// Needs at least seven characters, which ParseDoorName checks first. The copy stops atoi after
// three digits, so "door005001203" gives 5 here and 5001203 as its whole id.
int ThreeDigitNumber(const char* name) {
    char digits[kNumberDigits + 1] = {};
    std::memcpy(digits, name + kNumberAt, kNumberDigits);
    return std::atoi(digits);
}

void ReadNumbers(const char* name, std::size_t length, DoorName& out) {
    out.number = ThreeDigitNumber(name);
    if (length == kWholeIdName) {
        out.hasWholeId = true;
        out.wholeId = std::atoi(name + kNumberAt);
    }
}

void ReadPlainDoorFrames(const char* name, std::size_t length, DoorName& out) {
    // In "door012-060-030" the middle frame is 30 and the frame count 60, since atoi stops at the
    // second dash.
    if (length > kMiddleDashAt + 1 && name[kMiddleDashAt] == '-') {
        out.middleFrame = std::atoi(name + kMiddleDashAt + 1);
        out.middleInName = true;
        length = kMiddleDashAt;
    }
    if (length > kFramesDashAt + 1 && name[kFramesDashAt] == '-') {
        out.frames = std::atoi(name + kFramesDashAt + 1);
        out.framesInName = true;
    }
}

}  // namespace

DoorName ParseDoorName(const char* name) {
    DoorName out;
    if (name == nullptr) {
        return out;
    }
    const std::size_t length = std::strlen(name);
    if (StartsWith(name, "door") && length >= kMinimumDoorName) {
        const bool state = length > kStateMarkAt && std::tolower(static_cast<unsigned char>(name[kStateMarkAt])) == 's';
        out.kind = state ? kStateDoor : kPlainDoor;
        ReadNumbers(name, length, out);
        if (!state) {
            ReadPlainDoorFrames(name, length, out);
        }
    } else if (StartsWith(name, "anim") && length >= kMinimumAnimationName) {
        // Only the first digit is tested, so "-1" and "-150" both make the second kind.
        const bool second = length > kFramesDashAt + 1 && name[kFramesDashAt] == '-' && name[kFramesDashAt + 1] == '1';
        out.kind = second ? kSecondAnimation : kAnimation;
        ReadNumbers(name, length, out);
        if (length > kFramesDashAt + 1 && name[kFramesDashAt] == '-') {
            out.distanceInName = true;
            out.distance = std::atoi(name + kFramesDashAt + 1);
        }
    } else if (StartsWith(name, "skytree")) {
        out.kind = kTreeNode;
        out.number = std::atoi(name + 7);
    }
    return out;
}

bool IsTakenDoorName(const DoorName& name) {
    if (name.kind == kNotDoorNode) {
        return false;
    }
    // "door000" is refused, but "door000000007" is taken through its whole id 7.
    return name.kind == kTreeNode || name.number != 0 || (name.hasWholeId && name.wholeId != 0);
}

bool FindKeyedNumber(const char* text, const char* key, int* value) {
    if (text == nullptr) {
        return false;
    }
    const char* at = strcasestr(text, key);
    if (at == nullptr) {
        return false;
    }
    // A key without a number stores 0, whereas a missing key leaves the caller's preset value
    // alone.
    at += std::strlen(key);
    while (*at == '=' || *at == ' ' || *at == '\t') {
        ++at;
    }
    *value = std::atoi(at);
    return true;
}

int StateChildOfName(const char* name, int* frames) {
    *frames = 0;
    if (name == nullptr) {
        return -1;
    }
    for (int state = 0; state < 4; ++state) {
        const char* word = kStateWords[state];
        // "Open" is also a prefix of "Opening"; "Opening-12" must give state 1 with 12 frames, not
        // state 2.
        if (!StartsWith(name, word) || (state == 2 && StartsWith(name, "Opening"))) {
            continue;
        }
        const char* rest = name + std::strlen(word);
        if (rest[0] == '-' && std::isdigit(static_cast<unsigned char>(rest[1]))) {
            *frames = std::atoi(rest + 1);
        }
        return state;
    }
    return -1;
}
