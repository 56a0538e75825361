/*
 * Builds the Stats section's Templates menu from the ".template" files of AppFolder. fill reads
 * the file list, then turns each file name into a caption. refreshList only rereads the list, so
 * entries added to the menu later stay until the next fill.
 */
#include "stats_section/TemplateMenu.h"

namespace vt {

void TemplateMenu::fill(Session& session) {
    refreshList(session);
    session.templateMenu.clear();
    for (const auto& file : session.templateList) session.templateMenu.push_back(nameOf(file));
    // The note appears only for more than kLongListLimit files, and the menu still gets every
    // file's entry.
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

void TemplateMenu::refreshList(Session& session) {
    // Hidden files too: a template saved under a name that begins with a dot is listed.
    session.templateList =
        session.platform.fs.listFiles(session.appFolder, "*.template", /*withHidden=*/true);
}

std::vector<std::string> TemplateMenu::captions(const Session& session) {
    // Returns a copy, so callers cannot change the session's menu through it.
    return session.templateMenu;
}

std::string TemplateMenu::nameOf(const std::string& fileName) {
    // "Boss.template" (13 characters) gives "Boss"; a name shorter than 9 characters gives an
    // empty caption.
    return fileName.size() >= 9 ? fileName.substr(0, fileName.size() - 9) : std::string();
}

}  // namespace vt
