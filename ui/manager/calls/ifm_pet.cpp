#include "ui/manager/calls/ifm_pet.h"

void IFM_SetPetHealth(int) {
    // provisional: the full version passes the percent to the pet window's health bar
}
