/*
 * Owns the figures by index: a root node carrying an extra-data record, and an animation state.
 * Creation copies the template's model, hangs it under a new root, attaches record and state, then
 * binds the animation channels and applies a pose. A rebuild swaps the model below the same root
 * and index. Several of these steps find the root again through the table, so it must be stored
 * before they run and cleared after them. An index without a state of its own gets a shared
 * default one.
 */
#include "game/figures/instances/figure_table.h"

#include <array>
#include <cmath>

#include "engine/core/node/ni_lod_node.h"
#include "engine/core/property/ni_property.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/animation/figure_anim_controller.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_assembly.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/scene/named_copy.h"
#include "game/figures/objects/figure_render_mode.h"
#include "game/figures/placement/figure_light.h"
#include "game/figures/placement/figure_shadows.h"
#include "game/figures/placement/figure_uv_controllers.h"
#include "game/figures/templates/figure_template.h"
#include "game/figures/templates/prepare_figure_model.h"
#include "util/text/bounded_text.h"

namespace {

// Half size of a foot shadow.
constexpr int kFootShadowSize = 20;

// Both arrays use the figure index. Root slot 0 stays empty, as 0 means failure. The states have
// one slot more, so index kFigureSlots can be read there too.
struct FigureTables {
    std::array<ObjectRef<FigureRootNode>, kFigureSlots> aspRoots;
    std::array<ObjectRef<FigureAnimState>, kFigureSlots + 1> aspStates;
};

FigureTables& Tables()
{
    static FigureTables tables;
    return tables;
}

// Stands in for a missing state, so callers get no null. It is shared: what is written through one
// bad index is seen through the next.
FigureAnimState& DefaultState()
{
    static ObjectRef<FigureAnimState> spDefault = new FigureAnimState(-1);
    return *spDefault;
}

bool IsFigureIndex(int iIndex)
{
    return iIndex >= 1 && iIndex < kFigureSlots;
}

int FreeIndex()
{
    for (int i = 1; i < kFigureSlots; ++i) {
        if (!Tables().aspRoots[static_cast<std::size_t>(i)])
            return i;
    }
    return 0;
}

void UpdateAndRefresh(NiAVObject* pkRoot)
{
    pkRoot->RunUpdate(0.0f, true);
    pkRoot->RefreshPropertyState();
    pkRoot->RefreshEffectState();
}

// The animation state of a new or rebuilt model.
FigureAnimState* CreateFigureAnimState(int iIndex)
{
    // The root must be in the table already. Storing the new state releases the old one, so a
    // caller that still needs that has to hold a reference.
    FigureRootNode* pkRoot = GetFigureRoot(iIndex);
    ObjectRef<FigureAnimState> spState = new FigureAnimController(pkRoot, iIndex);
    Tables().aspStates[static_cast<std::size_t>(iIndex)] = spState;
    return spState;
}

// The caller must have hung the model under the root and made sure of the record, which is used
// here without a check. Channels are created if the record has none, so a rebuild has to free the
// old ones first.
void BindModel(int iIndex, FigureRootNode& kRoot, NiNode& kModel)
{
    FigExtraData* pkRecord = GetFigExtraData(&kRoot);
    pkRecord->pkModel = &kModel;
    pkRecord->iUVControllerCount = 0;
    // Drops pointers into an earlier model before the new model's controllers are collected.
    pkRecord->apkUVControllers.fill(nullptr);
    FigureCollectUVControllers(&kModel, *pkRecord);
    FigureBindAnimChannels(&kRoot, nullptr);
    NiTimeController::StartAnimations(&kModel, 0.0f);
    FigureResetAnimChannels(iIndex);
}

}  // namespace

