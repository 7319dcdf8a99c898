/*
 * Checks how a figure gathers the UV controllers of its model and runs them on a clock of its own.
 * Collecting fills a list of limited length in the figure's extra data; advancing adds the step to
 * the record's clock and brings the listed controllers to the total. A rebuild empties the list,
 * since its pointers lead into the model being replaced.
 */
#include "game/figures/placement/figure_uv_controllers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/controller/ni_uv_controller.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "tests/game/figures/demo_figure_set.h"

namespace {

// The demo figure with thirteen scrolling parts added to its model, each
// part a node of its own carrying one UV controller.
class FigureUVControllers : public OneDemoFigure {
protected:
    void SetUp() override
    {
        OneDemoFigure::SetUp();
        record_ = GetFigExtraData(GetFigureRoot(figure_));
        ASSERT_NE(record_, nullptr);
        NiNode* pkModel = FigureGetModel(figure_);
        for (int i = 0; i < kParts; ++i) {
            auto* pkPart = new NiNode;
            pkModel->AddChild(pkPart);
            ObjectRef<NiUVController> spController = new NiUVController;
            spController->SetBeginKeyTime(0.0f);
            // The key range of 0 to 10 contains the times used here, so 0.75 comes through
            // unchanged.
            spController->SetEndKeyTime(10.0f);
            spController->SetTarget(pkPart);
            controllers_.push_back(spController);
        }
    }

    // One more than the list can hold, so the last part shows the limit.
    static constexpr int kParts = 13;
    FigExtraData* record_ = nullptr;
    // Plain pointers that hold no reference: the parts keep the controllers alive, so these are
    // good only as long as the model is.
    std::vector<NiUVController*> controllers_;
};

TEST_F(FigureUVControllers, TheFirstTwelveFoundRunOnTheFiguresOwnClock)
{
    EXPECT_EQ(record_->iUVControllerCount, 0) << "the demo model scrolls nothing";
    FigureCollectUVControllers(FigureGetModel(figure_), *record_);
    ASSERT_EQ(record_->iUVControllerCount, kMaxUVControllers);
    for (int i = 0; i < kMaxUVControllers; ++i)
        EXPECT_EQ(record_->apkUVControllers[static_cast<std::size_t>(i)], controllers_[static_cast<std::size_t>(i)])
            << "in the tree's order: " << i;
    const float fUnlisted = controllers_.back()->GetLastScaledTime();

    FigureAdvanceUVControllers(figure_, 0.25f);
    // The steps add up to 0.75; a controller given just the latest step would stand at 0.5.
    FigureAdvanceUVControllers(figure_, 0.5f);
    EXPECT_FLOAT_EQ(record_->fUVTime, 0.75f);
    for (int i = 0; i < kMaxUVControllers; ++i) {
        const NiUVController* pkController = controllers_[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(pkController->GetLastScaledTime(), 0.75f) << i;
        EXPECT_FALSE(pkController->GetActive()) << "left stopped for the scene's update: " << i;
    }
    EXPECT_EQ(controllers_.back()->GetLastScaledTime(), fUnlisted) << "the thirteenth is not animated";

    // Slot 0 and the number just past the last slot hold no figure; the calls only have to return.
    FigureAdvanceUVControllers(0, 1.0f);
    FigureAdvanceUVControllers(kFigureSlots, 1.0f);
}

TEST_F(FigureUVControllers, ARebuiltFigureListsTheControllersOfItsNewModel)
{
    FigureCollectUVControllers(FigureGetModel(figure_), *record_);
    ASSERT_EQ(record_->iUVControllerCount, kMaxUVControllers);
    // The record itself outlives the rebuild and is read again below. The new model comes from the
    // template, without the parts added in SetUp, so it has nothing to list.
    ASSERT_EQ(RebuildFigure(figure_, kDemoFigureTemplate, 0, 0, 0.0f, 0), figure_);
    EXPECT_EQ(record_->iUVControllerCount, 0) << "the old model's controllers are forgotten";
}

}  // namespace
