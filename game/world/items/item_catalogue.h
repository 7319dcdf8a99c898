#pragma once

#include <array>
#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"

// The item models of "items.csv": held and worn items, items on the ground,
// housing furniture and keep items. The table is read once at start-up; each
// model loads from its NIF the first time it is asked for.

inline constexpr int kItemCatalogEntries = 2500;  // item numbers 1 to 2499
inline constexpr int kItemHeldValues = 10;
inline constexpr int kItemHeadValues = 4;
inline constexpr int kPreloadItemRegion = 163;

// The folder a model is read from.
enum ItemFolderKind : std::int32_t {
    kItemFolderItems = 0,      // the data folder "Items"
    kItemFolderHousing = 1,    // "zirodova/nifs"
    kItemFolderExpansion = 2,  // "marchfall/items"
};

struct ItemCatalogEntry {
    char name[64] = {};  // the model file's base name
    std::uint8_t texturing = 0;
    std::uint8_t preload = 0;
    std::int32_t backOffset = 0;
    std::int32_t folderKind = kItemFolderItems;
    ObjectRef<NiNode> model;
    std::array<std::int32_t, kItemHeldValues> held{};
    std::array<std::int32_t, kItemHeadValues> head{};
    std::int32_t head4 = 0;
    std::int32_t headPercent = 0;
    float scale = 1.0f;
};

// Allocates and clears the catalogue and reads "items.csv" of "gamedata.mpk";
// false when the table cannot be opened.
bool WldLoadItemNifs();
// Clears every entry (dropping the models) and frees the catalogue.
void FreeItemCatalog();

// The entry of an item number 1 to 2499 of a read catalogue, else null.
const ItemCatalogEntry* FindItemCatalogEntry(int item);

// The item's model, loaded on first use; null outside 1 to 2499, for a number
// no row named, or when the model cannot be loaded (a later request tries
// again).
NiNode* ItemCatalogGetNif(int item);
void ReleaseItemNif(int item);
void ReleaseItemNifsOfKind(int kind);

// Marks an item model for loading at zone entry.
void MarkItemNifForPreload(int item);
// Entering the region that needs them loads every marked model not loaded yet.
void PreloadMarkedItemNifs(int region);

// Accessors for items 1 to 2499; 0 or null for any other number.
bool ItemHasHeldValues(int item);
const std::int32_t* GetItemHeldValues(int item);
int GetItemHeadValue(int item, int index);
int GetItemHeadValue4(int item);
int GetItemHeadPercent(int item);
// 1 for an animated item (one whose row names action animations, the held
// values), else 0; 0 for any number outside 1 to 2499.
inline constexpr int kItemKindAnimated = 1;
int ItemCatalogGetKind(int item);
