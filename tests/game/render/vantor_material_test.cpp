/*
 * Checks how VantorMaterial limits its shader level to what the adapter can run, how it steps back
 * to an earlier level, and what a new material holds. The adapter's versions are shared state that
 * the material consults, so each level test sets them before it asks for a level.
 */
#include <gtest/gtest.h>

#include "engine/core/object/ni_class_info.h"
#include "engine/core/object/object_ref.h"
#include "game/render/setup/render_adapter.h"
#include "game/render/shaders/material/vantor_material.h"

namespace {

class VantorMaterialTest : public ::testing::Test {
protected:
    // The versions outlive a test, so they go back to their default value here.
    void TearDown() override { SetRenderAdapterShaderVersions({}); }
};

TEST_F(VantorMaterialTest, TheShaderLevelIsKeptWithinTheAdaptersShaders)
{
    struct Case {
        AdapterShaderVersions m_kAdapter;
        int32_t m_iRequested;
        int32_t m_iKept;
    };
    // The versions read vertex major, minor, then pixel major, minor. A request is lowered to the
    // adapter's best level: pixel 1.1 allows 0, 1.3 allows 1, 1.4 allows 2, 2.0 allows 3 and 3.0
    // allows 5. Vertex 1.0 gives -1 even with pixel 1.4, and a request for -1 stays -1.
    const Case akCases[] = {
        {{1, 1, 1, 1}, 2, 0},  {{1, 1, 1, 3}, 2, 1},  {{1, 1, 1, 4}, 2, 2},   {{2, 0, 2, 0}, 5, 3},
        {{3, 0, 3, 0}, 5, 5},  {{1, 0, 1, 4}, 2, -1}, {{0, 0, 0, 0}, 1, -1},  {{1, 1, 1, 4}, -1, -1},
    };
    for (const Case& kCase : akCases) {
        SetRenderAdapterShaderVersions(kCase.m_kAdapter);
        ObjectRef<VantorMaterial> spMaterial = new VantorMaterial;
        spMaterial->SetShaderLevel(kCase.m_iRequested);
        EXPECT_EQ(spMaterial->GetShaderLevel(), kCase.m_iKept)
            << "vs " << kCase.m_kAdapter.vertexMajor << "." << kCase.m_kAdapter.vertexMinor << " ps "
            << kCase.m_kAdapter.pixelMajor << "." << kCase.m_kAdapter.pixelMinor << " asked "
            << kCase.m_iRequested;
    }
}

TEST_F(VantorMaterialTest, LevelsAboveFiveChangeNothingAndRestoreGoesBackOne)
{
    SetRenderAdapterShaderVersions({3, 0, 3, 0});
    ObjectRef<VantorMaterial> spMaterial = new VantorMaterial;
    spMaterial->SetShaderLevel(2);
    // Unlike a level the adapter cannot run, 6 is not lowered to 5 but ignored.
    spMaterial->SetShaderLevel(6);
    EXPECT_EQ(spMaterial->GetShaderLevel(), 2);
    spMaterial->SetShaderLevel(4);
    // Goes back from 4 to 2, so the ignored 6 left no trace.
    spMaterial->RestoreShaderLevel();
    EXPECT_EQ(spMaterial->GetShaderLevel(), 2);
}

TEST_F(VantorMaterialTest, DefaultsAndKind)
{
    ObjectRef<VantorMaterial> spMaterial = new VantorMaterial;
    uint32_t uiTint1 = 0, uiTint2 = 0;
    spMaterial->GetTintColours(uiTint1, uiTint2);
    EXPECT_EQ(uiTint1, 0xFFFFFFu);
    EXPECT_EQ(uiTint2, 0xFFFFFFu);
    EXPECT_EQ(spMaterial->GetMaskChannel(0), VantorMaterial::MASK_GREEN);
    // An index without a channel answers -1.
    EXPECT_EQ(spMaterial->GetMaskChannel(2), -1);
    EXPECT_EQ(spMaterial->GetPropertyValue(), 1);
    EXPECT_FLOAT_EQ(spMaterial->GetValueB(), 0.5f);
    EXPECT_FALSE(spMaterial->GetUseTextureAlpha());
    // A kind of texturing property that kind tests tell apart.
    EXPECT_TRUE(NiIsKindOf(&NiTexturingProperty::ms_kClassInfo, spMaterial));
    // The relation runs one way: a plain texturing property must not pass for a VantorMaterial.
    ObjectRef<NiTexturingProperty> spPlain = new NiTexturingProperty;
    EXPECT_FALSE(NiIsKindOf(&VantorMaterial::ms_kClassInfo, spPlain));
}

}  // namespace
