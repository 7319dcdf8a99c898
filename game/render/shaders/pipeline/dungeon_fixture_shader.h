#pragma once

#include <cstdint>

#include "game/render/shaders/pipeline/pipeline_ni4_shader.h"

// The shader every dungeon fixture geometry without a shader of its own
// gets: the game's pass building without hooks, in which alpha-blended
// fixtures with a base and a detail map slot (and no dark map slot) still
// receive projected shadows, and decals join passes by blending on texture
// alpha where the device can.
class DungeonFixtureShader : public PipelineNi4Shader {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    void SetFlag(uint8_t ucFlag) { m_ucFlag = ucFlag; }
    uint8_t GetFlag() const { return m_ucFlag; }

protected:
    bool BlendedReceivesShadows(NiGeometry* pkGeometry, NiTexturingProperty* pkTexturing) const override;
    bool JoinsDecals() const override { return true; }

private:
    uint8_t m_ucFlag = 1;
};
