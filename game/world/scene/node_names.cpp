/*
 * Walks a model tree depth first and turns what the object names say into collision modes, hidden
 * flags, new names and detail ranges. The tag walkers hand their settings down by value, so a tag
 * affects the subtree below it and not its siblings. The searches return the first match in the
 * same parent-before-child order. The name index is built once from a tree and then queried; it
 * stores plain object pointers placed by the hash of the name at build time, so it must be rebuilt
 * after objects are renamed, added or destroyed.
 */
#include "game/world/scene/node_names.h"

#include <strings.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/node/ni_lod_node.h"
#include "engine/core/node/ni_range_lod_data.h"
#include "engine/core/node/ni_switch_node.h"
#include "engine/core/object/ni_class_info.h"
#include "engine/core/property/ni_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_based_geom.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/world/scene/scene_helpers.h"

namespace {

// The walk's inherited settings.
struct NameWalk {
    // Set below a "collisionswitch" or "dungswitch" object; it makes "visible" objects there skip
    // collision tests.
    bool switchParent;
    // Swaps what is drawn: collision-only objects are shown, and "visible", "door" and "action"
    // objects are hidden.
    bool showCollision;
    // Once set it holds for the whole subtree, where "nopick" in a name becomes "xxpick".
    bool relicKeep;
    // Empty outside climb areas; otherwise the name that triangle geometry below receives.
    std::string climbName;
};

// A null name matches nothing, and a name shorter than n fails even if it agrees as far as it
// goes. With n = 0 every non-null name matches.
bool StartsWith(const char* name, const char* prefix, std::size_t n) {
    return name != nullptr && std::strlen(name) >= n && strncasecmp(name, prefix, n) == 0;
}

bool StartsWithTag(const char* name, const char* tag) { return StartsWith(name, tag, std::strlen(tag)); }

bool ContainsIgnoringCase(const char* name, const char* text) {
    const std::size_t n = std::strlen(text);
    for (const char* at = name; *at != '\0'; ++at) {
        if (strncasecmp(at, text, n) == 0) {
            return true;
        }
    }
    return false;
}

NiNode* AsNode(NiAVObject* object) { return NiDynamicCast<NiNode>(object); }

// Visits direct children only and skips empty slots; an object that is not a node has none. The
// count is read again on each step, so the visitor may change the array while the loop runs.
template <class Visit>
void ForEachChild(NiAVObject* object, Visit&& visit) {
    if (NiNode* node = AsNode(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
            if (NiAVObject* child = node->GetChildAt(i)) {
                visit(child);
            }
        }
    }
}

// The object is visited before its children are read, so the visitor must leave it alive.
template <class Visit>
void ForEachObject(NiAVObject* object, Visit&& visit) {
    if (object == nullptr) {
        return;
    }
    visit(object);
    ForEachChild(object, [&](NiAVObject* child) { ForEachObject(child, visit); });
}

// Reaches one level down. The children's own tags are applied later in the walk and can overwrite
// what is set here. A false hide leaves their hidden flags as they were; it does not clear them.
void SetChildrenNoTest(NiAVObject* object, bool hide) {
    ForEachChild(object, [&](NiAVObject* child) {
        SetCollisionMode(child, kCollideNoTest);
        if (hide) {
            child->SetAppCulled(true);
        }
    });
}

bool IsTriangleGeometry(NiAVObject* object) { return NiDynamicCast<NiTriBasedGeom>(object) != nullptr; }

// The tag effects of one name on its object; the walk's settings change for
// the children.
void ApplyTag(NiAVObject* object, const char* name, NameWalk& walk) {
    const bool show = walk.showCollision;
    const auto collisionOnly = [&](int code) {
        SetCollisionMode(object, code);
        object->SetAppCulled(!show);
    };
    const auto shownUnlessDebug = [&](int code) {
        SetCollisionMode(object, code);
        object->SetAppCulled(show);
    };
    if (StartsWithTag(name, "collidee") || StartsWithTag(name, "pickee") || StartsWithTag(name, "ladder")) {
        collisionOnly(kCollideTriangles);
    } else if (StartsWithTag(name, "door") || StartsWithTag(name, "action")) {
        shownUnlessDebug(kCollideTriangles);
    } else if (StartsWithTag(name, "climb")) {
        collisionOnly(kCollideTriangles);
        // An inherited "sclimb" must survive a nested "climb" tag, so the name is set only when
        // there is none yet. The "sclimb" branch replaces whatever was inherited.
        if (walk.climbName.empty()) {
            walk.climbName = "climb";
        }
    } else if (StartsWithTag(name, "sclimb")) {
        collisionOnly(kCollideTriangles);
        walk.climbName = "sclimb";
    } else if (StartsWithTag(name, "visible")) {
        // Outside a switch the object's collision mode is left alone; only its hidden flag
        // changes.
        if (walk.switchParent) {
            SetCollisionMode(object, kCollideNoTest);
        }
        object->SetAppCulled(show);
    } else if (StartsWithTag(name, "shadowcaster")) {
        SetCollisionMode(object, kCollideNoTest);
        object->SetAppCulled(true);
    } else if (StartsWithTag(name, "options")) {
        SetCollisionMode(object, kCollideNoTest);
        SetChildrenNoTest(object, false);
    } else if (StartsWithTag(name, "collisionswitch") || StartsWithTag(name, "dungswitch")) {
        walk.switchParent = true;
        // The children are hidden while collision is being shown; otherwise their flags stay as
        // they are.
        SetChildrenNoTest(object, show);
    } else if (strcasecmp(name, "exterior") == 0) {
        SetCollisionMode(object, kCollideTriangles);
        SetChildrenNoTest(object, false);
    }
}

// The settings arrive as a copy that this object may change before passing it on. A mesh "rock"
// below a node "climb_a" ends up named "climb", while a mesh beside that node keeps its name.
void WalkNames(NiAVObject* object, NameWalk walk) {
    const char* original = object->GetName();
    if (original != nullptr && original[0] != '\0') {
        // Copied because SetName below may replace the stored string. The tags are then judged by
        // the name the object had on entry, even if it has just been renamed.
        const std::string name = original;
        // Tests the inherited climb name, before this object's own tag is applied. A topmost
        // "climb" object is therefore not upgraded by its own extra data, but a descendant
        // carrying such data switches itself and its subtree to "sclimb".
        if (walk.climbName == "climb" && HasStringExtraDataContaining(object, "climb")) {
            object->SetName("sclimb");
            walk.climbName = "sclimb";
        }
        if (ContainsIgnoringCase(name.c_str(), "relickeep")) {
            walk.relicKeep = true;
        }
        if (walk.relicKeep) {
            // Read again from the object, since the climb step above may have renamed it. The
            // search for "nopick" is case-sensitive, unlike the one for "relickeep", and changes
            // the first occurrence: "a_nopick" becomes "a_xxpick".
            std::string renamed = object->GetName();
            const std::size_t at = renamed.find("nopick");
            if (at != std::string::npos) {
                renamed.replace(at, 2, "xx");
                object->SetName(renamed.c_str());
            }
        }
        ApplyTag(object, name.c_str(), walk);
    }
    // Comes after the tags so that geometry which is itself tagged gets the marker too. It stands
    // outside the name check, so unnamed geometry is also renamed.
    if (!walk.climbName.empty() && IsTriangleGeometry(object)) {
        object->SetName(walk.climbName.c_str());
    }
    ForEachChild(object, [&](NiAVObject* child) { WalkNames(child, walk); });
}

// Works like WalkNames with the "climb" tag alone, but always hides the tagged object and also
// gives the renamed geometry triangle collision. A climb name handed in by the caller is kept when
// a tag is met.
void WalkClimb(NiAVObject* object, std::string climbName) {
    if (StartsWithTag(object->GetName(), "climb")) {
        SetCollisionMode(object, kCollideTriangles);
        object->SetAppCulled(true);
        if (climbName.empty()) {
            climbName = "climb";
        }
    }
    if (!climbName.empty() && IsTriangleGeometry(object)) {
        object->SetName(climbName.c_str());
        SetCollisionMode(object, kCollideTriangles);
    }
    ForEachChild(object, [&](NiAVObject* child) { WalkClimb(child, climbName); });
}

void RemovePropertyKind(NiAVObject* node, std::uint32_t type) {
    ForEachObject(node, [&](NiAVObject* object) { object->TakeProperty(type); });
}

// Tests an object before its children and goes through them in slot order, so the result is the
// first match in depth-first order, or null.
template <class Match>
NiAVObject* FindFirst(NiAVObject* object, Match&& match) {
    if (object == nullptr) {
        return nullptr;
    }
    if (match(object)) {
        return object;
    }
    NiAVObject* found = nullptr;
    ForEachChild(object, [&](NiAVObject* child) {
        // ForEachChild cannot be stopped early, so the siblings after a match are passed over here
        // without being searched.
        if (found == nullptr) {
            found = FindFirst(child, match);
        }
    });
    return found;
}

// Filled on first use and shared by HashName and NamesEqual. Both must fold case in the same way,
// or names that compare equal could land in different probe chains.
const std::array<unsigned char, 256>& UpperTable() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) {
            t[c] = static_cast<unsigned char>(std::toupper(c));
        }
        return t;
    }();
    return table;
}

