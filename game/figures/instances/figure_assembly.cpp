/*
 * Puts together a figure's model from the parts its template names. One way shows and hides
 * alternative objects inside a given model by name; the other copies a skeleton and binds partial
 * models to its bones. There a slot's part number is turned into a partial model, filtered by
 * material keys if asked, and bound at once or held until its pair can be merged. The bone index
 * is built once from the copied skeleton and shared by these steps.
 */
#include "game/figures/instances/figure_assembly.h"

#include <array>
#include <cstring>

#include "engine/core/scene/ni_node.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/catalogue/mesh_material_records.h"
#include "game/figures/skins/skin_binding.h"
#include "game/figures/skins/material_filter.h"
#include "game/figures/skins/private_geometry.h"
#include "game/figures/skins/skin_merging.h"
#include "game/figures/tables/figure_tables.h"
#include "game/figures/templates/figure_template.h"
#include "game/figures/templates/partial_models.h"

namespace {

// Head parts 16 to 21 are looked up in a group of their own, as entries 0 to 5.
constexpr int kHeadVariantFirst = 16;
constexpr int kHeadVariantLast = 21;
constexpr int kHeadVariantGroup = 9;

// An object whose name starts with the prefix is culled unless its whole name is the one shown;
// other names keep their flag. Both comparisons are case-sensitive, and the walk goes on below
// culled objects.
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
    // Part numbers count from 1 and entries from 0: body part 3 reads entry 2 of the body slot's
    // group, head part 18 reads entry 2 of group 9. An index past the partial models falls back to
    // 0.
    const int iIndex = GetFig3MapValue(kTemplate.GetCatalogueRow(), iGroup, iEntry);
    return iIndex < kPartialModels ? iIndex : 0;
}

// A part slot's choice: its partial model, the part's name and, when the
// barding filters built one, the part made of the kept meshes.
struct ChosenPart {
    int iSlot = 0;
    int iPartial = 0;
    char acPartName[32] = {};
    ObjectRef<NiNode> spBuilt;

    // The filtered part wins over the shared partial model. The pointer is borrowed, and a built
    // part may live no longer than this choice.
    NiNode* Model() const { return spBuilt ? spBuilt.Get() : GetPartialModel(iPartial); }
};

// Pairs merged into one mesh while body parts are combined, with the bit of
// the exceptions that keeps a pair apart.
struct MergePair {
    int iFirst;
    int iSecond;
    int iExceptionBit;
};
// The first slot of a pair gives the merged mesh its part name. The bits can be added: exceptions
// of 3 keep legs and boots as well as arms and gloves apart, while hair and body still merge.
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

// The built part, or a copy of the partial model, bound to the skeleton on
// its own. Heads, and hair not built by the filters, get geometry of their
// own: their morphs change it.
void BindPart(NiNode* pkSkeleton, const FigureNodeIndex& kBones, const ChosenPart& kChosen)
{
    // A filtered part was made for this figure and is used as it is; a partial model is shared and
    // has to be copied first.
    ObjectRef<NiNode> spPart = kChosen.spBuilt;
    if (!spPart) {
        NiNode* pkPartial = GetPartialModel(kChosen.iPartial);
        spPart = pkPartial ? NiDynamicCast<NiNode>(pkPartial->Copy()) : nullptr;
        if (spPart && (kChosen.iSlot == kHeadSlot || kChosen.iSlot == kHairSlot))
            DuplicateGeometryData(spPart);
    }
    // An empty choice without a partial model ends here, so the pair loop can pass a missing side.
    if (!spPart)
        return;
    spPart->RunUpdate(0.0f, false);
    AttachPartToSkeleton(pkSkeleton, kBones, spPart, GetPartialModelName(kChosen.iPartial), kChosen.acPartName);
}

