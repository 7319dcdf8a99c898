#pragma once

#include <cstdint>

#include "client/protocol/server_message.h"

// The experience and character sheet messages. Each payload holds at least
// the fields its handler reads (the message table refuses shorter ones).

// Code 145: experience, champion value and the experience bar.
void ApplyExperience(const ServerMessage& message);
// Code 250: the sheet header; code 30 the same five values straight to the
// interface.
void ApplySheetHeader(const ServerMessage& message);
void ApplySheetValuesDirect(const ServerMessage& message);
// Code 251: the attribute rows, or the resist rows.
void ApplyAttributes(const ServerMessage& message);

// The experience needed for each of the 121 steps of the bar.
inline constexpr int kExperienceThresholds = 121;
std::uint32_t ExperienceThreshold(int index);

// The bar's step (0, 10, .. 90; 100 at the end) and the percent within it.
struct ExperienceBar {
    int step = 0;
    int percent = 0;
};
ExperienceBar ExperienceBarOf(std::uint32_t total);

// Forgets the first experience value of the world session.
void ResetExperienceTracking();
