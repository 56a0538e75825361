#include "platform/Dialogs.h"

#include "platform/Text.h"

namespace vt {

std::optional<OpenFileChoice> chooseFile(Platform& platform, const OpenFileRequest& request) {
    auto choice = platform.ui.openFile(request);
    if (choice) {
        const std::string folder = parentFolder(choice->path);
        if (!folder.empty()) platform.fs.setCurrentFolder(folder);
    }
    return choice;
}

}  // namespace vt
