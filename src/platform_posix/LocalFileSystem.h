#pragma once

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform_posix/CaseInsensitiveNames.h"
#include "platform_posix/DiskCalls.h"
#include "platform_posix/FileSetReplacement.h"
#include "platform_posix/FolderLocks.h"
#include "platform_posix/Leftovers.h"
#include "platform_posix/LinkRule.h"
#include "platform_posix/WorkFolder.h"

namespace vt {

// The machine's own file system. A name that is not found as written is looked up
// again in its folder ignoring case, so "user.con" finds USER.CON. A file that nobody
// may write to is read-only: it is neither overwritten nor deleted, whoever runs the
// tool (root included). A file rewritten through a symbolic link is the file the link
// leads to; the link stays. A file of the folder locked by lockFolder is reached through the
// lock's descriptor and never through a link: a link there is replaced itself, and is no
// file to read. This class answers what is asked of a file and joins the parts that do the
// rest: names found ignoring case (CaseInsensitiveNames), the work folder's lock, files and
// emptying (WorkFolder), the rule for links (LinkRule), the temporaries' names
// (TemporaryNames), the locks that tell a running writer (FolderLocks), what killed writes
// left (Leftovers, which settles sets through their journals with JournalSettling) and the
// replacement of a set
// (FileSetReplacement).
class LocalFileSystem : public FileSystem {
public:
    LocalFileSystem() = default;
    LocalFileSystem(const LocalFileSystem&) = delete;
    LocalFileSystem& operator=(const LocalFileSystem&) = delete;

    // The calls that make written data durable and put files in place (DiskCalls.h).
    using DiskCalls = vt::DiskCalls;
    DiskCalls disk = DiskCalls::system();
    // How long a write waits for another program that writes in the same folder.
    std::chrono::milliseconds writerPatience{5000};

    // The path of the file or folder on disk that `path` names ignoring case; where no
    // such entry exists the missing part is kept as written.
    std::string resolve(const std::string& path) { return names_.resolve(path); }

    bool fileExists(const std::string& path) override;
    bool exists(const std::string& path) override;
    bool folderExists(const std::string& path) override;
    int attributes(const std::string& path) override;
    std::int64_t fileLength(const std::string& path) override;
    IoResult readFile(const std::string& path, std::string& bytes) override;
    IoResult readAt(const std::string& path, std::int64_t offset, std::size_t count,
                    std::string& bytes) override;
    IoResult writeFileAtomic(const std::string& path, const std::string& bytes) override;
    IoResult copyFile(const std::string& from, const std::string& to) override;
    using FileSystem::replaceFiles;
    IoResult replaceFiles(const std::vector<FileReplacement>& files, std::size_t& failed,
                          SetLeft& left) override {
        return sets_.replace(files, failed, left);
    }
    IoResult removeFile(const std::string& path) override;
    std::vector<std::string> listFiles(const std::string& folder, const std::string& pattern,
                                       bool withHidden = false) override;
    bool isLink(const std::string& path) override;
    std::string linkWithoutFile(const std::string& path) override;
    IoResult makeFolder(const std::string& path) override;
    // Everything in the folder is reached through the folder's own descriptor, opened
    // without following a link.
    IoResult emptyAndRemoveFolder(const std::string& path) override {
        return workFolder_.emptyAndRemove(path);
    }
    void cleanLeftovers(const std::string& folder) override { leftovers_.clean(folder); }
    // An advisory lock (flock) on the folder's own descriptor, opened without following a
    // link and kept open until this object goes; a new lock gives up the one held before.
    FolderLock lockFolder(const std::string& path, std::string& reason) override {
        return workFolder_.lock(path, reason);
    }
    void setToolFiles(const std::string& folder,
                      const std::vector<std::string>& patterns) override {
        links_.setToolFiles(folder, patterns);
    }
    void beginCommand() override { names_.beginCommand(); }
    void endCommand() override { names_.endCommand(); }
    std::string currentFolder() override;
    IoResult setCurrentFolder(const std::string& path) override;

private:
    // Where a file is reached: by a name from a folder's descriptor. A file of the locked
    // work folder is reached through the lock's descriptor, its name never followed if it is
    // a link; any other by the path resolve() finds, from the current folder.
    struct Place {
        int folder;
        std::string name;
        std::string shown;  // its path, for messages
        bool staged;        // a file of the work folder
    };
    Place placeOf(const std::string& path);
    // Describes the file at `place`; false with errno set when there is none.
    static bool describe(const Place& place, struct stat& st);
    // Opens the plain file at `place` for reading and describes it; -1 and the reason when
    // it is none or cannot be opened.
    static int openToRead(const Place& place, struct stat& st, IoResult& failure);

    CaseInsensitiveNames names_;
    // Made through this object, whose makeFolder a caller may override.
    WorkFolder workFolder_{*this, names_};
    LinkRule links_{workFolder_};
    Leftovers leftovers_{names_, disk, workFolder_};
    // Sources are read through this object, whose readFile a caller may override.
    FileSetReplacement sets_{*this, names_, links_, workFolder_, leftovers_, disk, writerPatience};
};

}  // namespace vt
