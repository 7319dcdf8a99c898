#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "engine/render/geometry/ni_geometry.h"

class NiAVObject;

// Zone pieces that fade out with the distance from the player. An object
// whose name begins with "!_distbld" (any case) carries a near and a far
// distance after it, separated by '@' (e.g. "!_distbld@2000@3000"); every
// geometry it names (itself, or every geometry below a node) is faded by the
// dynamic alpha shader from opaque at the near distance to hidden at the far.

struct DistanceFadeEntry {
    float nearDistance = 0.0f;
    float range = 0.0f;
    ObjectRef<NiAVObject> owner;
    ObjectRef<NiGeometry> geometry;
};

// The fade colour (alpha in the top byte, white) of a geometry at its world
// translation for the viewer: the distance counts the viewer's z itself, not
// a difference (the owner passes 0, making it horizontal).
std::uint32_t DistanceFadeColour(const DistanceFadeEntry& entry, const NiVec3& viewer);

// The two numbers of a fade name, read as "<word> <first> <second>" once
// every '@' is a blank; false unless the name reads so (a name of 256
// characters or more does not).
bool ReadFadeNumbers(const char* name, float& first, float& second);

// True when the object or anything below it has a fade name.
bool HasDistanceFade(const NiAVObject* object);

class DistanceFadeRegister {
public:
    // Registers every fade name of the tree for the owner; the number of
    // names that read as a word and two numbers (one whose near is not below
    // its far counts but registers nothing).
    int RegisterTree(NiAVObject* owner);
    // One entry, owned by the tree being registered (none when called
    // directly); nothing without geometry or unless near < far.
    void Register(NiGeometry* geometry, float nearDistance, float farDistance);
    void UnregisterOwner(const NiAVObject* owner);
    void UnregisterGeometry(const NiGeometry* geometry);
    void Clear() { entries_.clear(); }

    // Every frame: each geometry's alpha follows the viewer; a fully
    // transparent one is hidden.
    void Update(const NiVec3& viewer);

    const std::vector<DistanceFadeEntry>& Entries() const { return entries_; }

private:
    std::vector<DistanceFadeEntry> entries_;
    NiVec3 viewer_;
    NiAVObject* currentOwner_ = nullptr;
};

// The one register of the world (made and cleared by the timed world-effect
// list); null while there is none.
DistanceFadeRegister* GetDistanceFadeRegister();
void SetDistanceFadeRegister(DistanceFadeRegister* fadeRegister);