// The barding filter of a slot: body keeps the first list, cloak the second,
// hair drops the combined list; other slots are not filtered.
ObjectRef<NiNode> FilteredPart(NiNode* pkSkeleton, const FigureNodeIndex& kBones, int iSlot, int iPartial,
                               const FigureMaterialKeys& kMaterial)
{
    // A null result makes the caller use the unfiltered partial model. That covers other modes, a
    // negative key, keys without a record, slots without a list and a filter that yields no mesh.
    if (kMaterial.iMode != 1 || kMaterial.aiKeys[0] < 0 || kMaterial.aiKeys[1] < 0 || kMaterial.aiKeys[2] < 0)
        return nullptr;
    const MeshMaterialRecord* pkRecord =
        FindMeshMaterialRecord(kMaterial.aiKeys[0], kMaterial.aiKeys[1], kMaterial.aiKeys[2]);
    if (!pkRecord)
        return nullptr;
    const std::vector<int>* pkList = nullptr;
    bool bKeepListed = true;
    if (iSlot == kBodySlot) {
        pkList = &pkRecord->kFirst;
    } else if (iSlot == kHairSlot) {
        pkList = &pkRecord->kCombined;
        bKeepListed = false;
    } else if (iSlot == kCloakSlot) {
        pkList = &pkRecord->kSecond;
    }
    if (!pkList)
        return nullptr;
    const char* pcName = GetPartialModelName(iPartial);
    ObjectRef<NiTriShape> spMesh =
        BuildMaterialFilteredPart(pkSkeleton, kBones, GetPartialModel(iPartial), pcName, *pkList, bKeepListed);
    if (!spMesh)
        return nullptr;
    spMesh->SetName(pcName);
    // The binding and merging steps take nodes, so the single mesh gets a holder.
    ObjectRef<NiNode> spHolder = new NiNode;
    spHolder->AddChild(spMesh);
    return spHolder;
}

}  // namespace

// The flags are written into the given model itself. When that is a shared template model, the
// choice has to be made again before each copy.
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

ObjectRef<NiNode> AssembleFig3Figure(FigureTemplate& kTemplate, int iMergeExceptions,
                                     const FigureMaterialKeys& kMaterial)
{
    NiNode* pkSource = kTemplate.GetModel();
    if (!pkSource)
        return nullptr;
    ObjectRef<NiNode> spSkeleton = NiDynamicCast<NiNode>(pkSource->Copy());
    if (!spSkeleton)
        return nullptr;
    FigureNodeIndex kBones;
    // Indexed before a part is attached, so the names lead to the skeleton's own nodes.
    IndexNamedNodes(spSkeleton, kBones);
    const bool bMerging = CombineBodyParts() && kTemplate.GetKind() != kFxaFigureKind;
    std::array<ChosenPart, kFigurePartSlots> kHeld{};
    for (int iSlot = 0; iSlot < kFigurePartSlots; ++iSlot) {
        const int iPart = kTemplate.GetPartNumber(iSlot);
        // A number outside 1 to 24 leaves the slot without a part.
        if (iPart < 1 || iPart > 24)
            continue;
        const int iPartial = PartialIndexFor(kTemplate, iSlot, iPart);
        if (!GetPartialModel(iPartial))
            continue;
        ChosenPart kChosen;
        kChosen.iSlot = iSlot;
        kChosen.iPartial = iPartial;
        kChosen.spBuilt = FilteredPart(spSkeleton, kBones, iSlot, iPartial, kMaterial);
        MakeFigurePartName(iSlot, iPart, kChosen.acPartName, sizeof kChosen.acPartName, kTemplate.GetKind());
        // Paired slots wait here by slot number, since the partner may come later in the loop.
        if (bMerging && IsPairedSlot(iSlot))
            kHeld[static_cast<std::size_t>(iSlot)] = kChosen;
        else
            BindPart(spSkeleton, kBones, kChosen);
    }
    if (bMerging) {
        for (const MergePair& kPair : kMergePairs) {
            const ChosenPart& kFirst = kHeld[static_cast<std::size_t>(kPair.iFirst)];
            const ChosenPart& kSecond = kHeld[static_cast<std::size_t>(kPair.iSecond)];
            // Partial index 0 marks a side that is not there. The pair is then bound separately,
            // and BindPart skips a side with nothing to bind.
            if ((iMergeExceptions & kPair.iExceptionBit) != 0 || !kFirst.iPartial || !kSecond.iPartial) {
                BindPart(spSkeleton, kBones, kFirst);
                BindPart(spSkeleton, kBones, kSecond);
                continue;
            }
            // Where no filtered part was built, this passes the shared partial model itself, not a
            // copy as BindPart makes.
            MergePartsToSkeleton(spSkeleton, kBones, kFirst.Model(), kSecond.Model(),
                                 GetPartialModelName(kFirst.iPartial), GetPartialModelName(kSecond.iPartial),
                                 kFirstColour, kSecondColour, kFirst.acPartName);
        }
    }
    return spSkeleton;
}
