#include "platform/Dialogs.h"

#include "platform/Text.h"

namespace vt {

std::optional<OpenFileChoice> chooseFile(Platform& platform, const OpenFileRequest& request) {
    auto choice = platform.ui.openFile(request);
    if (choice) {
        const std::string folder = parentFolder(choice->path);
        // A folder that cannot be entered leaves the current folder where it was; the
        // callers take the chosen file by its full path.
        if (!folder.empty()) static_cast<void>(platform.fs.setCurrentFolder(folder));
    }
    return choice;
}

}  // namespace vt
