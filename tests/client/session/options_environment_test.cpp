// What the start-up hands the character selection's options window of the
// installed content.

#include <gtest/gtest.h>

#include "client/session/pregame/options_environment.h"
#include "client/state/installed_content.h"
#include "tests/client/content_levels.h"
#include "ui/windows/options/pregame_options_window.h"

namespace {

// Only a missing archive of zones 70-72 leaves the Nerewyn content alone;
// a missing later zone set still has the Sundrift content.
TEST(OptionsEnvironmentTest, NerewynContentOnlyFollowsTheFirstZoneSet) {
    struct Case {
        const char* level;
        InstalledContentFlags flags;
        bool nerewynOnly;
    };
    const ContentLevels levels = MakeContentLevels();
    const Case cases[] = {{"base", levels.base, false},
                          {"zone set A missing", levels.zoneSetAMissing, true},
                          {"zone set B missing", levels.zoneSetBMissing, false},
                          {"ashcrown", levels.ashcrown, false}};
    for (const Case& c : cases) {
        InstalledContent() = c.flags;
        EXPECT_EQ(NerewynContentOnly(), c.nerewynOnly) << c.level;
        EXPECT_EQ(GatherOptionsEnvironment().nerewynContentOnly, c.nerewynOnly) << c.level;
    }
    InstalledContent() = InstalledContentFlags{};
}

}  // namespace
