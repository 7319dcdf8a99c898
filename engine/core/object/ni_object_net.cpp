/*
 * Gives an object its name, its sorted extra data and its controller chain, and carries them
 * through copying, streaming, comparison and debugging output. Extra data enters one item at a
 * time through AddExtraData, or in bulk through AddExtraDataInOrder when links are resolved; both
 * name unnamed items first, because order and lookup depend on names. The array holds one
 * reference per item. On loading, ReadBody reads the links, ResolveLinks takes them back in the
 * same order, and AfterLinks adds an old file's chain and drops vertex weights.
 */
#include "engine/core/object/ni_object_net.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/extra/ni_extra_data.h"
#include "engine/core/extra/ni_vert_weights_extra_data.h"
#include "engine/core/object/ni_text.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiObjectNET, NiObject)

uint32_t NiObjectNET::ms_uiCloneNameMode = 0;

namespace {

// Byte order of two names as unsigned bytes; a null name sorts first.
int CompareNames(const char* pcA, const char* pcB)
{
    if (!pcA || !pcB)
        return (pcA ? 1 : 0) - (pcB ? 1 : 0);
    return std::strcmp(pcA, pcB);
}

}  // namespace

NiObjectNET::NiObjectNET() = default;

NiObjectNET::~NiObjectNET()
{
    // Must run in the body: m_spControllers is a member and is released only after the body ends,
    // so the chain is still reachable here.
    NiTimeController::ForgetTarget(m_spControllers, this);
    delete[] m_pcName;
    RemoveAllExtraData();
}

void NiObjectNET::SetName(const char* pcName) { NiReplaceText(m_pcName, pcName); }

// Binary search over the half-open range from uiLow to uiHigh. It depends on the sorted order, so
// renaming an item while it is listed can make it impossible to find.
NiExtraData* NiObjectNET::FindExtraData(const char* pcName) const
{
    if (!pcName)
        return nullptr;
    uint32_t uiLow = 0;
    uint32_t uiHigh = m_uiExtraCount;
    while (uiLow < uiHigh) {
        uint32_t uiMid = uiLow + (uiHigh - uiLow) / 2;
        int iOrder = CompareNames(m_ppkExtra[uiMid]->GetName(), pcName);
        if (iOrder == 0)
            return m_ppkExtra[uiMid];
        if (iOrder < 0)
            uiLow = uiMid + 1;
        else
            uiHigh = uiMid;
    }
    return nullptr;
}

NiExtraData* NiObjectNET::FindExtraDataOfKind(const NiClassInfo* pkRecord) const
{
    for (uint32_t i = 0; i < m_uiExtraCount; ++i)
        if (NiIsKindOf(pkRecord, m_ppkExtra[i]))
            return m_ppkExtra[i];
    return nullptr;
}

// Builds a name from the class name up to "ExtraData", then "ED" and the current count in at least
// three digits. A class called NiFooExtraData added to a list of 2 gives "NiFooED002"; a class
// name without "ExtraData" gives just "ED002".
void NiObjectNET::NameUnnamed(NiExtraData* pkExtra) const
{
    if (pkExtra->GetName())
        return;
    const char* pcClass = pkExtra->GetClassName();
    const char* pcFound = std::strstr(pcClass, "ExtraData");
    int iPrefix = pcFound ? static_cast<int>(pcFound - pcClass) : 0;
    char acName[300];
    std::snprintf(acName, sizeof(acName), "%.*sED%03u", iPrefix, pcClass, m_uiExtraCount);
    pkExtra->SetName(acName);
}

bool NiObjectNET::InsertSorted(NiExtraData* pkExtra)
{
    // Keeps the item alive while a duplicate is taken out again. An item that arrives with count 0
    // and is refused is destroyed when this hold ends, so the caller must not use it after a false
    // result.
    ObjectRef<NiExtraData> spHold(pkExtra);
    if (m_uiExtraCount == m_uiExtraCapacity)
        ReserveExtraData(m_uiExtraCapacity * 2 + 1);
    uint32_t uiPos = m_uiExtraCount;
    m_ppkExtra[uiPos] = pkExtra;
    pkExtra->IncRefCount();
    ++m_uiExtraCount;
    // The item starts in the last slot and moves down past greater names. Adding a second c to a,
    // c, d gives a, c, d, c, then a, c, c, d; the equal neighbour is found and slot 2 is removed,
    // which restores a, c, d.
    while (uiPos > 0) {
        int iOrder = CompareNames(m_ppkExtra[uiPos - 1]->GetName(), pkExtra->GetName());
        if (iOrder < 0)
            return true;
        if (iOrder == 0) {
            RemoveExtraDataAt(uiPos);
            return false;
        }
        m_ppkExtra[uiPos] = m_ppkExtra[uiPos - 1];
        m_ppkExtra[uiPos - 1] = pkExtra;
        --uiPos;
    }
    return true;
}

