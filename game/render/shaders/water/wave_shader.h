#pragma once

#include <cstdint>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/ni_d3d_default_shader.h"
#include "game/render/shaders/water/water_motion.h"

class NiAmbientLight;
class NiDirectionalLight;
class NiPointLight;

// Water lit by the scene's lights: the engine's default passes for texturing
// and blending, with a vertex program that moves the vertices by two
// travelling sine waves, scrolls texture sets 0 and 1 and lights each vertex
// with an ambient, a directional and optionally a point light.
class WaveShader : public NiD3DDefaultShader {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    enum Program : uint32_t { PROGRAM_PLAIN, PROGRAM_AMB_DIR, PROGRAM_AMB_DIR_POINT, PROGRAM_COUNT };

    WaveShader();
    ~WaveShader() override;

    bool SetupGeometry(NiGeometry* pkGeometry) override;
    bool Initialize(NiDX9Renderer* pkRenderer) override;
    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;
    int SetupShaderPrograms(const NiD3DShaderArgs& kArgs) override;
    void HandleDeviceLost() override;

    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    void SetTime(float fTime) { m_fTime = fTime; }
    // 1: the wave weight is texture set 1's x; anything else: set 3's x.
    void SetWeightChannel(uint32_t uiChannel) { m_uiWeightChannel = uiChannel; }
    void SetHeight(float fHeight) { m_fHeight = fHeight; }
    // Each also restarts its scroll.
    void SetScrollSpeed1(float fSpeed);
    void SetScrollSpeed2(float fSpeed);
    void SetWaves(const WaterWaves& kWaves) { m_kWaves = kWaves; }
    void SetStoredVector(const NiVec3& kVector) { m_kStoredVector = kVector; }
    void SetFogStart(float fStart) { m_fFogStart = fStart; }
    void SetFogEnd(float fEnd) { m_fFogEnd = fEnd; }
    void SetViewDirection(const NiVec3& kDirection) { m_kViewDirection = kDirection; }
    void SetLightingEnabled(bool bEnabled) { m_bLighting = bEnabled; }
    void SetAmbientLight(NiAmbientLight* pkLight);
    void SetDirectionalLight(NiDirectionalLight* pkLight);
    void SetPointLight(NiPointLight* pkLight);
    void SetMaterialAmbient(const NiColor& kColour) { m_akMaterial[0] = kColour; }
    void SetMaterialDiffuse(const NiColor& kColour) { m_akMaterial[1] = kColour; }
    void SetMaterialSpecular(const NiColor& kColour) { m_akMaterial[2] = kColour; }
    void SetMaterialEmissive(const NiColor& kColour) { m_akMaterial[3] = kColour; }
    void SetSpecularPower(float fPower) { m_fSpecularPower = fPower; }

    // The program the passes get for the lights set now.
    Program ChooseProgram() const;
    NiD3DVertexShader* GetProgram(Program eProgram) const { return m_aspPrograms[eProgram]; }
    float GetScrollOffset1() const { return m_fScrollOffset1; }
    float GetScrollOffset2() const { return m_fScrollOffset2; }

private:
    void WriteConstant(uint32_t uiRegister, float fX, float fY, float fZ, float fW);

    bool m_bEnabled = true;
    bool m_bLighting = true;
    uint32_t m_uiWeightChannel = 1;
    float m_fTime = 0.0f;
    float m_fPreviousTime = 0.0f;
    float m_fHeight = 0.0f;
    float m_fScrollSpeed1 = 0.0f;
    float m_fScrollOffset1 = 0.0f;
    float m_fScrollSpeed2 = 0.0f;
    float m_fScrollOffset2 = 0.0f;
    WaterWaves m_kWaves;
    NiVec3 m_kStoredVector{0.5f, 0.5f, 0.5f};
    float m_fFogStart = 0.0f;
    float m_fFogEnd = 10.0f;
    NiVec3 m_kViewDirection{0.0f, 0.0f, 0.0f};
    ObjectRef<NiAmbientLight> m_spAmbient;
    ObjectRef<NiDirectionalLight> m_spDirectional;
    ObjectRef<NiPointLight> m_spPoint;
    NiColor m_akMaterial[4] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    float m_fSpecularPower = 5.0f;
    ObjectRef<NiD3DVertexShader> m_aspPrograms[PROGRAM_COUNT];
};
