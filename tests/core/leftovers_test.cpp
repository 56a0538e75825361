#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FolderSnapshot.h"
#include "GameFixtures.h"
#include "LocalFileSystemTest.h"
#include "TempFolder.h"

namespace vt::test {
namespace {

void endAtOnce(int) {
    ::_exit(3);
}

// Runs an atomic write in a child process that ends, without any cleanup, once 4096
// bytes of its temporary are on disk; gives the child's process id.
pid_t writeKilledHalfway(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit size{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::signal(SIGXFSZ, endAtOnce);
        LocalFileSystem fs;
        // The limit ends the child inside the write, so the result is never read.
        static_cast<void>(fs.writeFileAtomic(path, std::string(1 << 20, 'n')));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the write was not cut short";
    return child;
}

TEST_F(LocalFileSystemTest, AWriteCutShortLeavesNothingAfterTheNextWrite) {
    for (const std::string name : {"USER.CON", "Torvane.ini"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const std::string target = folder.path() + "/" + name;
        ASSERT_TRUE(fixtures::writeBytes(target, "old"));
        const pid_t child = writeKilledHalfway(target);
        const std::string left = "." + name + ".vt-" + std::to_string(child);
        std::vector<std::string> expected = {name, left};
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(namesIn(folder.path()), expected);
        struct stat st;
        ASSERT_EQ(::stat((folder.path() + "/" + left).c_str(), &st), 0);
        EXPECT_GT(st.st_size, 0);  // cut short in the middle
        EXPECT_LT(st.st_size, 1 << 20);
        std::string bytes;
        ASSERT_TRUE(fs.readFile(target, bytes));
        EXPECT_EQ(bytes, "old");  // the target is whole

        ASSERT_TRUE(fs.writeFileAtomic(target, "new"));
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{name});
        ASSERT_TRUE(fs.readFile(target, bytes));
        EXPECT_EQ(bytes, "new");
    }
}

// With the folder's lock free, a temporary of the target is a leftover whatever process id
// its name carries (one of a running process here); what is not one stays.
TEST_F(LocalFileSystemTest, TheTemporaryIsCreatedAfreshAndOthersAreLeftAlone) {
    write("victim", "not to be touched");
    write("USER.CON", "old");
    write(".USER.CON.vt-1", "left by a writer that ended");
    // A link under this process's temporary name is neither written through nor removed.
    const std::string mine = ".USER.CON.vt-" + std::to_string(::getpid());
    ASSERT_EQ(::symlink(at("victim").c_str(), at(mine).c_str()), 0);
    // Another file's temporary, and names that only look alike, stay.
    const std::vector<std::string> kept = {mine, ".OTHER.CON.vt-999999999", ".USER.CON.vt-12ab",
                                           ".USER.CON.vt-", "USER.CON.vt-7"};
    for (const auto& name : kept)
        if (name != mine) write(name, "someone else's");

    ASSERT_TRUE(fs.writeFileAtomic(at("USER.CON"), "new"));

    EXPECT_EQ(read("USER.CON"), "new");
    EXPECT_EQ(read("victim"), "not to be touched");
    EXPECT_EQ(linkTarget(at(mine)), at("victim"));
    std::vector<std::string> expected = kept;
    expected.push_back("USER.CON");
    expected.push_back("victim");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(temp.path()), expected);
}

}  // namespace
}  // namespace vt::test
