#include "delimiter/DeLimiterFile.h"

#include "platform/Text.h"

namespace vt {

void DeLimiterFile::load(Session& session) {
    auto& fs = session.platform.fs;
    const std::string path = joinPath(session.appFolder, "Delimiter.VT");
    if (!fs.fileExists(path)) {
        fs.writeFileAtomic(path, ProtectedList::serialize({}));
        return;
    }
    std::string bytes;
    if (!fs.readFile(path, bytes)) return;
    for (auto& entry : ProtectedList::parse(bytes)) session.limitList.entries.push_back(entry);
}

IoResult DeLimiterFile::save(Session& session) {
    return session.platform.fs.writeFileAtomic(joinPath(session.appFolder, "Delimiter.VT"),
                                               ProtectedList::serialize(session.limitList.entries));
}

}  // namespace vt
