/*
 * Owns the fixed table of game objects and their names, addressed by slot id. InitGameObjectTable
 * has to run first; without a table, creation returns 0 and lookups give a blank record.
 * CreateGameObject picks a free slot, and MarkGameObjectInUse then makes it active.
 * RemoveGameObject undoes the object's figure, links and sounds before it empties the slot for
 * reuse.
 */
#include "game/objects/table/game_object_table.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "game/figures/objects/figure_release.h"
#include "game/objects/dialogs/text_menu_speaker.h"
#include "game/objects/effects/object_effect_endings.h"
#include "game/objects/mounts/mount_release.h"
#include "game/objects/player/follow_target.h"
#include "game/world/collision/model_nodes.h"
#include "sound/emitters/object_sounds.h"

namespace {

using ObjectName = std::array<char, kGameObjectNameSize>;

struct GameObjectTable {
    std::vector<std::unique_ptr<GameObject>> records;
    // A null entry means that name is not set, so an unnamed object costs one pointer per name
    // table.
    std::array<std::vector<std::unique_ptr<ObjectName>>, kGameObjectNameTables> names;
    // One past the highest id in use, which makes it an exclusive loop bound; 0 when none is in
    // use.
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

// Scans down from the top slot: with ids 3 and 7 in use, releasing 7 gives 4, and releasing 3 as
// well ends at -1 and gives 0.
void RecountHighestUsed() {
    std::int32_t id = kGameObjectSlots - 1;
    while (id >= 0 && table->records[static_cast<std::size_t>(id)]->inUse == 0) {
        --id;
    }
    table->highestUsed = id + 1;
}

// Takes an object out of use: its plate, figure and model node go.
void ReleaseInUseObject(std::int32_t id, GameObject& object) {
    // The flag must be cleared before the recount, which would otherwise still find this object.
    object.inUse = 0;
    RecountHighestUsed();
    NamePlateClear(object.namePlate);
    object.namePlate = 0;
    if (object.figureId != 0) {
        // Effects end while the figure still exists; only then is it destroyed and its id zeroed.
        EndAllAttachedGroups(id);
        EndAllTimedEffects(id);
        DestroyFigure(object.figureId);
        object.figureId = 0;
    }
    if (object.modelHandle != 0) {
        if (object.collisionRegistered != 0) {
            RemoveModelNode(object.modelHandle);
        }
        if (object.siegePhase != 0) {
            EffectEnd(object.siegeEffect);
        }
        EffectEnd(object.siegeProjectile);
        ObjectNodeRemove(object.modelHandle);
        object.modelHandle = 0;
        object.siegeEffect = 0;
        object.siegeProjectile = 0;
    }
}

}  // namespace

void InitGameObjectTable() {
    table = std::make_unique<GameObjectTable>();
    table->records.reserve(kGameObjectSlots);
    for (int i = 0; i < kGameObjectSlots; ++i) {
        // Each slot gets its record up front, so lookups need no null test and references stay
        // valid until the table is freed or rebuilt.
        table->records.push_back(std::make_unique<GameObject>());
    }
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
        // Blanked on each call, so writes made through an earlier bad id do not show up later. All
        // bad ids share this one record, so such a reference should not be kept.
        zeroRecord = GameObject{};
        return zeroRecord;
    }
    return *table->records[static_cast<std::size_t>(id)];
}

bool IsGameObjectActive(std::int32_t id) {
    return InRange(id) && table->records[static_cast<std::size_t>(id)]->inUse != 0;
}

std::int32_t CreateGameObject(std::int16_t kind) {
    if (!table) {
        return 0;
    }
    // Starts at 1 because 0 is the failure result; the lowest free id wins.
    for (std::int32_t id = 1; id < kGameObjectSlots; ++id) {
        if (!IsGameObjectActive(id)) {
            GameObject& object = *table->records[static_cast<std::size_t>(id)];
            // Wipes whatever an earlier object or an unmarked creation left in the slot.
            object = GameObject{};
            object.kind = kind;
            if (kind == kPlayerFigureKind) {
                RegisterObjectSound(id, 0.0f, 0.0f, 0.0f, 0);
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
    table->records[static_cast<std::size_t>(id)]->inUse = 1;
    if (id + 1 > table->highestUsed) {
        table->highestUsed = id + 1;
    }
}

void RemoveGameObject(std::int32_t id) {
    if (!InRange(id)) {
        return;
    }
    GameObject& object = *table->records[static_cast<std::size_t>(id)];
    if (object.kind == kPlayerFigureKind) {
        UnregisterObjectSound(id);
    }
    if (object.horseId != 0) {
        RemoveHorse(id);
    }
    // Following ends here, since the id may soon belong to a different object.
    if (id != 0 && GetFollowTarget() == id) {
        StopFollowTarget();
    }
    // An object that was created but never marked in use skips this release, while the remaining
    // steps still run.
    if (object.inUse != 0) {
        ReleaseInUseObject(id, object);
    }
    CheckPlayerMount();
    // Breaks the rider's link back, which would otherwise point at an emptied slot.
    if (object.riderId > 0 && IsGameObjectActive(object.riderId)) {
        GetGameObject(object.riderId).mountId = 0;
    }
    if (object.kind == kGroundObjectKind) {
        EndAllAttachedGroups(id);
    }
    DismountPassengers(id);
    ReleaseBoundSound(object.boundSound);
    StopSound(object.ambientSound);
    StopSound(object.extraSound);
    if (object.serverId != 0 && TextMenuSpeaker() == static_cast<std::int32_t>(object.serverId)) {
        SetTextMenuSpeaker(0);
    }
    // Comes last because the steps above read ids and handles from the record.
    ClearGameObjectSlot(id);
}

void ClearGameObjectSlot(std::int32_t id) {
    if (!InRange(id)) {
        return;
    }
    *table->records[static_cast<std::size_t>(id)] = GameObject{};
    for (auto& names : table->names) {
        names[static_cast<std::size_t>(id)].reset();
    }
}

void GetGameObjectName(int nameNumber, std::int32_t id, char* buffer, std::size_t length) {
    if (buffer == nullptr || length == 0) {
        return;
    }
    // Terminated before the checks, so an unknown id or unset name yields an empty string.
    buffer[0] = '\0';
    if (!InRange(id) || !ValidName(nameNumber)) {
        return;
    }
    const auto& name = table->names[static_cast<std::size_t>(nameNumber)][static_cast<std::size_t>(id)];
    if (!name) {
        return;
    }
    std::strncpy(buffer, name->data(), length - 1);
    // strncpy adds no terminator when the text fills the space, so the last byte is set here.
    buffer[length - 1] = '\0';
}

void SetGameObjectName(std::int32_t id, int nameNumber, const char* text) {
    if (!InRange(id) || !ValidName(nameNumber) || text == nullptr) {
        return;
    }
    auto name = std::make_unique<ObjectName>();
    name->fill('\0');
    // Longer text is cut; the last byte stays zero from the fill and ends the string.
    std::strncpy(name->data(), text, kGameObjectNameSize - 1);
    table->names[static_cast<std::size_t>(nameNumber)][static_cast<std::size_t>(id)] = std::move(name);
}

bool HasGameObjectName(int nameNumber, std::int32_t id) {
    if (!InRange(id) || !ValidName(nameNumber)) {
        return false;
    }
    const auto& name = table->names[static_cast<std::size_t>(nameNumber)][static_cast<std::size_t>(id)];
    // A name stored as empty text counts as not set.
    return name && (*name)[0] != '\0';
}
