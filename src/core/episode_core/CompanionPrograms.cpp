#include "episode_core/CompanionPrograms.h"

#include "episode_core/LocationsFile.h"
#include "platform/CurrentFolderGuard.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"

namespace vt {

namespace {

// What tells the two programs apart.
struct Program {
    const char* name;
    std::string ProgramLocations::*path;
    const char* firstUse;
    const char* dialogTitle;
    const char* filter;
    const char* fileName;  // the only file name accepted, upper-cased
};

const Program& details(CompanionProgram program) {
    static const Program quillhaven{
        "Quillhaven",
        &ProgramLocations::quillhavenPath,
        "You will need to locate Quillhaven before loading it.  You should only have to do "
        "this once.",
        "Browsing for Quillhaven.exe",
        "Quillhaven.exe",
        "QUILLHAVEN.EXE"};
    static const Program dunmere{
        "Dunmere",
        &ProgramLocations::dunmerePath,
        "You will need to locate Dunmere before loading it.  You should only have to do this "
        "once.",
        "Browsing for Dunmere.exe",
        "Dunmere.exe",
        "DUNMERE.EXE"};
    return program == CompanionProgram::Quillhaven ? quillhaven : dunmere;
}

// Forgets the program's location, in Program Locations.VT too, so that the next click asks
// for the program again, also after a restart; then tells the user why, in `report`.
void forget(Session& session, const Program& p, const std::string& report) {
    session.locations.*p.path = std::string();
    // A failed save says nothing here: the exit saves the locations again and tells of a
    // failure then.
    (void)LocationsFile::save(session);
    session.platform.ui.messageBox(report +
                                       "\r\rVantrel has forgotten this location: choose the "
                                       "program again at the next click.",
                                   session.pickMessageTitle());
}

}  // namespace

void CompanionPrograms::click(Session& session, CompanionProgram program) {
    const Program& p = details(program);
    auto& platform = session.platform;
    const std::string& path = session.locations.*p.path;
    if (path.empty()) {
        platform.ui.messageBox(p.firstUse, session.pickMessageTitle());
        locate(session, program);
    }
    if (path.empty()) return;
    // A file that is gone (deleted, or a folder or a link to nothing in its place) or that
    // cannot be started is not kept.
    if (!platform.fs.fileExists(path)) {
        forget(session, p,
               std::string("Vantrel could not start ") + p.name + ": its file " + path +
                   " is no longer there.");
        return;
    }
    if (platform.launcher.start(path)) return;
    forget(session, p,
           std::string("Vantrel could not start ") + p.name + " from " + path +
               ".\rMake sure that this file is a program that can run here.");
}

void CompanionPrograms::locate(Session& session, CompanionProgram program) {
    const Program& p = details(program);
    auto& platform = session.platform;
    CurrentFolderGuard keepFolder(platform.fs);
    // The dialog opens at the root of the drive. Browse For Maps builds its own request,
    // so nothing of this one stays behind for it.
    OpenFileRequest request;
    request.initialFolder = "/";
    request.title = p.dialogTitle;
    request.fileName = "*.exe";
    request.filter = p.filter;
    const auto choice = chooseFile(platform, request);
    if (!choice || toUpper(choice->fileTitle) != p.fileName) return;
    session.locations.*p.path = choice->path;
    // A failed save ends the locate without a message; the path stays set for this run.
    (void)LocationsFile::save(session);
}

}  // namespace vt
