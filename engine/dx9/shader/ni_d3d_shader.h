#pragma once

#include "engine/dx9/shader/ni_d3d_shader_interface.h"

class NiD3DShader : public NiD3DShaderInterface {
public:
    static const NiClassInfo ms_kClassInfo;

    NiD3DShader() = default;
    ~NiD3DShader() override = default;

    const NiClassInfo* GetClassInfo() const override;
};
