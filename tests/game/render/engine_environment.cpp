#include <gtest/gtest.h>

#include "engine/start/ni_engine_start.h"

namespace {

// The renderer tests run with the engine started (default properties, class
// factory, the renderer library's shared state).
class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override { NiStartEngine(); }
    void TearDown() override { NiStopEngine(); }
};

const ::testing::Environment* const gpkEnvironment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace
