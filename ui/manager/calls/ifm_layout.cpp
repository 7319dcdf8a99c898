/*
 * Passes layout loading, name-plate options and one scaled number between the game and the current
 * interface manager. The name-plate calls go through hooks that must be set first; until then
 * saving and restoring do nothing.
 */
#include "ui/manager/calls/ifm_layout.h"

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/interface_manager.h"

std::int32_t InterfaceEntryWords[2] = {};

namespace {

constexpr float kProductScale = 1000.0f;
constexpr float kMostProduct = 65535.0f * kProductScale;

// The name plates' visibility mask and colouring, handed over by the game.
NamePlateOptionHooks g_namePlates;

}  // namespace

void SetNamePlateOptionHooks(const NamePlateOptionHooks& hooks) { g_namePlates = hooks; }

void IFM_LoadLayout(const char* name) {
    // Both option switches are off here, whereas IFM_Create passes the ones from its start values.
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->LoadLayout(name, false, false);
}

void IFM_RestoreNamePlateOptions() {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr || g_namePlates.getVisibility == nullptr || g_namePlates.setVisibility == nullptr) return;
    // Only the low eight bits are cleared before the saved mask is ORed in, so higher bits
    // survive: 0x1F3 with 0x0C saved becomes 0x100, then 0x10C.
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

// "Product" is a number of its own, made on first use and able to hold the
// service's largest 16-bit value.
void IFM_SetProduct(int value) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    InterfaceDataStore& store = *manager->GetDataStore();
    ProgressValue* product = store.FindNumber("Product");
    // The maximum is fixed on creation, in scaled units: 65535 x 1000 = 65,535,000.
    if (product == nullptr) product = store.AddNumber("Product", kMostProduct, 0.0f);
    product->Set(static_cast<float>(value) * kProductScale);
}
