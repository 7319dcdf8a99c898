/*
 * Gathers the UV controllers of a node tree into the figure's record and later steps them by a
 * clock kept in the same record. Collecting appends and does not reset the count, so walking one
 * tree twice would list its controllers twice.
 */
#include "game/figures/placement/figure_uv_controllers.h"

#include <cfloat>

#include "engine/anim/controller/ni_uv_controller.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"

void FigureCollectUVControllers(NiAVObject* pkNode, FigExtraData& kRecord)
{
    if (!pkNode)
        return;
    for (NiTimeController* pkController = pkNode->GetControllers(); pkController;
         pkController = pkController->GetNext()) {
        auto* pkUV = NiDynamicCast<NiUVController>(pkController);
        if (pkUV && kRecord.iUVControllerCount < kMaxUVControllers)
            kRecord.apkUVControllers[static_cast<std::size_t>(kRecord.iUVControllerCount++)] = pkUV;
    }
    if (const NiNode* pkParent = NiDynamicCast<NiNode>(pkNode)) {
        for (uint32_t i = 0; i < pkParent->GetChildCount(); ++i)
            FigureCollectUVControllers(pkParent->GetChildAt(i), kRecord);
    }
}

void FigureAdvanceUVControllers(int iIndex, float fSeconds)
{
    FigExtraData* pkRecord = GetFigExtraData(GetFigureRoot(iIndex));
    if (!pkRecord)
        return;
    // Controllers receive the running total, not the step: from 0, two calls with 0.5 update them
    // at 0.5 and then at 1.0.
    pkRecord->fUVTime += fSeconds;
    for (int i = 0; i < pkRecord->iUVControllerCount; ++i) {
        NiUVController* pkController = pkRecord->apkUVControllers[static_cast<std::size_t>(i)];
        // The controller runs for this one update only, and stopping it afterwards leaves its
        // timing to this clock.
        pkController->Start(FLT_MAX);
        pkController->Update(pkRecord->fUVTime);
        pkController->Stop();
    }
}
