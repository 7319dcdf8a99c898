#pragma once

#include "engine/render/shader/ni_shader.h"

class NiD3DShaderInterface : public NiShader {
public:
    static const NiClassInfo ms_kClassInfo;

    NiD3DShaderInterface() = default;
    ~NiD3DShaderInterface() override = default;

    const NiClassInfo* GetClassInfo() const override;
};
