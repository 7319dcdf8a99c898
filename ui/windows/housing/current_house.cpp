#include "ui/windows/housing/current_house.h"

void SetCurrentHouse(int) {
    // provisional: the full version makes the placed house current for the housing windows
}
