/*
 * Builds the demo layout in the temporary folder, writes the config and CON files from fixtures,
 * points the fake environment at windows/ and temp/, enters app/ as the current folder and only
 * then creates the Session. Destruction returns to the folder that was current before. Every setup
 * failure is reported through the scripted Ui's fail.
 */
#include "TestBed.h"

#include <utility>

#include "GameFixtures.h"
#include "episode_core/Startup.h"

namespace vt::test {

TestBed::TestBed(const std::string& version, int levels, FailureHook onFailure)
    : ui(std::move(onFailure)), platform{ui, fs, env, clock, random, launcher, screen, help} {
    // Saved before any change of folder so the destructor can return there; an empty saved path
    // skips that return.
    savedFolder_ = fs.currentFolder();
    std::string error;
    if (!fixtures::writeDemo(temp.path(), &error)) ui.fail(error);
    write("game/Duke3d.cfg", fixtures::duke3dCfg(version));
    const std::string con = fixtures::userCon(levels);
    write("game/USER.CON", con);
    // The same level text from the fixture goes into USER.CON and both .VT copies in app/.
    write("app/CONRestore.VT", con);
    write("app/CONPlutonium.VT", con);
    env.values["windir"] = path("windows");
    env.values["temp"] = path("temp");
    if (!fs.setCurrentFolder(path("app"))) ui.fail("cannot enter app/");
    session = std::make_unique<Session>(platform);
    session->programFolder = path("app");
}

TestBed::~TestBed() {
    if (!savedFolder_.empty() && !fs.setCurrentFolder(savedFolder_))
        ui.fail("cannot return to " + savedFolder_);
}

void TestBed::write(const std::string& relative, const std::string& bytes) const {
    if (!fixtures::writeBytes(path(relative), bytes)) ui.fail("cannot write " + relative);
}

std::string TestBed::read(const std::string& relative) const {
    std::string bytes;
    // Reads through a fresh LocalFileSystem rather than the bed's fs member.
    LocalFileSystem local;
    // A file that is not there reads as empty; the tests compare what they expect.
    static_cast<void>(local.readFile(path(relative), bytes));
    return bytes;
}

bool TestBed::start() {
    return Startup::loadMainMenu(*session, 1);
}

}  // namespace vt::test
