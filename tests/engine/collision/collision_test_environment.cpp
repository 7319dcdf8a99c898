#include <gtest/gtest.h>

#include "engine/start/ni_engine_start.h"

namespace {

// Every collision test runs with the engine (and so the collision library)
// started.
class CollisionEnvironment : public ::testing::Environment {
public:
    void SetUp() override { NiStartEngine(); }
    void TearDown() override { NiStopEngine(); }
};

const ::testing::Environment* const gpkEnvironment =
    ::testing::AddGlobalTestEnvironment(new CollisionEnvironment);

}  // namespace
