/*
 * Keeps the library's name, with null for a missing or empty one, and answers null from GetShader
 * unless a derived library overrides it.
 */
#include "engine/render/shader/ni_shader_library_base.h"

#include "engine/core/object/ni_text.h"

NiShaderLibraryBase::NiShaderLibraryBase(const char* pcName)
{
    NiReplaceText(m_pcName, pcName && pcName[0] ? pcName : nullptr);
}

NiShaderLibraryBase::~NiShaderLibraryBase() { delete[] m_pcName; }

NiShader* NiShaderLibraryBase::GetShader(NiRenderer*, const char*, uint32_t) { return nullptr; }
