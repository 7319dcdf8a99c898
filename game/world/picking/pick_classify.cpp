/*
 * Turns a picked scene node into a kind and up to two numbers by reading node names. It walks from
 * the node towards the objects root and stops at the first name it recognizes, so the nearest
 * matching ancestor decides. Marker names can end the walk early, and translucency gathered on the
 * way can cancel a structure hit. If nothing matches, the kind stays kPickNothing and both numbers
 * are 0.
 */
#include "game/world/picking/pick_classify.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "game/world/terrain/scene_roots.h"

namespace {

struct Classified {
    int kind = kPickNothing;
    int number = 0;
    int second = 0;
};

// The C library's decimal conversion from a character on; 0 past the end.
int NumberFrom(const char* name, std::size_t length, std::size_t at) { return at <= length ? std::atoi(name + at) : 0; }

bool Prefix(const char* name, const char* prefix) { return strncasecmp(name, prefix, std::strlen(prefix)) == 0; }

// Recognized by depth state: the object is tested against the depth buffer but does not write to
// it.
bool IsTranslucent(const NiAVObject* object) {
    const auto* zbuffer = static_cast<const NiZBufferProperty*>(object->FindProperty(NiProperty::ZBUFFER));
    return zbuffer != nullptr && zbuffer->GetZBufferTest() && !zbuffer->GetZBufferWrite();
}

bool InSwitchWorld() { return WorldKind() == kDungeonWorld || WorldKind() == kSkyCityWorld; }

// The first list of names; false when none matches.
bool ClassifyMain(const char* name, std::size_t length, bool water, Classified& out) {
    // The exact length leaves room for four characters after the prefix: "Figure0012" gives 12.
    // This name and "Item" are matched with case, the ones below without.
    if (length == 10 && std::strncmp(name, "Figure", 6) == 0) {
        out = {kPickFigure, NumberFrom(name, length, 6)};
    } else if (length == 8 && std::strncmp(name, "Item", 4) == 0) {
        out = {kPickItem, NumberFrom(name, length, 4)};
    } else if (length == 13 && Prefix(name, "Door")) {
        out = {kPickDoor, NumberFrom(name, length, 4)};
    } else if (length > 14 && Prefix(name, "collisionswitch")) {
        // The prefix is 15 characters long, so for a bare name this reads the terminator.
        if (name[15] == 'i') {
            out = {kPickItem, NumberFrom(name, length, 16)};
        } else {
            // "collisionswitch0012_0003" gives number 12 and second 3. The conversion stops at the
            // first character that is not a digit, so the separator keeps the two apart.
            out = {InSwitchWorld() ? kPickStructureSwitch : kPickStructure, NumberFrom(name, length, 15),
                   length < 20 ? 0 : NumberFrom(name, length, 20)};
        }
    } else if (length > 11 && Prefix(name, "Fixture")) {
        // Here the later field is the number: "Fixture0007_0034" gives number 34 and second 7.
        out = {kPickStructure, NumberFrom(name, length, 12), NumberFrom(name, length, 7)};
    } else if (length > 9 && Prefix(name, "dungswitch")) {
        out = {kPickDungeonSwitch, NumberFrom(name, length, 10), length < 15 ? 0 : NumberFrom(name, length, 15)};
    } else if (length > 7 && Prefix(name, "bounding")) {
        // Counts as a match with no kind, which stops the walk before a parent can be classified.
        out = {kPickNothing};
    } else if (length > 4 && Prefix(name, "climb")) {
        out = {kPickClimb};
    } else if (length > 5 && Prefix(name, "sclimb")) {
        out = {kPickWallClimb};
    } else if (length > 10 && Prefix(name, "terrainmesh")) {
        out = {kPickTerrain};
    } else if (water && length > 4 && Prefix(name, "water")) {
        // When water is not asked for, such a name goes unrecognized and the walk continues with
        // the parent.
        out = {kPickWater};
    } else {
        return false;
    }
    return true;
}

// The further names of decorations, planes and hook points.
bool ClassifyFurther(const char* name, std::size_t length, Classified& out) {
    // Each longerThan is one less than the prefix's length, so a bare prefix is accepted with
    // number 0, while "gpoint12" gives 12.
    static const struct {
        const char* prefix;
        std::size_t longerThan;
        int kind;
    } kNames[] = {
        {"wallplane", 8, kPickWallPlane},   {"floorplane", 9, kPickFloorPlane},     {"gmarker", 6, kPickMarker},
        {"gpoint", 5, kPickPoint},          {"walldec", 6, kPickWallDecoration},    {"floordec", 7, kPickFloorDecoration},
        {"ihookpoint", 9, kPickItemHookPoint}, {"khookpoint", 9, kPickKeepHookPoint}, {"ohookpoint", 9, kPickObjectHookPoint},
    };
    for (const auto& entry : kNames) {
        if (length > entry.longerThan && Prefix(name, entry.prefix)) {
            out = {entry.kind, NumberFrom(name, length, std::strlen(entry.prefix))};
            return true;
        }
    }
    return false;
}

}  // namespace

int ClassifyPickedNode(const NiAVObject* node, bool water, int* number, int* second) {
    Classified result;
    bool translucent = false;
    // A null node skips the loop and yields kPickNothing.
    for (const NiAVObject* at = node; at != nullptr && at != gspObjects.Get(); at = at->GetParent()) {
        if (at == gspTerrain.Get()) {
            result = {kPickTerrain};
            break;
        }
        const char* name = at->GetName();
        // Found anywhere in the name, with case. Nothing has been classified yet at this point, so
        // the result is kPickNothing.
        if (name != nullptr && std::strstr(name, "nopick") != nullptr) {
            break;
        }
        if (name != nullptr && std::strstr(name, "blockpick") != nullptr) {
            result = {kPickBlocker};
            break;
        }
        // Collected before the name checks below, so unnamed nodes between the hit and its named
        // ancestor count as well.
        translucent = translucent || IsTranslucent(at);
        if (name == nullptr || name[0] == '\0') {
            continue;
        }
        const std::size_t length = std::strlen(name);
        if (ClassifyMain(name, length, water, result)) {
            // A structure or switch reached through a translucent part is not a hit. Other kinds,
            // such as items and doors, keep their result.
            if (translucent && (result.kind == kPickStructure || result.kind == kPickStructureSwitch ||
                                result.kind == kPickDungeonSwitch)) {
                result = {};
            }
            break;
        }
        if (ClassifyFurther(name, length, result)) {
            break;
        }
    }
    if (number != nullptr) *number = result.number;
    if (second != nullptr) *second = result.second;
    return result.kind;
}
