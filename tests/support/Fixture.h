#pragma once
// The base of every test fixture: returns every process-wide instance and static registry to its
// start state before and after each test, and keeps the dev log quiet but inspectable.

#include <gtest/gtest.h>

namespace dl::test {

class Fixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace dl::test
