#include "game/figures/templates/figure_template.h"

int RegisterFigureTemplate(int, int, const char*, const char*, bool, int, int, int) {
    // provisional: the full version records the template and loads its model from the figures folder
    return 1;
}
