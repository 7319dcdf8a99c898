#include "game/figures/objects/figure_equipment.h"

#include "game/figures/combat/combat_presentation.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/objects/figure_rebuild.h"
#include "game/figures/objects/held_item_rows.h"
#include "game/figures/objects/held_items.h"
#include "game/objects/table/game_object_table.h"

FigureEquipmentCalls& RecordedFigureEquipmentCalls() {
    static FigureEquipmentCalls calls;
    return calls;
}

void RefreshObjectEquipment(int object) {
    FigureEquipmentCalls& calls = RecordedFigureEquipmentCalls();
    ++calls.equipmentRefreshes;
    calls.lastEquipmentObject = object;
    GameObjectRebuildFigure(object, true);
    GameObjectAttachHeldItems(object);
    const int figure = GetGameObject(object).figureId;
    FigureShow(figure);
    FigureRefreshProperties(figure);
    FigureRefreshEffects(figure);
}

void PlayAttackEvent(const AttackEvent& attack) {
    FigureEquipmentCalls& calls = RecordedFigureEquipmentCalls();
    ++calls.attacks;
    calls.lastAttack = attack;
    // The report names no attack type or time: the weapon's kind stands for the
    // type, and a ranged attack is presented as one step.
    PresentAttack(attack.style, attack.defender, attack.attacker, attack.result, attack.weaponRow,
                  GetHeldItemRow(attack.weaponRow).weaponKind, attack.health, 0);
}
