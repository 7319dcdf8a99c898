/*
 * Runs a UV controller over a two-vertex geometry and checks the texture coordinates it produces.
 * Update takes the time and PreDraw brings the coordinates up to date, so the tests call them in
 * that order before reading a coordinate. Missing texture sets and zero tiling are covered as
 * well.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/anim/controller/ni_uv_controller.h"
#include "engine/core/math/ni_point2.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_particles.h"
#include "tests/engine/anim/linear_keys.h"

namespace {

// Runs linearly over times 0 to 1; equal ends give a constant, as with Ramp(0.25f, 0.25f).
NiFloatKeys Ramp(float fFrom, float fTo)
{
    return LinearKeys<NiFloatKey>({{0, fFrom}, {1, fTo}});
}

// Ties geometry, key data and controller together, with one texture set holding (0, 0) and (1, 1).
// A test sets its own keys after construction and hands the data over again.
struct Surface {
    ObjectRef<NiParticles> m_spGeometry = new NiParticles(2, new NiVec3[2], nullptr, nullptr, nullptr);
    ObjectRef<NiUVData> m_spData = new NiUVData;
    ObjectRef<NiUVController> m_spController = new NiUVController;

    Surface()
    {
        // The geometry data takes the array.
        m_spGeometry->GetModelData()->AppendTextureSet(new NiPoint2[2]{{0, 0}, {1, 1}});
        m_spController->SetUVData(m_spData);
        m_spController->SetTarget(m_spGeometry);
    }
    NiPoint2 Coord(int i) const { return m_spGeometry->GetModelData()->GetTextureSet(0)[i]; }
};

}  // namespace

TEST(UVController, TilingAboutTheCentreAndOffsets)
{
    Surface kSurface;
    kSurface.m_spData->SetKeys(NiUVData::U_TILING, Ramp(1, 2));
    kSurface.m_spData->SetKeys(NiUVData::V_OFFSET, Ramp(0.25f, 0.25f));
    kSurface.m_spController->SetUVData(kSurface.m_spData);
    kSurface.m_spController->Update(1.0f);
    kSurface.m_spController->PreDraw();
    // At time 1 the U tiling is 2, applied about 0.5: (0 - 0.5) * 2 + 0.5 = -0.5 and (1 - 0.5) * 2
    // + 0.5 = 1.5.
    EXPECT_FLOAT_EQ(kSurface.Coord(0).u, -0.5f);
    EXPECT_FLOAT_EQ(kSurface.Coord(1).u, 1.5f);
    EXPECT_FLOAT_EQ(kSurface.Coord(0).v, 0.25f);
    // A second draw without an update changes nothing.
    kSurface.m_spController->PreDraw();
    EXPECT_FLOAT_EQ(kSurface.Coord(1).u, 1.5f);

    Surface kOffset;
    kOffset.m_spData->SetKeys(NiUVData::U_OFFSET, Ramp(0.25f, 0.25f));
    kOffset.m_spController->SetUVData(kOffset.m_spData);
    kOffset.m_spController->Update(0.5f);
    kOffset.m_spController->PreDraw();
    // A U offset is subtracted, so 0 becomes -0.25, whereas the V offset of 0.25 above was added.
    EXPECT_FLOAT_EQ(kOffset.Coord(0).u, -0.25f);
}

TEST(UVController, MissingTextureSetOrZeroTilingIsHarmless)
{
    Surface kSurface;
    kSurface.m_spData->SetKeys(NiUVData::U_TILING, Ramp(0, 0));
    kSurface.m_spController->SetUVData(kSurface.m_spData);
    // Just set 0 was appended, so set 1 is absent and set 0 must keep its 1.0.
    kSurface.m_spController->SetTextureSet(1);
    kSurface.m_spController->Update(0.5f);
    kSurface.m_spController->PreDraw();
    EXPECT_FLOAT_EQ(kSurface.Coord(1).u, 1.0f);
    kSurface.m_spController->SetTextureSet(0);
    kSurface.m_spController->Update(0.75f);
    kSurface.m_spController->PreDraw();
    // The second pass starts from what zero tiling left behind, where dividing by the previous
    // tiling would give a value that isn't finite.
    kSurface.m_spController->Update(1.0f);
    kSurface.m_spController->PreDraw();
    EXPECT_TRUE(std::isfinite(kSurface.Coord(1).u));
}