// Adds up running sums of the upper-cased bytes, including the step for the terminator. For "ab" h
// goes 1, 67, 199 as b goes 1, 66, 132; "AB" gives the same 199 and an empty name gives 1.
// Overflow wraps, and the name must not be null.
std::uint32_t HashName(const char* name) {
    const auto& upper = UpperTable();
    std::uint32_t h = 0;
    std::uint32_t b = 1;
    const auto* at = reinterpret_cast<const unsigned char*>(name);
    do {
        h += b;
        b += upper[*at];
    } while (*at++ != '\0');
    return h;
}

bool NamesEqual(const char* a, const char* b) {
    const auto& upper = UpperTable();
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    // The terminator differs from the letters, so a name that is only the start of the other one
    // ends the loop as unequal.
    for (; upper[*x] == upper[*y]; ++x, ++y) {
        if (*x == '\0') {
            return true;
        }
    }
    return false;
}

bool IsNamed(const NiAVObject* object) { return object->GetName() != nullptr && object->GetName()[0] != '\0'; }

}  // namespace

void ApplyNodeNameFlags(NiAVObject* node, bool switchParent, bool showCollision, bool relicKeep,
                        const char* climbName) {
    if (node != nullptr) {
        // A std::string cannot be built from a null pointer, so null becomes the empty name,
        // meaning no climb area. A non-empty name marks the triangle geometry from the root down
        // without waiting for a tag.
        WalkNames(node, NameWalk{switchParent, showCollision, relicKeep, climbName == nullptr ? "" : climbName});
    }
}

