#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ScriptedUi.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "platform_posix/LocalFileSystem.h"
#include "session/Session.h"

namespace vt::test {

// The titles of the level table, row by row.
inline std::vector<std::string> titlesOf(const LevelTable& table) {
    std::vector<std::string> titles;
    for (const auto& row : table.rows()) titles.emplace_back(row.title);
    return titles;
}

// A session on real files in a temporary folder, with scripted doubles for the rest.
// The folder holds the demo layout: windows/ (Torvane.ini), game/ (Duke3d.cfg, USER.CON),
// app/ (the tool's folder, the current folder), maps/, art/ and temp/.
class TestBed {
public:
    // `version` is the SetupVersion ("1.3D", "1.4" or "1.5"); `levels` the number of level
    // lines of USER.CON. The bed and its scripted Ui fail the test through `onFailure`.
    explicit TestBed(const std::string& version = "1.5", int levels = 44,
                     FailureHook onFailure = {});
    ~TestBed();

    std::string path(const std::string& relative) const { return temp.path() + "/" + relative; }
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;

    // Runs the main menu's load step; false when start-up ended the tool.
    bool start();

    TempFolder temp;
    ScriptedUi ui;
    LocalFileSystem fs;
    FakeEnvironment env;
    FakeClock clock;
    ScriptedRandom random;
    RecordingLauncher launcher;
    FakeScreen screen;
    RecordingHelpViewer help;
    Platform platform;
    std::unique_ptr<Session> session;

private:
    std::string savedFolder_;
};

}  // namespace vt::test
