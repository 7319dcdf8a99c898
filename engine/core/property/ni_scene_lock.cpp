/*
 * Builds a recursive lock from a plain mutex, an owner id and a nesting depth.
 */
#include "engine/core/property/ni_scene_lock.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace {

struct SceneLock {
    std::mutex kMutex;
    // Atomic because it is read before the mutex is held; a thread finds its own id here only if
    // it stored it.
    std::atomic<std::thread::id> kOwner{};
    unsigned int uiDepth = 0;
};

SceneLock& GetSceneLock()
{
    static SceneLock s_kLock;
    return s_kLock;
}

}  // namespace

void LockScene()
{
    SceneLock& kLock = GetSceneLock();
    const std::thread::id kSelf = std::this_thread::get_id();
    if (kLock.kOwner.load() != kSelf) {
        kLock.kMutex.lock();
        kLock.kOwner.store(kSelf);
    }
    // Changed only by the owner, so it needs no atomic. Two nested locks give 2, and the second
    // unlock frees the mutex.
    ++kLock.uiDepth;
}

void UnlockScene()
{
    SceneLock& kLock = GetSceneLock();
    if (kLock.kOwner.load() != std::this_thread::get_id()) {
        return;
    }
    if (--kLock.uiDepth == 0) {
        // Cleared before the unlock, or it could overwrite the id of the next owner.
        kLock.kOwner.store(std::thread::id());
        kLock.kMutex.unlock();
    }
}
