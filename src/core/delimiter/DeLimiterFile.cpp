#include "delimiter/DeLimiterFile.h"

#include "platform/Text.h"

namespace vt {

namespace {

std::string pathOf(const Session& session) {
    return joinPath(session.appFolder, "Delimiter.VT");
}

}  // namespace

void DeLimiterFile::load(Session& session) {
    auto& fs = session.platform.fs;
    const std::string path = pathOf(session);
    std::string problem;
    if (!fs.fileExists(path)) {
        const IoResult made = fs.writeFileAtomic(path, ProtectedList::serialize({}));
        if (made) return;
        problem = "Vantrel could not create its DeLimiter list " + path + "\r" + made.reason;
    } else {
        std::string bytes;
        const IoResult read = fs.readFile(path, bytes);
        if (read) {
            for (auto& entry : ProtectedList::parse(bytes))
                session.limitList.entries.push_back(entry);
            return;
        }
        problem = "Vantrel could not read its DeLimiter list " + path + "\r" + read.reason;
    }
    session.platform.ui.messageBox(
        problem + "\r\rNo file is protected until names are added to the DeLimiter list.",
        session.pickMessageTitle());
}

IoResult DeLimiterFile::save(Session& session) {
    return session.platform.fs.writeFileAtomic(pathOf(session),
                                               ProtectedList::serialize(session.limitList.entries));
}

}  // namespace vt
