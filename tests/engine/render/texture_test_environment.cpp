#include <gtest/gtest.h>

#include "engine/start/ni_engine_start.h"

namespace {

// Every texture test runs with the engine started.
class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override { NiStartEngine(); }
    void TearDown() override { NiStopEngine(); }
};

const ::testing::Environment* const gpkEnvironment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace
