#include "ui/manager/calls/ifm_layout.h"

std::int32_t InterfaceEntryWords[2] = {};

void IFM_LoadLayout(const char*) {
    // provisional: the full version reads the layout file and places the windows by it
}

void IFM_RestoreNamePlateOptions() {
    // provisional: the full version applies the stored name-plate visibility and colouring options
}

void IFM_SaveNamePlateOptions() {
    // provisional: the full version keeps the name-plate options in the interface manager
}

void IFM_SetProduct(int) {
    // provisional: the full version sets the interface value "Product" to the value times 1000
}
