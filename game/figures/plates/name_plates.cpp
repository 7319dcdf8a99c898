#include "game/figures/plates/name_plates.h"

#include "game/figures/objects/figure_call_watch.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/plates/name_plate_refresh.h"
#include "game/figures/plates/object_plates.h"
#include "game/state/relations/object_relations.h"
#include "game/state/table/game_object_table.h"

void UpdateNamePlateHeight(int object) {
    WatchFigureCall("UpdateNamePlateHeight", object);
    GameObject& record = GetGameObject(object);
    if (record.namePlate == 0 || record.size == 0 || record.figureId == 0) return;
    const int height = NamePlateHeightFor(object);
    if (height == record.plateHeight) return;
    FigureSetOffsetHeight(record.figureId, static_cast<float>(height));
    record.plateHeight = static_cast<std::int16_t>(height);
}

void RefreshAllNamePlateColors() {
    for (int object = 0; object < kGameObjectSlots; ++object) {
        const int plate = GetGameObject(object).namePlate;
        if (plate != 0) NamePlateSetKind(Relations().colourClass(object), plate);
    }
}

void RefreshNamePlate(int object) {
    CreateNamePlate(object);
}
