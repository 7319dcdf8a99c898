#pragma once

#include <cstdint>

#include "ui/windows/frontier/keep_rules.h"
#include "ui/windows/frontier/keep_scene_calls.h"

// The frontier keeps and towers the service announces in a frontier zone:
// slots 1..127, each with up to 32 components. A keep's scene is built only
// when the player comes near, one keep at a time over frames.

inline constexpr int kKeepListSlots = 128;  // slot 0 unused
inline constexpr int kKeepBuildRange = 12288;
inline constexpr int kKeepCellSize = 8192;
inline constexpr int kKeepBuildsForced = 5;

struct KeepComponent {
    std::uint16_t keepId = 0;
    std::uint16_t index = 0;
    std::int32_t objectId = 0;
    std::uint8_t pieceKind = 0;
    std::int8_t offsetX = 0;
    std::int8_t offsetY = 0;
    std::uint8_t sizeCode = 0;
    std::uint8_t damageState = 0;
    std::uint8_t health = 0;
    std::int32_t damageStage = 0;
    bool broken = false;
    bool pieceFlag = false;
    std::int32_t gameObject = 0;
    std::int32_t doorStates[kKeepDoorsPerComponent] = {};
    bool inUse = false;
};

struct KeepListEntry {
    std::int32_t x = 0, y = 0, z = 0;
    std::uint16_t heading = 0;
    std::uint16_t keepId = 0;
    std::uint8_t realm = 0;
    std::int32_t level = 0;
    bool inUse = false;
    std::int32_t scene = 0;  // 0 while pending
    std::int32_t cellX = 0, cellY = 0;
    KeepComponent components[kKeepComponents];
};

// The fields of the keep messages, as the service sends them.
struct KeepRegistration {
    int keepId = 0;
    std::int32_t x = 0, y = 0;
    int heading = 0, realm = 0, level = 0;
};
struct KeepComponentCreation {
    int keepId = 0, index = 0;
    std::int32_t objectId = 0;
    int pieceKind = 0, offsetX = 0, offsetY = 0, sizeCode = 0, damageState = 0, health = 0, flags = 0;
};
struct KeepComponentChange {
    int keepId = 0, index = 0, damageState = 0, health = 0, flags = 0;
};

class KeepList {
public:
    explicit KeepList(KeepSceneCalls& scene);

    void RegisterKeep(const KeepRegistration& keep);
    void HandleKeepUpdate(int keepId, int realm, int level);
    void HandleKeepRemove(int keepId);
    void HandleKeepFullStatus(int keepId, int realm, int level, const std::uint8_t* status, int count);
    void HandleKeepComponentCreate(const KeepComponentCreation& component);
    void HandleKeepComponentUpdate(const KeepComponentChange& change);
    void HandleKeepComponentRemove(int keepId, int index);
    void HandleKeepHookpoints(int keepId, int index, const std::uint8_t* hooks, int count);
    void SetKeepDoorState(std::uint32_t doorId, int state);

    void BuildPendingKeeps(float seconds, bool forced);
    void UnloadKeepsInCell(int cellX, int cellY);
    // Every built keep's scene goes; the keeps wait to be built again.
    void ReleaseKeepScenes();
    void RemoveAllKeeps();

    // The slot of the keep id, 0 when none.
    int FindKeepById(int keepId) const;
    // The nearest pending slot within the build range, 0 when none.
    int FindNearestPendingKeep() const;
    const KeepListEntry& Entry(int slot) const { return entries_[slot]; }
    int RegisteredCount() const { return registered_; }

private:
    KeepListEntry* Find(int keepId);
    void SetKeepRealmAndTier(KeepListEntry& entry, int realm, int tier);
    void ApplyKeepLevelToObjects(KeepListEntry& entry);
    void DestroyKeepSceneOf(KeepListEntry& entry);
    void ClearKeepComponent(KeepComponent& component);
    void ClearKeepEntry(KeepListEntry& entry);
    void BuildKeepComponent(KeepListEntry& entry, int index);
    void BuildKeepScene(KeepListEntry& entry);
    float SizeScale(int sizeCode);

    KeepSceneCalls& scene_;
    KeepListEntry entries_[kKeepListSlots];
    int registered_ = 0;
    int frames_ = 0;
};
