#include "engine/dx9/shader/ni_d3d_default_shader.h"

const NiClassInfo NiD3DDefaultShader::ms_kClassInfo{"NiD3DDefaultShader", &NiD3DShader::ms_kClassInfo};

const NiClassInfo* NiD3DDefaultShader::GetClassInfo() const { return &ms_kClassInfo; }
