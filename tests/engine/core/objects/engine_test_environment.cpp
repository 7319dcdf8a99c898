#include <gtest/gtest.h>

#include "engine/start/ni_engine_start.h"
#include "engine/core/stream/ni_class_factory.h"
#include "tests/engine/core/objects/test_link_node.h"

namespace {

// Every engine test runs with the engine started and the test classes
// registered.
class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        NiStartEngine();
        NiClassFactory::Register("TestLinkNode", TestLinkNode::CreateObject);
        NiClassFactory::Register("TestCountedNode", TestCountedNode::CreateObject);
    }
    void TearDown() override { NiStopEngine(); }
};

const ::testing::Environment* const gpkEnvironment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace
