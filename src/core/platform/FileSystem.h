#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// File attribute bits as the tool tests them.
enum Attribute : int {
    kReadOnly = 1,
    kHidden = 2,
    kSystem = 4,
    kFolder = 16,
    kArchive = 32,
};

// The outcome of a file operation: ok, or the reason it failed in words fit for a message.
struct [[nodiscard]] IoResult {
    bool ok = true;
    std::string reason;

    static IoResult success() { return {}; }
    static IoResult failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// One file of a set replaced together: a copy of the file `from` when that is given,
// otherwise `bytes`. The file found for `target` ignoring case is replaced under the name
// it has; with `nameAsGiven` the new file is named exactly as `target` spells it, and a
// file whose name differs from that only in case gives way to it (a symbolic link of such
// a name is written through and takes the name instead).
struct FileReplacement {
    std::string target;
    std::string from;
    std::string bytes;
    bool nameAsGiven = false;
};

// What a replaceFiles that failed left of its set.
enum class SetLeft {
    AsItWas,          // every file holds what it held before
    ForTheNextStart,  // some files could not be given their old content back: the set stays
                      // as it is until cleanLeftovers of its last file's folder settles it
};

// What came of asking for the lock on a folder.
enum class FolderLock {
    Taken,           // this process holds it
    HeldElsewhere,   // another running process holds it
    OwnedByAnother,  // the folder belongs to another user: neither locked nor changed
    Unavailable,     // the folder cannot be locked (missing, not a folder, no locks there)
};

// The machine's files. Names match without regard to case; a file without a write bit
// is read-only and is neither overwritten nor deleted. Paths use "/" between a folder
// and a name; a folder that ends in "/" is a root.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // An ordinary file exists: folders, hidden and system files count as missing.
    virtual bool fileExists(const std::string& path) = 0;
    // A file or a folder of that name exists.
    virtual bool exists(const std::string& path) = 0;
    virtual bool folderExists(const std::string& path) = 0;
    // The sum of the attribute bits, or -1 when the path does not exist.
    virtual int attributes(const std::string& path) = 0;
    // The file's length in bytes, or -1.
    virtual std::int64_t fileLength(const std::string& path) = 0;

    virtual IoResult readFile(const std::string& path, std::string& bytes) = 0;
    // Reads up to `count` bytes at `offset`; fewer at the end of the file.
    virtual IoResult readAt(const std::string& path, std::int64_t offset, std::size_t count,
                            std::string& bytes) = 0;
    // Writes the whole file through a temporary beside it: the temporary, a name of this
    // process's own made afresh, is written, flushed and renamed over the target, so the
    // target holds either its old content or the whole new one, whoever else writes it.
    // The temporary takes the old file's mode where the file system keeps modes. While it
    // exists the writer holds the lock of its folder; a folder that another program writes
    // in is waited for a few seconds, then the write fails and says so. A target whose name
    // is near the folder's limit gets a shorter temporary name. A target that is a symbolic
    // link (or a chain of them) is written through: the file it leads to is replaced, its
    // temporary beside that file, and the link stays. Refused, with nothing made or
    // changed: a link that leads to nothing or round in a circle; a link that belongs
    // neither to the user running the tool nor to the owner of the folder that holds it; a
    // link that leads to one of the tool's own files (setToolFiles). A link in the folder
    // that lockFolder locked (the tool's own) is never followed: it is replaced.
    virtual IoResult writeFileAtomic(const std::string& path, const std::string& bytes) = 0;
    // Copies a file, replacing the target as writeFileAtomic does.
    virtual IoResult copyFile(const std::string& from, const std::string& to) = 0;
    // Replaces a set of files all or nothing, each one whole. With the lock of every folder
    // it writes in held (waited for as writeFileAtomic waits), every file is written to a
    // temporary beside its target (beside the file a link leads to, as writeFileAtomic),
    // and a journal of the set beside the last target as named; all of them are flushed to
    // the disk together before the first is put in place, in the order given. When a file
    // cannot be read, written or put in place, none of the set is replaced: the files
    // already put in place get their old content back, no temporary is left behind,
    // `failed` is the position of the file that failed and the reason names it. Where the
    // old content cannot be put back, `left` says so: the set stays as it is, with its
    // journal, until cleanLeftovers of the last target's folder finishes or undoes it whole.
    // On success `failed` is the number of files. A crash part-way leaves the journal:
    // cleanLeftovers then gives every file of the set its new content, or every one its old.
    virtual IoResult replaceFiles(const std::vector<FileReplacement>& files, std::size_t& failed,
                                  SetLeft& left) = 0;
    IoResult replaceFiles(const std::vector<FileReplacement>& files, std::size_t& failed) {
        SetLeft left = SetLeft::AsItWas;
        return replaceFiles(files, failed, left);
    }
    // Settles in `folder` what writes of processes that were killed in the middle left
    // there. A set whose journal lies there is finished or undone whole: every file of it
    // new, or every one old (a journal that is not this user's, or that names what is not
    // its files' temporaries, is left as it is). Then the other temporaries of this user
    // there and beside the files that the folder's links lead to go, but those of a set
    // whose journal lies in another folder; a file whose only copy waits under such a
    // temporary's name gets its name back. A folder whose lock another process holds (a
    // writer that runs) is left alone, and so is a journal that names one; read-only files,
    // folders and links stay, and whatever cannot be settled stays quietly. Files that no
    // other process shares leave nothing of the kind: nothing is done.
    virtual void cleanLeftovers(const std::string& /*folder*/) {}
    virtual IoResult removeFile(const std::string& path) = 0;

