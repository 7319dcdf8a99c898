/*
 * Checks the point light that a torch hangs on a figure: where its holder node goes, which nodes
 * it lights and how it survives a rebuild of the model. The holder is kept in the figure's extra
 * data and the light is the holder's first child, which is how the tests reach it. A light is made
 * only when the head stands above the root, so the figure has to be placed before its torch is
 * attached.
 */
#include <gtest/gtest.h>

#include "engine/core/light/ni_point_light.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_torch.h"
#include "game/figures/placement/figure_light.h"
#include "game/figures/placement/figure_placement.h"
#include "tests/game/figures/demo_figure_set.h"

namespace {

// The demo skeleton's head sits 60 units above its root.
constexpr float kHalfHeadHeight = 30.0f;

class FigureLight : public OneDemoFigure {
protected:
    FigExtraData& Record() { return *GetFigExtraData(GetFigureRoot(figure_)); }
    // Null both when there is no holder and when the holder is empty; the last test tells the two
    // apart by checking the record first. Looked up afresh on each call, so it stays right after a
    // rebuild.
    NiPointLight* Light()
    {
        NiNode* pkHolder = Record().pkLightNode;
        return pkHolder ? NiDynamicCast<NiPointLight>(pkHolder->GetChildAt(0)) : nullptr;
    }
};

TEST_F(FigureLight, TheTorchHangsUnlitAboveThePlacedFiguresHeadAndLightsOnlyItsModel)
{
    ASSERT_EQ(PlaceFigure(figure_, 10.0f, 20.0f, 5.0f, 0, 0.0f), figure_);
    FigureAttachTorch(figure_);
    NiNode* pkHolder = Record().pkLightNode;
    ASSERT_NE(pkHolder, nullptr);
    EXPECT_EQ(pkHolder->GetParent(), FigureGetModel(figure_));
    EXPECT_NEAR(pkHolder->m_localTranslate.y, -kHalfHeadHeight, 1e-3f);
    // With half the head height at 30, the holder sits at y = -30 and z = 2.5 * 30 = 75, and the
    // linear attenuation is 1/30.
    EXPECT_NEAR(pkHolder->m_localTranslate.z, 2.5f * kHalfHeadHeight, 1e-3f);
    NiPointLight* pkLight = Light();
    ASSERT_NE(pkLight, nullptr);
    EXPECT_FALSE(pkLight->GetSwitch());
    EXPECT_FLOAT_EQ(pkLight->GetDimmer(), 1.5f);
    EXPECT_FLOAT_EQ(pkLight->GetLinearAttenuation(), 1.0f / kHalfHeadHeight);
    EXPECT_FLOAT_EQ(pkLight->GetConstantAttenuation(), 0.0f);
    EXPECT_FLOAT_EQ(pkLight->GetQuadraticAttenuation(), 0.0f);
    EXPECT_TRUE(FigureGetModel(figure_)->HasEffect(pkLight));
    EXPECT_FALSE(GetFigureRoot(figure_)->HasEffect(pkLight));

    FigureAttachTorch(figure_);
    EXPECT_EQ(Record().pkLightNode, pkHolder) << "a second torch is not hung";
    FigureSetTorchLight(figure_, true);
    EXPECT_TRUE(pkLight->GetSwitch());
    FigureSetTorchLight(figure_, false);
    EXPECT_FALSE(pkLight->GetSwitch());
}

TEST_F(FigureLight, ARebuiltFigureCarriesItsLightOverToTheNewModel)
{
    PlaceFigure(figure_, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    FigureAttachTorch(figure_);
    // Holding a reference keeps the old model alive through the rebuild, so its effect list can
    // still be examined and its address cannot be reused by the new model.
    const ObjectRef<NiNode> spOld = FigureGetModel(figure_);
    ASSERT_EQ(RebuildFigure(figure_, kDemoFigureTemplate, 0, 0, 0.0f, 0), figure_);
    NiNode* pkNew = FigureGetModel(figure_);
    ASSERT_NE(pkNew, spOld.Get());
    ASSERT_NE(Light(), nullptr);
    EXPECT_EQ(Record().pkLightNode->GetParent(), pkNew);
    EXPECT_TRUE(pkNew->HasEffect(Light()));
    EXPECT_FALSE(spOld->HasEffect(Light()));
    FigureSetTorchLight(figure_, true);
    EXPECT_TRUE(Light()->GetSwitch());

    FigureRemoveLight(figure_);
    EXPECT_EQ(Record().pkLightNode, nullptr);
    EXPECT_EQ(pkNew->GetEffectCount(), 0u);
    FigureSetTorchLight(figure_, true);  // nothing left to switch
}

TEST_F(FigureLight, WithoutHeightAboveTheRootTheHolderStaysDark)
{
    // Unplaced, the model is not yet turned over: the head lies below the
    // root in the scene's negated heights.
    FigureAttachTorch(figure_);
    ASSERT_NE(Record().pkLightNode, nullptr);
    EXPECT_EQ(Light(), nullptr);
    FigureSetTorchLight(figure_, true);
    // Figure 0 stands for no figure; these calls have no result to compare and simply must return.
    FigureAttachTorch(0);
    FigureSetTorchLight(0, true);
}

}  // namespace