void MarkClimbSubtrees(NiAVObject* node, const char* climbName) {
    if (node != nullptr) {
        WalkClimb(node, climbName == nullptr ? "" : climbName);
    }
}

void ApplyCollideeVisible(NiAVObject* node) {
    if (node == nullptr) {
        return;
    }
    if (StartsWithTag(node->GetName(), "collidee")) {
        SetCollisionMode(node, kCollideTriangles);
        node->SetAppCulled(true);
        // Stops the descent: objects below a "collidee" keep their settings, even those tagged
        // "visible". A "visible" object does not stop it.
        return;
    }
    if (StartsWithTag(node->GetName(), "visible")) {
        SetCollisionMode(node, kCollideNoTest);
        node->SetAppCulled(false);
    }
    ForEachChild(node, [](NiAVObject* child) { ApplyCollideeVisible(child); });
}

void SetLODRangeRecursive(NiAVObject* node, bool switchFlag, float farDistance) {
    ForEachObject(node, [&](NiAVObject* object) {
        // Done before the early return below, so the flag is applied even when farDistance is 0
        // and the ranges stay as they are.
        if (auto* switchNode = NiDynamicCast<NiSwitchNode>(object)) {
            switchNode->SetUpdateOnlyActive(switchFlag);
        }
        auto* lodNode = NiDynamicCast<NiLODNode>(object);
        if (lodNode == nullptr || farDistance == 0.0f) {
            return;
        }
        auto* ranges = NiDynamicCast<NiRangeLODData>(lodNode->GetLODData());
        // Reached when the node has no detail data or data of another kind; fresh range data then
        // takes its place.
        if (ranges == nullptr) {
            ranges = new NiRangeLODData();
            lodNode->SetLODData(ranges);
        }
        // Picks the range with the largest far end, the first one on a tie, and moves that end
        // while keeping its start. With ranges 0 to 50 and 50 to 200 and a farDistance of 1000,
        // the second becomes 50 to 1000. Without ranges, index 0 is set with a start of 0.
        std::uint32_t farthest = 0;
        for (std::uint32_t i = 1; i < ranges->GetRangeCount(); ++i) {
            if (ranges->GetRange(i).m_fFar > ranges->GetRange(farthest).m_fFar) {
                farthest = i;
            }
        }
        const float nearEnd = ranges->GetRangeCount() == 0 ? 0.0f : ranges->GetRange(farthest).m_fNear;
        ranges->SetRange(farthest, nearEnd, farDistance);
    });
}

