#include <gtest/gtest.h>

#include "engine/start/ni_engine_start.h"

namespace {

// Every animation test runs with the engine (and so the animation library)
// started.
class AnimEnvironment : public ::testing::Environment {
public:
    void SetUp() override { NiStartEngine(); }
    void TearDown() override { NiStopEngine(); }
};

const ::testing::Environment* const gpkEnvironment = ::testing::AddGlobalTestEnvironment(new AnimEnvironment);

}  // namespace
