#include <gtest/gtest.h>

#include "engine/start/ni_engine_start.h"

namespace {

// The environment's tests run with the engine started: scene objects load
// from streams and copy.
class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override { NiStartEngine(); }
    void TearDown() override { NiStopEngine(); }
};

const ::testing::Environment* const gpkEnvironment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace
