#include "engine/dx9/shader/ni_d3d_shader_interface.h"

const NiClassInfo NiD3DShaderInterface::ms_kClassInfo{"NiD3DShaderInterface", &NiShader::ms_kClassInfo};

const NiClassInfo* NiD3DShaderInterface::GetClassInfo() const { return &ms_kClassInfo; }
