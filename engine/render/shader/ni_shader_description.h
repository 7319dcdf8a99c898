#pragma once

#include <cstdint>

#include "engine/core/object/ni_counted_object.h"

class NiByteStream;

// A self-describing record of a shader or shader library: name and
// description, with a binary stream form.
class NiShaderDescription : public NiCountedObject {
public:
    NiShaderDescription() = default;
    ~NiShaderDescription() override;

    virtual const char* GetName() const { return m_pcName; }
    virtual const char* GetDescription() const { return m_pcDescription; }
    // A null or empty text clears.
    virtual void SetName(const char* pcName);
    virtual void SetDescription(const char* pcDescription);
    // False at once on a short write or read.
    virtual bool Save(NiByteStream& kStream) const;
    virtual bool Load(NiByteStream& kStream);

protected:
    static bool WriteWord(NiByteStream& kStream, uint32_t uiWord);
    static bool ReadWord(NiByteStream& kStream, uint32_t& uiWord);

private:
    static bool WriteText(NiByteStream& kStream, const char* pcText);
    // Longer texts than the stream holds fail the load.
    static bool ReadText(NiByteStream& kStream, char*& pcText);

    char* m_pcName = nullptr;
    char* m_pcDescription = nullptr;
};
