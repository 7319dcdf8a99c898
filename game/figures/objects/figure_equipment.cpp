#include "game/figures/objects/figure_equipment.h"

FigureEquipmentCalls& RecordedFigureEquipmentCalls() {
    static FigureEquipmentCalls calls;
    return calls;
}

void RefreshObjectEquipment(int object) {
    // provisional: the full version re-attaches the object's worn and held item models to its figure
    FigureEquipmentCalls& calls = RecordedFigureEquipmentCalls();
    ++calls.equipmentRefreshes;
    calls.lastEquipmentObject = object;
}

void PlayAttackEvent(const AttackEvent& attack) {
    // provisional: the full version plays the attack, parry and hit animations, sounds and weapon effects
    FigureEquipmentCalls& calls = RecordedFigureEquipmentCalls();
    ++calls.attacks;
    calls.lastAttack = attack;
}