void NiObjectNET::AddExtraDataInOrder(const std::vector<NiExtraData*>& kItems)
{
    // The views point into the items' own name texts, which stay valid because each item whose
    // name is stored here is also held by the list.
    std::unordered_set<std::string_view> kNames;
    for (uint32_t i = 0; i < m_uiExtraCount; ++i)
        kNames.insert(m_ppkExtra[i]->GetName());
    for (NiExtraData* pkExtra : kItems) {
        if (!pkExtra)
            continue;
        // An item not kept is released as AddExtraData releases it.
        ObjectRef<NiExtraData> spHold(pkExtra);
        // Comes before the name is looked up, since a string view cannot be built from a null
        // name.
        NameUnnamed(pkExtra);
        // The first item with a given name wins, whether it was listed before or came earlier in
        // kItems.
        if (!kNames.insert(pkExtra->GetName()).second)
            continue;
        if (m_uiExtraCount == m_uiExtraCapacity)
            ReserveExtraData(m_uiExtraCapacity * 2 + 1);
        m_ppkExtra[m_uiExtraCount++] = pkExtra;
        pkExtra->IncRefCount();
    }
    std::sort(m_ppkExtra, m_ppkExtra + m_uiExtraCount, [](const NiExtraData* pkA, const NiExtraData* pkB) {
        return CompareNames(pkA->GetName(), pkB->GetName()) < 0;
    });
}

bool NiObjectNET::AddExtraData(NiExtraData* pkExtra)
{
    if (!pkExtra)
        return false;
    NameUnnamed(pkExtra);
    return InsertSorted(pkExtra);
}

bool NiObjectNET::AddExtraDataNamed(const char* pcName, NiExtraData* pkExtra)
{
    if (!pcName || !pkExtra)
        return false;
    // An item that already has a different name is refused, not renamed, as it may sit in another
    // object's list sorted by that name. This return neither takes nor releases a reference.
    if (pkExtra->GetName() && std::strcmp(pkExtra->GetName(), pcName) != 0)
        return false;
    if (!pkExtra->GetName())
        pkExtra->SetName(pcName);
    return AddExtraData(pkExtra);
}

bool NiObjectNET::RemoveExtraData(const char* pcName)
{
    NiExtraData* pkExtra = FindExtraData(pcName);
    if (!pkExtra)
        return false;
    for (uint32_t i = 0; i < m_uiExtraCount; ++i)
        if (m_ppkExtra[i] == pkExtra)
            return RemoveExtraDataAt(i);
    return false;
}

bool NiObjectNET::RemoveExtraDataAt(uint32_t uiIndex)
{
    if (uiIndex >= m_uiExtraCount)
        return false;
    NiExtraData* pkExtra = m_ppkExtra[uiIndex];
    for (uint32_t i = uiIndex + 1; i < m_uiExtraCount; ++i)
        m_ppkExtra[i - 1] = m_ppkExtra[i];
    --m_uiExtraCount;
    // The list is consistent again before the reference is dropped, because that drop may destroy
    // the item.
    m_ppkExtra[m_uiExtraCount] = nullptr;
    pkExtra->DecRefCount();
    return true;
}

void NiObjectNET::RemoveAllExtraData()
{
    // Removing from the end means no items have to be shifted.
    while (m_uiExtraCount > 0)
        RemoveExtraDataAt(m_uiExtraCount - 1);
    delete[] m_ppkExtra;
    m_ppkExtra = nullptr;
    m_uiExtraCapacity = 0;
}