void SetNodesHidden(NiAVObject* node, bool hidden) {
    ForEachObject(node, [&](NiAVObject* object) {
        // Overwrites the flags that name tags gave to nodes, so calling this after
        // ApplyNodeNameFlags undoes those.
        if (AsNode(object) != nullptr) {
            object->SetAppCulled(hidden);
        }
    });
}

void SetCollisionModeRecursive(NiAVObject* node) {
    ForEachObject(node, [](NiAVObject* object) {
        // An object without collision data also reads as no-test and is passed over.
        if (GetCollisionMode(object) != kCollideNoTest) {
            SetCollisionMode(object, kCollideTriangles);
        }
    });
}

void RemoveMaterialProperties(NiAVObject* node) { RemovePropertyKind(node, NiProperty::MATERIAL); }

void RemoveTexturingProperties(NiAVObject* node) { RemovePropertyKind(node, NiProperty::TEXTURING); }

void RemoveAlphaAndZBuffer(NiAVObject* node) {
    RemovePropertyKind(node, NiProperty::ALPHA);
    RemovePropertyKind(node, NiProperty::ZBUFFER);
}

// Unnamed objects never match, not even when an empty name is asked for. The name must not be
// null.
NiAVObject* FindObjectByName(NiAVObject* node, const char* name) {
    return FindFirst(node, [&](NiAVObject* o) { return IsNamed(o) && strcasecmp(o->GetName(), name) == 0; });
}

// A negative n finds nothing; it is tested before it turns into an unsigned length.
NiAVObject* FindObjectByPrefix(NiAVObject* node, const char* prefix, int n) {
    return FindFirst(node, [&](NiAVObject* o) { return n >= 0 && StartsWith(o->GetName(), prefix, n); });
}

// With prefix "door" (4) and except "door_s" (6), "door_a" is found and "door_s1" is passed over.
// A name shorter than m is not excluded, while m = 0 excludes every name.
NiAVObject* FindObjectByPrefixExcept(NiAVObject* node, const char* prefix, int n, const char* except, int m) {
    return FindFirst(node, [&](NiAVObject* o) {
        return n >= 0 && m >= 0 && StartsWith(o->GetName(), prefix, n) && !StartsWith(o->GetName(), except, m);
    });
}

NiAVObject* FindFirstTriShape(NiAVObject* node) {
    return FindFirst(node, [](NiAVObject* o) { return NiDynamicCast<NiTriShape>(o) != nullptr; });
}

