#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestBed.h"

namespace vt::test {

// The opening of a core test that drives a started session: `Session& s = start();` makes
// the demo bed (game 1.5, 44 level lines) and runs the main menu's load step on it;
// start(version, levels) does so for another game. Every start makes a fresh bed, so each
// case of a table begins clean. A test that changes files before the start calls makeBed(),
// then startMadeBed().
class SessionTest : public ::testing::Test {
protected:
    Session& start(const std::string& version = "1.5", int levels = 44);
    // A fresh bed, not started; the bed before it is dropped.
    TestBed& makeBed(const std::string& version = "1.5", int levels = 44);
    // Runs the load step on the bed made last and gives its session. A failed start fails
    // the test and ends it.
    Session& startMadeBed();

    std::unique_ptr<TestBed> bed;
};

}  // namespace vt::test
