#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/util/testing/temp_folder.h"

// The demo figure set as the content pipeline builds it (its "figures"
// area, written by this build's nif_text); each test runs inside the test
// program's copy of the installation.
class DemoFigureSet : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static std::unique_ptr<TempFolder> folder_;
    static bool built_;
    std::filesystem::path previous_;
};

// The demo set with its whole-model figure (template 7) made once: figure_.
class OneDemoFigure : public DemoFigureSet {
protected:
    static constexpr int kDemoFigureTemplate = 7;
    void SetUp() override;
    int figure_ = 0;
};
