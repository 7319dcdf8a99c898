#include <gtest/gtest.h>

#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_help.h"

// The housing topics show once each until the housing help is reset; the
// other topics keep their shown marks.
TEST(HousingHelpCalls, ResetLetsTheHousingTopicsShowAgain)
{
    constexpr int kHousingTopic = 3;
    constexpr int kChampionTopic = 24;
    IFM_ShowHousingHelp(kHousingTopic, nullptr, "Housing Help");
    IFM_ShowHousingHelp(kChampionTopic, nullptr, "Champion Level 1");
    EXPECT_FALSE(IFM_ShowHousingHelp(kHousingTopic, nullptr, "Housing Help"));
    EXPECT_FALSE(IFM_ShowHousingHelp(kChampionTopic, nullptr, "Champion Level 1"));
    IFM_ResetHouseHelp();
    EXPECT_TRUE(IFM_ShowHousingHelp(kHousingTopic, nullptr, "Housing Help"));
    EXPECT_FALSE(IFM_ShowHousingHelp(kHousingTopic, nullptr, "Housing Help"));
    EXPECT_FALSE(IFM_ShowHousingHelp(kChampionTopic, nullptr, "Champion Level 1"));
}
