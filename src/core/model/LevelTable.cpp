#include "model/LevelTable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/LineCursor.h"

namespace vt {

namespace {

constexpr char kLevelWord[] = "definelevelname";
constexpr std::size_t kLevelWordLength = sizeof kLevelWord - 1;

// The blanks of a level line as the game reads them: a run of blanks, however long, is
// one separator. A run is known by its first and its last blank; a run the line does not
// have is at npos.
struct Separator {
    std::size_t first;
    std::size_t last;
};

constexpr auto npos = std::string_view::npos;

// Scans the line that begins `bytes` from `from` to its end: the first CR or LF, or the end
// of the bytes. Puts the positions of its first six blanks into blank[1] to blank[6], in
// order (npos for blanks the line does not have), and gives the length of the line.
std::size_t scanBlanks(std::string_view bytes, std::size_t from, std::size_t (&blank)[7]) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    int found = 0;
    std::size_t i = from;
    for (int k = 1; k <= 6; ++k) blank[k] = npos;
#if defined(__SSE2__)
    // Sixteen bytes at a time: the blanks and the line ends of a block are the set bits
    // of its masks; blanks after the line end do not count.
    typedef char Lanes __attribute__((vector_size(16)));
    const Lanes space = Lanes{} + ' ';
    const Lanes cr = Lanes{} + '\r';
    const Lanes lf = Lanes{} + '\n';
    for (; i + 16 <= size; i += 16) {
        Lanes chunk;
        std::memcpy(&chunk, data + i, 16);
        const auto ends = static_cast<unsigned>(
            __builtin_ia32_pmovmskb128(reinterpret_cast<Lanes>((chunk == cr) | (chunk == lf))));
        auto blanks = static_cast<unsigned>(
            __builtin_ia32_pmovmskb128(reinterpret_cast<Lanes>(chunk == space)));
        if (ends) blanks &= (ends & (0u - ends)) - 1;
        for (; blanks && found < 6; blanks &= blanks - 1)
            blank[++found] = i + static_cast<std::size_t>(__builtin_ctz(blanks));
        if (ends) return i + static_cast<std::size_t>(__builtin_ctz(ends));
        if (found == 6) return LineCursor::lineEndFrom(bytes, i + 16);
    }
#endif
    for (; i < size && data[i] != '\r' && data[i] != '\n'; ++i)
        if (data[i] == ' ' && found < 6) blank[++found] = i;
    return i;
}

// As scanBlanks, for a line whose fields may be padded: puts its first six runs of blanks
// into run[1] to run[6] (npos for runs the line does not have).
std::size_t scanRuns(std::string_view bytes, std::size_t from, Separator (&run)[7]) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    int found = 0;
    std::size_t i = from;
    while (i < size && found < 6 && data[i] != '\r' && data[i] != '\n') {
        if (data[i] != ' ') {
            ++i;
            continue;
        }
        Separator& separator = run[++found];
        separator.first = i;
        while (i + 1 < size && data[i + 1] == ' ') ++i;
        separator.last = i++;
    }
    for (int k = found + 1; k <= 6; ++k) run[k] = {npos, npos};
    // The title needs no blanks: only where the line ends.
    return LineCursor::lineEndFrom(bytes, i);
}

// The row of a level line whose runs of blanks are known: `first(k)` and `last(k)` give
// where run k (1 to 6) begins and ends, npos for a run the line does not have. A field is
// what lies between two runs; a short line keeps what it has: a field whose closing run is
// missing runs to the end of the line, and the fields after it stay empty.
template <typename First, typename Last>
LevelRow rowOf(std::string_view line, First first, Last last) {
    const char* const data = line.data();
    const std::size_t size = line.size();
    auto between = [data, size](std::size_t after, std::size_t to) {
        return after == npos
                   ? std::string_view()
                   : std::string_view(data + after + 1, (to == npos ? size : to) - after - 1);
    };
    // w is the volume token's length plus one. The level is the w characters after the run
    // that follows the volume, less the last one when that is a blank; a line that ends
    // sooner gives what it holds, cut to w - 1 characters likewise.
    std::string_view level;
    if (last(2) != npos) {
        const std::size_t w = first(2) - last(1);
        const std::size_t at = last(2) + 1;
        std::size_t length = std::min(w, size - at);
        if (length > 0 && data[at + length - 1] == ' ') length = std::min(length, w - 1);
        level = std::string_view(data + at, length);
    }
    return LevelRow(
        last(1) != npos && last(1) + 1 < size ? line.substr(last(1) + 1, 1) : std::string_view(),
        level, between(last(3), first(4)), between(last(4), first(5)),
        between(last(5), first(6)), between(last(6), npos));
}

