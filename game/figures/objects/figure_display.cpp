#include "game/figures/objects/figure_display.h"

#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"

FigureDisplayCalls& RecordedFigureDisplayCalls() {
    static FigureDisplayCalls calls;
    return calls;
}

void FigureShow(int figure) {
    if (FigureRootNode* root = GetFigureRoot(figure)) {
        root->SetAppCulled(false);
        root->RunUpdate(0.0f, false);
    }
}

void FigureRefreshProperties(int figure) {
    if (FigureRootNode* root = GetFigureRoot(figure)) root->RefreshPropertyState();
}

void FigureRefreshEffects(int figure) {
    if (FigureRootNode* root = GetFigureRoot(figure)) root->RefreshEffectState();
}

void FigureSetOffsetHeight(int figure, float height) {
    FigureDisplayCalls& calls = RecordedFigureDisplayCalls();
    ++calls.offsetHeightCalls;
    calls.lastOffsetFigure = figure;
    calls.lastOffsetHeight = height;
    const FigExtraData* record = GetFigExtraData(GetFigureRoot(figure));
    if (record == nullptr || record->pkNamePlateNode == nullptr) return;
    record->pkNamePlateNode->SetTranslation(0.0f, 0.0f, -height);
    record->pkNamePlateNode->RunUpdate(0.0f, false);
}
