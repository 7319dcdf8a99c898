/*
 * Unpacks emblem values with shifts and masks: 645 gives pattern 1, colour 5 and insignia 1.
 */
#include "game/figures/textures/emblem_colour.h"

EmblemParts UnpackEmblemColour(std::uint32_t packed) {
    return {static_cast<int>((packed >> 7) & 0x3), static_cast<int>(packed & 0x7F),
            static_cast<int>((packed >> 9) & 0xFF)};
}

bool IsPackedEmblem(std::uint32_t value) {
    return value >= kFirstPackedEmblem;
}
