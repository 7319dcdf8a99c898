/*
 * Puts a rider's model on the mount's saddle by setting its local translation and rotation from
 * world transforms. The rider's tree is not updated here, so its world transforms follow with its
 * next update.
 */
#include "game/figures/placement/figure_saddle.h"

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_math_constants.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/scene/figure_node_search.h"

int SeatFigureOnSaddle(int iRider, int iMount)
{
    FigureRootNode* pkRiderRoot = GetFigureRoot(iRider);
    FigureRootNode* pkMountRoot = GetFigureRoot(iMount);
    if (!pkRiderRoot || !pkMountRoot)
        return 0;
    NiAVObject* pkRiderModel = pkRiderRoot->GetChildAt(0);
    const NiAVObject* pkSaddle = FindObjectNoCase(pkMountRoot, "saddle");
    if (!pkRiderModel || !pkSaddle)
        return 0;
    // The saddle's world transform is read below and must be current.
    pkMountRoot->RunUpdate(0.0f, false);
    pkRiderModel->m_localTranslate = pkSaddle->m_worldTranslate - pkRiderRoot->m_localTranslate;
    NiMat3x3 kSideways;
    kSideways.SetRotationY(NI_HALF_PI);
    NiMat3x3 kUpright;
    kUpright.SetRotationX(NI_HALF_PI);
    // The transpose of a rotation is its inverse, so this starts from the saddle's rotation
    // relative to the mount's root, then adds two quarter turns.
    pkRiderModel->m_localRotate =
        pkMountRoot->m_worldRotate.TransposeTimes(pkSaddle->m_worldRotate).Times(kSideways).Times(kUpright);
    return 1;
}
