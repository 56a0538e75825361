#pragma once

#include <string>

#include "FaultyFileSystem.h"
#include "TestBed.h"
#include "episode_core/Startup.h"

namespace vt::test {

// A TestBed whose session reaches the files through a FaultyFileSystem, so a test can
// make the disk fail under a command.
class FaultyBed : public TestBed {
public:
    explicit FaultyBed(const std::string& version = "1.5", int levels = 44)
        : TestBed(version, levels),
          faultyPlatform{ui, faultyFs, env, clock, random, launcher, screen, help},
          faulty(faultyPlatform) {
        faulty.programFolder = path("app");
    }

    // Runs the main menu's load step on the faulty session.
    bool startFaulty() { return Startup::loadMainMenu(faulty, 1); }

    FaultyFileSystem faultyFs;
    Platform faultyPlatform;
    Session faulty;
};

}  // namespace vt::test
