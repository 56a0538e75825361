#pragma once

#include <cstdint>
#include <functional>

#include "session/Session.h"

namespace vt {

// Start-up and exit of the tool.
class Startup {
public:
    static constexpr int kRequiredScreenWidthTwips = 12000;

    // False (after telling the user) unless the screen is 12000 twips wide.
    static bool startupCheck(Session& session);

    // The main menu's load step (the rest of start-up, from the help set-up to the map
    // folder of the Maps section). False when the program must end; the user was told why.
    static bool loadMainMenu(Session& session, std::uint32_t mainMenuWindow);

    // The work folder made when it is missing, and locked for this run. False (after
    // telling the user) when its name holds a link or a file, or when another Vantrel runs
    // with it: this one must end without touching anything.
    static bool takeWorkFolder(Session& session);

    // The work-folder rule: "temp" + "/VTTemp", or the Windows folder's "Temp/VTTemp"
    // when "temp" is unset or empty.
    static std::string workFolderFor(const std::string& temp, const std::string& windowsFolder);

    // The exit: help closed, the windows unloaded (by the caller's `unloadWindows`), the
    // work folder emptied and removed, the locations saved and the plug-in registered,
    // and the current folder back to AppFolder.
    static void exit(Session& session, const std::function<void()>& unloadWindows);
    // The exit's steps on files alone: the work folder emptied and removed, the locations
    // saved and the plug-in registered, and the current folder back to AppFolder. Each
    // failure is handed to `tell`, which the exit makes a message box. Nothing else here
    // reaches the user but the plug-in reminder, when all of Harrowgate's places are taken.
    static void exitFiles(Session& session, const std::function<void(const std::string&)>& tell);
};

}  // namespace vt
