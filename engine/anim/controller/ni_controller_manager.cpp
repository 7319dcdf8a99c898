/*
 * Holds a set of controller sequences and passes the time on to them. AddSequence is the one way
 * in, for callers, loading and copying alike, and keeps the slots, the name index and each
 * sequence's owner pointer in step. On loading, ResolveLinks adds the sequences, and AfterLinks
 * checks the links for loops before it binds the sequences to the target.
 */
#include "engine/anim/controller/ni_controller_manager.h"

#include "engine/anim/controller/ni_copy_loop.h"
#include "engine/anim/sequence/ni_controller_sequence.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiControllerManager, NiTimeController)
NI_IMPLEMENT_CREATE(NiControllerManager)

NiControllerManager::NiControllerManager() { m_kSequenceIndex.reserve(37); }

NiControllerManager::~NiControllerManager() { DisownSequences(); }

// A sequence may be referenced elsewhere and outlive the manager, so its plain owner pointer must
// not be left pointing here. One that names another owner is left alone.
void NiControllerManager::DisownSequences()
{
    for (auto& spSequence : m_kSequences)
        if (spSequence && spSequence->GetOwner() == this)
            spSequence->SetOwner(nullptr);
}

// Refuses null and any sequence that already has an owner, so a sequence belongs to one manager at
// a time and cannot be added twice.
bool NiControllerManager::AddSequence(NiControllerSequence* pkSequence)
{
    if (!pkSequence || pkSequence->GetOwner())
        return false;
    pkSequence->SetOwner(this);
    uint32_t uiSlot = 0;
    while (uiSlot < m_kSequences.size() && m_kSequences[uiSlot])
        ++uiSlot;
    if (uiSlot == m_kSequences.size())
        m_kSequences.emplace_back();
    m_kSequences[uiSlot] = pkSequence;
    // A later sequence with the same name takes over the name, while the earlier one keeps its
    // slot and is still updated. An unnamed sequence cannot be found by name.
    if (pkSequence->GetName())
        m_kSequenceIndex[pkSequence->GetName()] = uiSlot;
    return true;
}

NiControllerSequence* NiControllerManager::GetSequenceByName(const char* pcName) const
{
    if (!pcName)
        return nullptr;
    auto kIter = m_kSequenceIndex.find(pcName);
    return kIter == m_kSequenceIndex.end() ? nullptr : m_kSequences[kIter->second].Get();
}

uint32_t NiControllerManager::GetSequenceCount() const
{
    uint32_t uiCount = 0;
    for (const auto& spSequence : m_kSequences)
        uiCount += spSequence ? 1 : 0;
    return uiCount;
}

// Start, Stop, SetTarget and BlendUpdate are deliberately empty overrides: the manager has no keys
// of its own to play, and a call to SetTarget leaves its target unchanged.
void NiControllerManager::Start(float) {}

void NiControllerManager::Stop() {}

void NiControllerManager::SetTarget(NiObjectNET*) {}

void NiControllerManager::BlendUpdate(float, float, bool) {}

void NiControllerManager::Update(float fTime)
{
    for (auto& spSequence : m_kSequences)
        if (spSequence)
            spSequence->Update(fTime);
}

bool NiControllerManager::TargetIsValid() const
{
    return GetTargetAs<NiAVObject>() != nullptr;
}

NiObject* NiControllerManager::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiControllerManager;
    CopyInto(pkCopy, kContext);
    pkCopy->m_bAccumulate = m_bAccumulate;
    // Sequences are copied along with the manager and added through AddSequence, so the copy
    // becomes their owner. Empty slots are dropped, and slot numbers may differ from the
    // original's.
    for (const auto& spSequence : m_kSequences)
        if (spSequence)
            pkCopy->AddSequence(static_cast<NiControllerSequence*>(spSequence->MakeCopy(kContext)));
    return pkCopy;
}

void NiControllerManager::FixCopy(NiCopyContext& kContext) const
{
    NiTimeController::FixCopy(kContext);
    for (const auto& spSequence : m_kSequences)
        if (spSequence)
            spSequence->FixCopy(kContext);
}

void NiControllerManager::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    uint8_t ucAccumulate = 0;
    kStream.Read(ucAccumulate);
    m_bAccumulate = ucAccumulate != 0;
    kStream.ReadLinkList();
}

void NiControllerManager::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    uint32_t uiCount = kStream.NextLinkCount();
    // AddSequence ignores a null link and a sequence that already has an owner, so one listed
    // twice is held once.
    for (uint32_t i = 0; i < uiCount; ++i)
        AddSequence(
            kStream.NextLinkedAs<NiControllerSequence>("a controller manager links an object that is not a sequence"));
}

void NiControllerManager::AfterLinks(NiObjectStream& kStream)
{
    NiTimeController::AfterLinks(kStream);
    // The loop check must come before Bind, since it passes over sequences whose controllers
    // already have targets. Any failed check returns early and leaves the sequences unbound.
    if (NiCopyComesBack(this)) {
        kStream.Fail(kCopyLoopReason);
        return;
    }
    if (ListedByOwnSequence()) {
        kStream.Fail("a controller sequence lists the manager that owns it");
        return;
    }
    if (GetTarget() && !IsHeldByTarget()) {
        kStream.Fail("a controller manager's target does not hold it in its controller chain");
        return;
    }
    NiAVObject* pkRoot = GetTargetAs<NiAVObject>();
    for (auto& spSequence : m_kSequences)
        if (spSequence)
            spSequence->Bind(pkRoot);
}

void NiControllerManager::DetachLinks()
{
    NiTimeController::DetachLinks();
    // Owners are cleared while the list still holds the sequences. The index is emptied with the
    // list, because its slot numbers would otherwise point past the end.
    DisownSequences();
    m_kSequences.clear();
    m_kSequenceIndex.clear();
}

bool NiControllerManager::ListedByOwnSequence() const
{
    for (const auto& spSequence : m_kSequences) {
        for (uint32_t i = 0; spSequence && i < spSequence->GetControllerCount(); ++i) {
            if (spSequence->GetControllerAt(i) == this)
                return true;
        }
    }
    return false;
}

bool NiControllerManager::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiTimeController::EnlistLinked(kStream))
        return false;
    for (const auto& spSequence : m_kSequences)
        if (spSequence)
            spSequence->EnlistLinked(kStream);
    return true;
}

void NiControllerManager::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    kStream.Write(static_cast<uint8_t>(m_bAccumulate ? 1 : 0));
    // The count leaves out empty slots to agree with the links written below. Slots holding A,
    // nothing and B are written as 2 links and come back as slots 0 and 1.
    kStream.Write(GetSequenceCount());
    for (const auto& spSequence : m_kSequences)
        if (spSequence)
            kStream.WriteLink(spSequence);
}

bool NiControllerManager::Matches(const NiObject* pkOther) const
{
    if (!NiTimeController::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiControllerManager*>(pkOther);
    if (GetSequenceCount() != o->GetSequenceCount())
        return false;
    // Sequences are paired by name and not by slot, so two managers holding the same ones in a
    // different order can still match.
    for (const auto& [kName, uiSlot] : m_kSequenceIndex) {
        NiControllerSequence* pkTheirs = o->GetSequenceByName(kName.c_str());
        if (!pkTheirs || !m_kSequences[uiSlot]->Matches(pkTheirs))
            return false;
    }
    return true;
}

void NiControllerManager::Describe(NiTextList& kTexts) const
{
    NiTimeController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
}
