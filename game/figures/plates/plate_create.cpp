#include "game/figures/plates/plate_create.h"

#include <algorithm>

#include "engine/core/scene/ni_node.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/plates/name_plates.h"

namespace {

constexpr int kUnscaledHeight = 140;
constexpr float kGrowthSpan = 60.0f;
constexpr float kMostGrowth = 1.5f;
constexpr float kFigurePlateScale = 0.35f;
constexpr int kAllButSelf = kPlateFilterAll & ~kPlateSelf;

}  // namespace

float NamePlateScaleFor(int height) {
    if (height <= kUnscaledHeight) return 1.0f;
    return 1.0f + std::min(kMostGrowth, static_cast<float>(height - kUnscaledHeight) / kGrowthSpan);
}

int FigureCreateNamePlate(int figure, int height, int kind, int colour, const char* line1, const char* line2,
                          const char* line3) {
    FigureRootNode* root = GetFigureRoot(figure);
    FigExtraData* record = GetFigExtraData(root);
    if (root == nullptr || record == nullptr) return 0;
    FigureRemoveOffsetNode(figure);
    const float scale = NamePlateScaleFor(height);
    const int plate = CreateNamePlateRecord(line1, line2, line3, kind, colour, kFigurePlateScale * scale,
                                            kFigurePlateScale * scale, scale);
    NiNode* node = NamePlateGetNode(plate);
    if (node == nullptr) return plate;
    node->SetTranslation(0.0f, 0.0f, -static_cast<float>(height));
    root->AddChild(node);
    record->pkNamePlateNode = node;
    node->RunUpdate(0.0f, false);
    return plate;
}

void FigureRemoveOffsetNode(int figure) {
    FigureRootNode* root = GetFigureRoot(figure);
    FigExtraData* record = GetFigExtraData(root);
    if (record == nullptr || record->pkNamePlateNode == nullptr) return;
    NiNode* node = record->pkNamePlateNode;
    record->pkNamePlateNode = nullptr;
    if (node->GetParent() != nullptr) node->GetParent()->RemoveChild(node);
}

void ToggleNamePlates() {
    const bool showing = NamePlatesFilter() != 0;
    NamePlatesSetFilter(kPlateFilterAll, false);
    if (!showing) NamePlatesSetFilter(kAllButSelf, true);
}