// Numbers are given out in depth-first order. The returned value can be passed as first for
// another tree to continue the series.
int NumberAnimNodes(NiAVObject* node, int first) {
    int next = first;
    ForEachObject(node, [&](NiAVObject* object) {
        const char* name = object->GetName();
        // At least seven characters are needed, because the three after "anim" are overwritten.
        if (AsNode(object) == nullptr || name == nullptr || std::strlen(name) <= 6 || strncasecmp(name, "anim", 4) != 0) {
            return;
        }
        std::string renamed = name;
        char digits[16];
        // The remainder keeps the number to three digits, so the name keeps its length: with next
        // at 7 "animXXX_a" becomes "anim007_a", and 1000 is written as "000". The counter itself
        // does not wrap.
        std::snprintf(digits, sizeof digits, "%03d", next % 1000);
        renamed.replace(4, 3, digits);
        object->SetName(renamed.c_str());
        ++next;
    });
    return next;
}

void FlattenHelperNodes(NiNode* node) {
    if (node == nullptr) {
        return;
    }
    // The count is read again on each turn, so moved children that land in slots beyond i are
    // looked at too, and a helper among them is flattened in turn.
    for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
        NiAVObject* child = node->GetChildAt(i);
        const char* name = child == nullptr ? nullptr : child->GetName();
        NiNode* helper = AsNode(child);
        if (helper != nullptr && name != nullptr && std::strncmp(name, "__Wld", 5) == 0) {
            // This reference keeps the helper alive after it leaves its parent, while its children
            // are still being moved out.
            ObjectRef<NiAVObject> keep = node->RemoveChildAt(i);
            for (std::uint32_t j = 0; j < helper->GetArrayCount(); ++j) {
                if (ObjectRef<NiAVObject> grandChild = helper->RemoveChildAt(j)) {
                    node->AddChild(grandChild);
                }
            }
            continue;
        }
        // Descends into ordinary nodes. For a child that is not a node the pointer is null and the
        // call returns at once.
        FlattenHelperNodes(helper);
    }
}

void BuildNodeNameIndex(NodeNameIndex& index, NiAVObject* root) {
    std::vector<NiAVObject*> named;
    std::vector<NiAVObject*> stack;
    if (root != nullptr) {
        stack.push_back(root);
    }
    while (!stack.empty()) {
        NiAVObject* object = stack.back();
        stack.pop_back();
        if (IsNamed(object)) {
            named.push_back(object);
        }
        std::vector<NiAVObject*> children;
        ForEachChild(object, [&](NiAVObject* child) { children.push_back(child); });
        // Pushed in reverse so that the first child is popped first, which gives
        // parent-before-child order without recursion.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    // Clears the old index even when nothing is named, so lookups then return null instead of
    // stale objects.
    index = NodeNameIndex{};
    if (named.empty()) {
        return;
    }
    // Finds the largest power of two not above the number of names and makes four times as many
    // slots. Five names give n = 4, 16 slots and mask 15. The table stays less than half full, so
    // a probe always meets an empty slot and ends.
    std::uint32_t n = 1;
    while (n * 2 <= named.size()) {
        n *= 2;
    }
    index.slots.assign(4 * n, nullptr);
    index.mask = 4 * n - 1;
    // Inserted in walk order, so of several objects with the same name the first in the tree lies
    // earliest on the probe path and is the one a lookup returns.
    for (NiAVObject* object : named) {
        std::uint32_t slot = HashName(object->GetName()) & index.mask;
        while (index.slots[slot] != nullptr) {
            slot = (slot + 1) & index.mask;
        }
        index.slots[slot] = object;
    }
}

NiAVObject* LookupNodeName(const char* name, const NodeNameIndex& index) {
    if (name == nullptr || index.slots.empty()) {
        return nullptr;
    }
    // Follows the same probe path as the insertion; an empty slot proves the name is absent. Hash
    // collisions are sorted out by comparing the names themselves.
    for (std::uint32_t slot = HashName(name) & index.mask; index.slots[slot] != nullptr;
         slot = (slot + 1) & index.mask) {
        if (NamesEqual(index.slots[slot]->GetName(), name)) {
            return index.slots[slot];
        }
    }
    return nullptr;
}
