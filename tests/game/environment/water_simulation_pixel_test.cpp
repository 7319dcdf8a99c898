// The water simulation's six pixel programs on an 8 x 8 grid, read back from
// the render targets and compared with a numpy model of the same passes
// (bilinear wrapped sampling, results stored as bytes). Each pass is modelled
// from the texture the graphics card wrote before it, so one pass's rounding
// does not carry into the next. Tolerance: 2/255 per channel, the rounding of
// the byte targets and of the filtering; 3/255 for the force, which sums three
// filtered samples that the sampler rounds to bytes each; the signed bytes of
// the bump map compare round the wrap (255 lies next to 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/environment/water/water_controller.h"
#include "tests/game/environment/water_target_pixels.h"
#include "tests/game/render/program_directory.h"
#include "tests/game/render/shader_pixel_fixture.h"
#include "tests/support/python_runner.h"

namespace {

constexpr int kSide = 8;
constexpr float kSpread = 0.5f;

// A clock that moves 100 ms at every reading, so every update draws.
std::uint32_t AdvancingTicks()
{
    static std::uint32_t s_uiNow = 1;
    return s_uiNow += 100;
}

// Input rows: the start state (r g b a bytes per texel, row by row), the
// output mode, then what the card wrote in that frame: the smoothed state,
// the force and the new state. Output rows: the model's smoothed state, force,
// new state and output, each from the card's input to that pass, r g b a.
const char* const kModel = R"(
import sys
import numpy as np
rows = [list(map(float, line.split())) for line in open(sys.argv[1]) if line.strip()]
n = 8
def texture(k):
    return np.array(rows[k * n * n + (1 if k else 0):(k + 1) * n * n + (1 if k else 0)]).reshape(n, n, 4) / 255.0
state = texture(0)
mode = int(rows[n * n][0])
card_smooth, card_force, card_state = texture(1), texture(2), texture(3)
spread, restoring, vstep, hstep, damping, scale = 0.5, 0.17, 0.5, 0.5, 0.98, 0.23
def store(x):
    return np.floor(np.clip(x, 0.0, 1.0) * 255.0 + 0.5) / 255.0
def sample(tex, du, dv):
    # The texel of pixel (i, j) reads u = (i + 0.5 + du) / n, bilinear, wrapped.
    fx = np.arange(n)[None, :] + du
    fy = np.arange(n)[:, None] + dv
    x0 = np.floor(fx).astype(int); y0 = np.floor(fy).astype(int)
    tx = (fx - x0)[..., None]; ty = (fy - y0)[..., None]
    x0, x1 = x0 % n, (x0 + 1) % n
    y0, y1 = y0 % n, (y0 + 1) % n
    X0, Y0 = np.broadcast_arrays(x0, y0)
    X1, Y1 = np.broadcast_arrays(x1, y1)
    tx, ty = np.broadcast_arrays(tx, ty)
    return (tex[Y0, X0] * (1 - tx) * (1 - ty) + tex[Y0, X1] * tx * (1 - ty) +
            tex[Y1, X0] * (1 - tx) * ty + tex[Y1, X1] * tx * ty)
t = [sample(state, 0, -spread), sample(state, spread, 0), sample(state, 0, spread), sample(state, -spread, 0)]
smooth = sum(t) / 4.0
smooth[..., 3] = smooth[..., 2]
smooth = store(smooth)
t0 = sample(card_smooth, 0, 0); t1 = sample(card_smooth, -1.5, -1.5)
t2 = sample(card_smooth, 1.5, -1.5); t3 = sample(card_smooth, 1.5, 1.5)
F = (t1[..., 2] - t0[..., 2]) + (t2[..., 2] - t0[..., 2]) + (t3[..., 2] - t0[..., 2]) + restoring * (0.5 - t0[..., 2])
force = store(np.dstack([F + 0.5, t0[..., 1], t0[..., 2], t0[..., 3]]))
f0 = sample(card_force, 0, 0); s1 = sample(card_smooth, -1.5, 1.5)
f = (f0[..., 0] - 0.5) + (s1[..., 2] - f0[..., 2])
v = (f0[..., 1] - 0.5) + f * vstep
h = f0[..., 2] + v * hstep
state2 = store(np.dstack([np.zeros_like(v), v + 0.5, damping * h, damping * h]))
o0 = sample(card_state, -1, 0); o1 = sample(card_state, 1, 0); o2 = sample(card_state, 0, 1); o3 = sample(card_state, 0, -1)
x = 4 * (o0[..., 3] - o1[..., 3]) * scale
y = 4 * (o3[..., 3] - o2[..., 3]) * scale
if mode == 1:
    out = np.dstack([x + 0.5, y + 0.5, 1 - x * x - y * y, o0[..., 3] + 1 - x * x - y * y])
elif mode == 2:
    out = np.dstack([4 * x + 0.5, 4 * y + 0.5, np.ones_like(x), 4 * o0[..., 3]])
else:
    hs = 4 * (o0[..., 3] - o1[..., 3]) * scale
    ws = 4 * (o3[..., 2] - o2[..., 2]) * scale
    hs = np.where(hs > 0, hs, 1 + hs); ws = np.where(ws > 0, ws, 1 + ws)
    out = np.dstack([np.zeros_like(hs), hs, ws, np.zeros_like(hs)])
for tex in (smooth, force, state2, store(out)):
    for texel in (tex * 255.0).reshape(-1, 4):
        print(' '.join('%.3f' % c for c in texel))
)";

