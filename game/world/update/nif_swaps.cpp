/*
 * Places the NIFs loaded under a swap again, removing the old placements of each before making new
 * ones, and updates the near fixtures once after the last.
 */
#include "game/world/update/nif_swaps.h"

#include <string>

#include "game/world/fixtures/fixture_cells.h"
#include "game/world/fixtures/nif_name_tables.h"
#include "game/world/fixtures/region_nifs.h"
#include "game/world/update/world_lod.h"

void ApplyNifSwaps() {
    ClearNifSwapChanged();
    for (const std::string& name : ListSwappedNames()) {
        const int index = FindZoneNifIndex(GetSwappedTemplate(name.c_str()), name.c_str());
        // A swapped name without a zone NIF index has nothing to replace.
        if (index < 0) continue;
        RemoveZoneNifPlacements(index);
        PlaceZoneNifPlacements(index);
    }
    UpdateNearFixtures();
}
