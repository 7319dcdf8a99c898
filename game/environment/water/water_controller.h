#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/texture/ni_texture.h"
#include "game/environment/water/water_shader.h"

// An animated water texture: a full-screen quad "WaterController::water"
// drawn through a water simulation shader at a fixed interval, with random
// ripples dropped in every update (the drop set, and the rain set while it
// rains).
class WaterController {
public:
    using TickSource = std::uint32_t (*)();

    explicit WaterController(NiDX9Renderer* renderer);
    virtual ~WaterController();
    WaterController(const WaterController&) = delete;
    WaterController& operator=(const WaterController&) = delete;

    // 0, or out of memory when the quad or the shader cannot be made.
    std::int32_t Initialize(int width, int height);
    // Sixty updates in a row, drawn whatever the interval.
    void WarmUp();
    void Update();
    void SetRainTexture(NiTexture* texture) { rainTexture_ = texture; }
    void SetDropTexture(NiTexture* texture) { dropTexture_ = texture; }
    void SetMaskTexture(NiTexture* texture);
    std::int32_t BeginExternalDraw();
    std::int32_t EndExternalDraw();
    void SetUpdateInterval(std::uint32_t milliseconds) { interval_ = milliseconds; }
    void SetRainEnabled(bool flag) { rainEnabled_ = flag; }
    // The six chances and strengths are kept within 0 to 1.
    void SetRainChance(float value);
    void SetRainStrengthMin(float value);
    void SetRainStrengthMax(float value);
    void SetDropChance(float value);
    void SetDropStrengthMin(float value);
    void SetDropStrengthMax(float value);
    void SetNeighbourSpread(float value);
    void SetDamping(float value);
    void SetDriftU(float value);
    void SetDriftV(float value);
    void SetOutputMode(std::int32_t mode);
    void SetWrap(bool flag);
    bool IsSingleStep() const;
    void SetSingleStep(bool flag);
    bool IsRunning() const;
    void SetRunning(bool flag);
    bool GetMaskPass() const;
    void SetMaskPass(bool flag);
    void SetShift(float du, float dv);
    void RequestReset();
    void AddDroplet(float u, float v, float strength, NiTexture* texture);

    WaterShader* Shader() const { return shader_; }
    NiTriShape* Quad() const { return quad_; }
    NiTexture* DropTexture() const { return dropTexture_; }
    std::uint32_t Interval() const { return interval_; }
    float DropChance() const { return dropChance_; }
    std::uint32_t DrawCount() const { return draws_; }
    // The millisecond clock the interval is measured on (the system tick
    // count unless replaced).
    void SetTickSource(TickSource source) { ticks_ = source; }

private:
    struct DropSet {
        NiTexture* texture;
        float chance;
        float strengthMin;
        float strengthMax;
    };
    void RunDropSet(const DropSet& set);
    void Draw();

    bool timed_ = true;
    bool rainEnabled_ = false;
    bool rainTurn_ = false;
    std::uint32_t interval_ = 40;
    float dropStrengthMin_ = 0.05f;
    float dropStrengthMax_ = 0.2f;
    float dropChance_ = 0.175f;
    float rainStrengthMin_ = 0.05f;
    float rainStrengthMax_ = 0.1f;
    float rainChance_ = 0.5f;
    std::uint32_t lastDraw_ = 0;
    ObjectRef<NiDX9Renderer> renderer_;
    ObjectRef<NiCamera> camera_;
    ObjectRef<NiTriShape> quad_;
    ObjectRef<WaterShader> shader_;
    ObjectRef<NiTexture> rainTexture_;
    ObjectRef<NiTexture> dropTexture_;
    TickSource ticks_;
    std::uint32_t draws_ = 0;
};

// A camera at the origin looking along x, frustum +-1 and 1 to 10000, made
// while the engine's default near plane is 0.1: the water controller's and
// the detail object's.
ObjectRef<NiCamera> MakeWaterCamera(NiRenderer* renderer);
