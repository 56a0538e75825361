/*
 * Session helpers: Torvane.ini's path in the Windows folder, and a freshly drawn caption stored in
 * messageTitle.
 */
#include "session/Session.h"

#include "model/MessageCaptions.h"
#include "platform/Text.h"

namespace vt {

std::string Session::torvaneIniPath() const {
    return joinPath(windowsFolder, "Torvane.ini");
}

const std::string& Session::pickMessageTitle() {
    messageTitle = MessageCaptions::pick(platform.clock, platform.random);
    return messageTitle;
}

}  // namespace vt
