/*
 * Keeps a fixed pool of name plates and decides which of them show and in what colour. A plate is
 * addressed by its index, and 0 stands for no plate, so searches start at 1 and a full pool yields
 * 0. Each record's filter kind is derived from its colour class and the kind it was created with,
 * and the plate shows when that kind shares a bit with the pool's filter.
 */
#include "game/figures/plates/name_plate_pool.h"

#include <array>

#include "engine/core/node/ni_lod_node.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/plates/name_plate_target.h"
#include "game/figures/plates/name_plates.h"

namespace {

struct NamePlatePool {
    std::array<NamePlateRecord, kNamePlateHandles> records;
    int filter = kPlateFilterAll;
    int style = 1;
};

NamePlatePool& Pool() {
    // Built on the first call, so it is ready whatever order static objects are set up in.
    static NamePlatePool pool;
    return pool;
}

// Only a built plate whose shown state changes is touched.
void ShowNamePlate(NamePlateRecord& record, bool shown) { record.tag.SetVisible(shown); }

// Kinds are bit masks. A kind of 0 shares no bit with the filter and stays hidden.
bool FilterShows(int kind) { return (kind & Pool().filter) != 0; }

template <class Action>
void ForEachPlate(Action action) {
    for (int plate = 1; plate < kNamePlateHandles; ++plate) action(Pool().records[static_cast<std::size_t>(plate)]);
}

}  // namespace

NamePlateRecord* FindNamePlate(int plate) {
    if (plate < 1 || plate >= kNamePlateHandles) return nullptr;
    return &Pool().records[static_cast<std::size_t>(plate)];
}

void ApplyNamePlateColour(NamePlateRecord& record) {
    // The target highlight covers the class colour without overwriting colourClass, so the plate
    // gets its own colour back when the target is lifted.
    record.tag.SetColor(NameTag::ColorByIndex(record.targeted ? NameTag::kHighlightColor : record.colourClass));
}

// Must run after a change of colourClass, since both the filter kind and the visibility follow
// from it.
void ClassifyNamePlate(NamePlateRecord& record) {
    switch (record.colourClass) {
        case 0:
            // The player's own plate keeps whatever filter kind it had, while another plate of
            // class 0 counts as a player's.
            if (record.createdKind != kPlateSelf) record.filterKind = kPlatePlayers;
            break;
        case 10:
            record.filterKind = kPlateGuild;
            break;
        case 12:
            record.filterKind = kPlateEnemies;
            break;
        case 13:
            record.filterKind = kPlateGroup;
            break;
        default:
            // The kind given at creation is stored apart from filterKind so that a plate can
            // return to it after a spell in another class.
            record.filterKind = record.createdKind;
            break;
    }
    ShowNamePlate(record, FilterShows(record.filterKind));
}

int CreateNamePlateRecord(const char* text, const char* secondLine, const char* thirdLine, int plateKind,
                          int colourClass, float scaleX, float scaleY, float size) {
    for (int plate = 1; plate < kNamePlateHandles; ++plate) {
        NamePlateRecord& record = *FindNamePlate(plate);
        // The lowest free index is taken, so the index of a cleared plate is soon used again and
        // an old handle may then name a different plate.
        if (record.inUse) continue;
        record.tag.Create(text, secondLine, thirdLine, 0, colourClass, scaleX, scaleY, size);
        record.inUse = true;
        record.targeted = false;
        record.colourClass = colourClass;
        record.createdKind = plateKind;
        // Set before classifying, because class 0 on the player's own plate leaves the filter kind
        // as it finds it.
        record.filterKind = plateKind;
        ClassifyNamePlate(record);
        return plate;
    }
    return 0;
}

void NamePlateClear(int plate) {
    NamePlateRecord* record = FindNamePlate(plate);
    if (record == nullptr || !record->inUse) return;
    if (NiLODNode* node = record->tag.GetRoot(); node != nullptr && node->GetParent() != nullptr) {
        NiNode* parent = node->GetParent();
        // The figure's pointer is cleared only if it still names this plate's node, so a different
        // plate recorded there is kept.
        if (FigExtraData* figure = GetFigExtraData(parent); figure != nullptr && figure->pkNamePlateNode == node) {
            figure->pkNamePlateNode = nullptr;
        }
        // The node leaves its parent before the tag is reset, while the pointer to it still holds.
        parent->RemoveChild(node);
    }
    record->tag.Reset();
    record->colourClass = 0;
    record->createdKind = 0;
    record->filterKind = 0;
    record->targeted = false;
    record->inUse = false;
}

NiNode* NamePlateGetNode(int plate) {
    const NamePlateRecord* record = FindNamePlate(plate);
    return record != nullptr ? record->tag.GetRoot() : nullptr;
}

int NamePlateGetFilterKind(int plate) {
    const NamePlateRecord* record = FindNamePlate(plate);
    return record != nullptr ? record->filterKind : 0;
}

bool IsNamePlateShown(int plate) {
    const NamePlateRecord* record = FindNamePlate(plate);
    return record != nullptr && record->tag.GetRoot() != nullptr && record->tag.IsVisible();
}

void NamePlateSetKind(int colourClass, int plate) {
    NamePlateRecord* record = FindNamePlate(plate);
    if (record == nullptr) return;
    record->colourClass = colourClass;
    ApplyNamePlateColour(*record);
    ClassifyNamePlate(*record);
}

// A bad index also gives 0, so the result alone cannot tell it from a plate of class 0.
int GetNamePlateKind(int plate) {
    const NamePlateRecord* record = FindNamePlate(plate);
    return record != nullptr ? record->colourClass : 0;
}

// Changes the colour only: a plate hidden by the filter stays hidden when targeted.
void NamePlateSetTargeted(int plate, bool targeted) {
    NamePlateRecord* record = FindNamePlate(plate);
    if (record == nullptr) return;
    record->targeted = targeted;
    ApplyNamePlateColour(*record);
}

bool IsNamePlateTargeted(int plate) {
    const NamePlateRecord* record = FindNamePlate(plate);
    return record != nullptr && record->targeted;
}

void NamePlatesRefreshVisibility() {
    ForEachPlate([](NamePlateRecord& record) { ShowNamePlate(record, FilterShows(record.filterKind)); });
}

void NamePlatesRefreshColours() { ForEachPlate(ApplyNamePlateColour); }

void NamePlatesSetStyle(int style) {
    // The table is switched before the refresh because the colours are looked up in it by index.
    // Every style other than 0 selects the same table, though the number itself is kept.
    NameTag::SelectColorTable(style != 0);
    NamePlatesRefreshColours();
    Pool().style = style;
}

int NamePlatesStyle() { return Pool().style; }

void NamePlatesSetFilter(int bits, bool on) {
    // Several bits can change in one call: a filter of 7 with bits 2 switched off becomes 5.
    Pool().filter = on ? (Pool().filter | bits) : (Pool().filter & ~bits);
    NamePlatesRefreshVisibility();
}

int NamePlatesFilter() { return Pool().filter; }

void NamePlateShowEnemy(int plate, bool show) {
    NamePlateRecord* record = FindNamePlate(plate);
    if (record == nullptr || record->filterKind != kPlateEnemies) return;
    // The filter still has to allow enemies, so showing cannot override it. The choice is not
    // stored, and the next visibility refresh or classification follows the filter alone.
    ShowNamePlate(*record, show && FilterShows(kPlateEnemies));
}
