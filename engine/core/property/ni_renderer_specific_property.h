#pragma once

#include "engine/core/object/ni_copy_context.h"
#include "engine/core/property/ni_property.h"

// Data a renderer attaches to geometry through a renderer-specific property.
class NiRendererSpecificData {
public:
    virtual ~NiRendererSpecificData() = default;
    // A copy of the data for a property copied under the given context.
    virtual NiRendererSpecificData* Clone(NiCopyContext& kContext) const = 0;
};

// Carries one renderer-specific data object, owned by the property.
class NiRendererSpecificProperty : public NiProperty {
    NI_DECLARE_CLASS(NiRendererSpecificProperty);
    NI_DECLARE_CREATE;

public:
    NiRendererSpecificProperty() : NiProperty(0) {}
    ~NiRendererSpecificProperty() override;

    uint32_t Type() const override { return RENDERER_SPECIFIC; }

    NiRendererSpecificData* GetData() const { return m_pkData; }
    // The property takes ownership; the previous data is destroyed.
    void SetData(NiRendererSpecificData* pkData);

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void Describe(NiTextList& kTexts) const override;

private:
    NiRendererSpecificData* m_pkData = nullptr;
};
