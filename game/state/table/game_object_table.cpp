/*
 * Hands out object ids as indexes into a fixed table of records and parallel name arrays. A slot
 * goes through three steps: creation resets a free record, marking puts it into use, and removal
 * runs the hooks, takes it out of use and clears it. The highest-used count is raised on marking
 * and recounted when an object goes, so that scans can stop early. While no table exists, record
 * lookups fall back to a shared zero record and changes to slots are ignored.
 */
#include "game/state/table/game_object_table.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/table/object_table_hooks.h"

namespace {

struct GameObjectTable {
    std::vector<GameObject> records = std::vector<GameObject>(kGameObjectSlots);
    // Empty while the slot has no such name.
    std::array<std::vector<std::string>, kGameObjectNameTables> names;
    std::int32_t highestUsed = 0;
};

std::unique_ptr<GameObjectTable> table;
GameObject zeroRecord;

bool InRange(std::int32_t id) {
    return table && id >= 0 && id < kGameObjectSlots;
}

bool ValidName(int nameNumber) {
    return nameNumber >= 0 && nameNumber < kGameObjectNameTables;
}

// The record of an id in range.
GameObject& Record(std::int32_t id) {
    return table->records[static_cast<std::size_t>(id)];
}

// The name of an id in range and a valid name number.
std::string& Name(int nameNumber, std::int32_t id) {
    return table->names[static_cast<std::size_t>(nameNumber)][static_cast<std::size_t>(id)];
}

// Walks down from the last slot. With 3 and 7 in use the count is 8; once 7 goes it becomes 4, and
// with none in use 0.
void RecountHighestUsed() {
    std::int32_t id = kGameObjectSlots - 1;
    while (id >= 0 && Record(id).inUse == 0) {
        --id;
    }
    table->highestUsed = id + 1;
}

ObjectTableHooks hooks;

void ResetLook(std::int32_t id) {
    if (hooks.resetLook != nullptr) hooks.resetLook(id);
}

}  // namespace

void SetObjectTableHooks(const ObjectTableHooks& tableHooks) { hooks = tableHooks; }

void CreateGameObjectTable() {
    table = std::make_unique<GameObjectTable>();
    for (auto& names : table->names) {
        names.resize(kGameObjectSlots);
    }
}

void FreeGameObjectTable() {
    table.reset();
}

std::int32_t GameObjectHighestUsed() {
    return table ? table->highestUsed : 0;
}

GameObject& GetGameObject(std::int32_t id) {
    if (!InRange(id)) {
        // Reset on each such call so that writes made through an earlier reference do not show up.
        // Every bad id shares this record.
        zeroRecord = GameObject{};
        return zeroRecord;
    }
    return Record(id);
}

bool IsGameObjectActive(std::int32_t id) {
    return InRange(id) && Record(id).inUse != 0;
}

int FindObjectByServerId(int serverId) {
    if (serverId == 0) {
        return 0;
    }
    for (std::int32_t id = 1; id < GameObjectHighestUsed(); ++id) {
        const GameObject& object = GetGameObject(id);
        if (object.inUse != 0 && object.serverId == static_cast<std::uint32_t>(serverId)) {
            return id;
        }
    }
    return 0;
}

// The free slot is found by its in-use flag, which this call does not set. A second call before
// MarkGameObjectInUse therefore gives the same id and resets the record again.
std::int32_t CreateGameObject(std::int16_t kind) {
    if (!table) {
        return 0;
    }
    for (std::int32_t id = 1; id < kGameObjectSlots; ++id) {
        if (!IsGameObjectActive(id)) {
            GameObject& object = Record(id);
            object = GameObject{};
            ResetLook(id);
            object.kind = kind;
            if (kind == kPlayerFigureKind && hooks.addSoundEmitter != nullptr) {
                hooks.addSoundEmitter(id);
            }
            return id;
        }
    }
    return 0;
}

void MarkGameObjectInUse(std::int32_t id) {
    if (!InRange(id) || id == 0) {
        return;
    }
    Record(id).inUse = 1;
    if (id + 1 > table->highestUsed) {
        table->highestUsed = id + 1;
    }
}

void RemoveGameObject(std::int32_t id) {
    if (!InRange(id)) {
        return;
    }
    if (Record(id).kind == kPlayerFigureKind && hooks.removeSoundEmitter != nullptr) {
        hooks.removeSoundEmitter(id);
    }
    if (hooks.releaseObject != nullptr) {
        hooks.releaseObject(id);
    }
    // Does nothing when the release hook has already taken the object out of use.
    TakeGameObjectOutOfUse(id);
    if (hooks.stopSounds != nullptr) {
        hooks.stopSounds(Record(id));
    }
    // Cleared last because the sound hook is still handed the record.
    ClearGameObjectSlot(id);
}

void TakeGameObjectOutOfUse(std::int32_t id) {
    if (!InRange(id) || Record(id).inUse == 0) {
        return;
    }
    Record(id).inUse = 0;
    RecountHighestUsed();
}

void ClearGameObjectSlot(std::int32_t id) {
    if (!InRange(id)) {
        return;
    }
    Record(id) = GameObject{};
    ResetLook(id);
    for (int nameNumber = 0; nameNumber < kGameObjectNameTables; ++nameNumber) {
        Name(nameNumber, id).clear();
    }
}

void GetGameObjectName(int nameNumber, std::int32_t id, char* buffer, std::size_t length) {
    if (buffer == nullptr || length == 0) {
        return;
    }
    buffer[0] = '\0';
    if (!InRange(id) || !ValidName(nameNumber)) {
        return;
    }
    // strncpy adds no terminator when the name fills the space, so the last byte is set by hand.
    std::strncpy(buffer, Name(nameNumber, id).c_str(), length - 1);
    buffer[length - 1] = '\0';
}

void SetGameObjectName(std::int32_t id, int nameNumber, const char* text) {
    if (!InRange(id) || !ValidName(nameNumber) || text == nullptr) {
        return;
    }
    // Empty text leaves the slot without that name, whereas a null text keeps the old one.
    Name(nameNumber, id) = std::string_view(text).substr(0, kGameObjectNameSize - 1);
}

bool HasGameObjectName(int nameNumber, std::int32_t id) {
    if (!InRange(id) || !ValidName(nameNumber)) {
        return false;
    }
    return !Name(nameNumber, id).empty();
}
