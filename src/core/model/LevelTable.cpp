#include "model/LevelTable.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/LineCursor.h"

namespace vt {

namespace {

constexpr char kLevelWord[] = "definelevelname";
constexpr std::size_t kLevelWordLength = sizeof kLevelWord - 1;

// The blanks of a level line as the game reads them: a run of blanks, however long, is
// one separator. A run is known by its first and its last blank.
struct Separator {
    std::size_t first = std::string_view::npos;
    std::size_t last = std::string_view::npos;
};

// Scans the line that begins `bytes` from `from` to its end: the first CR or LF, or the end
// of the bytes. Puts its first six runs of blanks into run[1] to run[6], in order (runs the
// line does not have are left as they were), and gives the length of the line. Only the
// blank separates; a tab is part of a field.
std::size_t scanLine(std::string_view bytes, std::size_t from, Separator (&run)[7]) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    int found = 0;
    // The blank at p joins the run it follows or begins the next; false when it would begin
    // a seventh, where the title has begun.
    auto take = [&run, &found](std::size_t p) {
        if (found > 0 && p == run[found].last + 1) {
            run[found].last = p;
            return true;
        }
        if (found == 6) return false;
        run[++found] = {p, p};
        return true;
    };
    std::size_t i = from;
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
        for (; blanks; blanks &= blanks - 1) {
            const std::size_t p = i + static_cast<std::size_t>(__builtin_ctz(blanks));
            if (!take(p)) return LineCursor::lineEndFrom(bytes, p);
        }
        if (ends) return i + static_cast<std::size_t>(__builtin_ctz(ends));
        // The sixth run ended within the block: the title has begun.
        if (found == 6 && run[6].last + 1 < i + 16) return LineCursor::lineEndFrom(bytes, i + 16);
    }
#endif
    for (; i < size && data[i] != '\r' && data[i] != '\n'; ++i)
        if (data[i] == ' ' && !take(i)) return LineCursor::lineEndFrom(bytes, i);
    return i;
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
    constexpr auto npos = std::string_view::npos;
    Separator run[7];
    const std::size_t size = scanLine(bytes, from, run);
    const std::string_view line = bytes.substr(0, size);
    const char* const data = line.data();

    // The characters from the end of one run of blanks to the start of the next; to the end
    // of the line when that run is missing. A short line keeps what it has: a field whose
    // closing run is missing runs to the end of the line, and the fields after it stay empty.
    auto between = [data, size](const Separator& after, const Separator& to) {
        return after.last == npos ? std::string_view()
                                  : std::string_view(data + after.last + 1,
                                                     (to.first == npos ? size : to.first) -
                                                         after.last - 1);
    };
    // w is the volume token's length plus one. The level is the w characters after the run
    // that follows the volume, less the last one when that is a blank; a line that ends
    // sooner gives what it holds, cut to w - 1 characters likewise.
    std::string_view level;
    if (run[2].last != npos) {
        const std::size_t w = run[2].first - run[1].last;
        const std::size_t at = run[2].last + 1;
        std::size_t length = std::min(w, size - at);
        if (length > 0 && data[at + length - 1] == ' ') length = std::min(length, w - 1);
        level = std::string_view(data + at, length);
    }
    rows_.emplace_back(run[1].last != npos && run[1].last + 1 < size
                           ? line.substr(run[1].last + 1, 1)
                           : std::string_view(),
                       level, between(run[3], run[4]), between(run[4], run[5]),
                       between(run[5], run[6]), between(run[6], Separator()));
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
