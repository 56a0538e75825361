#pragma once

#include <string>
#include <vector>

#include "episode_core/Session.h"

namespace vt {

// The Templates menu of the Stats section: one entry per "*.template" file of AppFolder.
class TemplateMenu {
public:
    static constexpr int kLongListLimit = 20;

    // Reads TemplateList from AppFolder and, for a list of more than 20 files, shows the
    // note about erasing old templates. Every file keeps its entry.
    static void fill(Session& session);
    // The menu captions: each file name less its ".template".
    static std::vector<std::string> captions(const Session& session);
};

}  // namespace vt
