/*
 * Keeps a table of item records read from a CSV file and loads an item's model when it is first
 * asked for. WldLoadItemNifs must run first; before it, and after FreeItemCatalog, Entry answers
 * null and the lookups give null or 0. ItemCatalogGetNif stores the loaded model in its entry for
 * later calls, and the release functions drop it there, so the next request reads the file again.
 * Marked items can be loaded ahead with PreloadMarkedItemNifs.
 */
#include "game/world/items/item_catalogue.h"

#include <cmath>
#include <memory>

#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/stream/ni_object_stream.h"
#include "game/render/textures/texture_palettes.h"
#include "game/world/log_hooks.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/render_group.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/tables/game_tables.h"
#include "util/csv/csv_reader.h"
#include "util/folders/data_folders.h"
#include "util/text/bounded_text.h"

namespace {

constexpr const char* kItemTable = "items.csv";
constexpr int kItemsDataFolder = 9;
constexpr int kItemRenderGroup = 17;
constexpr float kItemEmissive = 0.0625f;

using ItemCatalog = std::array<ItemCatalogEntry, kItemCatalogEntries>;

std::unique_ptr<ItemCatalog>& Catalog() {
    static std::unique_ptr<ItemCatalog> catalog;
    return catalog;
}

ItemCatalogEntry* Entry(int item) {
    // Valid numbers run from 1 to kItemCatalogEntries - 1; element 0 of the array is never handed
    // out.
    if (item < 1 || item >= kItemCatalogEntries || !Catalog()) {
        return nullptr;
    }
    return &(*Catalog())[static_cast<std::size_t>(item)];
}

const char* FolderOfKind(int kind) {
    switch (kind) {
        case kItemFolderHousing: return "zirodova/nifs";
        case kItemFolderExpansion: return "marchfall/items";
        default: return GetFolderName(kItemsDataFolder);
    }
}

// Each read or skip moves one column on, so the order here must match the table's columns. The
// caller has already taken the item number from the first one.
void ReadItemRow(CsvReader& row, ItemCatalogEntry& entry) {
    row.SkipField();
    row.GetString(entry.name, sizeof(entry.name), "");
    entry.texturing = row.GetInt(0) != 0 ? 1 : 0;
    row.SkipField();  // content level
    for (std::int32_t& value : entry.held) {
        value = row.GetInt(0);
    }
    entry.backOffset = row.GetInt(0);
    // Both flags are read before either is used, so the columns after them stay in step. When both
    // are set, housing wins below.
    const bool housing = row.GetInt(0) != 0;
    const bool expansion = row.GetInt(0) != 0;
    row.SkipField();
    for (std::int32_t& value : entry.head) {
        value = row.GetInt(0);
    }
    entry.head4 = row.GetInt(0);
    entry.headPercent = row.GetInt(0);
    const int scale = row.GetInt(0);
    // The column holds a percentage: 150 becomes 1.5, and 0 means full size.
    entry.scale = scale == 0 ? 1.0f : static_cast<float>(scale) / 100.0f;
    entry.folderKind = housing ? kItemFolderHousing : expansion ? kItemFolderExpansion : kItemFolderItems;
}

// Makes the look independent of the model file: vertex colours are ignored, and a white material
// without highlights and with a faint glow takes over.
void LightTarget(NiAVObject& target, float scale) {
    auto* colours = new NiVertexColorProperty();
    colours->m_eSource = NiVertexColorProperty::SOURCE_IGNORE;
    colours->m_eLighting = NiVertexColorProperty::LIGHTING_E_A_D;
    target.AddProperty(colours);
    auto* material = new NiMaterialProperty();
    material->SetAmbientColor({1.0f, 1.0f, 1.0f});
    material->SetDiffuseColor({1.0f, 1.0f, 1.0f});
    material->SetSpecularColor({0.0f, 0.0f, 0.0f});
    material->SetEmittance({kItemEmissive, kItemEmissive, kItemEmissive});
    target.AddProperty(material);
    if (scale != 0.0f) {
        // The sign is dropped, so a table value of -50 also scales to 0.5.
        target.m_fLocalScale = std::fabs(scale);
    }
}

bool LoadItemNif(ItemCatalogEntry& entry) {
    char path[512];
    FormatBounded(path, sizeof(path), "%s/%s.nif", FolderOfKind(entry.folderKind), entry.name);
    NiObjectStream stream;
    PrepareNifStream(kItemPalette, stream);
    NiNode* top = nullptr;
    if (stream.LoadFile(path) && stream.GetTopCount() > 0) {
        // The cast gives null when the top object is not a node, so such a file takes the same
        // error path as one that did not load.
        top = NiDynamicCast<NiNode>(stream.GetTopObject(0));
    }
    if (top == nullptr) {
        WorldCriticalAndDebugLog("**** ERROR: Could not load: %s\n", path);
        return false;
    }
    // A fresh parent carries the item's name, and its child link keeps the loaded node alive once
    // the stream is gone.
    ObjectRef<NiNode> model = new NiNode();
    model->SetName(entry.name);
    model->AddChild(top);
    // This is a static call: it sets a class-wide mode and is not tied to this model.
    NiObjectNET::SetCloneNameMode(1);
    NormalizeMaterialsRecursive(model, 0);
    // Has to come before LightTarget, whose own material would otherwise be removed as well.
    RemoveMaterialProperties(model);
    if (entry.backOffset != 0) {
        // Only a node named "BACK" is shifted along z; a model without one ignores the offset.
        if (NiAVObject* back = FindObjectByName(model, "BACK")) {
            back->m_localTranslate.z += static_cast<float>(entry.backOffset);
        }
    }
    NiAVObject* target = FindObjectByName(model, "item");
    // Without an "item" node the light and the scale go to the whole model.
    LightTarget(target != nullptr ? *target : *model, entry.scale);
    SetRenderGroupRecursive(model, kItemRenderGroup);
    // Comes after the moves, scaling and property changes so that it takes them all in.
    RefreshSceneObject(model);
    // Stored only at the end, so a failed load leaves the entry without a model and the next
    // request tries again.
    entry.model = model;
    return true;
}

}  // namespace

