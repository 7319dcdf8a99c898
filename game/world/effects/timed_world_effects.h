#pragma once

#include <memory>

class DistanceFadeRegister;

// The host of the world's timed effects: owns the distance fade register
// while a zone is loaded and feeds it the player's position every frame.
// The main initialisation makes the one list; it lives until shutdown.
class TimedWorldEffectList {
public:
    // Makes the list when there is none; true when it exists.
    static bool Create();
    static void Destroy();
    // The list, or null before Create.
    static TimedWorldEffectList* Get();

    // Zone entry: clears, then makes a new empty register.
    bool Reset();
    // Every frame: the register follows the player's horizontal position
    // relative to the world origin.
    void Update(float seconds);
    // Zone exit: empties and deletes the register.
    void Clear();
    // The register, or null while no zone is loaded.
    DistanceFadeRegister* GetRegister() const { return register_.get(); }

    ~TimedWorldEffectList();

private:
    std::unique_ptr<DistanceFadeRegister> register_;
};
