#pragma once

#include <map>
#include <string>
#include <vector>

namespace vt {

// Names looked up ignoring case: a name that is not found as written is looked up again
// in its folder ignoring case, so "user.con" finds USER.CON. During a command each folder
// is read once and each path resolved once; whoever adds or removes a file or a folder
// notes it here, so that what was read stays in step with what is on disk.
class CaseInsensitiveNames {
public:
    // The path of the file or folder on disk that `path` names ignoring case; where no
    // such entry exists the missing part is kept as written.
    std::string resolve(const std::string& path);

    // Keeps the names read during a command in step with what the file layer did.
    void noteAdded(const std::string& path);
    void noteRemoved(const std::string& path);

    // Commands may nest; only the outermost end forgets the folders read.
    void beginCommand() { ++commandDepth_; }
    void endCommand();

    // Finds among `names` the first that equals `name` ignoring case.
    static bool findIn(const std::vector<std::string>& names, const std::string& name,
                       std::string& found);

private:
    // Finds the entry of `folder` whose name equals `name` ignoring case; during a command
    // the folder is read once and its names kept.
    bool findIgnoringCase(const std::string& folder, const std::string& name, std::string& found);
    std::string resolveOnDisk(const std::string& path);

    int commandDepth_ = 0;
    // The paths resolved during the present command; forgotten whenever a file or a folder
    // is added or removed.
    std::map<std::string, std::string> resolved_;
    // The names of each folder read during the present command, in the folder's order.
    std::map<std::string, std::vector<std::string>> listings_;
};

}  // namespace vt
