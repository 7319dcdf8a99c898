#include "game/figures/instances/figure_assembly.h"

#include <cstring>

#include "engine/core/scene/ni_node.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/skins/skin_binding.h"
#include "game/figures/templates/figure_template.h"
#include "game/figures/templates/partial_models.h"

namespace {

constexpr int kHeadVariantFirst = 16;
constexpr int kHeadVariantLast = 21;
constexpr int kHeadVariantGroup = 9;

void ShowNamedHidePrefix(NiAVObject* pkObject, const char* pcShown, const char* pcPrefix)
{
    if (!pkObject)
        return;
    const char* pcName = pkObject->GetName();
    if (pcName && std::strncmp(pcName, pcPrefix, std::strlen(pcPrefix)) == 0)
        pkObject->SetAppCulled(std::strcmp(pcName, pcShown) != 0);
    if (NiNode* pkNode = NiDynamicCast<NiNode>(static_cast<NiObject*>(pkObject))) {
        for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i)
            ShowNamedHidePrefix(pkNode->GetChildAt(i), pcShown, pcPrefix);
    }
}

// The partial model index of a slot's part number in the template's row.
int PartialIndexFor(const FigureTemplate& kTemplate, int iSlot, int iPart)
{
    int iGroup = iSlot;
    int iEntry = iPart - 1;
    if (iSlot == kHeadSlot && iPart >= kHeadVariantFirst && iPart <= kHeadVariantLast) {
        iGroup = kHeadVariantGroup;
        iEntry = iPart - kHeadVariantFirst;
    }
    const int iIndex = GetFig3MapValue(kTemplate.GetCatalogueRow(), iGroup, iEntry);
    return iIndex < kPartialModels ? iIndex : 0;
}

}  // namespace

void SelectTemplateParts(FigureTemplate& kTemplate, NiNode* pkModel)
{
    for (int iSlot = 0; iSlot < kFigurePartSlots; ++iSlot) {
        const int iPart = kTemplate.GetPartNumber(iSlot);
        if (iSlot == kHairSlot || iPart == 0)
            continue;
        char acShown[32];
        MakeFigurePartName(iSlot, iPart, acShown, sizeof acShown, 0);
        ShowNamedHidePrefix(pkModel, acShown, GetFigurePartSlotName(iSlot));
    }
}

ObjectRef<NiNode> AssembleFig3Figure(FigureTemplate& kTemplate)
{
    NiNode* pkSource = kTemplate.GetModel();
    if (!pkSource)
        return nullptr;
    ObjectRef<NiNode> spSkeleton = NiDynamicCast<NiNode>(pkSource->Copy());
    if (!spSkeleton)
        return nullptr;
    FigureNodeIndex kBones;
    IndexNamedNodes(spSkeleton, kBones);
    for (int iSlot = 0; iSlot < kFigurePartSlots; ++iSlot) {
        const int iPart = kTemplate.GetPartNumber(iSlot);
        if (iPart < 1 || iPart > 24)
            continue;
        const int iPartial = PartialIndexFor(kTemplate, iSlot, iPart);
        NiNode* pkPartial = GetPartialModel(iPartial);
        if (!pkPartial)
            continue;
        char acPartName[32];
        MakeFigurePartName(iSlot, iPart, acPartName, sizeof acPartName, kTemplate.GetKind());
        ObjectRef<NiNode> spPart = NiDynamicCast<NiNode>(pkPartial->Copy());
        if (!spPart)
            continue;
        spPart->RunUpdate(0.0f, false);
        AttachPartToSkeleton(spSkeleton, kBones, spPart, GetPartialModelName(iPartial), acPartName);
    }
    return spSkeleton;
}