    // The ordinary files of a folder whose names match `pattern` ("*" and "?", ignoring
    // case), as bare names in alphabetical order ignoring case. Hidden files are left out
    // unless `withHidden` is set.
    virtual std::vector<std::string> listFiles(const std::string& folder,
                                               const std::string& pattern,
                                               bool withHidden = false) = 0;

    // A link of that name exists, whatever it points to: a folder, a file or nothing.
    virtual bool isLink(const std::string& path) = 0;
    // Why the symbolic link `path` leads to no file: round in a circle, to a folder or to
    // nothing. The reason names the link and where it leads; empty when `path` is no link
    // or leads to a file.
    virtual std::string linkWithoutFile(const std::string& /*path*/) { return {}; }
    // Makes a folder that only its owner may enter; one that is already there as a folder
    // is no failure.
    virtual IoResult makeFolder(const std::string& path) = 0;
    // Deletes everything in the folder, hidden entries too, then the folder itself, never
    // following a link: a link goes as a link, its target untouched, and a subfolder goes
    // with what it holds; a name that is a link or no folder is refused with nothing
    // touched. Stops at the first entry that cannot be deleted (a read-only file, a folder
    // of another file system). A folder that is not there is no failure. The folder that
    // lockFolder locked is emptied through the lock, wherever it is now, and its name is
    // removed only while it still names that folder.
    virtual IoResult emptyAndRemoveFolder(const std::string& path) = 0;

    // Locks the folder for this process until it ends, against every other process that
    // asks for the same folder's lock. The system drops the lock when the process dies,
    // however it ends. A folder that another process removes while the lock is asked for
    // is made again and locked anew; a name that is a link, to a folder or not, is never
    // locked, nor a folder of another user. A folder of the user's own that others may
    // enter is closed to them. `reason` tells why when it is not Taken. From then on every
    // file of the locked folder, named by the folder's path as it was locked, is reached
    // through the folder that was locked and never through a link: neither a folder put under
    // its name later nor a link put in place of one of its files is followed (such a link is
    // no file to read, and a write replaces it). Files that no other process shares have
    // nobody to lock against: the lock is taken at once.
    virtual FolderLock lockFolder(const std::string& /*path*/, std::string& /*reason*/) {
        return FolderLock::Taken;
    }
    // The tool's own files: those of `folder` whose names match one of `patterns` ("*" and
    // "?", ignoring case). A write never reaches one of them through a link. Told at start-up,
    // once the tool's folder is known.
    virtual void setToolFiles(const std::string& /*folder*/,
                              const std::vector<std::string>& /*patterns*/) {}

    // A command begins or ends. Between the two, a lookup of a name ignoring case may
    // reuse what an earlier lookup read of the same folder; changes made through this
    // object are kept up to date, changes made by others are seen from the next command.
    // Commands may nest; only the outermost end forgets the folders read.
    virtual void beginCommand() {}
    virtual void endCommand() {}

    virtual std::string currentFolder() = 0;
    virtual IoResult setCurrentFolder(const std::string& path) = 0;
};

}  // namespace vt
