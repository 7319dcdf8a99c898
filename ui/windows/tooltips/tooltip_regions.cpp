/*
 * Keeps the hover regions in one vector sorted by id. Rectangle, enabled flag and owner may arrive
 * in any order, because each setter goes through the same find-or-insert lookup and creates the
 * region when its id is new.
 */
#include "ui/windows/tooltips/tooltip_regions.h"

#include <algorithm>

#include "ui/framework/core/ui_window_base.h"

TooltipRegions::Region& TooltipRegions::At(int id)
{
    // Inserting at the lower bound keeps the ids ascending and unique, which the hit test's
    // lowest-id answer depends on; a returned reference lasts only until the next insertion.
    auto it = std::lower_bound(m_kRegions.begin(), m_kRegions.end(), id,
                               [](const Region& kRegion, int iId) { return kRegion.id < iId; });
    if (it == m_kRegions.end() || it->id != id) {
        Region kNew;
        kNew.id = id;
        it = m_kRegions.insert(it, kNew);
    }
    return *it;
}

void TooltipRegions::Add(int id, const UIRect& rect)
{
    Region& kRegion = At(id);
    kRegion.rect = rect;
    kRegion.hasRect = true;
}

void TooltipRegions::SetEnabled(int id, bool enabled) { At(id).enabled = enabled; }

void TooltipRegions::SetOwner(int id, UIWindowBase* owner) { At(id).owner = owner; }

const WindowLayer* TooltipRegions::OwnerLayer(const Region& region)
{
    return region.owner ? region.owner->GetLayer() : nullptr;
}
