#include "engine/dx9/shader/ni_d3d_shader.h"

const NiClassInfo NiD3DShader::ms_kClassInfo{"NiD3DShader", &NiD3DShaderInterface::ms_kClassInfo};

const NiClassInfo* NiD3DShader::GetClassInfo() const { return &ms_kClassInfo; }
