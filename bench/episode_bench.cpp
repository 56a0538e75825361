// The USER.CON writer, the level table and Create Episode, each beside a baseline of plain
// file work on the same input in the same run; the ratio of each pair is the figure that
// matters. Real time, in a temporary folder on the file system of TMPDIR (or /tmp):
//   ReadWrite/N      read the pristine copy, write the same bytes to a new file
//   Rewrite/N        the writer's transform in memory, from the pristine bytes already read
//   Read/N           one read of USER.CON
//   LoadLevelTable/N the level table loaded from USER.CON as start-up does it
//   CopyAndSync/44   the 49 files copied plainly, then one sync of the file system
//   CreateEpisode/44 Create Episode after Yes: USER.CON rewritten, 48 staged files copied
// N is the number of lines of a USER.CON shaped like the game's own.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameFixtures.h"
#include "episode_core/EpisodeCreation.h"
#include "episode_core/GameDiscovery.h"
#include "platform/FileCommand.h"
#include "platform_posix/LocalFileSystem.h"
#include "platform_posix/PosixProgramLauncher.h"
#include "platform_posix/ProcessEnvironment.h"
#include "platform_posix/SeededRandom.h"
#include "platform_posix/SystemClock.h"
#include "session/Session.h"
#include "session/UserConWriter.h"

namespace {

// Plain file work for the baselines: one read of the whole file.
std::string readPlain(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) throw std::runtime_error("cannot read " + path);
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, &bytes[done], bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return bytes;
}

