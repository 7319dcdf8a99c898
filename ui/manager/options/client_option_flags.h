#pragma once

#include <cstdint>

// The player's spell-effects and hide-graves preferences, which slash
// commands change and "user.dat" keeps, and the region origin the service
// gives.

struct ClientOptionHooks {
    // Tells the service the effects setting (only while in the world).
    void (*sendEffectsFlag)() = nullptr;
};
void SetClientOptionHooks(const ClientOptionHooks& hooks);

int EffectsFlag();
int HideGravesFlag();
void SetEffectsFlag(int value);
// 1 hides the graves of others (those in view are removed); any other value
// shows graves that arrive later.
void SetHideGraves(int value);
// Reads "HideGraves"; the effects flag starts at 0 on every start.
void LoadClientOptions();
// The region origin in units of 8192 world units.
void SetRegionOrigin(std::int16_t x, std::int16_t y);
// Gives the world the origin when it is not (0, 0).
void ApplyRegionOrigin();
