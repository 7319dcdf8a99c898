#include "ui/framework/fonts/overhead_font.h"

#include "ui/framework/fonts/overhead_glyphs.h"

void FreeOverheadFont() { ReleaseOverheadFont(); }
