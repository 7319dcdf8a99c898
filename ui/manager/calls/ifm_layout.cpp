#include "ui/manager/calls/ifm_layout.h"

#include "ui/manager/core/interface_manager.h"

std::int32_t InterfaceEntryWords[2] = {};

namespace {

// The name plates' visibility mask and colouring, handed over by the game.
NamePlateOptionHooks g_namePlates;

}  // namespace

void SetNamePlateOptionHooks(const NamePlateOptionHooks& hooks) { g_namePlates = hooks; }

void IFM_LoadLayout(const char* name) {
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->LoadLayout(name, false, false);
}

void IFM_RestoreNamePlateOptions() {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr || g_namePlates.getVisibility == nullptr || g_namePlates.setVisibility == nullptr) return;
    g_namePlates.setVisibility(g_namePlates.getVisibility() & ~0xFF);
    g_namePlates.setVisibility(g_namePlates.getVisibility() | manager->namePlateVisibility);
    if (g_namePlates.setColoring != nullptr) g_namePlates.setColoring(manager->namePlateColoring != 0);
}

void IFM_SaveNamePlateOptions() {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr || g_namePlates.getVisibility == nullptr) return;
    manager->namePlateVisibility = g_namePlates.getVisibility();
    if (g_namePlates.getColoring != nullptr) manager->namePlateColoring = g_namePlates.getColoring();
}

void IFM_SetProduct(int value) {
    // provisional: the full version sets the interface value "Product" to the value times 1000
    (void)value;
}