// Appends the row of a line whose fields may be padded, read byte by byte; gives the
// length of the line. Kept apart from the common line's way, which it would only slow.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
std::size_t appendPaddedLine(std::vector<LevelRow>& rows, std::string_view bytes,
                             std::size_t from) {
    Separator run[7];
    const std::size_t size = scanRuns(bytes, from, run);
    rows.push_back(rowOf(
        bytes.substr(0, size), [&run](int k) { return run[k].first; },
        [&run](int k) { return run[k].last; }));
    return size;
}

}  // namespace

bool LevelTable::isLevelLine(std::string_view line) {
    return line.size() >= kLevelWordLength &&
           std::memcmp(line.data(), kLevelWord, kLevelWordLength) == 0;
}

void LevelTable::clear() {
    rows_.clear();
    texts_.clear();
}

std::string_view LevelTable::keep(std::string&& text) {
    texts_.push_back(std::make_shared<const std::string>(std::move(text)));
    return *texts_.back();
}

void LevelTable::appendLine(std::string_view line) {
    // The word holds no blank: the search for blanks starts after it.
    appendFirstLine(keep(std::string(line)), isLevelLine(line) ? kLevelWordLength : 0);
}

void LevelTable::setTitle(std::size_t row, std::string title) {
    LevelRow& target = rows_.at(row);
    target.title = keep(std::move(title));
}

std::size_t LevelTable::appendFirstLine(std::string_view bytes, std::size_t from) {
    // Most lines separate their fields with single blanks: their blanks are found sixteen
    // bytes at a time and give the row. Where two blanks stand side by side, a field of
    // that row is empty or begins with a blank: such a line, and a short line too, is read
    // again byte by byte for its runs of blanks.
    std::size_t blank[7];
    const std::size_t size = scanBlanks(bytes, from, blank);
    auto at = [&blank](int k) { return blank[k]; };
    const LevelRow row = rowOf(bytes.substr(0, size), at, at);
    auto blankFirst = [](std::string_view field) { return !field.empty() && field[0] == ' '; };
    if (blankFirst(row.volume) || blankFirst(row.level) || row.map.empty() ||
        row.parTime.empty() || row.designersTime.empty() || blankFirst(row.title))
        return appendPaddedLine(rows_, bytes, from);
    rows_.push_back(row);
    return size;
}

void LevelTable::appendFromBytes(std::string&& file) {
    // The rows are views of the bytes where the table keeps them.
    const std::string_view bytes = keep(std::move(file));
    // Level lines are found without walking every line: the 'v' of the word is searched,
    // and a hit counts when the word stands there at the start of a line (the start of the
    // bytes, or just after a CR or an LF, which is where every line begins). The levels of
    // a file mostly follow one another, so the line after a level line is tried first.
    constexpr std::size_t kV = 8;  // "definelevelname"[8] == 'v'
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    auto levelLineAt = [data, size](std::size_t start) {
        return start + kLevelWordLength <= size &&
               std::memcmp(data + start, kLevelWord, kLevelWordLength) == 0 &&
               (start == 0 || data[start - 1] == '\r' || data[start - 1] == '\n');
    };
    if (rows_.capacity() < rows_.size() + 64)
        rows_.reserve(rows_.size() + 64);  // a game's 44 levels
    std::size_t from = 0;
    while (from + kLevelWordLength <= size) {
        std::size_t start = from;
        if (!levelLineAt(start)) {
            const void* hit = std::memchr(data + from + kV, 'v', size - from - kV);
            if (!hit) break;
            start = static_cast<std::size_t>(static_cast<const char*>(hit) - data) - kV;
            if (!levelLineAt(start)) {
                from = start + 1;
                continue;
            }
        }
        const std::size_t end = start + appendFirstLine(bytes.substr(start), kLevelWordLength);
        from = end + (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n' ? 2 : 1);
    }
}

}  // namespace vt
