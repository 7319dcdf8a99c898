/*
 * Stores a name and a description as owned texts and moves them to and from a byte stream. A text
 * is streamed as a four-byte length followed by its characters, with the name before the
 * description. Derived records reuse the word helpers to append their own fields.
 */
#include "engine/render/shader/ni_shader_description.h"

#include <cstring>

#include "engine/core/object/ni_text.h"
#include "engine/core/stream/ni_byte_stream.h"

NiShaderDescription::~NiShaderDescription()
{
    delete[] m_pcName;
    delete[] m_pcDescription;
}

void NiShaderDescription::SetName(const char* pcName)
{
    NiReplaceText(m_pcName, pcName && pcName[0] ? pcName : nullptr);
}

void NiShaderDescription::SetDescription(const char* pcDescription)
{
    NiReplaceText(m_pcDescription, pcDescription && pcDescription[0] ? pcDescription : nullptr);
}

// The lowest byte goes first whatever the machine's byte order, so 0x01020304 is written as 04 03
// 02 01.
bool NiShaderDescription::WriteWord(NiByteStream& kStream, uint32_t uiWord)
{
    const unsigned char aucBytes[4] = {static_cast<unsigned char>(uiWord), static_cast<unsigned char>(uiWord >> 8),
                                       static_cast<unsigned char>(uiWord >> 16),
                                       static_cast<unsigned char>(uiWord >> 24)};
    return kStream.Write(aucBytes, 4) == 4;
}

bool NiShaderDescription::ReadWord(NiByteStream& kStream, uint32_t& uiWord)
{
    unsigned char aucBytes[4] = {};
    // On a short read uiWord keeps its earlier value.
    if (kStream.Read(aucBytes, 4) != 4) {
        return false;
    }
    uiWord = uint32_t(aucBytes[0]) | uint32_t(aucBytes[1]) << 8 | uint32_t(aucBytes[2]) << 16 |
             uint32_t(aucBytes[3]) << 24;
    return true;
}

bool NiShaderDescription::WriteText(NiByteStream& kStream, const char* pcText)
{
    // Null and empty texts are both written as length 0. The terminator is not stored, so "abc"
    // takes 7 bytes, four for the length and three for the letters.
    const uint32_t uiLength = pcText ? static_cast<uint32_t>(std::strlen(pcText)) : 0;
    return WriteWord(kStream, uiLength) && (uiLength == 0 || kStream.Write(pcText, uiLength) == uiLength);
}

bool NiShaderDescription::ReadText(NiByteStream& kStream, char*& pcText)
{
    uint32_t uiLength = 0;
    // The length is checked against the bytes left before it is used as an allocation size, so a
    // corrupt length fails without a huge allocation.
    if (!ReadWord(kStream, uiLength) || uiLength > kStream.Remaining()) {
        return false;
    }
    if (uiLength == 0) {
        return true;
    }
    char* pcRead = new char[uiLength + 1];
    if (kStream.Read(pcRead, uiLength) != uiLength) {
        delete[] pcRead;
        return false;
    }
    pcRead[uiLength] = '\0';
    // The old text is freed only after the new one has been read in full, so a failed read leaves
    // it in place.
    delete[] pcText;
    pcText = pcRead;
    return true;
}

bool NiShaderDescription::Save(NiByteStream& kStream) const
{
    return WriteText(kStream, m_pcName) && WriteText(kStream, m_pcDescription);
}

bool NiShaderDescription::Load(NiByteStream& kStream)
{
    return ReadText(kStream, m_pcName) && ReadText(kStream, m_pcDescription);
}
