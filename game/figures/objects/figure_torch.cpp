#include "game/figures/objects/figure_torch.h"

#include "engine/core/light/ni_dynamic_effect.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"

void FigureSetTorchLight(int figure, bool on) {
    const FigExtraData* record = GetFigExtraData(GetFigureRoot(figure));
    if (record == nullptr || record->pkLightNode == nullptr || record->pkLightNode->GetArrayCount() == 0) return;
    if (auto* light = NiDynamicCast<NiDynamicEffect>(record->pkLightNode->GetChildAt(0))) light->SetSwitch(on);
}

void FigureAttachTorch(int) {
    // provisional: the full version attaches the torch light node to the head of the figure
}
