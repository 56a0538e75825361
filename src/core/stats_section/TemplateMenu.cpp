#include "stats_section/TemplateMenu.h"

namespace vt {

void TemplateMenu::fill(Session& session) {
    session.templateList = session.platform.fs.listFiles(session.appFolder, "*.template");
    if (static_cast<int>(session.templateList.size()) > kLongListLimit) {
        session.platform.ui.messageBox(
            "NOTE: Your Template List is getting quite long.  Maybe it's about time to start "
            "erasing some of the older ones.  Use Windows Explorer to browse to " +
                session.appFolder +
                " and remove the .template files that you don't need anymore.  Your Template "
                "list may only be able to show a limited number of templates.",
            session.pickMessageTitle());
    }
}

std::vector<std::string> TemplateMenu::captions(const Session& session) {
    std::vector<std::string> out;
    for (const auto& name : session.templateList)
        out.push_back(name.size() >= 9 ? name.substr(0, name.size() - 9) : std::string());
    return out;
}

}  // namespace vt
