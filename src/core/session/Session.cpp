#include "session/Session.h"

#include "model/MessageCaptions.h"

namespace vt {

const std::string& Session::pickMessageTitle() {
    messageTitle = MessageCaptions::pick(platform.clock, platform.random);
    return messageTitle;
}

}  // namespace vt
