/*
 * Corrects a loaded zone piece in memory by grafting nodes from numbered patch files beside it.
 * The patches are tried in rising order on the same piece, so a later one works on what earlier
 * ones left. For each file, the presence of a specially named object decides between a graft along
 * a path and a swap of four standard parts. Both ways end in the same child replacement, which
 * moves nodes out of the patch's tree into the piece's.
 */
#include "game/world/patches/nif_patches.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_path_parts.h"
#include "game/world/fixtures/nif_packs.h"
#include "game/world/scene/node_names.h"
#include "platform/file/file_system.h"
#include "util/text/string_utils.h"

namespace {

constexpr int kMaxPatches = 10;
constexpr char kPatchPrefix[] = "__patch_";
// Without the terminating zero that sizeof counts.
constexpr std::size_t kPatchPrefixLength = sizeof kPatchPrefix - 1;

// The first object of the tree (the root first, depth first) whose name
// begins with "__patch_".
NiAVObject* FindPatchObject(NiAVObject* object) {
    // Empty child slots arrive here as null from the loop below.
    if (object == nullptr) return nullptr;
    const char* name = object->GetName();
    if (name != nullptr && strncasecmp(name, kPatchPrefix, kPatchPrefixLength) == 0) return object;
    auto* node = NiDynamicCast<NiNode>(object);
    if (node == nullptr) return nullptr;
    for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
        if (NiAVObject* found = FindPatchObject(node->GetChildAt(i))) return found;
    }
    return nullptr;
}

// Empty names are dropped, so "a,,b" gives a and b, and an empty text gives no names at all.
std::vector<std::string> SplitPath(const char* text) {
    std::vector<std::string> names;
    std::string current;
    for (const char* c = text;; ++c) {
        // The terminator closes a name just as a comma does; otherwise the last one would be lost.
        if (*c == ',' || *c == '\0') {
            if (!current.empty()) names.push_back(current);
            current.clear();
            if (*c == '\0') break;
        } else {
            current += *c;
        }
    }
    return names;
}

// Looks one level down and ignores case, so a path step cannot skip a level of the tree.
NiAVObject* DirectChildNamed(NiAVObject* object, const std::string& name) {
    auto* node = NiDynamicCast<NiNode>(object);
    if (node == nullptr) return nullptr;
    for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
        NiAVObject* child = node->GetChildAt(i);
        if (child != nullptr && child->GetName() != nullptr && strcasecmp(child->GetName(), name.c_str()) == 0) {
            return child;
        }
    }
    return nullptr;
}

// The object at the end of the path: the first p1 of the tree, then direct
// children; null when a name is missing.
NiAVObject* WalkPath(NiAVObject* root, const std::vector<std::string>& path) {
    // The path must hold at least one name; ApplyPathPatch returns early on an empty one.
    NiAVObject* at = FindObjectByName(root, path[0].c_str());
    for (std::size_t k = 1; at != nullptr && k < path.size(); ++k) at = DirectChildNamed(at, path[k]);
    return at;
}

// "__patch_visible,door" gives the path visible, door. The same path is then walked in both trees,
// and a step missing in either leaves the piece unchanged.
void ApplyPathPatch(NiAVObject* patchObject, NiNode* patchRoot, NiNode* pieceRoot) {
    const std::vector<std::string> path = SplitPath(patchObject->GetName() + kPatchPrefixLength);
    if (path.empty()) return;
    // Must come before the walk through the patch's tree, which looks for the object under its
    // final name.
    patchObject->SetName(path.back().c_str());
    NiAVObject* target = WalkPath(pieceRoot, path);
    auto* source = NiDynamicCast<NiNode>(WalkPath(patchRoot, path));
    if (target != nullptr && source != nullptr) ReplaceChildren(target, source, false);
}

void ApplyNamedPatch(NiNode* patchRoot, NiNode* pieceRoot) {
    for (const char* name : {"pickee", "collidee", "bounding", "visible"}) {
        auto* source = NiDynamicCast<NiNode>(FindObjectByName(patchRoot, name));
        NiAVObject* target = FindObjectByName(pieceRoot, name);
        // A part missing on either side is skipped and the others are still swapped.
        if (source != nullptr && target != nullptr) ReplaceChildren(target, source, true);
    }
}

}  // namespace

void ReplaceChildren(NiAVObject* target, NiNode* patchNode, bool keepPlacement) {
    auto* targetNode = NiDynamicCast<NiNode>(target);
    if (targetNode == nullptr) return;
    // The children are taken in order; each one leaves patchNode as it moves.
    std::vector<ObjectRef<NiAVObject>> children;
    // Collected before anything moves, because removing a child changes the array being read. The
    // first empty slot or unnamed child ends the list, so named children after it stay in the
    // patch.
    for (std::uint32_t i = 0; i < patchNode->GetArrayCount(); ++i) {
        NiAVObject* child = patchNode->GetChildAt(i);
        if (child == nullptr || child->GetName() == nullptr || child->GetName()[0] == '\0') break;
        children.emplace_back(child);
    }
    for (const ObjectRef<NiAVObject>& child : children) {
        // Searches the whole tree below the target. A match deeper down is not removed, yet it
        // still supplies the placement when keepPlacement is set.
        NiAVObject* replaced = FindObjectByName(targetNode, child->GetName());
        if (replaced != nullptr) {
            // Holds the old object alive after its parent lets go, as its placement is read below.
            ObjectRef<NiAVObject> keep = replaced;
            if (replaced->GetParent() == targetNode) targetNode->RemoveChild(replaced);
            if (keepPlacement) {
                child->m_localTranslate = replaced->m_localTranslate;
                child->m_localRotate = replaced->m_localRotate;
            }
        }
        // The reference in children keeps the object alive between the two parents.
        patchNode->RemoveChild(child);
        targetNode->AddChild(child);
    }
}

// True means that the file was read and its first object is a node, even if no part of the piece
// matched.
bool ApplyNifPatchFile(const char* patchPath, NiNode* pieceRoot) {
    NiObjectStream stream;
    if (!LoadNifStream(stream, patchPath) || stream.GetTopCount() == 0) return false;
    // The reference keeps the patch's tree alive while its children are moved out.
    ObjectRef<NiNode> patchRoot = NiDynamicCast<NiNode>(stream.GetTopObject(0));
    if (patchRoot == nullptr) return false;
    if (NiAVObject* patchObject = FindPatchObject(patchRoot)) {
        ApplyPathPatch(patchObject, patchRoot, pieceRoot);
    } else {
        ApplyNamedPatch(patchRoot, pieceRoot);
    }
    return true;
}

bool ApplyNifPatches(const char* piecePath, NiNode* pieceRoot) {
    if (piecePath == nullptr || pieceRoot == nullptr) return false;
    NiPathParts parts;
    parts.Split(piecePath);
    const std::string stem = std::string(parts.m_acDrive) + parts.m_acDirectory + parts.m_acName;
    bool applied = false;
    for (int i = 0; i < kMaxPatches; ++i) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_p%02d", i);
        // The pack is what is tested, while the path loaded below has the extension "nif". The
        // first gap ends the search: with _p00 and _p02 present, just _p00 is applied.
        if (!PathExists((stem + suffix + ".npk").c_str())) break;
        // The call stands left of the || so that it still runs once an earlier patch has applied.
        applied = ApplyNifPatchFile((stem + suffix + ".nif").c_str(), pieceRoot) || applied;
    }
    return applied;
}
