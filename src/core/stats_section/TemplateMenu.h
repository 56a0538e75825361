#pragma once

#include <string>
#include <vector>

#include "session/Session.h"

namespace vt {

// The Templates menu of the Stats section: one entry per "*.template" file of AppFolder.
class TemplateMenu {
public:
    static constexpr int kLongListLimit = 20;

    // Reads TemplateList from AppFolder, makes one menu entry per file and, for a list of more than
    // 20 files, shows the note about erasing old templates. Every file keeps its entry.
    static void fill(Session& session);
    // Reads TemplateList from AppFolder again; the menu stays as it is.
    static void refreshList(Session& session);
    // The menu captions, entry 0 first: at start-up each file name less its ".template",
    // then one more for each template saved under a new name.
    static std::vector<std::string> captions(const Session& session);
    // A template's name: its file name less the last 9 characters (".template").
    static std::string nameOf(const std::string& fileName);
};

}  // namespace vt
