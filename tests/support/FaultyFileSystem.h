#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform_posix/LocalFileSystem.h"

namespace vt::test {

// The machine's files, with faults a test asks for: operations on the named files fail
// as a full or broken disk would make them fail, and a file may be reported hidden or
// with other attributes. Files are named by their bare names in capitals.
class FaultyFileSystem : public LocalFileSystem {
public:
    std::set<std::string> failWrites;            // writeFileAtomic and copies onto these fail
    std::set<std::string> failReads;             // readFile of these fails
    std::set<std::string> hidden;                // fileExists misses these; attributes add 2
    std::map<std::string, int> attributeValues;  // attributes() answers these values
    std::vector<std::string> copies;             // the targets of every copy tried, in order
    std::function<void()> beforeLock;            // runs when a lock is asked, before it is taken

    bool fileExists(const std::string& path) override {
        return !named(hidden, path) && LocalFileSystem::fileExists(path);
    }
    int attributes(const std::string& path) override {
        const auto it = attributeValues.find(toUpper(fileNamePart(path)));
        if (it != attributeValues.end()) return it->second;
        const int value = LocalFileSystem::attributes(path);
        return value >= 0 && named(hidden, path) ? value | kHidden : value;
    }
    IoResult readFile(const std::string& path, std::string& bytes) override {
        if (named(failReads, path)) return IoResult::failure(path + ": Input/output error");
        return LocalFileSystem::readFile(path, bytes);
    }
    IoResult writeFileAtomic(const std::string& path, const std::string& bytes) override {
        if (named(failWrites, path)) return IoResult::failure(path + ": No space left on device");
        return LocalFileSystem::writeFileAtomic(path, bytes);
    }
    IoResult copyFile(const std::string& from, const std::string& to) override {
        copies.push_back(to);
        return LocalFileSystem::copyFile(from, to);
    }
    // A set that holds a file whose write fails is not replaced at all.
    using LocalFileSystem::replaceFiles;
    IoResult replaceFiles(const std::vector<FileReplacement>& files, std::size_t& failed,
                          SetLeft& left) override {
        left = SetLeft::AsItWas;
        for (failed = 0; failed < files.size(); ++failed)
            if (named(failWrites, files[failed].target))
                return IoResult::failure(files[failed].target + ": No space left on device");
        for (const auto& file : files)
            if (!file.from.empty()) copies.push_back(file.target);
        return LocalFileSystem::replaceFiles(files, failed, left);
    }

    FolderLock lockFolder(const std::string& path, std::string& reason) override {
        if (beforeLock) beforeLock();
        return LocalFileSystem::lockFolder(path, reason);
    }

private:
    static bool named(const std::set<std::string>& set, const std::string& path) {
        return set.count(toUpper(fileNamePart(path))) != 0;
    }
};

// The system's rename, except that its `nth` call (counting from 1) fails as a broken disk
// would, with EIO.
inline std::function<int(const char*, const char*, unsigned)> renameFailingAt(int nth) {
    auto calls = std::make_shared<int>(0);
    return [calls, nth](const char* from, const char* to, unsigned flags) {
        if (++*calls == nth) {
            errno = EIO;
            return -1;
        }
        return LocalFileSystem::DiskCalls::system().rename(from, to, flags);
    };
}

// The kinds of file system that a writer is killed on: one that swaps two names, one that
// only gives a file a second name, and one that does neither (FAT through FUSE).
struct FileSystemKind {
    const char* name;
    bool swaps;
    bool hardLinks;
};
inline constexpr FileSystemKind kFileSystemKinds[] = {
    {"swaps", true, true}, {"hard links", false, true}, {"neither", false, false}};

// The disk calls of a writer, counted (every write, sync, rename and link): the process
// kills itself at call `killAt`, a write half done. Where `swaps` is false two names cannot
// be swapped (as on FAT through FUSE), and where `hardLinks` is false nor can a file have
// two names.
inline void killAtStep(LocalFileSystem::DiskCalls& disk, int killAt, bool swaps, bool hardLinks) {
    auto calls = std::make_shared<int>(0);
    const auto step = [calls, killAt] { return ++*calls == killAt; };
    const auto die = [] { ::kill(::getpid(), SIGKILL); };
    const auto system = LocalFileSystem::DiskCalls::system();
    disk.write = [step, die, system](int fd, const void* data, std::size_t size) {
        if (!step()) return system.write(fd, data, size);
        static_cast<void>(system.write(fd, data, size / 2));
        die();
        return ssize_t{-1};
    };
    // A kill loses nothing that a flush would keep: the flushes are counted, not made.
    disk.syncFile = [step, die](int) { return step() ? die(), -1 : 0; };
    disk.syncFileSystem = [step, die](int) { return step() ? die(), -1 : 0; };
    disk.rename = [step, die, system, swaps](const char* from, const char* to, unsigned flags) {
        if (step()) die();
        if (!swaps && (flags & RENAME_EXCHANGE)) {
            errno = EINVAL;
            return -1;
        }
        return system.rename(from, to, flags);
    };
    disk.link = [step, die, system, hardLinks](const char* from, const char* to) {
        if (step()) die();
        if (hardLinks) return system.link(from, to);
        errno = EPERM;
        return -1;
    };
}

}  // namespace vt::test