ObjectRef<NiNode> CopyFigureModel(FigureTemplate* pkTemplate, int iMergeExceptions,
                                  const FigureMaterialKeys& kMaterial)
{
    if (!pkTemplate || !pkTemplate->IsLoaded() || !pkTemplate->GetModel())
        return nullptr;
    // In force until the function returns, so the copies keep the names by which parts and bones
    // are found.
    const CopiesKeepNames kNamed;
    NiNode* pkSource = pkTemplate->GetModel();
    ObjectRef<NiNode> spModel;
    const int iKind = pkTemplate->GetKind();
    // A hardware-skinned kind 0 model holds its alternative parts itself and is copied whole; the
    // fxa and fig3 kinds are assembled from partial models. Another kind gives null here, which
    // makes creating or rebuilding return 0.
    if (pkTemplate->IsHardwareSkinned() && HardwareFiguresSupported()) {
        if (iKind == 0) {
            SelectTemplateParts(*pkTemplate, pkSource);
            spModel = NiDynamicCast<NiNode>(pkSource->Copy());
        } else if (iKind == kFxaFigureKind || iKind == kFig3FigureKind) {
            spModel = AssembleFig3Figure(*pkTemplate, iMergeExceptions, kMaterial);
        }
    } else {
        // The choice is written into the template's own model right before the copy, which takes
        // the flags along.
        SelectTemplateParts(*pkTemplate, pkSource);
        ObjectRef<NiObject> spCopy = pkSource->CopyViaStream();
        spModel = NiDynamicCast<NiNode>(spCopy.Get());
    }
    if (spModel)
        spModel->SetName(pkSource->GetName());
    return spModel;
}

// Returns the new index, or 0 when the template, a free index or the model is missing. The root is
// not hung in the world here; that is left to the caller.
int CreateFigure(int iTemplate, float fScale, bool bWithShadow, int iAnimation, int iMergeExceptions,
                 const FigureMaterialKeys& kMaterial)
{
    FigureTemplate* pkTemplate = GetFigureTemplate(iTemplate);
    if (!pkTemplate)
        return 0;
    const int iIndex = FreeIndex();
    if (iIndex == 0)
        return 0;
    ObjectRef<NiNode> spModel = CopyFigureModel(pkTemplate, iMergeExceptions, kMaterial);
    if (!spModel)
        return 0;
    ObjectRef<FigureRootNode> spRoot = new FigureRootNode;
    char acName[16];
    FormatBounded(acName, sizeof acName, "Figure%04d", iIndex);
    spRoot->SetName(acName);
    // Nothing is stored before this, so an earlier failure leaves the index free. The calls below
    // look the root up by index and need it in place.
    Tables().aspRoots[static_cast<std::size_t>(iIndex)] = spRoot;
    spRoot->AddChild(spModel);
    // Scaling the model instead of the root leaves nodes hung beside it at their own size. The
    // sign is dropped, so -2 scales like 2.
    spModel->m_fLocalScale = std::fabs(fScale);
    AttachFigExtraData(spRoot);
    CreateFigureAnimState(iIndex);
    FigureSetOwnerInfo(spRoot, iTemplate, kFigureRootOwner);
    FigureSetFigureKind(spRoot, pkTemplate->GetKind());
    BindModel(iIndex, *spRoot, *spModel);
    if (iAnimation != 0)
        FigureSetAnimation(iIndex, iAnimation);
    FigureApplyPose(iIndex, 0.0f);
    if (bWithShadow)
        FigureAddShadow(iIndex, kFootShadowSize);
    UpdateAndRefresh(spRoot);
    return iIndex;
}

