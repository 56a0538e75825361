#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FaultyFileSystem.h"
#include "FolderSnapshot.h"
#include "FolderWriter.h"
#include "GameFixtures.h"
#include "LocalFileSystemTest.h"
#include "SpecialFiles.h"
#include "platform/Text.h"
#include "platform_posix/SetJournal.h"

namespace vt::test {
namespace {

// A set of six files put in place as one, in a folder "game": a file replaced, a new one,
// one whose old name differs in case, one written through a link to a file in the folder
// "elsewhere" (the link takes the set's spelling), one whose name is near the folder's
// limit, and USER.CON last.
class SetOfSix : public LocalFileSystemTest {
protected:
    const std::string longName = std::string(246, 'L') + ".MAP";  // 250 bytes

    void SetUp() override {
        ASSERT_EQ(::mkdir(at("game").c_str(), 0777), 0);
        ASSERT_EQ(::mkdir(at("elsewhere").c_str(), 0777), 0);
    }

    std::string game(const std::string& name) const { return at("game/" + name); }

    // The folders as they are before the set.
    void reset() {
        for (const char* folder : {"game", "elsewhere"})
            for (const auto& name : namesIn(at(folder)))
                ::unlink(at(std::string(folder) + "/" + name).c_str());
        write("game/E1L1.MAP", "old e1l1");
        ::chmod(game("E1L1.MAP").c_str(), 0640);
        write("game/twin.map", "old twin");
        write("elsewhere/LINKED.MAP", "old linked");
        ASSERT_EQ(::symlink("../elsewhere/LINKED.MAP", game("linked.map").c_str()), 0);
        write("game/" + longName, "old long");
        write("game/USER.CON", "old con");
    }

    std::vector<FileReplacement> set() const {
        return {
            {game("E1L1.MAP"), "", "new e1l1"},       {game("NEW.MAP"), "", "new map"},
            {game("TWIN.MAP"), "", "new twin", true}, {game("LINKED.MAP"), "", "new linked", true},
            {game(longName), "", "new long"},         {game("USER.CON"), "", "new con"}};
    }

    // Both folders, every file with its mode and bytes, every link with where it leads.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> both;
        for (const char* folder : {"game", "elsewhere"})
            for (const auto& [name, state] : folderSnapshot(at(folder)))
                both[std::string(folder) + "/" + name] = state;
        return both;
    }

    // The folders before the set, and after it went in place whole.
    void beforeAndAfter(std::map<std::string, std::string>& before,
                        std::map<std::string, std::string>& after) {
        reset();
        before = snapshot();
        std::size_t failed = 0;
        ASSERT_TRUE(fs.replaceFiles(set(), failed));
        after = snapshot();
    }

    // Puts the set in place in a child process with the disk calls `arrange` gives; gives
    // the child's exit code (0 when the set went in place), or -1 when it was killed.
    int replaceInChild(const std::function<void(LocalFileSystem::DiskCalls&)>& arrange) {
        bool begun = false;
        ChildProcess child = startTellingChild(
            [this, &arrange](const TellParent& tell) {
                LocalFileSystem writer;
                arrange(writer.disk);
                tell(true);
                std::size_t failed = 0;
                return writer.replaceFiles(set(), failed) ? 0 : 4;
            },
            begun);
        EXPECT_TRUE(begun);
        return child.waitForEnd();
    }

    bool journalLeft() const {
        for (const auto& [name, state] : snapshot())
            if (endsWith(name, SetJournal::kName)) return true;
        return false;
    }

