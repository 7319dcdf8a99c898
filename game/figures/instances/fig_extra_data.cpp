/*
 * Keeps a record of per-figure state on a root node as named extra data. The setters fetch the
 * record and attach one if it is missing, while binding channels needs it to exist already.
 * Channels are bound once and must be freed before they can be bound to another skeleton.
 */
#include "game/figures/instances/fig_extra_data.h"

#include "engine/core/scene/ni_node.h"
#include "game/figures/scene/figure_node_search.h"

namespace {

constexpr const char* kRecordName = "figextradata";

}  // namespace

FigExtraData* AttachFigExtraData(NiAVObject* pkNode)
{
    if (!pkNode)
        return nullptr;
    ObjectRef<FigExtraData> spRecord = new FigExtraData;
    spRecord->SetName(kRecordName);
    // The new record replaces an earlier one, so pointers to the old record must not be used after
    // this.
    pkNode->RemoveExtraData(kRecordName);
    pkNode->AddExtraDataNamed(kRecordName, spRecord);
    return spRecord;
}

FigExtraData* GetFigExtraData(const NiAVObject* pkNode)
{
    // Only records made here count: a file may carry extra data of that name.
    return pkNode ? dynamic_cast<FigExtraData*>(pkNode->FindExtraData(kRecordName)) : nullptr;
}

void FigExtraDataFreeChannels(FigExtraData* pkRecord)
{
    if (pkRecord)
        pkRecord->spChannels.reset();
}

void FigureSetOwnerInfo(NiAVObject* pkRoot, int iFigureNumber, int iOwnerKind)
{
    FigExtraData* pkRecord = GetFigExtraData(pkRoot);
    if (!pkRecord)
        pkRecord = AttachFigExtraData(pkRoot);
    if (!pkRecord)
        return;
    pkRecord->iFigureNumber = iFigureNumber;
    pkRecord->iOwnerKind = iOwnerKind;
}

void FigureSetFigureKind(NiAVObject* pkRoot, int iKind)
{
    FigExtraData* pkRecord = GetFigExtraData(pkRoot);
    if (!pkRecord)
        pkRecord = AttachFigExtraData(pkRoot);
    if (pkRecord)
        pkRecord->iFigureKind = iKind;
}

void FigureBindAnimChannels(NiAVObject* pkRoot, NiObject* pkOwner)
{
    FigExtraData* pkRecord = GetFigExtraData(pkRoot);
    if (!pkRecord || pkRecord->spChannels)
        return;
    pkRecord->spChannels = std::make_unique<AnimChannelArray>();
    NiAVObject* pkSkeleton = FindObjectNoCase(pkRoot, "Bip01");
    FigureNodeIndex kIndex;
    // Without a "Bip01" the whole root is indexed. Either way the model must already hang under
    // the root.
    IndexNamedNodes(pkSkeleton ? pkSkeleton : pkRoot, kIndex);
    for (int i = 0; i < kAnimNodeSlots; ++i) {
        // A slot with an empty name keeps a null channel, which users of the array have to test
        // for.
        const char* pcName = GetAnimNodeName(i);
        if (pcName[0] == '\0')
            continue;
        ObjectRef<AnimChannel> spChannel = new AnimChannel;
        spChannel->SetBoneNode(FindIndexedNode(kIndex, pcName));
        (*pkRecord->spChannels)[static_cast<std::size_t>(i)] = spChannel;
    }
    pkRecord->pkChannelOwner = pkOwner;
}
