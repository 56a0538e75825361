/*
 * Loads and saves Delimiter.VT in the app folder, the file behind the session's protected list.
 * When the file is missing, load creates it holding only the header; when its first line is the
 * header, its entries are appended to the list; any other outcome builds one message that is shown
 * at the end. Save writes the whole list atomically and returns the result for the caller to
 * report.
 */
#include "delimiter/DeLimiterFile.h"

#include "platform/Text.h"

namespace vt {

const char* const DeLimiterFile::kFileName = "Delimiter.VT";

namespace {

std::string pathOf(const Session& session) {
    return joinPath(session.appFolder, DeLimiterFile::kFileName);
}

}  // namespace

void DeLimiterFile::load(Session& session) {
    auto& fs = session.platform.fs;
    const std::string path = pathOf(session);
    std::string problem, tail;
    if (!fs.fileExists(path)) {
        const IoResult made = fs.writeFileAtomic(path, ProtectedList::serialize({}));
        if (made) return;
        problem = "Vantrel could not create its DeLimiter list " + path + "\r" + made.reason;
    } else {
        std::string bytes;
        const IoResult read = fs.readFile(path, bytes);
        if (!read) {
            problem = "Vantrel could not read its DeLimiter list " + path + "\r" + read.reason;
        } else if (!ProtectedList::hasHeader(bytes)) {
            // Left as it is: the user may mend the first line, or save the list over it.
            problem = "Vantrel did not load its DeLimiter list " + path +
                      "\rIts first line is not \"" + ProtectedList::kHeader + "\".";
            tail = "  Saving the DeLimiter list replaces the whole file.";
        } else {
            // The parsed entries are added after whatever the list already holds; nothing in it is
            // cleared first.
            for (auto& entry : ProtectedList::parse(bytes))
                session.limitList.entries.push_back(entry);
            return;
        }
    }
    // Only the three failure paths reach this point; `tail` is set only for a wrong header, since
    // a save would then overwrite that file.
    session.platform.ui.messageBox(
        problem + "\r\rNo file is protected until names are added to the DeLimiter list." + tail,
        session.pickMessageTitle());
}

IoResult DeLimiterFile::save(Session& session) {
    return session.platform.fs.writeFileAtomic(pathOf(session),
                                               ProtectedList::serialize(session.limitList.entries));
}

}  // namespace vt
