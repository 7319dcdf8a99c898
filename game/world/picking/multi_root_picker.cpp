/*
 * Casts one ray into several scene trees by pointing the base picker's root at each in turn. The
 * first cast starts a fresh result list and later ones add to it, so the nearest hit can be read
 * across the targets afterwards.
 */
#include "game/world/picking/multi_root_picker.h"

#include <chrono>

namespace {

// Wraps at 32 bits; the unsigned difference taken in Pick stays right across one wrap.
std::uint32_t TickCount() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

MultiRootPicker::MultiRootPicker() {
    m_eHitMode = HIT_ALL;
    m_eOrdering = ORDER_BY_DISTANCE;
    m_eTestLevel = TEST_TRIANGLES;
    m_bFrontFacesOnly = true;
}

MultiRootPicker::~MultiRootPicker() {
    m_kTargets.clear();
    m_kHitTargets.clear();
}

std::int32_t MultiRootPicker::Pick(const NiVec3& origin, const NiVec3& direction) {
    const std::uint32_t start = TickCount();
    m_kHitTargets.clear();
    std::size_t present = 0;
    for (const ObjectRef<NiNode>& target : m_kTargets) {
        present += target != nullptr ? 1 : 0;
    }
    std::int32_t hits = 0;
    std::size_t visited = 0;
    // Counting the present targets first lets the loop end once the last one has been tried,
    // without scanning trailing empty slots.
    for (std::size_t i = 0; i < m_kTargets.size() && visited < present; ++i) {
        if (m_kTargets[i] == nullptr) {
            continue;
        }
        m_spRoot = m_kTargets[i].Get();
        // The flag is false for the first present target, whatever its index.
        if (PickObjects(origin, direction, visited != 0)) {
            ++hits;
            m_kHitTargets.push_back(static_cast<std::uint32_t>(i));
        }
        ++visited;
        m_spRoot = nullptr;
    }
    m_uiLastPickTime = TickCount() - start;
    return hits;
}

const NiRayPickResult* NearestPickResult(const NiRayPicker& picker) {
    for (const NiRayPickResult* result : picker.m_kResults) {
        if (result != nullptr && result->m_spObject) {
            return result;
        }
    }
    return nullptr;
}
