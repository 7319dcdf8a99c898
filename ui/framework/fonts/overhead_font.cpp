/*
 * Clears the name plates from handle 1 upward, then releases the overhead glyph source.
 */
#include "ui/framework/fonts/overhead_font.h"

#include "game/figures/plates/name_plates.h"
#include "ui/framework/fonts/overhead_glyphs.h"

void FreeOverheadFont()
{
    for (int iPlate = 1; iPlate < kNamePlateHandles; ++iPlate)
        NamePlateClear(iPlate);
    ReleaseOverheadFont();
}
