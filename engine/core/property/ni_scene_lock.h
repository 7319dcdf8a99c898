#pragma once

// The engine-wide recursive scene lock. It serialises a property refresh
// against a frame being drawn (the renderer takes it around each frame).
// Nesting on one thread is allowed; unlocking from a thread that does not
// own the lock has no effect.
void LockScene();
void UnlockScene();

// Holds the scene lock for one scope.
class NiSceneLockGuard {
public:
    NiSceneLockGuard() { LockScene(); }
    ~NiSceneLockGuard() { UnlockScene(); }
    NiSceneLockGuard(const NiSceneLockGuard&) = delete;
    NiSceneLockGuard& operator=(const NiSceneLockGuard&) = delete;
};
