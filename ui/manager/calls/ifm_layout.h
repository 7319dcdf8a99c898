#pragma once

#include <cstdint>

// The interface manager's per-character layout, name-plate options and the
// words the world entry clears.

// The game's name-plate options as the interface reads and restores them.
struct NamePlateOptionHooks {
    int (*getVisibility)() = nullptr;
    void (*setVisibility)(int mask) = nullptr;
    int (*getColoring)() = nullptr;
    void (*setColoring)(bool on) = nullptr;
};
void SetNamePlateOptionHooks(const NamePlateOptionHooks& hooks);

// Loads the per-character layout file of the character's name.
void IFM_LoadLayout(const char* name);
// Takes the name-plate options back from the interface manager and applies
// them.
void IFM_RestoreNamePlateOptions();
// Stores the name-plate visibility and colouring options in the interface
// manager.
void IFM_SaveNamePlateOptions();
// Sets the interface value named "Product" to value x 1000.
void IFM_SetProduct(int value);
// Two interface words cleared at world entry.
extern std::int32_t InterfaceEntryWords[2];
