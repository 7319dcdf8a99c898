#include "engine/core/extra/ni_extra_data.h"

#include "engine/core/extra/ni_binary_extra_data.h"
#include "engine/core/object/ni_text.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiExtraData, NiObject)
NI_IMPLEMENT_CREATE(NiExtraData)

namespace {
constexpr uint32_t kNamedFormVersion = NiStreamVersion(5, 0, 0, 11);
}

NiExtraData::~NiExtraData() { delete[] m_pcName; }

void NiExtraData::SetName(const char* pcName) { NiReplaceText(m_pcName, pcName && pcName[0] ? pcName : nullptr); }

NiExtraData* NiExtraData::TakeOldChainNext()
{
    NiExtraData* pkNext = m_pkOldChainNext;
    m_pkOldChainNext = nullptr;
    return pkNext;
}

// A plain instance is shared, not duplicated: the result is this same object. Value classes
// override this to build a new one.
NiObject* NiExtraData::MakeCopy(NiCopyContext&) const { return const_cast<NiExtraData*>(this); }

void NiExtraData::CopyInto(NiExtraData* pkCopy, NiCopyContext& kContext) const
{
    NiObject::CopyInto(pkCopy, kContext);
    pkCopy->SetName(m_pcName);
}

void NiExtraData::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    if (kStream.GetFileVersion() >= kNamedFormVersion) {
        kStream.ReadStringReplacing(m_pcName);
        return;
    }
    kStream.ReadLink();
    uint32_t uiBytes = 0;
    // A value class just steps over the byte count, because its own ReadBody reads the value next.
    if (!NiIsExactKind(&NiExtraData::ms_kClassInfo, this)) {
        kStream.Read(uiBytes);
        return;
    }
    if (!kStream.ReadCount(uiBytes, 1) || uiBytes == 0)
        return;
    // A count of 12 makes a binary object with those 12 bytes take this one's place in the stream;
    // a zero or failed count keeps the plain instance.
    NiBinaryExtraData* pkBinary = new NiBinaryExtraData;
    pkBinary->ReadData(kStream, uiBytes);
    kStream.SubstituteCurrent(pkBinary, false, false);
}

void NiExtraData::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    // Has to be the same version test as in ReadBody, so that a link is taken only where one was
    // read.
    if (kStream.GetFileVersion() >= kNamedFormVersion)
        return;
    m_pkOldChainNext = kStream.NextLinkedAs<NiExtraData>("an extra-data chain link names an object of another class");
}

void NiExtraData::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    kStream.WriteString(m_pcName);
}

bool NiExtraData::SameClass(const NiObject* pkOther) const
{
    return pkOther && pkOther->GetClassInfo() == GetClassInfo();
}

bool NiExtraData::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther))
        return false;
    return NiSameText(m_pcName, static_cast<const NiExtraData*>(pkOther)->m_pcName);
}

void NiExtraData::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiExtraData"));
    kTexts.Add(NiDescribeText("m_pcName", m_pcName));
}
