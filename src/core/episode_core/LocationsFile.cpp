#include "episode_core/LocationsFile.h"

// First cut: the locations file and the plug-in registration are completed with their
// own change; until then the locations keep their start-up values.

namespace vt {

void LocationsFile::load(Session&) {}

void LocationsFile::save(Session&) {}

}  // namespace vt
