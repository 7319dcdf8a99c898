#include "ui/framework/fonts/overhead_font.h"

void FreeOverheadFont() {
    // provisional: the full version frees the font and the overhead texts
}