bool NiObjectNET::ReserveExtraData(uint32_t uiCount)
{
    // Refuses a capacity that would cut off listed items; one below the present capacity but not
    // below the count shrinks the block.
    if (uiCount == 0 || uiCount < m_uiExtraCount)
        return false;
    NiExtraData** ppkNew = new NiExtraData*[uiCount]();
    for (uint32_t i = 0; i < m_uiExtraCount; ++i)
        ppkNew[i] = m_ppkExtra[i];
    delete[] m_ppkExtra;
    m_ppkExtra = ppkNew;
    m_uiExtraCapacity = uiCount;
    return true;
}

NiTimeController* NiObjectNET::GetControllers() const { return m_spControllers; }

void NiObjectNET::SetControllers(NiTimeController* pkController) { m_spControllers = pkController; }

void NiObjectNET::PushController(NiTimeController* pkController)
{
    if (!pkController)
        return;
    // The old chain is linked behind the new head first; assigning the head before that would lose
    // it.
    pkController->SetNext(m_spControllers);
    m_spControllers = pkController;
}

void NiObjectNET::RemoveController(NiTimeController* pkController)
{
    if (!pkController || !m_spControllers)
        return;
    if (m_spControllers == pkController) {
        // The chain's reference may be the last one, and the next line gives it up. The hold keeps
        // the controller valid until its next link has been cleared, so it no longer leads into
        // the chain.
        ObjectRef<NiTimeController> spHold(pkController);
        m_spControllers = pkController->GetNext();
        pkController->SetNext(nullptr);
        return;
    }
    for (NiTimeController* pkPrev = m_spControllers; pkPrev->GetNext(); pkPrev = pkPrev->GetNext()) {
        if (pkPrev->GetNext() == pkController) {
            ObjectRef<NiTimeController> spHold(pkController);
            pkPrev->SetNext(pkController->GetNext());
            pkController->SetNext(nullptr);
            return;
        }
    }
}

NiObject* NiObjectNET::MakeCopy(NiCopyContext&) const { return const_cast<NiObjectNET*>(this); }

void NiObjectNET::CopyInto(NiObjectNET* pkCopy, NiCopyContext& kContext) const
{
    NiObject::CopyInto(pkCopy, kContext);
    if (m_pcName && ms_uiCloneNameMode == 1) {
        pkCopy->SetName(m_pcName);
    } else if (m_pcName && ms_uiCloneNameMode == 2) {
        size_t uiLength = std::strlen(m_pcName);
        // Two extra bytes take the "$" and the terminator: "Box" has length 3 and needs 5 bytes
        // for "Box$".
        char* pcName = new char[uiLength + 2];
        std::memcpy(pcName, m_pcName, uiLength);
        pcName[uiLength] = '$';
        pcName[uiLength + 1] = '\0';
        pkCopy->SetName(pcName);
        delete[] pcName;
    } else {
        pkCopy->SetName(nullptr);
    }
    // AddExtraData puts each copy in its sorted place and names it if it arrives without a name.
    for (uint32_t i = 0; i < m_uiExtraCount; ++i)
        pkCopy->AddExtraData(static_cast<NiExtraData*>(m_ppkExtra[i]->MakeCopy(kContext)));
    if (m_spControllers)
        pkCopy->SetControllers(static_cast<NiTimeController*>(m_spControllers->MakeCopy(kContext)));
}

void NiObjectNET::FixCopy(NiCopyContext& kContext) const
{
    if (m_spControllers)
        m_spControllers->FixCopy(kContext);
    for (uint32_t i = 0; i < m_uiExtraCount; ++i)
        m_ppkExtra[i]->FixCopy(kContext);
}

void NiObjectNET::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    kStream.ReadStringReplacing(m_pcName);
    if (kStream.GetFileVersion() >= NiStreamVersion(5, 0, 0, 11))
        kStream.ReadLinkList();
    else
        kStream.ReadLink();
    kStream.ReadLink();
}

void NiObjectNET::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    if (kStream.GetFileVersion() >= NiStreamVersion(5, 0, 0, 11)) {
        uint32_t uiCount = kStream.NextLinkCount();
        // Reserving the whole count up front spares the bulk add from growing the array step by
        // step.
        if (uiCount > 0 && m_uiExtraCount == 0)
            ReserveExtraData(uiCount);
        std::vector<NiExtraData*> kItems(uiCount);
        for (NiExtraData*& pkItem : kItems)
            pkItem = kStream.NextLinkedAs<NiExtraData>("an extra-data link names an object of another class");
        AddExtraDataInOrder(kItems);
    } else {
        m_pkOldExtraChain = kStream.NextLinkedAs<NiExtraData>("an extra-data link names an object of another class");
    }
    m_spControllers = kStream.NextLinkedAs<NiTimeController>("a controller link names an object of another class");
}

