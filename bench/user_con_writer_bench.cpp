// The USER.CON writer and the level-table reader against a plain copy of the same bytes:
// the ratio of each to PlainCopy on the same input is the figure that matters.
#include <benchmark/benchmark.h>

#include <string>

#include "GameFixtures.h"
#include "episode_core/LevelTable.h"
#include "episode_core/UserConWriter.h"
#include "maps_section/MapSlots.h"
#include "platform/Text.h"
#include "stats_section/StatsValues.h"

namespace {

enum class Shape { Realistic, HundredThousandLines };

// The demo's USER.CON (comments, about 60 defines, 44 level lines), or that text repeated
// until it holds 100,000 lines.
const std::string& pristine(Shape shape) {
    static const std::string realistic = vt::fixtures::userCon(44);
    static const std::string large = [] {
        const auto lines = vt::splitLines(realistic);
        std::vector<std::string> out;
        out.reserve(100000);
        while (out.size() < 100000) out.push_back(lines[out.size() % lines.size()]);
        return vt::joinLinesCrLf(out);
    }();
    return shape == Shape::Realistic ? realistic : large;
}

// The state Create Episode writes from: the level table read from the same text, every
// slot filled with its level's own map, a few values changed.
struct Episode {
    vt::LevelTable levels;
    vt::MapSlots maps;
    vt::StatsValues stats;

    explicit Episode(const std::string& bytes) {
        levels.appendFromBytes(bytes);
        for (int i = 0; i < vt::MapSlots::kSlotCount && i < levels.rowCount(); ++i)
            maps.mapName[static_cast<std::size_t>(i)] =
                levels.rows[static_cast<std::size_t>(i)].map;
        stats.setValue(vt::BarGroup::PlayOpt, 0, 150);
        stats.setValue(vt::BarGroup::PlayOpt, 4, 5500);
        stats.setCameraDestroyable(true);
    }
};

void PlainCopy(benchmark::State& state, Shape shape) {
    const std::string& bytes = pristine(shape);
    for (auto _ : state) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void RewriteUserCon(benchmark::State& state, Shape shape) {
    const std::string& bytes = pristine(shape);
    const Episode episode(bytes);
    for (auto _ : state) {
        std::string out =
            vt::UserConWriter::write(bytes, episode.levels, episode.maps, episode.stats);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void LoadLevelTable(benchmark::State& state, Shape shape) {
    const std::string& bytes = pristine(shape);
    for (auto _ : state) {
        vt::LevelTable table;
        table.appendFromBytes(bytes);
        benchmark::DoNotOptimize(table.rows.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK_CAPTURE(PlainCopy, realistic, Shape::Realistic);
BENCHMARK_CAPTURE(RewriteUserCon, realistic, Shape::Realistic);
BENCHMARK_CAPTURE(LoadLevelTable, realistic, Shape::Realistic);
BENCHMARK_CAPTURE(PlainCopy, lines_100000, Shape::HundredThousandLines);
BENCHMARK_CAPTURE(RewriteUserCon, lines_100000, Shape::HundredThousandLines);
BENCHMARK_CAPTURE(LoadLevelTable, lines_100000, Shape::HundredThousandLines);