int RebuildFigure(int iIndex, int iTemplate, int iAnimation, int iRateMode, float fTime, int iMergeExceptions,
                  const FigureMaterialKeys& kMaterial)
{
    FigureTemplate* pkTemplate = GetFigureTemplate(iTemplate);
    FigureRootNode* pkRoot = GetFigureRoot(iIndex);
    FigExtraData* pkRecord = GetFigExtraData(pkRoot);
    if (!pkTemplate || !pkRoot || !pkRecord)
        return 0;
    // Properties on the root are inherited by what hangs below it, so these two are taken off for
    // the new model.
    pkRoot->TakeProperty(NiProperty::ALPHA);
    pkRoot->TakeProperty(NiProperty::ZBUFFER);
    ObjectRef<NiNode> spModel = CopyFigureModel(pkTemplate, iMergeExceptions, kMaterial);
    if (!spModel)
        return 0;
    // Keeps the old model alive through the steps below, past its removal from the root.
    ObjectRef<NiAVObject> spOld = pkRecord->pkModel;
    if (spOld) {
        spModel->m_fLocalScale = spOld->m_fLocalScale;
        spModel->SetAppCulled(spOld->GetAppCulled());
        if (NiNode* pkOldNode = NiDynamicCast<NiNode>(spOld.Get())) {
            pkOldNode->RemoveAllEffects();
            pkOldNode->RefreshEffectState();
        }
    }
    FigureResetAnimChannels(iIndex);
    // While the record has channels, FigureBindAnimChannels returns at once, which would leave
    // them on the old model's bones.
    FigExtraDataFreeChannels(pkRecord);
    FigureMoveLight(*pkRecord, NiDynamicCast<NiNode>(spOld.Get()), *spModel);
    if (spOld)
        pkRoot->RemoveChild(spOld);
    pkRoot->AddChild(spModel);
    BindModel(iIndex, *pkRoot, *spModel);
    // Holds the old state, because the next line replaces it in the table before its values are
    // copied.
    ObjectRef<FigureAnimState> spPrevious = GetFigureAnimState(iIndex);
    FigureAnimState* pkState = CreateFigureAnimState(iIndex);
    pkState->CopyFrom(*spPrevious);
    // With iAnimation 0 the copied settings stay, the time starts again at 0 and no pose is
    // applied here.
    pkState->fTime = 0.0f;
    if (iAnimation != 0) {
        pkState->bRestart = true;
        pkState->SetAnimation(iAnimation, static_cast<AnimRateMode>(iRateMode));
        FigureApplyPose(iIndex, fTime);
    }
    // The record borrows these pointers and does not keep the nodes alive, so it starts with none
    // after a rebuild.
    pkRecord->apkEquipmentNodes.fill(nullptr);
    pkRecord->apkHeldEffectNodes.fill(nullptr);
    UpdateAndRefresh(pkRoot);
    return iIndex;
}

int DestroyFigure(int iIndex)
{
    // Keeps the root usable after its parent and the table have let go of it.
    ObjectRef<FigureRootNode> spRoot = GetFigureRoot(iIndex);
    if (!spRoot)
        return 0;
    FigureForgetRenderMode(iIndex);
    if (NiNode* pkParent = spRoot->GetParent()) {
        pkParent->RemoveChild(spRoot);
        pkParent->RunUpdate(0.0f, false);
    }
    spRoot->RemoveAllEffects();
    spRoot->RefreshEffectState();
    const FigExtraData* pkRecord = GetFigExtraData(spRoot);
    // Has to run before the table is cleared, because FigureResetAnimChannels finds the record
    // through it.
    if (pkRecord && pkRecord->iOwnerKind == kFigureRootOwner)
        FigureResetAnimChannels(iIndex);
    Tables().aspRoots[static_cast<std::size_t>(iIndex)] = nullptr;
    Tables().aspStates[static_cast<std::size_t>(iIndex)] = nullptr;
    return 1;
}

FigureRootNode* GetFigureRoot(int iIndex)
{
    return IsFigureIndex(iIndex) ? Tables().aspRoots[static_cast<std::size_t>(iIndex)].Get() : nullptr;
}

NiNode* FigureGetModel(int iIndex)
{
    const FigExtraData* pkRecord = GetFigExtraData(GetFigureRoot(iIndex));
    return pkRecord ? NiDynamicCast<NiNode>(static_cast<NiObject*>(pkRecord->pkModel)) : nullptr;
}