// The headless renderer of the shader pixel tests; the simulation draws its
// own quads into its targets.
class WaterSimulationPixels : public ShaderPixelTest, public ::testing::WithParamInterface<int> {
protected:
    SourceProgramDirectory m_kPrograms;
};

TEST_P(WaterSimulationPixels, OneFrameMatchesTheModel)
{
    // A random start state, in 0.3 to 0.7, laid in by the mask pass of a
    // first frame (opaque mask: it replaces the state).
    std::mt19937 kRandom(7);
    std::uniform_int_distribution<int> kValue(77, 178);
    ObjectRef<NiPixelData> spPixels = new NiPixelData(kSide, kSide, NiPixelLayout::RGBA32);
    std::vector<std::vector<double>> kRows;
    for (int i = 0; i < kSide * kSide; ++i) {
        uint8_t* pucTexel = spPixels->GetPixels() + 4 * i;
        for (int c = 0; c < 3; ++c)
            pucTexel[c] = static_cast<uint8_t>(kValue(kRandom));
        pucTexel[3] = 255;
        kRows.push_back({double(pucTexel[0]), double(pucTexel[1]), double(pucTexel[2]), 255.0});
    }
    kRows.push_back({double(GetParam())});

    WaterController kController(m_spRenderer);
    ASSERT_EQ(kController.Initialize(kSide, kSide), 0);
    WaterShader* pkShader = kController.Shader();
    ASSERT_TRUE(pkShader->IsInitialized()) << "programs, targets and passes";
    pkShader->SetNeighbourSpread(kSpread);
    pkShader->SetOutputMode(GetParam());
    pkShader->SetMaskTexture(NiSourceTexture::CreateFromPixels(spPixels, NiTexturePrefs{}));
    pkShader->SetMaskPass(true);
    kController.SetTickSource(&AdvancingTicks);
    kController.Update();
    ASSERT_EQ(kController.DrawCount(), 1u);

    // The state is the mask now; exactly one more frame without it.
    pkShader->SetMaskPass(false);
    pkShader->SetSingleStep(true);
    kController.Update();
    EXPECT_FALSE(pkShader->IsRunning()) << "a single step stops the simulation";

    const char* const apcNames[] = {"smoothed", "force", "state", "output"};
    const int aiTolerance[] = {2, 3, 2, 2};
    const uint32_t auiTargets[] = {2, 1, 0, 3};
    std::vector<std::vector<std::array<int, 4>>> kWritten;
    for (uint32_t uiTarget : auiTargets) {
        kWritten.push_back(ReadTargetPixels(*m_spRenderer, pkShader->GetStateTexture(uiTarget)));
        ASSERT_EQ(kWritten.back().size(), size_t(kSide * kSide));
    }
    for (int iTexture = 0; iTexture < 3; ++iTexture)
        for (const auto& kTexel : kWritten[iTexture])
            kRows.push_back({double(kTexel[0]), double(kTexel[1]), double(kTexel[2]), double(kTexel[3])});

    const auto kExpected = RunPythonReference(kModel, kRows);
    if (kExpected.empty())
        GTEST_SKIP() << "no numpy";
    ASSERT_EQ(kExpected.size(), 4u * kSide * kSide);
    const bool bSignedOutput = GetParam() == 3;
    for (int iTexture = 0; iTexture < 4; ++iTexture) {
        const bool bWraps = bSignedOutput && iTexture == 3;
        int iWorst = 0;
        for (int i = 0; i < kSide * kSide; ++i)
            for (int c = 0; c < 4; ++c) {
                const int iWant = int(std::lround(kExpected[iTexture * kSide * kSide + i][c]));
                const int iDifference = std::abs(kWritten[iTexture][i][c] - iWant);
                iWorst = std::max(iWorst, bWraps ? std::min(iDifference, 256 - iDifference) : iDifference);
            }
        EXPECT_LE(iWorst, aiTolerance[iTexture]) << apcNames[iTexture] << " in output mode " << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(OutputModes, WaterSimulationPixels, ::testing::Values(1, 2, 3));

}  // namespace
