#pragma once

#include <cstdint>

// What the interface manager asks of the siege window ("siege").
class SiegeDisplay {
public:
    static constexpr int kMainTimer = 0;
    static constexpr int kHelperTimer = 1;

    virtual ~SiegeDisplay() = default;

    // Labels the action buttons for the engine kind and enables its controls.
    virtual void SetSiegeWeapon(std::int32_t iMode, std::int32_t iKind) = 0;
    // The move button reads "STOP" while moving, else "MOVE".
    virtual void SetSiegeMoving(bool bMoving) = 0;
    // Shows the main timer (0) or the helper's timer (1).
    virtual void ShowSiegeTimer(int iTimer) = 0;
};
