#include "game/world/tables/horse_map.h"

int GetHorseMapValue(int, int) {
    // provisional: the full version reads the value from the horse table loaded from "horsemap.csv"
    return 0;
}
