#pragma once

#include <cstdint>

#include "engine/core/object/ni_object_net.h"

// A render property: one aspect of how the geometry below it is drawn. Each
// kind has a type id that is its slot in a property set.
class NiProperty : public NiObjectNET {
    NI_DECLARE_CLASS(NiProperty);

public:
    enum PropertyType : uint32_t {
        ALPHA = 0,
        DITHER = 1,
        FOG = 2,
        MATERIAL = 3,
        RENDERER_SPECIFIC = 4,
        SHADE = 5,
        SPECULAR = 6,
        STENCIL = 7,
        TEXTURING = 8,
        VERTEX_COLOR = 9,
        WIREFRAME = 10,
        ZBUFFER = 11,
        MAX_TYPES = 12,
    };

    virtual uint32_t Type() const = 0;
    // Updates every controller of the property's own chain, from the head.
    virtual void RunControllers(float fTime);

    // The 16-bit flag word of the kinds that carry one.
    uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }
    // ORs the bits in when bOn, clears them otherwise.
    void SetFlagBits(bool bOn, uint16_t usBits);

    void ReadBody(NiObjectStream& kStream) override;
    void WriteBody(NiObjectStream& kStream) const override;
    void Describe(NiTextList& kTexts) const override;

protected:
    explicit NiProperty(uint16_t usFlags = 0) : m_usFlags(usFlags) {}
    void CopyMembers(NiProperty* pkCopy, NiCopyContext& kContext) const;
    bool FlagBitsMatch(const NiProperty& kOther, uint16_t usMask) const
    {
        return (m_usFlags & usMask) == (kOther.m_usFlags & usMask);
    }
    // The flag word that files older than 10.0.1.2 store in the property
    // base, from which each kind takes its own bits.
    static uint16_t GetOldFlags() { return ms_usOldFlags; }
    static bool IsOldFlagFile(const NiObjectStream& kStream);

    uint16_t m_usFlags;

private:
    static uint16_t ms_usOldFlags;
};
