#pragma once

#include <array>

#include "game/figures/appearance/character_appearance.h"
#include "game/figures/appearance/object_look.h"
#include "ui/pregame/creation/creation_choices.h"

struct SlotFigureRecord;

// What the character screens' figure shows: the model at its size choice
// (1-3), the character's looks and, on the selection screen, the worn items.
struct PreviewLook {
    int model = 0;
    int sizeChoice = 2;
    // The model's race and gender use the classic figure.
    bool classicOnly = false;
    CharacterAppearance appearance;
    // By worn slot (0 helmet, 1 gloves, 2 boots, 4 torso, 5 cloak, 6 legs,
    // 7 arms).
    std::array<WornItem, kWornSlots> worn{};
};

// A slot's figure record: its model, size and appearance, and the worn items
// of equipment slots 0-7 but 3 with their colours and part variants; the
// helmet stays off when the slot-4 item's objects-table row is helm-like.
PreviewLook LookOfFigureRecord(const SlotFigureRecord& record, bool classicOnly);
// The creation screen's choice: the model of its race, model row and
// gender, its size and appearance; no worn items.
PreviewLook LookOfAppearanceChoice(const unsigned char (&choice)[kAppearanceChoiceSize], bool classicOnly);

// The figure's size: the model's size percentage at the size choice (0.95
// small, 1.05 large), times the model's own size in percent when its
// objects-table row gives one.
float PreviewFigureScale(const PreviewLook& look);

// Gives a game object the look for its figure of that template: monster row
// and template, the character's looks and the worn items.
void StorePreviewLook(int object, const PreviewLook& look, int figureTemplate);
