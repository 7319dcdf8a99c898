/*
 * Turns a mount's stored look into the three material keys that a rebuild of its figure uses as a
 * filter. The model number gives a catalogue row, and the row, the layer and the look's choice
 * together select each key.
 */
#include "game/figures/objects/barding_materials.h"

#include "game/figures/appearance/look_rows.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/catalogue/mesh_material_records.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr int kFilterBarding = 1;

}  // namespace

FigureMaterialKeys BardingMaterialKeys(int object)
{
    const ObjectLook& kLook = GetObjectLook(object);
    FigureMaterialKeys kKeys;
    // Returns the keys at their defaults, before any catalogue lookup.
    if (kLook.bardingFlag == 0)
        return kKeys;
    const int iRow = Fig3CatalogueRow(GetGameObject(object).nifModel);
    kKeys.iMode = kFilterBarding;
    kKeys.aiKeys[0] = GetHorseMaterialList(iRow, 0, GetHorseArmorTheme(kLook.armourTheme, 0));
    kKeys.aiKeys[1] = GetHorseMaterialList(iRow, 1, kLook.horseMaterial1);
    kKeys.aiKeys[2] = GetHorseMaterialList(iRow, 2, kLook.horseMaterial2);
    BuildMeshMaterialRecord(kKeys.aiKeys[0], kKeys.aiKeys[1], kKeys.aiKeys[2]);
    return kKeys;
}
