/*
 * Sets up a single zone light and finds the engine light hung for a fixture. PlaceOneZoneLight
 * clears the cells first, so that the light it adds is not mixed with cells of an earlier test.
 */
#include "tests/support/zone_lights.h"

#include "engine/core/light/ni_point_light.h"
#include "engine/core/scene/ni_node.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

void PlaceOneZoneLight(const NiVec3& scenePoint, int definitionNumber, const LightDefinition& definition) {
    ClearZoneCells();
    ZoneSlot slot;
    slot.loaded = 1;
    SetZoneSlot(0, slot);
    SetZoneCell(1, 1, 0, ZoneCell{});
    // Zone lights are stored in whole units with z reversed, and the casts cut towards zero: scene
    // point (10.7, -3.2, -5.5) is stored as 10, -3, 5.
    SetZoneFeatures(0,
                    {ZoneLight{static_cast<int>(scenePoint.x), static_cast<int>(scenePoint.y),
                               static_cast<int>(-scenePoint.z), definitionNumber}},
                    {}, {});
    SetLightDefinition(definitionNumber, definition);
}

NiPointLight* LastFixtureLight(NiNode* fixtures) {
    if (fixtures == nullptr || fixtures->GetArrayCount() == 0) return nullptr;
    auto* holder = NiDynamicCast<NiNode>(fixtures->GetChildAt(fixtures->GetArrayCount() - 1));
    // The light is looked for as the holder's second child; an object of another class there gives
    // null.
    return holder != nullptr ? NiDynamicCast<NiPointLight>(holder->GetChildAt(1)) : nullptr;
}
