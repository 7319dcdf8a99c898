#include "ui/manager/calls/ifm_pet.h"

#include "ui/manager/calls/ifm_windows.h"

void IFM_SetPetHealth(int percent) { IFM_SetProgressValue(percent); }
