#include "game/figures/instances/figure_assembly.h"

#include <array>
#include <cstring>

#include "engine/core/scene/ni_node.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/skins/skin_binding.h"
#include "game/figures/skins/skin_merging.h"
#include "game/figures/tables/figure_tables.h"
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

// A part slot's choice: its partial model and the part's name.
struct ChosenPart {
    int iPartial;
    char acPartName[32];
};

// Pairs merged into one mesh while body parts are combined, with the bit of
// the exceptions that keeps a pair apart.
struct MergePair {
    int iFirst;
    int iSecond;
    int iExceptionBit;
};
constexpr MergePair kMergePairs[] = {{kLegsSlot, kBootsSlot, 2}, {kArmsSlot, kGlovesSlot, 1}, {kHairSlot, kBodySlot, 4}};
constexpr NiRGBA kFirstColour{1.0f, 0.0f, 0.0f, 0.0f};
constexpr NiRGBA kSecondColour{0.0f, 1.0f, 0.0f, 1.0f};

bool IsPairedSlot(int iSlot)
{
    for (const MergePair& kPair : kMergePairs) {
        if (iSlot == kPair.iFirst || iSlot == kPair.iSecond)
            return true;
    }
    return false;
}

// A copy of the part bound to the skeleton on its own.
void BindPart(NiNode* pkSkeleton, const FigureNodeIndex& kBones, const ChosenPart& kChosen)
{
    NiNode* pkPartial = GetPartialModel(kChosen.iPartial);
    if (!pkPartial)
        return;
    ObjectRef<NiNode> spPart = NiDynamicCast<NiNode>(pkPartial->Copy());
    if (!spPart)
        return;
    spPart->RunUpdate(0.0f, false);
    AttachPartToSkeleton(pkSkeleton, kBones, spPart, GetPartialModelName(kChosen.iPartial), kChosen.acPartName);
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

ObjectRef<NiNode> AssembleFig3Figure(FigureTemplate& kTemplate, int iMergeExceptions)
{
    NiNode* pkSource = kTemplate.GetModel();
    if (!pkSource)
        return nullptr;
    ObjectRef<NiNode> spSkeleton = NiDynamicCast<NiNode>(pkSource->Copy());
    if (!spSkeleton)
        return nullptr;
    FigureNodeIndex kBones;
    IndexNamedNodes(spSkeleton, kBones);
    const bool bMerging = CombineBodyParts() && kTemplate.GetKind() != kFxaFigureKind;
    std::array<ChosenPart, kFigurePartSlots> kHeld{};
    for (int iSlot = 0; iSlot < kFigurePartSlots; ++iSlot) {
        const int iPart = kTemplate.GetPartNumber(iSlot);
        if (iPart < 1 || iPart > 24)
            continue;
        const int iPartial = PartialIndexFor(kTemplate, iSlot, iPart);
        if (!GetPartialModel(iPartial))
            continue;
        ChosenPart kChosen{iPartial, {}};
        MakeFigurePartName(iSlot, iPart, kChosen.acPartName, sizeof kChosen.acPartName, kTemplate.GetKind());
        if (bMerging && IsPairedSlot(iSlot))
            kHeld[static_cast<std::size_t>(iSlot)] = kChosen;
        else
            BindPart(spSkeleton, kBones, kChosen);
    }
    if (bMerging) {
        for (const MergePair& kPair : kMergePairs) {
            const ChosenPart& kFirst = kHeld[static_cast<std::size_t>(kPair.iFirst)];
            const ChosenPart& kSecond = kHeld[static_cast<std::size_t>(kPair.iSecond)];
            if ((iMergeExceptions & kPair.iExceptionBit) != 0 || !kFirst.iPartial || !kSecond.iPartial) {
                BindPart(spSkeleton, kBones, kFirst);
                BindPart(spSkeleton, kBones, kSecond);
                continue;
            }
            MergePartsToSkeleton(spSkeleton, kBones, GetPartialModel(kFirst.iPartial),
                                 GetPartialModel(kSecond.iPartial), GetPartialModelName(kFirst.iPartial),
                                 GetPartialModelName(kSecond.iPartial), kFirstColour, kSecondColour,
                                 kFirst.acPartName);
        }
    }
    return spSkeleton;
}