    // A start after a kill, killed itself at each step of its settling of the journal left
    // in turn, and then one that runs through.
    void settleKilledAtEveryStep() {
        for (int step = 1; journalLeft(); ++step) {
            SCOPED_TRACE("the settling killed at step " + std::to_string(step));
            bool begun = false;
            ChildProcess child = startTellingChild(
                [this, step](const TellParent& tell) {
                    LocalFileSystem next;
                    killAtStep(next.disk, step, true, true);
                    tell(true);
                    next.cleanLeftovers(at("game"));
                    return 0;
                },
                begun);
            ASSERT_TRUE(begun);
            if (child.waitForEnd() == 0) break;
        }
        LocalFileSystem next;
        next.cleanLeftovers(at("game"));
    }
};

// Killed at every step of putting the set in place (every write, the journal's too, every
// sync, rename and link), on a file system that swaps names, one that only gives a file a
// second name and one that does neither: the next start, itself killed at every step of
// its own on the way, leaves every file of the set old or every one new, and nothing else.
TEST_F(SetOfSix, KilledAtEveryStepTheNextStartLeavesEveryFileOldOrEveryOneNew) {
    std::map<std::string, std::string> before;
    std::map<std::string, std::string> after;
    ASSERT_NO_FATAL_FAILURE(beforeAndAfter(before, after));
    EXPECT_EQ(after.at("game/TWIN.MAP"), "420:new twin");
    EXPECT_EQ(after.at("game/E1L1.MAP"), "416:new e1l1");
    EXPECT_EQ(after.at("game/LINKED.MAP"), "link to ../elsewhere/LINKED.MAP, 420:new linked");
    for (const FileSystemKind& kind : kFileSystemKinds) {
        SCOPED_TRACE(kind.name);
        int mixed = 0;
        int step = 1;
        for (;; ++step) {
            SCOPED_TRACE("killed at step " + std::to_string(step));
            reset();
            const int ended = replaceInChild([&](LocalFileSystem::DiskCalls& disk) {
                killAtStep(disk, step, kind.swaps, kind.hardLinks);
            });
            if (ended == 0) break;
            ASSERT_EQ(ended, -1);
            const auto killed = snapshot();
            if (killed.count("game/NEW.MAP") && killed.count("game/USER.CON") &&
                killed.at("game/USER.CON") == before.at("game/USER.CON"))
                ++mixed;
            settleKilledAtEveryStep();
            const auto settled = snapshot();
            EXPECT_TRUE(settled == before || settled == after) << ::testing::PrintToString(settled);
        }
        EXPECT_GT(step, 15);
        EXPECT_GT(mixed, 3);
        EXPECT_EQ(snapshot(), after);
    }
}

// Whoever holds the lock of a folder the set writes in is writing there: the sweep leaves
// the set's temporaries alone, whatever process id they carry (here that of a process that
// has ended, as a writer in another process namespace would show), and its journal waits
// until every folder it names is free. Then the set is settled whole.
TEST_F(SetOfSix, AJournalAndTemporariesOfAFolderBeingWrittenAreLeftAlone) {
    std::map<std::string, std::string> before;
    std::map<std::string, std::string> after;
    ASSERT_NO_FATAL_FAILURE(beforeAndAfter(before, after));
    const struct {
        const char* what;
        int killAt;  // the writer's disk call at which it is killed
        std::vector<const char*> held;
        bool finished;
    } cases[] = {
        // The third file's temporary half written: no journal yet.
        {"temporaries only", 3, {"game"}, false},
        // Every temporary, the journal, a sync and two renames: a part of the set in place.
        {"half in place", 11, {"game", "elsewhere"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        ASSERT_EQ(replaceInChild([&c](LocalFileSystem::DiskCalls& disk) {
                      killAtStep(disk, c.killAt, true, true);
                  }),
                  -1);
        const auto killed = snapshot();
        int temporaries = 0;
        for (const auto& [name, state] : killed)
            temporaries += name.find(".vt-") != std::string::npos && !endsWith(name, ".vt-set");
        EXPECT_EQ(journalLeft(), c.finished);
        EXPECT_GE(temporaries, 3);
        for (const char* held : c.held) {
            SCOPED_TRACE(std::string(held) + " being written");
            bool locked = false;
            ChildProcess writer = writerIn(at(held), locked);
            ASSERT_TRUE(locked);
            LocalFileSystem next;
            next.cleanLeftovers(at("game"));
            next.cleanLeftovers(at("elsewhere"));
            EXPECT_EQ(snapshot(), killed);
        }
        // Once nobody writes there any more.
        LocalFileSystem next;
        next.cleanLeftovers(at("game"));
        EXPECT_EQ(snapshot(), c.finished ? after : before);
    }
}

// A journal as a killed writer would leave it, planted: its first file in place (its
// temporary gone into it), its second, USER.CON, waiting at `temporary` with `bytes`.
class PlantedJournal : public SetOfSix {
protected:
    void SetUp() override {
        SetOfSix::SetUp();
        reset();
        write("game/notes.txt", "the user's notes");
    }

    static void identify(const std::string& path, SetJournal::Entry& entry) {
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
        entry.device = st.st_dev;
        entry.inode = st.st_ino;
    }

    // The entries: E1L1.MAP in place, USER.CON's new content at `temporary` (made unless
    // it is there).
    std::vector<SetJournal::Entry> entries(const std::string& temporary) {
        SetJournal::Entry placed;
        placed.target = game("E1L1.MAP");
        placed.temporary = game(".E1L1.MAP.vt-77");
        placed.oldContent = placed.temporary + ".old";
        placed.hadOld = true;
        identify(placed.target, placed);
        SetJournal::Entry waiting;
        waiting.target = game("USER.CON");
        waiting.temporary = temporary;
        waiting.oldContent = temporary + ".old";
        waiting.hadOld = true;
        struct stat st;
        if (::stat(temporary.c_str(), &st) != 0) {
            EXPECT_TRUE(fixtures::writeBytes(temporary, "planted con"));
        }
        identify(temporary, waiting);
        return {placed, waiting};
    }

    void plant(const std::vector<SetJournal::Entry>& entries) {
        write("game/.Vantrel.vt-set", SetJournal::text(entries));
    }
};

// A journal of the user's own that names what a writer of a set names is settled; one that
// names what is not its files' temporaries, beside them, changes nothing, and stays.
TEST_F(PlantedJournal, OnlyTheTemporariesOfItsFilesBesideThemAreActedOn) {
    {
        SCOPED_TRACE("its own temporaries");
        plant(entries(game(".USER.CON.vt-77")));
        fs.cleanLeftovers(at("game"));
        EXPECT_EQ(read("game/USER.CON"), "planted con");
        EXPECT_EQ(snapshot().count("game/.Vantrel.vt-set"), 0u);
    }
    const struct {
        const char* what;
        std::function<void(std::vector<SetJournal::Entry>&)> change;
    } cases[] = {
        {"not a temporary's name", [this](auto& e) { e = entries(game("notes.txt")); }},
        {"another file's temporary", [this](auto& e) { e = entries(game(".OTHER.MAP.vt-77")); }},
        {"a temporary in another folder",
         [this](auto& e) { e = entries(at("elsewhere/.USER.CON.vt-77")); }},
        {"old content that is no temporary",
         [this](auto& e) {
             e = entries(game(".USER.CON.vt-77"));
             e[0].oldContent = game("notes.txt");
         }},
        {"a file of another name given way",
         [this](auto& e) {
             e = entries(game(".USER.CON.vt-77"));
             e[0].displaced = game("notes.txt");
         }},
        {"a link that takes another name",
         [this](auto& e) {
             e = entries(game(".USER.CON.vt-77"));
             e[0].linkFrom = game("notes.txt");
             e[0].linkTo = game("other.txt");
         }},
        {"a path from no root",
         [this](auto& e) {
             e = entries(game(".USER.CON.vt-77"));
             e[1].target = "USER.CON";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        write("game/notes.txt", "the user's notes");
        std::vector<SetJournal::Entry> planted;
        c.change(planted);
        plant(planted);
        const auto before = snapshot();
        fs.cleanLeftovers(at("game"));
        EXPECT_EQ(snapshot(), before);
    }
}

// A journal of another user is never read: not even one that names this user's own
// temporaries, which then go as any other leftover.
TEST_F(PlantedJournal, AJournalOfAnotherUserChangesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
    for (const bool temporaryTheirs : {true, false}) {
        SCOPED_TRACE(temporaryTheirs ? "its temporary theirs" : "its temporary this user's");
        reset();
        plant(entries(game(".USER.CON.vt-77")));
        ASSERT_TRUE(giveToUser(game(".Vantrel.vt-set")));
        if (temporaryTheirs) {
            ASSERT_TRUE(giveToUser(game(".USER.CON.vt-77")));
        }
        auto before = snapshot();
        fs.cleanLeftovers(at("game"));
        if (!temporaryTheirs) before.erase("game/.USER.CON.vt-77");
        EXPECT_EQ(snapshot(), before);
        ::unlink(game(".USER.CON.vt-77").c_str());
        ::unlink(game(".Vantrel.vt-set").c_str());
    }
}

}  // namespace
}  // namespace vt::test
