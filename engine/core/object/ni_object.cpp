/*
 * Supplies the root's share of type tests, deep copying, streaming and comparison. Type tests
 * follow base records by address, while Matches compares class names as text. A deep copy runs
 * MakeCopy and then FixCopy over one shared context, which CopyInto fills with source and copy
 * pairs. The functions with empty bodies give overrides a base version to call.
 */
#include "engine/core/object/ni_object.h"

#include <cstring>

#include "engine/core/stream/ni_block_group.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_version.h"

const NiClassInfo NiObject::ms_kClassInfo{"NiObject", nullptr};

const NiClassInfo* NiObject::GetClassInfo() const { return &ms_kClassInfo; }

NiObject::~NiObject() { SetGroup(nullptr); }

void NiObject::SetGroup(NiBlockGroup* pkGroup)
{
    if (pkGroup == m_pkGroup)
        return;
    if (pkGroup)
        pkGroup->AddUser();
    if (m_pkGroup)
        m_pkGroup->RemoveUser();
    m_pkGroup = pkGroup;
}

bool NiIsExactKind(const NiClassInfo* pkRecord, const NiObject* pkObject)
{
    return pkObject && pkObject->GetClassInfo() == pkRecord;
}

bool NiRecordIsKindOf(const NiClassInfo* pkInfo, const NiClassInfo* pkRecord)
{
    for (; pkInfo; pkInfo = pkInfo->m_pkBase)
        if (pkInfo == pkRecord)
            return true;
    return false;
}

bool NiIsKindOf(const NiClassInfo* pkRecord, const NiObject* pkObject)
{
    return pkObject && NiRecordIsKindOf(pkObject->GetClassInfo(), pkRecord);
}

NiObject* NiObject::MakeCopy(NiCopyContext&) const { return const_cast<NiObject*>(this); }

void NiObject::CopyInto(NiObject* pkCopy, NiCopyContext& kContext) const { kContext.SetAt(this, pkCopy); }

NiObject* NiObject::Copy() const
{
    NiCopyContext kContext;
    NiObject* pkCopy = MakeCopy(kContext);
    // Runs on the source, and after MakeCopy has filled the context, so that a reference to an
    // object copied late can still be mapped to its copy.
    FixCopy(kContext);
    return pkCopy;
}

ObjectRef<NiObject> NiObject::CopyViaStream()
{
    ObjectRef<NiObject> spCopy;
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    NiObjectStream kStream;
    kStream.InsertTopObject(this);
    // Loading is tried only after saving succeeded. The buffer pointer starts null, so the
    // delete[] below also suits a save that allocated nothing.
    if (kStream.SaveBuffer(pcData, uiSize) && kStream.LoadBuffer(pcData, uiSize))
        spCopy = kStream.GetTopObject(0);
    delete[] pcData;
    return spCopy;
}

void NiObject::ReadBody(NiObjectStream& kStream)
{
    SetGroup(nullptr);
    if (kStream.GetFileVersion() < NiStreamVersion(5, 0, 0, 6))
        return;
    uint32_t uiGroup = 0;
    kStream.Read(uiGroup);
    SetGroup(kStream.GetGroup(uiGroup));
}

void NiObject::ResolveLinks(NiObjectStream&) {}

bool NiObject::EnlistLinked(NiObjectStream& kStream) { return kStream.RegisterObject(this); }

void NiObject::WriteBody(NiObjectStream& kStream) const { kStream.Write(kStream.GroupIndex(m_pkGroup)); }

bool NiObject::Matches(const NiObject* pkOther) const
{
    // NiObjectNET::Matches relies on this test before it casts pkOther to its own class.
    return pkOther && std::strcmp(GetClassName(), pkOther->GetClassName()) == 0;
}

bool NiObjectsMatch(const NiObject* pkA, const NiObject* pkB)
{
    if (!pkA || !pkB)
        return pkA == pkB;
    return pkA->Matches(pkB);
}

void NiObject::Describe(NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeHeader("NiObject"));
    kTexts.Add(NiDescribePointer("this", this));
    kTexts.Add(NiDescribeUInt("m_uiRefCount", GetRefCount()));
}

void NiObject::DescribeOwn(NiTextList&) const {}

void NiObject::FixCopy(NiCopyContext&) const {}

void NiObject::AfterLinks(NiObjectStream&) {}

void NiObject::DetachLinks() {}

uint32_t NiObject::GroupBytes() const { return 0; }
