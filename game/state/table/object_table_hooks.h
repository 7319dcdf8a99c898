#pragma once

#include <cstdint>

// What the object table asks of the floors above it: the figures keep each
// object's look, and an object going away takes its figure, plate, model
// node, effects and mount links with it. The play floor hands these over
// when it starts the table; until then the table only frees its own slots.
struct ObjectTableHooks {
    // The look of a slot that was just created or cleared starts afresh.
    void (*resetLook)(std::int32_t id) = nullptr;
    // Everything the object holds outside the table goes, before its
    // sounds stop and its slot is cleared; takes it out of use on the way.
    void (*releaseObject)(std::int32_t id) = nullptr;
};

void SetObjectTableHooks(const ObjectTableHooks& hooks);
