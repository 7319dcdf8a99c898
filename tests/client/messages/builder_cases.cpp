/*
 * Runs a table of builder calls and compares the frame each one queues with the expected one, or
 * checks that none was queued.
 */
#include "tests/client/messages/builder_cases.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/client/support/sent_frames.h"

BuilderCase NoFrame(std::string name, std::function<void()> send) {
    return BuilderCase{std::move(name), std::move(send), kNoFrame, 0, {}};
}

void CheckBuilderCases(const std::vector<BuilderCase>& cases) {
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        const auto frames = TakeSentFrames();
        if (c.code == kNoFrame) {
            EXPECT_TRUE(frames.empty());
            continue;
        }
        // A wrong frame count ends the whole run here, so the cases after it are not tried.
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].code, c.code);
        EXPECT_EQ(frames[0].parameter, c.parameter);
        EXPECT_EQ(frames[0].payload, c.payload);
    }
}
