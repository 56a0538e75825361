#pragma once

#include "session/Session.h"

namespace vt {

// Create Episode: fills the remaining slots with the game's own maps, asks, rewrites
// USER.CON and copies the staged maps and music into the game folder.
class EpisodeCreation {
public:
    // The Create Episode button: the fill up to the version's last slot (bounded by the
    // slot limit), then the question.
    static void click(Session& session);
    // The question; on Yes, the episode is created under the hourglass.
    static void confirmCreateEpisode(Session& session);
    // Creates the episode: the checks of USER.CON, of the protected list and of staged maps
    // named like the game's own map of another filled slot, then the
    // rewrite and the copies of the staged files in MapHolder order, all or nothing, and
    // the closing message. A map whose slot was undone is not copied.
    static void createEpisode(Session& session);
};

}  // namespace vt
