#pragma once

#include "engine/dx9/shader/ni_d3d_shader.h"

class NiD3DDefaultShader : public NiD3DShader {
public:
    static const NiClassInfo ms_kClassInfo;

    NiD3DDefaultShader() = default;
    ~NiD3DDefaultShader() override = default;

    const NiClassInfo* GetClassInfo() const override;
};