bool WldLoadItemNifs() {
    // The old table goes before the file is opened, and entry pointers handed out earlier go with
    // it. When the open fails, an empty table remains, in which no item has a name.
    Catalog() = std::make_unique<ItemCatalog>();
    CsvReader reader(kItemTable, GameDataArchive(), 2);
    if (!reader.IsOpen()) {
        WorldCriticalLog("*** Could not open \"%s\"\n", kItemTable);
        return false;
    }
    while (reader.NextRow()) {
        const int item = reader.GetInt(0);
        ItemCatalogEntry* entry = Entry(item);
        if (entry == nullptr) {
            continue;
        }
        *entry = ItemCatalogEntry{};
        // The entry was reset just before, so when a number appears twice the last row wins and
        // nothing of the first remains.
        ReadItemRow(reader, *entry);
        WorldDebugLog("IC #%d: %s (type=%d)\n", item, entry->name, entry->folderKind);
    }
    return true;
}

void FreeItemCatalog() {
    Catalog().reset();
}

const ItemCatalogEntry* FindItemCatalogEntry(int item) {
    return Entry(item);
}

NiNode* ItemCatalogGetNif(int item) {
    ItemCatalogEntry* entry = Entry(item);
    // An empty name marks a number that had no row in the table, so no load is tried.
    if (entry == nullptr || entry->name[0] == '\0') {
        return nullptr;
    }
    if (!entry->model && !LoadItemNif(*entry)) {
        return nullptr;
    }
    // The caller gets a plain pointer. To keep the model beyond a release it must hold a reference
    // of its own.
    return entry->model;
}

void ReleaseItemNif(int item) {
    if (ItemCatalogEntry* entry = Entry(item)) {
        // Only the catalogue's reference goes: a model still held elsewhere lives on, and the
        // row's values stay.
        entry->model = nullptr;
    }
}

void ReleaseItemNifsOfKind(int kind) {
    for (int item = 1; item < kItemCatalogEntries; ++item) {
        ItemCatalogEntry* entry = Entry(item);
        if (entry != nullptr && entry->folderKind == kind) {
            entry->model = nullptr;
        }
    }
}

void MarkItemNifForPreload(int item) {
    if (ItemCatalogEntry* entry = Entry(item)) {
        entry->preload = 1;
    }
}

void PreloadMarkedItemNifs(int region) {
    // Only this one region value starts the preload; any other does nothing.
    if (region != kPreloadItemRegion) {
        return;
    }
    for (int item = 1; item < kItemCatalogEntries; ++item) {
        ItemCatalogEntry* entry = Entry(item);
        // The mark is not cleared after loading, so a later pass brings back marked models that
        // were released in between.
        if (entry != nullptr && entry->preload != 0 && entry->name[0] != '\0' && !entry->model) {
            LoadItemNif(*entry);
        }
    }
}

bool ItemHasHeldValues(int item) {
    const ItemCatalogEntry* entry = Entry(item);
    // The first value alone decides: a row with 0 there counts as having none, whatever follows.
    return entry != nullptr && entry->held[0] != 0;
}

const std::int32_t* GetItemHeldValues(int item) {
    const ItemCatalogEntry* entry = Entry(item);
    // Points into the table itself, so it is valid only until FreeItemCatalog or the next
    // WldLoadItemNifs.
    return entry != nullptr ? entry->held.data() : nullptr;
}

int GetItemHeadValue(int item, int index) {
    const ItemCatalogEntry* entry = Entry(item);
    return entry != nullptr && index >= 0 && index < kItemHeadValues ? entry->head[static_cast<std::size_t>(index)]
                                                                    : 0;
}

int GetItemHeadValue4(int item) {
    const ItemCatalogEntry* entry = Entry(item);
    return entry != nullptr ? entry->head4 : 0;
}

int GetItemHeadPercent(int item) {
    const ItemCatalogEntry* entry = Entry(item);
    return entry != nullptr ? entry->headPercent : 0;
}

int ItemCatalogGetKind(int item) { return ItemHasHeldValues(item) ? kItemKindAnimated : 0; }
