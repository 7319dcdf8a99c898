/*
 * Finds a figure's root by its handle and applies one display change to it, doing nothing when
 * there is no root. Moving or unhiding a node is followed by an update at time 0.
 */
#include "game/figures/objects/figure_display.h"

#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_call_watch.h"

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
    WatchFigureCall("FigureSetOffsetHeight", figure, height);
    const FigExtraData* record = GetFigExtraData(GetFigureRoot(figure));
    if (record == nullptr || record->pkNamePlateNode == nullptr) return;
    // The height is negated, so 2.5 gives the translation (0, 0, -2.5), and x and y return to 0.
    record->pkNamePlateNode->SetTranslation(0.0f, 0.0f, -height);
    record->pkNamePlateNode->RunUpdate(0.0f, false);
}
