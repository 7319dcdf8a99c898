#include "game/figures/plates/plate_create.h"

#include "game/figures/plates/name_plates.h"

int FigureCreateNamePlate(int figure, int height, int kind, int colour, const char* line1, const char* line2,
                          const char* line3) {
    // provisional: the full version builds the plate's labels under the figure's offset node and hands out a free handle
    (void)height;
    (void)colour;
    (void)line1;
    (void)line2;
    (void)line3;
    if (figure <= 0) return 0;
    static int next = 0;
    next = next % (kNamePlateHandles - 1) + 1;
    NamePlateSetKind(kind, next);
    return next;
}
