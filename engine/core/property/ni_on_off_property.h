#pragma once

#include "engine/core/property/ni_property.h"

// The shared body of the kinds whose only state is one switch in bit 0 of the
// flag word (dither, shade, specular, wireframe). Each kind keeps its own
// type record; this layer has none.
class NiOnOffProperty : public NiProperty {
public:
    bool GetSwitch() const { return (m_usFlags & 1) != 0; }
    void SetSwitch(bool bOn) { SetFlagBits(bOn, 1); }

    NI_DECLARE_STREAM;

protected:
    NiOnOffProperty(uint16_t usFlags, const char* pcClassName, const char* pcSwitchName)
        : NiProperty(usFlags), m_pcClassName(pcClassName), m_pcSwitchName(pcSwitchName)
    {
    }
    // Header and switch line of the kind.
    void DescribeSwitch(NiTextList& kTexts) const;

private:
    const char* m_pcClassName;
    const char* m_pcSwitchName;
};

// Declares one on-off kind with its type id, default flags and viewer names.
#define NI_DECLARE_ON_OFF_PROPERTY(ClassName, TypeId, DefaultFlags, SwitchName)         \
    class ClassName : public NiOnOffProperty {                                          \
        NI_DECLARE_CLASS(ClassName);                                                    \
        NI_DECLARE_CREATE;                                                              \
                                                                                        \
    public:                                                                             \
        ClassName() : NiOnOffProperty(DefaultFlags, #ClassName, SwitchName) {}          \
        uint32_t Type() const override { return TypeId; }                               \
        NiObject* MakeCopy(NiCopyContext& kContext) const override                      \
        {                                                                               \
            ClassName* pkCopy = new ClassName;                                          \
            CopyMembers(pkCopy, kContext);                                              \
            return pkCopy;                                                              \
        }                                                                               \
        void Describe(NiTextList& kTexts) const override { DescribeSwitch(kTexts); }    \
    }
