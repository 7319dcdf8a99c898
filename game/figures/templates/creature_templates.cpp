#include "game/figures/templates/creature_templates.h"

bool IsCreatureTemplateAvailable(int) {
    // provisional: the full version tests the figure template slot of the id for a loaded, usable template
    return false;
}
