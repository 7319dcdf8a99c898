/*
 * Implements a shader record that holds its name as a heap array, set through NiReplaceText and
 * freed in the destructor.
 */
#include "engine/render/shader/ni_shader.h"

#include "engine/core/object/ni_text.h"

const NiClassInfo NiShader::ms_kClassInfo{"NiShader", nullptr};

NiShader::~NiShader() { delete[] m_pcName; }

const NiClassInfo* NiShader::GetClassInfo() const { return &ms_kClassInfo; }

void NiShader::SetName(const char* pcName) { NiReplaceText(m_pcName, pcName && pcName[0] ? pcName : nullptr); }

bool NiShader::IsInitialized() { return true; }
