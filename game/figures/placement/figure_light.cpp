/*
 * Gives a figure a point light of its own, kept as the first child of a holder node under the
 * model. The figure's record points at the holder, and adding, switching, removing and moving all
 * start from that pointer. A holder may exist without a light in it, so the light is looked up and
 * checked for null apart from the holder.
 */
#include "game/figures/placement/figure_light.h"

#include "engine/core/light/ni_point_light.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"

namespace {

constexpr float kLightDimmer = 1.5f;
// The holder sits half the head's height behind the model and two and a
// half times that above it.
constexpr float kHolderLift = 2.5f;

NiPointLight* HeldLight(const NiNode* pkHolder)
{
    return pkHolder ? NiDynamicCast<NiPointLight>(pkHolder->GetChildAt(0)) : nullptr;
}

ObjectRef<NiPointLight> MakeFigureLight(float fHalfHeight)
{
    ObjectRef<NiPointLight> spLight = new NiPointLight;
    spLight->SetAmbientColor(NiColor{0.0f, 0.0f, 0.0f});
    spLight->SetDiffuseColor(NiColor{1.0f, 1.0f, 1.0f});
    spLight->SetSpecularColor(NiColor{0.0f, 0.0f, 0.0f});
    spLight->SetDimmer(kLightDimmer);
    // The light stays dark until FigureSwitchLight turns it on.
    spLight->SetSwitch(false);
    spLight->SetConstantAttenuation(0.0f);
    // With the other two terms zero, attenuation grows with distance alone: it is 1 at half the
    // head's height and 2 at the full height, so the reach scales with the figure.
    spLight->SetLinearAttenuation(1.0f / fHalfHeight);
    spLight->SetQuadraticAttenuation(0.0f);
    return spLight;
}

}  // namespace

void FigureAddLight(int iIndex)
{
    FigureRootNode* pkRoot = GetFigureRoot(iIndex);
    FigExtraData* pkRecord = GetFigExtraData(pkRoot);
    NiNode* pkModel = FigureGetModel(iIndex);
    if (!pkRecord || !pkModel || pkRecord->pkLightNode)
        return;
    ObjectRef<NiNode> spHolder = new NiNode;
    pkModel->AddChild(spHolder);
    // Recorded before the head is looked up, so a figure without a head keeps an empty holder and
    // a second call returns early.
    pkRecord->pkLightNode = spHolder;
    // The world positions of root and head are compared below, so they must be brought up to date
    // first.
    pkRoot->RunUpdate(0.0f, false);
    const NiAVObject* pkHead = pkRoot->FindByName("Bip01 Head");
    if (!pkHead)
        return;
    // Heights are stored negated: a head above the root has the smaller z.
    const float fHalfHeight = (pkRoot->m_worldTranslate.z - pkHead->m_worldTranslate.z) * 0.5f;
    // A head level with or below the root leaves no height to light from.
    if (!(fHalfHeight > 0.0f))
        return;
    // With the root at z 0 and the head at z -60 the half height is 30, and the holder goes to y
    // -30 and z 75 in the model's frame.
    spHolder->SetTranslation(0.0f, -fHalfHeight, kHolderLift * fHalfHeight);
    ObjectRef<NiPointLight> spLight = MakeFigureLight(fHalfHeight);
    spLight->AddAffectedNode(pkModel);
    spHolder->AddChild(spLight);
    pkRoot->RunUpdate(0.0f, false);
    pkModel->RefreshEffectState();
}

void FigureSwitchLight(int iIndex, bool bOn)
{
    const FigExtraData* pkRecord = GetFigExtraData(GetFigureRoot(iIndex));
    if (NiPointLight* pkLight = pkRecord ? HeldLight(pkRecord->pkLightNode) : nullptr)
        pkLight->SetSwitch(bOn);
}

void FigureRemoveLight(int iIndex)
{
    FigExtraData* pkRecord = GetFigExtraData(GetFigureRoot(iIndex));
    if (!pkRecord || !pkRecord->pkLightNode)
        return;
    // This reference keeps the holder alive after its parent drops it.
    const ObjectRef<NiNode> spHolder = pkRecord->pkLightNode;
    pkRecord->pkLightNode = nullptr;
    if (NiPointLight* pkLight = HeldLight(spHolder))
        pkLight->ClearAffectedNodes();
    if (NiNode* pkParent = spHolder->GetParent()) {
        pkParent->RemoveChild(spHolder);
        pkParent->RefreshEffectState();
    }
}

void FigureMoveLight(FigExtraData& kRecord, NiNode* pkOldModel, NiNode& kNewModel)
{
    if (!kRecord.pkLightNode)
        return;
    // Held across the move, because between RemoveChild and AddChild no parent owns the holder.
    const ObjectRef<NiNode> spHolder = kRecord.pkLightNode;
    NiPointLight* pkLight = HeldLight(spHolder);
    if (pkLight && pkOldModel)
        pkLight->RemoveAffectedNode(pkOldModel);
    if (NiNode* pkParent = spHolder->GetParent())
        pkParent->RemoveChild(spHolder);
    kNewModel.AddChild(spHolder);
    if (pkLight)
        pkLight->AddAffectedNode(&kNewModel);
}
