/*
 * Extends the requirements record with a list of shader descriptions and with access to the two
 * extra words kept in the base. Save and Load are inherited, so the extra words travel in the
 * stream while the description list does not.
 */
#pragma once

#include "engine/core/object/ni_ptr_array.h"
#include "engine/render/shader/ni_shader_requirements.h"

// What a shader library offers: its own requirements and the descriptions
// of its shaders.
class NiShaderLibraryInfo : public NiShaderRequirements {
public:
    NiShaderLibraryInfo() = default;
    ~NiShaderLibraryInfo() override = default;

    virtual void SetExtraWord1(uint32_t uiWord) { m_auiExtra[0] = uiWord; }
    virtual void SetExtraWord2(uint32_t uiWord) { m_auiExtra[1] = uiWord; }
    uint32_t GetExtraWord1() const { return m_auiExtra[0]; }
    uint32_t GetExtraWord2() const { return m_auiExtra[1]; }

    void AddShaderDescription(NiShaderDescription* pkDescription) { m_kDescriptions.Add(pkDescription); }
    const NiRefPtrArray<NiShaderDescription>& GetShaderDescriptions() const { return m_kDescriptions; }

private:
    NiRefPtrArray<NiShaderDescription> m_kDescriptions{0, 1};
};
