/*
 * Runs a water simulation by drawing one quad through the water shader, paced by a millisecond
 * clock. An update first picks a set of random ripples and hands them to the shader, then draws if
 * the interval has passed, so ripples can be added in updates that draw nothing. The chances and
 * strengths are held here, while the simulation settings go straight to the shader. Initialize has
 * to run before those settings, because without a shader they are dropped and not remembered.
 */
#include "game/environment/water/water_controller.h"

#include <algorithm>

#include "engine/render/accumulator/ni_accumulator.h"
#include "game/environment/water/water_shader_attach.h"
#include "platform/runtime/crt_rand.h"
#include "platform/system/clock.h"

namespace {

constexpr int kWarmUpUpdates = 60;
constexpr std::uint32_t kInitializedInterval = 20;

float Unit(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The runtime's random value 0 to 32767 as a fraction.
float Roll() { return static_cast<float>(CrtRand()) / static_cast<float>(kCrtRandMax); }

}  // namespace

ObjectRef<NiCamera> MakeWaterCamera(NiRenderer* renderer) {
    ObjectRef<NiCamera> camera = new NiCamera;
    camera->SetViewFrustum(NiViewVolume(-1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 10000.0f, false));
    camera->m_localTranslate = NiVec3{0.0f, 0.0f, 0.0f};
    // Rows (0, 0, 1), (0, 1, 0), (-1, 0, 0).
    camera->m_localRotate = NiMat3x3(0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f);
    camera->SetRenderer(renderer);
    camera->RunUpdate(0.0f, true);
    return camera;
}

WaterController::WaterController(NiDX9Renderer* renderer) : renderer_(renderer), ticks_(&GetTickCount) {}

WaterController::~WaterController() = default;

std::int32_t WaterController::Initialize(int width, int height) {
    // Zero stands for no draw yet; the first timed update then draws without waiting.
    lastDraw_ = 0;
    timed_ = true;
    // Replaces any interval set earlier, so SetUpdateInterval has to be called after Initialize.
    interval_ = kInitializedInterval;
    auto* positions = new NiVec3[4]{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // The v coordinate runs against y: the corners at y = 1 get v = 0.
    auto* coordinates = new NiPoint2[4]{{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    quad_ = new NiTriShape(4, positions, nullptr, nullptr, coordinates, 1, 0, 2, new std::uint16_t[6]{0, 1, 2, 0, 2, 3});
    quad_->SetName("WaterController::water");
    shader_ = new WaterShader;
    // Negative sizes become 0 first; the cast to unsigned would turn them into huge values.
    shader_->SetSize(static_cast<std::uint32_t>(std::max(width, 0)), static_cast<std::uint32_t>(std::max(height, 0)));
    AttachWaterShader(quad_, shader_, renderer_);
    quad_->RefreshPropertyState();
    quad_->RefreshEffectState();
    quad_->RunUpdate(0.0f, true);
    camera_ = MakeWaterCamera(renderer_);
    return 0;
}

void WaterController::WarmUp() {
    // With timing off, Update draws each time. It still records the time of the draw, so the
    // normal interval counts on from the last warm-up update.
    timed_ = false;
    for (int i = 0; i < kWarmUpUpdates; ++i) Update();
    timed_ = true;
}

void WaterController::RunDropSet(const DropSet& set) {
    // A chance of 0.175 lets about 17 or 18 of 100 calls through. A chance of 0 lets none through,
    // since a roll of 0 is also turned away.
    if (set.texture == nullptr || Roll() >= set.chance) return;
    // If the minimum lies above the maximum, the range merely runs backwards; the strength still
    // falls between the two.
    const float strength = set.strengthMin + Roll() * (set.strengthMax - set.strengthMin);
    const float u = Roll();
    const float v = Roll();
    AddDroplet(u, v, strength, set.texture);
    // Copies across the edges, so the texture tiles without seams.
    const float h = strength / 2.0f;
    // Adds the copy across the top or bottom edge, for a droplet already shifted by du in u. With
    // strength 0.2 the margin h is 0.1, so a droplet at (0.05, 0.95) also lands at (1.05, 0.95),
    // (0.05, -0.05) and (1.05, -0.05): one copy per edge and one for the corner.
    const auto across = [&](float du) {
        if (v < h) {
            AddDroplet(u + du, v + 1.0f, strength, set.texture);
        } else if (1.0f - h < v) {
            AddDroplet(u + du, v - 1.0f, strength, set.texture);
        }
    };
    if (u < h) {
        AddDroplet(u + 1.0f, v, strength, set.texture);
        across(0.0f);
        across(1.0f);
    } else if (1.0f - h < u) {
        AddDroplet(u - 1.0f, v, strength, set.texture);
        across(0.0f);
        across(-1.0f);
    } else {
        across(0.0f);
    }
}

void WaterController::Draw() {
    if (!renderer_ || !quad_) return;
    // This reference keeps the accumulator alive while the renderer has none set. It is put back
    // below even when BeginFrame fails.
    ObjectRef<NiAccumulator> accumulator = renderer_->GetAccumulator();
    renderer_->SetAccumulator(nullptr);
    if (renderer_->BeginFrame()) {
        renderer_->DrawTriShape(quad_);
        renderer_->EndFrame();
    }
    renderer_->SetAccumulator(accumulator);
    ++draws_;
}

void WaterController::Update() {
    const std::uint32_t now = ticks_();
    bool draw = true;
    if (timed_) {
        if (lastDraw_ == 0) {
            lastDraw_ = now;
        } else {
            // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is
            // 32. The comparison is strict, so an interval of 20 draws after 21 milliseconds, not
            // after 20.
            draw = now - lastDraw_ > interval_;
        }
    }
    if (shader_ && shader_->IsRunning()) {
        const DropSet drops{dropTexture_, dropChance_, dropStrengthMin_, dropStrengthMax_};
        // The flag is set after a rain set has run, so here it means that the drop set is next.
        // While it rains the two alternate, one set per update. If rain stops in between, the flag
        // is cleared by one more drop set and plain drop sets follow.
        if (rainTurn_) {
            RunDropSet(drops);
            rainTurn_ = false;
        } else if (rainEnabled_) {
            RunDropSet(DropSet{rainTexture_, rainChance_, rainStrengthMin_, rainStrengthMax_});
            rainTurn_ = true;
        } else {
            RunDropSet(drops);
        }
    }
    if (draw) {
        Draw();
        lastDraw_ = now;
    }
}

void WaterController::SetMaskTexture(NiTexture* texture) {
    if (shader_) shader_->SetMaskTexture(texture);
}

std::int32_t WaterController::BeginExternalDraw() {
    // Without a shader this returns E_FAIL, which is negative as a signed result.
    return shader_ ? shader_->BeginExternalDraw() : static_cast<std::int32_t>(0x80004005u);
}

std::int32_t WaterController::EndExternalDraw() {
    return shader_ ? shader_->EndExternalDraw() : static_cast<std::int32_t>(0x80004005u);
}

void WaterController::SetRainChance(float value) { rainChance_ = Unit(value); }
// Minimum and maximum are clamped separately and not checked against each other.
void WaterController::SetRainStrengthMin(float value) { rainStrengthMin_ = Unit(value); }
void WaterController::SetRainStrengthMax(float value) { rainStrengthMax_ = Unit(value); }
void WaterController::SetDropChance(float value) { dropChance_ = Unit(value); }
void WaterController::SetDropStrengthMin(float value) { dropStrengthMin_ = Unit(value); }
void WaterController::SetDropStrengthMax(float value) { dropStrengthMax_ = Unit(value); }

void WaterController::SetNeighbourSpread(float value) {
    if (shader_) shader_->SetNeighbourSpread(value);
}
void WaterController::SetDamping(float value) {
    if (shader_) shader_->SetDamping(value);
}
void WaterController::SetDriftU(float value) {
    if (shader_) shader_->SetDriftU(value);
}
void WaterController::SetDriftV(float value) {
    if (shader_) shader_->SetDriftV(value);
}
void WaterController::SetOutputMode(std::int32_t mode) {
    if (shader_) shader_->SetOutputMode(mode);
}
void WaterController::SetWrap(bool flag) {
    if (shader_) shader_->SetWrap(flag);
}
bool WaterController::IsSingleStep() const { return shader_ && shader_->IsSingleStep(); }
void WaterController::SetSingleStep(bool flag) {
    if (shader_) shader_->SetSingleStep(flag);
}
bool WaterController::IsRunning() const { return shader_ && shader_->IsRunning(); }
void WaterController::SetRunning(bool flag) {
    if (shader_) shader_->SetRunning(flag);
}
bool WaterController::GetMaskPass() const { return shader_ && shader_->GetMaskPass(); }
void WaterController::SetMaskPass(bool flag) {
    if (shader_) shader_->SetMaskPass(flag);
}
void WaterController::SetShift(float du, float dv) {
    if (shader_) shader_->SetShift(du, dv);
}
void WaterController::RequestReset() {
    if (shader_) shader_->RequestReset();
}
void WaterController::AddDroplet(float u, float v, float strength, NiTexture* texture) {
    if (shader_) shader_->AddDroplet(u, v, strength, texture);
}
