#include "game/figures/templates/animation_templates.h"

void FreeAnimationTemplates() {
    // provisional: the full version frees every loaded animation template
}
