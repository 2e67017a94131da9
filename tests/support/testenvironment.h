#pragma once
// Global test set-up: points DRAVIK_HOME at a fresh temporary folder so no test
// reads or writes the user's settings, and removes it at the end.

// third party
#include <gtest/gtest.h>

// standard
#include <string>

class TestEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
    static const std::string& homeFolder();
};
