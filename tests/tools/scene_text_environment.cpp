#include <gtest/gtest.h>

#include "engine/start/ni_engine_start.h"

namespace {

// The scene text builds engine objects, so the engine runs for the whole
// test program.
class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override { NiStartEngine(); }
    void TearDown() override { NiStopEngine(); }
};

const ::testing::Environment* const gpkEnvironment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace
