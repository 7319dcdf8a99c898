/*
 * Checks the two foot shadow quads of a figure: their place in the scene tree, the distance and
 * heights at which they show, and their position under the feet. The quads are children of a level
 * node, itself the first child of a LOD node that hangs from the figure root and is recorded in
 * the figure's extra data. The fixture makes a second figure with shadows beside the plain one
 * from its base class, and Place moves it before positions are compared.
 */
#include "game/figures/placement/figure_shadows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/node/ni_lod_node.h"
#include "engine/core/node/ni_range_lod_data.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/placement/figure_placement.h"
#include "game/figures/scene/figure_node_search.h"
#include "tests/game/figures/demo_figure_set.h"

namespace {

// The demo figure made with its foot shadows.
class FigureShadows : public OneDemoFigure {
protected:
    void SetUp() override
    {
        OneDemoFigure::SetUp();
        shadowed_ = CreateFigure(kDemoFigureTemplate, 1.0f, true, 0, 0);
        ASSERT_NE(shadowed_, 0);
        record_ = GetFigExtraData(GetFigureRoot(shadowed_));
        ASSERT_NE(record_, nullptr);
    }
    // Null once the shadow node has been removed, so tests assert it before use.
    NiNode* Level() const
    {
        return record_->pkShadowNode ? dynamic_cast<NiNode*>(record_->pkShadowNode->GetChildAt(0)) : nullptr;
    }
    // Placed twice: the shadows follow the feet as the last update left them.
    void Place(int iHeight)
    {
        for (int i = 0; i < 2; ++i)
            PlaceFigure(shadowed_, 500.0f, 700.0f, 40.0f, 1024, 0.0f, iHeight);
    }

    int shadowed_ = 0;
    FigExtraData* record_ = nullptr;
};

TEST_F(FigureShadows, AShadowedFigureHasTwoDarkeningQuadsShownWithin4096Units)
{
    EXPECT_EQ(GetFigExtraData(GetFigureRoot(figure_))->pkShadowNode, nullptr) << "made without shadows";
    NiLODNode* pkShadow = record_->pkShadowNode;
    ASSERT_NE(pkShadow, nullptr);
    EXPECT_EQ(pkShadow->GetParent(), GetFigureRoot(shadowed_));
    auto* pkRanges = dynamic_cast<NiRangeLODData*>(pkShadow->GetLODData());
    ASSERT_NE(pkRanges, nullptr);
    EXPECT_EQ(pkRanges->GetRange(0).m_fNear, 0.0f);
    EXPECT_EQ(pkRanges->GetRange(0).m_fFar, 4096.0f);
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Level()->GetChildCount(), 2u);
    const auto* pkAlpha = static_cast<const NiAlphaProperty*>(Level()->FindProperty(NiProperty::ALPHA));
    ASSERT_NE(pkAlpha, nullptr);
    EXPECT_EQ(pkAlpha->GetFlags(), 0x0063);

    // Adding a shadow to a figure that has one must not hang a second node: the root keeps two
    // children, and after the removal just the model is left.
    FigureAddShadow(shadowed_, 20);
    EXPECT_EQ(pkShadow->GetParent()->GetChildCount(), 2u) << "the model and one shadow node";
    FigureRemoveShadow(shadowed_);
    EXPECT_EQ(record_->pkShadowNode, nullptr);
    EXPECT_EQ(GetFigureRoot(shadowed_)->GetChildCount(), 1u);
}

TEST_F(FigureShadows, EachShadowLiesUnderItsFootAtTheHeightBelowTheFigure)
{
    struct Case {
        int iHeight;
        bool bShown;
    };
    // The limit lies between 127 and 128, and a negative height hides the shadows as well. The
    // order matters: 35 comes last so that the quads are shown and freshly placed for the checks
    // below, which expect z = 35 - 1 = 34.
    for (const Case& kCase : {Case{0, true}, Case{127, true}, Case{128, false}, Case{-128, false}, Case{35, true}}) {
        Place(kCase.iHeight);
        EXPECT_EQ(!Level()->GetAppCulled(), kCase.bShown) << kCase.iHeight;
    }
    const NiAVObject* pkRoot = GetFigureRoot(shadowed_);
    const char* const apcFeet[] = {"Bip01 R Foot", "Bip01 L Foot"};
    for (unsigned i = 0; i < 2; ++i) {
        const NiAVObject* pkQuad = Level()->GetChildAt(i);
        const NiAVObject* pkFoot = FindObjectNoCase(GetFigureRoot(shadowed_), apcFeet[i]);
        ASSERT_NE(pkFoot, nullptr);
        // Each quad lies at half its foot's offset from the root, measured in world space; a foot
        // 20 units from the root along x puts its quad at 10.
        EXPECT_NEAR(pkQuad->m_localTranslate.x, (pkFoot->m_worldTranslate.x - pkRoot->m_worldTranslate.x) * 0.5f,
                    1e-4f);
        EXPECT_NEAR(pkQuad->m_localTranslate.y, (pkFoot->m_worldTranslate.y - pkRoot->m_worldTranslate.y) * 0.5f,
                    1e-4f);
        EXPECT_FLOAT_EQ(pkQuad->m_localTranslate.z, 34.0f) << "the height less one";
        EXPECT_FLOAT_EQ(pkQuad->m_localRotate.GetEntry(2, 2), 1.0f) << "flat, facing up the tree's z";
    }
    // Guards against both quads following the same foot, which the flat z and rotation checks
    // would not notice.
    const NiVec3 kApart = Level()->GetChildAt(0)->m_localTranslate - Level()->GetChildAt(1)->m_localTranslate;
    EXPECT_GT(std::hypot(kApart.x, kApart.y), 1.0f) << "the feet stand apart";
}

}  // namespace
