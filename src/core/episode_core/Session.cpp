/*
 * Picks a message-box title from the platform's clock and random source and keeps it.
 */
#include "episode_core/Session.h"

#include "episode_core/MessageCaptions.h"

namespace vt {

const std::string& Session::pickMessageTitle() {
    messageTitle = MessageCaptions::pick(platform.clock, platform.random);
    return messageTitle;
}

}  // namespace vt