void NiObjectNET::AfterLinks(NiObjectStream& kStream)
{
    NiObject::AfterLinks(kStream);
    // The walk ends at a null link or at an extra data already listed, so a
    // chain that loops back on itself cannot run forever.
    NiExtraData* pkExtra = std::exchange(m_pkOldExtraChain, nullptr);
    while (pkExtra) {
        // The next item is fetched before the add, because a refused item may be destroyed by it.
        NiExtraData* pkNext = pkExtra->TakeOldChainNext();
        if (!AddExtraData(pkExtra))
            break;
        pkExtra = pkNext;
    }
    // Vertex weights are dropped in one pass over the list.
    uint32_t uiKept = 0;
    for (uint32_t i = 0; i < m_uiExtraCount; ++i) {
        NiExtraData* pkExtra = std::exchange(m_ppkExtra[i], nullptr);
        // Only the exact class is dropped; classes derived from it stay. Kept items close the gaps
        // in order: from a, weights, c the third item moves to slot 1, leaving a, c, null and a
        // count of 2. uiKept never passes i, so no unread slot is overwritten.
        if (NiIsExactKind(&NiVertWeightsExtraData::ms_kClassInfo, pkExtra))
            pkExtra->DecRefCount();
        else
            m_ppkExtra[uiKept++] = pkExtra;
    }
    m_uiExtraCount = uiKept;
}

void NiObjectNET::DetachLinks()
{
    // Each step leaves null or an empty list behind, so a second call finds nothing to release.
    NiObject::DetachLinks();
    m_spControllers = nullptr;
    m_pkOldExtraChain = nullptr;
    RemoveAllExtraData();
}

bool NiObjectNET::EnlistLinked(NiObjectStream& kStream)
{
    // Stopping at an object already registered also ends the recursion when links lead back here.
    if (!NiObject::EnlistLinked(kStream))
        return false;
    for (uint32_t i = 0; i < m_uiExtraCount; ++i)
        m_ppkExtra[i]->EnlistLinked(kStream);
    if (m_spControllers)
        m_spControllers->EnlistLinked(kStream);
    return true;
}

void NiObjectNET::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    kStream.WriteString(m_pcName);
    kStream.Write(m_uiExtraCount);
    for (uint32_t i = 0; i < m_uiExtraCount; ++i)
        kStream.WriteLink(m_ppkExtra[i]);
    kStream.WriteLink(m_spControllers);
}

bool NiObjectNET::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther))
        return false;
    const NiObjectNET* pkNet = static_cast<const NiObjectNET*>(pkOther);
    if (!NiSameText(m_pcName, pkNet->m_pcName))
        return false;
    if (m_uiExtraCount != pkNet->m_uiExtraCount)
        return false;
    // Comparing slot by slot is enough because both lists are sorted by name.
    for (uint32_t i = 0; i < m_uiExtraCount; ++i)
        if (!m_ppkExtra[i]->Matches(pkNet->m_ppkExtra[i]))
            return false;
    const NiTimeController* pkMine = m_spControllers;
    const NiTimeController* pkTheirs = pkNet->m_spControllers;
    // Equal lengths are settled first, so the loop below can step through both chains while
    // testing only its own for null.
    if (NiTimeController::CountControllers(pkMine) != NiTimeController::CountControllers(pkTheirs))
        return false;
    for (; pkMine; pkMine = pkMine->GetNext(), pkTheirs = pkTheirs->GetNext())
        if (!pkMine->Matches(pkTheirs))
            return false;
    return true;
}

void NiObjectNET::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiObjectNET"));
    kTexts.Add(NiDescribeText("m_pcName", m_pcName));
    // Extra data and then controllers add their own sections after this one, in list and chain
    // order.
    for (uint32_t i = 0; i < m_uiExtraCount; ++i)
        m_ppkExtra[i]->Describe(kTexts);
    for (const NiTimeController* pkController = m_spControllers; pkController; pkController = pkController->GetNext())
        pkController->Describe(kTexts);
}
