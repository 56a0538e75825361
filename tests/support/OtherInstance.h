#pragma once

#include "ScriptedUi.h"
#include "TestBed.h"
#include "platform_posix/LocalFileSystem.h"
#include "session/Session.h"

namespace vt::test {

// Another Vantrel on the folders of a TestBed: a session with a file layer of its own (so
// a lock of its own) and a scripted Ui of its own; the rest is the bed's.
class OtherInstance {
public:
    explicit OtherInstance(TestBed& bed, FailureHook onFailure = {})
        : ui(std::move(onFailure)),
          platform{ui, fs, bed.env, bed.clock, bed.random, bed.launcher, bed.screen, bed.help},
          session(platform) {
        session.programFolder = bed.path("app");
    }

    ScriptedUi ui;
    LocalFileSystem fs;
    Platform platform;
    Session session;
};

}  // namespace vt::test