FigureAnimState* GetFigureAnimState(int iIndex)
{
    // Index 0 and kFigureSlots pass this test, but figures do not get those numbers, so they end
    // at the default state below.
    if (iIndex < 0 || iIndex > kFigureSlots)
        return &DefaultState();
    FigureAnimState* pkState = Tables().aspStates[static_cast<std::size_t>(iIndex)];
    return pkState ? pkState : &DefaultState();
}

void FigureSetAnimation(int iIndex, int iAnimation)
{
    // Without a figure this returns early, so the shared default state is not given an animation.
    if (!GetFigExtraData(GetFigureRoot(iIndex)))
        return;
    GetFigureAnimState(iIndex)->SetAnimation(iAnimation, AnimRateMode::Fixed);
}

// Sets an absolute time, not a step. For an index without a state it works on the shared default
// one.
void FigureApplyPose(int iIndex, float fTime)
{
    FigureAnimState* pkState = GetFigureAnimState(iIndex);
    pkState->fTime = fTime;
    pkState->ApplyPose();
}

void FigureResetAnimChannels(int iIndex)
{
    FigExtraData* pkRecord = GetFigExtraData(GetFigureRoot(iIndex));
    if (!pkRecord || !pkRecord->spChannels)
        return;
    // Unbinds the channels but keeps them and their bones, so they can be bound again. Slots
    // without a bone name are null.
    for (const ObjectRef<AnimChannel>& spChannel : *pkRecord->spChannels) {
        if (spChannel)
            spChannel->Bind(nullptr, nullptr, 0.0f);
    }
}

void FigureSetModelScale(int iIndex, float fScale)
{
    if (NiNode* pkModel = FigureGetModel(iIndex))
        pkModel->m_fLocalScale = std::fabs(fScale);
}

// Zero hides the whole figure. A nonzero value shows the root but hides model, shadow and name
// plate, so other nodes under the root can still be drawn. FigureUnhide with bAll brings the three
// back.
void FigureSetVisibility(int iIndex, int iVisible)
{
    FigureRootNode* pkRoot = GetFigureRoot(iIndex);
    if (!pkRoot)
        return;
    if (iVisible == 0) {
        pkRoot->SetAppCulled(true);
        return;
    }
    pkRoot->SetAppCulled(false);
    const FigExtraData* pkRecord = GetFigExtraData(pkRoot);
    if (!pkRecord)
        return;
    // The casts give the list a single element type, which a braced list in a range loop needs.
    for (NiAVObject* pkChild : {pkRecord->pkModel, static_cast<NiAVObject*>(pkRecord->pkShadowNode),
                                static_cast<NiAVObject*>(pkRecord->pkNamePlateNode)}) {
        if (pkChild)
            pkChild->SetAppCulled(true);
    }
}

// Without bAll just the root is uncovered, and the three children stay as FigureSetVisibility left
// them.
void FigureUnhide(int iIndex, bool bAll)
{
    FigureRootNode* pkRoot = GetFigureRoot(iIndex);
    if (!pkRoot)
        return;
    pkRoot->SetAppCulled(false);
    const FigExtraData* pkRecord = GetFigExtraData(pkRoot);
    if (!bAll || !pkRecord)
        return;
    for (NiAVObject* pkChild : {pkRecord->pkModel, static_cast<NiAVObject*>(pkRecord->pkShadowNode),
                                static_cast<NiAVObject*>(pkRecord->pkNamePlateNode)}) {
        if (pkChild)
            pkChild->SetAppCulled(false);
    }
}

// An index without a figure counts as hidden. A figure with a culled model but a visible root does
// not.
bool FigureIsHidden(int iIndex)
{
    const FigureRootNode* pkRoot = GetFigureRoot(iIndex);
    return !pkRoot || pkRoot->GetAppCulled();
}

int CountFigures()
{
    int iCount = 0;
    for (const auto& spRoot : Tables().aspRoots)
        iCount += spRoot ? 1 : 0;
    return iCount;
}
