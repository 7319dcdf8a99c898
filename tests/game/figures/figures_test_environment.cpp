#include <gtest/gtest.h>

#include "engine/start/ni_engine_start.h"

namespace {

// Figures are made of engine objects: every test runs with the engine started.
class FiguresEnvironment : public ::testing::Environment {
public:
    void SetUp() override { NiStartEngine(); }
    void TearDown() override { NiStopEngine(); }
};

const ::testing::Environment* const gpkEnvironment = ::testing::AddGlobalTestEnvironment(new FiguresEnvironment);

}  // namespace
