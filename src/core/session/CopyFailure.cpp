/*
 * Builds the copy-failure message, with CR line breaks as Ui expects; workFolder gives the wording
 * for the session's work folder as text's folder.
 */
#include "session/CopyFailure.h"

namespace vt {

std::string CopyFailure::text(const std::string& file, const std::string& folder,
                              const std::string& reason, const std::string& outcome) {
    return "Vantrel could not copy " + file + " into " + folder + "\r" + reason + "\r\r" + outcome;
}

std::string CopyFailure::workFolder(const Session& session) {
    return "its work folder " + session.workFolder;
}

}  // namespace vt
