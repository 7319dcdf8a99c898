#include <gtest/gtest.h>

#include "engine/start/ni_engine_start.h"

namespace {

// The world's tests run with the engine (and its collision library) started.
class WorldEnvironment : public ::testing::Environment {
public:
    void SetUp() override { NiStartEngine(); }
    void TearDown() override { NiStopEngine(); }
};

const ::testing::Environment* const gpkEnvironment = ::testing::AddGlobalTestEnvironment(new WorldEnvironment);

}  // namespace
