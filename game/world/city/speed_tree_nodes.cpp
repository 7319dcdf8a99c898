/*
 * Walks a scene, reads a tree model and variant from node names and places a tree at each matching
 * node. The running number is passed down and returned through the recursion, so names stay
 * distinct across the whole walk.
 */
#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "game/environment/trees/tree_instances.h"
#include "game/world/city/city_world.h"
#include "util/text/bounded_text.h"

namespace {

constexpr std::size_t kTreeNumberAt = 9;  // after "SpeedTree"
constexpr int kModelsPerVariant = 1000;

}  // namespace

bool SpeedTreeNodeModel(const char* name, int* model, int* variant) {
    if (name == nullptr || strncasecmp(name, "SpeedTree", kTreeNumberAt) != 0 ||
        strncasecmp(name, "SpeedTreeCluster", 16) == 0) {
        return false;
    }
    // "SpeedTree2005" gives model 5 and variant 2; a name without digits gives model 0 and variant
    // 0.
    const long number = std::strtol(name + kTreeNumberAt, nullptr, 10);
    *model = number >= 0 ? static_cast<int>(number % kModelsPerVariant) : -1;
    *variant = number >= 0 ? static_cast<int>(std::min<long>(number / kModelsPerVariant, INT_MAX)) : 0;
    return true;
}

int CreateSpeedTreesFromNodes(NiAVObject* node, int first) {
    if (node == nullptr) {
        return first;
    }
    int next = first;
    int model = 0;
    int variant = 0;
    if (SpeedTreeNodeModel(node->GetName(), &model, &variant)) {
        if (const NiNode* parent = node->GetParent()) {
            // The transpose of a rotation is its inverse, so this cancels the parent's turn and
            // the tree stands unrotated in the world.
            node->m_localRotate = parent->m_worldRotate.Transpose();
        }
        if (auto* holder = NiDynamicCast<NiNode>(node)) {
            LoadTreeType(model);
            char name[16];
            FormatBounded(name, sizeof(name), "skytree%03d", next);
            const NiVec3& at = node->m_worldTranslate;
            CreateTreeInstance(holder, name, model, 1.0f, at.x, at.y, at.z, variant, false);
        }
        // A matching node that cannot hold children still uses up a number.
        ++next;
    }
    if (const auto* parent = NiDynamicCast<NiNode>(node)) {
        for (std::uint32_t i = 0; i < parent->GetArrayCount(); ++i) {
            next = CreateSpeedTreesFromNodes(parent->GetChildAt(i), next);
        }
    }
    return next;
}