// The bytes written to a new file of that name (the old one unlinked first).
void writePlain(const std::string& path, const std::string& bytes) {
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot write " + path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) throw std::runtime_error("cannot write " + path);
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// The ports Create Episode needs besides the files; the last message is kept.
class QuietUi : public vt::Ui {
public:
    std::string lastText;
    vt::Answer messageBox(const std::string& text, const std::string&, vt::Buttons,
                          vt::Answer defaultAnswer) override {
        lastText = text;
        return defaultAnswer;
    }
    std::string inputBox(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::optional<vt::OpenFileChoice> openFile(const vt::OpenFileRequest&) override { return {}; }
    void setBusy(vt::Window, bool) override {}
    void showAbout() override {}
};

class FixedScreen : public vt::Screen {
public:
    int widthTwips() override { return 12000; }
    int heightTwips() override { return 9000; }
};

class NoHelp : public vt::HelpViewer {
public:
    void winHelp(const vt::HelpRequest&) override {}
};

// A game folder, the tool's folder and a work folder with 44 staged maps of 100 to 600 KB
// and 4 MIDI tracks (16 MB in all), under a temporary folder removed at the end.
class Bed {
public:
    static Bed& get() {
        static Bed bed;
        return bed;
    }

    // A session on a game whose USER.CON and pristine copy have `lines` lines, with the
    // level table loaded and every slot filled with a staged map.
    vt::Session& session(int lines) {
        if (lines != lines_) {
            const std::string bytes = vt::fixtures::gameShapedUserCon(lines);
            vt::fixtures::writeBytes(game + "/USER.CON", bytes);
            vt::fixtures::writeBytes(app + "/CONPlutonium.VT", bytes);
            lines_ = lines;
        }
        session_ = std::make_unique<vt::Session>(platform_);
        vt::Session& s = *session_;
        s.appFolder = app;
        s.gameFolder = game;
        s.workFolder = work;
        s.gameVersion = vt::GameVersion(5);
        s.stats.setValue(vt::BarGroup::PlayOpt, 0, 150);
        s.stats.setValue(vt::BarGroup::PlayOpt, 4, 5500);
        s.stats.setCameraDestroyable(true);
        if (!vt::GameDiscovery::loadLevelTable(s)) throw std::runtime_error("no level table");
        for (std::size_t i = 0; i < staged.size(); ++i) {
            if (i < s.maps.mapName.size() && i < s.levelTable.rows().size() &&
                vt::MapSlots::isMapName(staged[i]))
                s.maps.enterStaged(static_cast<int>(i), staged[i]);
            else
                s.maps.mapHolder.push_back(staged[i]);
        }
        return s;
    }

    std::string root, game, app, work, copies, out;
    std::vector<std::string> staged;
    vt::LocalFileSystem fs;
    QuietUi ui;

private:
    Bed() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        root = pattern;
        game = root + "/game";
        app = root + "/app";
        work = root + "/work";
        copies = root + "/copies";
        out = root + "/out";
        for (const auto& folder : {game, app, work, copies, out})
            std::filesystem::create_directory(folder);
        for (int i = 0; i < 44; ++i) {
            const std::size_t size = 100 * 1024 + static_cast<std::size_t>((i * 37) % 44) * 11900;
            staged.push_back("MAP" + std::to_string(i + 1) + ".MAP");
            vt::fixtures::writeBytes(work + "/" + staged.back(),
                                     vt::fixtures::sizedMap(size, static_cast<unsigned>(i)));
        }
        for (int i = 0; i < 4; ++i) {
            staged.push_back("TRACK" + std::to_string(i + 1) + ".MID");
            vt::fixtures::writeBytes(work + "/" + staged.back(),
                                     vt::fixtures::sizedMidi(150 * 1024, 100u + i));
        }
    }
    ~Bed() { std::filesystem::remove_all(root); }

    vt::ProcessEnvironment env_;
    vt::SystemClock clock_;
    vt::SeededRandom random_;
    vt::PosixProgramLauncher launcher_;
    FixedScreen screen_;
    NoHelp help_;
    vt::Platform platform_{ui, fs, env_, clock_, random_, launcher_, screen_, help_};
    std::unique_ptr<vt::Session> session_;
    int lines_ = 0;
};

void ReadWrite(benchmark::State& state) {
    Bed& bed = Bed::get();
    bed.session(static_cast<int>(state.range(0)));
    for (auto _ : state) writePlain(bed.out + "/user.con", readPlain(bed.app + "/CONPlutonium.VT"));
}

void Rewrite(benchmark::State& state) {
    Bed& bed = Bed::get();
    vt::Session& session = bed.session(static_cast<int>(state.range(0)));
    // The pristine copy as Create Episode reads it, once; only the transform is measured.
    std::string pristine;
    if (!bed.fs.readFile(vt::UserConWriter::pristinePath(session), pristine))
        state.SkipWithError("no pristine copy");
    for (auto _ : state) {
        const std::string bytes =
            vt::UserConWriter::write(pristine, session.levelTable, session.maps, session.stats);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void Read(benchmark::State& state) {
    Bed& bed = Bed::get();
    bed.session(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string bytes = readPlain(bed.game + "/USER.CON");
        benchmark::DoNotOptimize(bytes.data());
    }
}

void LoadLevelTable(benchmark::State& state) {
    Bed& bed = Bed::get();
    vt::Session& session = bed.session(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const vt::FileCommand command(bed.fs);
        session.levelTable.clear();
        if (!vt::GameDiscovery::loadLevelTable(session)) state.SkipWithError("no USER.CON");
    }
}

void CopyAndSync(benchmark::State& state) {
    Bed& bed = Bed::get();
    bed.session(945);
    for (auto _ : state) {
        writePlain(bed.copies + "/USER.CON", readPlain(bed.app + "/CONPlutonium.VT"));
        for (const auto& name : bed.staged)
            writePlain(bed.copies + "/" + name, readPlain(bed.work + "/" + name));
        const int fd = ::open(bed.copies.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::syncfs(fd);
        ::close(fd);
    }
}

void CreateEpisode(benchmark::State& state) {
    Bed& bed = Bed::get();
    vt::Session& session = bed.session(945);
    for (auto _ : state) {
        const vt::FileCommand command(bed.fs);
        vt::EpisodeCreation::createEpisode(session);
        if (bed.ui.lastText.rfind("Finished editing ", 0) != 0) state.SkipWithError("failed");
    }
}

}  // namespace

BENCHMARK(ReadWrite)->Arg(945)->UseRealTime();
BENCHMARK(Rewrite)->Arg(945)->UseRealTime();
BENCHMARK(ReadWrite)->Arg(100000)->UseRealTime();
BENCHMARK(Rewrite)->Arg(100000)->UseRealTime();
BENCHMARK(Read)->Arg(945)->UseRealTime();
BENCHMARK(LoadLevelTable)->Arg(945)->UseRealTime();
BENCHMARK(Read)->Arg(100000)->UseRealTime();
BENCHMARK(LoadLevelTable)->Arg(100000)->UseRealTime();
BENCHMARK(CopyAndSync)->Arg(44)->UseRealTime();
BENCHMARK(CreateEpisode)->Arg(44)->UseRealTime();
