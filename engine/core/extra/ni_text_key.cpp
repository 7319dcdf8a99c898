/*
 * Holds a time with its own heap copy of a text, and streams the two in that order. Copies
 * duplicate the text, so each key can delete its own.
 */
#include "engine/core/extra/ni_text_key.h"

#include "engine/core/object/ni_text.h"
#include "engine/core/stream/ni_object_stream.h"

NiTextKey::NiTextKey(float fTime, const char* pcText) : m_fTime(fTime), m_pcText(NiCopyText(pcText)) {}

NiTextKey::NiTextKey(const NiTextKey& kOther) : m_fTime(kOther.m_fTime), m_pcText(NiCopyText(kOther.m_pcText)) {}

NiTextKey& NiTextKey::operator=(const NiTextKey& kOther)
{
    // Without this test, self-assignment would hand SetText the very text it is replacing.
    if (this != &kOther) {
        m_fTime = kOther.m_fTime;
        SetText(kOther.m_pcText);
    }
    return *this;
}

NiTextKey::~NiTextKey() { delete[] m_pcText; }

void NiTextKey::SetText(const char* pcText) { NiReplaceText(m_pcText, pcText); }

void NiTextKey::Read(NiObjectStream& kStream)
{
    kStream.Read(m_fTime);
    kStream.ReadStringReplacing(m_pcText);
}

void NiTextKey::Write(NiObjectStream& kStream) const
{
    kStream.Write(m_fTime);
    kStream.WriteString(m_pcText);
}
