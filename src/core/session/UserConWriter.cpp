#include "session/UserConWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "model/DefineTable.h"
#include "platform/LineCursor.h"
#include "platform/Text.h"
#include "session/UserConChecks.h"

namespace vt {

namespace {

constexpr std::string_view kDefine = "define";
constexpr std::string_view kDefineBlank = "define ";

// The first 8 bytes of a text as one number that orders as the text does.
std::uint64_t key8(std::string_view text) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i)
        key = key << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return key;
}

// The define table's names found by their first 8 bytes, for a quick search.
class DefineNames {
public:
    DefineNames() {
        const auto& rows = DefineTable::rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string_view name = rows[i].name;
            if (name.size() < 8) shortName_ = true;
            entries_.push_back({key8(name), name, &rows[i]});
            buckets_[bucketOf(entries_.back().key)].push_back(static_cast<std::uint8_t>(i));
        }
    }

    // The row whose NAME begins `text`, or nullptr.
    const DefineTable::Row* rowBeginning(std::string_view text) const {
        if (shortName_ || text.size() < 8) {
            for (const auto& entry : entries_)
                if (text.substr(0, entry.name.size()) == entry.name) return entry.row;
            return nullptr;
        }
        // A name that begins the text shares its first 8 bytes.
        const std::uint64_t key = key8(text);
        for (const std::uint8_t i : buckets_[bucketOf(key)]) {
            const Entry& entry = entries_[i];
            if (entry.key == key && text.substr(0, entry.name.size()) == entry.name)
                return entry.row;
        }
        return nullptr;
    }

private:
    struct Entry {
        std::uint64_t key;
        std::string_view name;
        const DefineTable::Row* row;
    };
    static std::size_t bucketOf(std::uint64_t key) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 57);
    }
    std::vector<Entry> entries_;
    std::array<std::vector<std::uint8_t>, 128> buckets_;
    bool shortName_ = false;
};

// The row of the define table whose "define NAME" begins the line, or nullptr.
const DefineTable::Row* defineRowOf(std::string_view line) {
    static const DefineNames names;
    if (line.substr(0, kDefineBlank.size()) != kDefineBlank) return nullptr;
    return names.rowBeginning(line.substr(kDefineBlank.size()));
}

// The text written after "define NAME ".
std::string_view valueOf(const DefineTable::Row& row, const StatsValues& stats) {
    switch (row.source) {
        case DefineTable::Row::Source::CameraSwitch:
            return stats.cameraDestroyable() ? "YES" : "NO";
        case DefineTable::Row::Source::FreezerSwitch:
            return stats.freezeHurtOwner() ? "YES" : "NO";
        case DefineTable::Row::Source::Box:
            break;
    }
    return stats.boxText(row.group, row.index);
}

// Level counter i has a row in the level table and a filled slot (slots 0 to 43).
bool hasLevel(std::size_t i, const LevelTable& levels, const MapSlots& maps) {
    return i < levels.rows().size() && i < maps.mapName.size() && !maps.mapName[i].empty();
}

// "definelevelname", volume, level, the slot's map, par time, designers' time and title.
void appendLevelLine(std::string& out, const LevelRow& row, const std::string& map) {
    const std::string_view fields[] = {row.volume,  row.level,         map,
                                       row.parTime, row.designersTime, row.title};
    out += "definelevelname";
    for (const std::string_view field : fields) {
        out += ' ';
        out += field;
    }
}

// The line at `at` is a level line or begins with "define", a blank and a NAME of the
// define table: the lines the writer changes or counts. (No NAME holds a line end, so
// comparing a NAME with the bytes from there on is comparing it with the line.)
bool mayChange(std::string_view bytes, std::size_t at) {
    if (at + 6 >= bytes.size() || bytes[at] != 'd') return false;
    const std::string_view rest = bytes.substr(at);
    if (bytes[at + 6] == 'l') return LevelTable::isLevelLine(rest);
    return bytes[at + 6] == ' ' && defineRowOf(rest) != nullptr;
}

// Where the line holding position `at` begins, knowing that every line from `from` on
// ends in CR LF up to it.
std::size_t startOfLineAt(std::string_view bytes, std::size_t from, std::size_t at) {
    while (at > from && bytes[at - 1] != '\n') --at;
    return at;
}

// The first line, from the line that begins at `from` on, that the writer must look at:
// one that it changes or counts, or that does not end in CR LF. Every line before it passes as it
// stands. The size of the bytes when there is none.
std::size_t firstLineToLookAt(std::string_view bytes, std::size_t from) {
    constexpr auto none = std::string_view::npos;
    const std::size_t size = bytes.size();
    if (mayChange(bytes, from)) return from;
    // The line to look at because of the byte at j, or none.
    auto lookAt = [bytes, from, size](std::size_t j) {
        const char c = bytes[j];
        if (c == '\r')
            return j + 1 < size && bytes[j + 1] == '\n' ? none : startOfLineAt(bytes, from, j);
        if (c != '\n') return none;
        if (j == from || bytes[j - 1] != '\r') return startOfLineAt(bytes, from, j);
        return mayChange(bytes, j + 1) ? j + 1 : none;
    };
    std::size_t j = from;
    if (j == 0 && size > 0) {
        if (lookAt(0) != none) return lookAt(0);
        j = 1;
    }
#if defined(__SSE2__)
    // Sixteen bytes at a time: a stretch without a line end passes at once; in one with
    // line ends, every CR must be followed by an LF and every LF preceded by a CR, and each
    // line that begins there is tried. Anything else is looked at byte by byte below.
    typedef char Lanes __attribute__((vector_size(16)));
    const Lanes cr = Lanes{} + '\r';
    const Lanes lf = Lanes{} + '\n';
    for (;;) {
        for (; j + 17 <= size; j += 16) {
            Lanes at;
            std::memcpy(&at, bytes.data() + j, 16);
            const auto crs = static_cast<unsigned>(
                __builtin_ia32_pmovmskb128(reinterpret_cast<Lanes>(at == cr)));
            const auto lfs = static_cast<unsigned>(
                __builtin_ia32_pmovmskb128(reinterpret_cast<Lanes>(at == lf)));
            if (!(crs | lfs)) continue;
            const unsigned pairedLfs = ((crs << 1) & 0xFFFFu) | (bytes[j - 1] == '\r' ? 1u : 0u);
            if (lfs != pairedLfs || ((crs & 0x8000u) && bytes[j + 16] != '\n')) break;
            for (unsigned ends = lfs; ends; ends &= ends - 1) {
                const std::size_t start = j + static_cast<std::size_t>(__builtin_ctz(ends)) + 1;
                if (mayChange(bytes, start)) return start;
            }
        }
        if (j + 17 > size) break;
        // A stretch with an odd line end, byte by byte.
        for (const std::size_t end = j + 16; j < end; ++j) {
            const std::size_t found = lookAt(j);
            if (found != none) return found;
        }
    }
#endif
    for (; j < size; ++j) {
        const std::size_t found = lookAt(j);
        if (found != none) return found;
    }
    // A last line without a line end needs one.
    return size > from && bytes[size - 1] != '\n' ? startOfLineAt(bytes, from, size) : size;
}

}  // namespace

std::string UserConWriter::write(std::string_view pristine, const LevelTable& levels,
                                 const MapSlots& maps, const StatsValues& stats) {
    std::string out;
    out.reserve(pristine.size() + pristine.size() / 16 + 1024);
    // Lines that pass unchanged and already end in CR LF are copied in one run.
    std::size_t runStart = 0;
    std::size_t levelCounter = 0;
    LineCursor cursor(pristine);
    std::string_view line;
    for (;;) {
        cursor.skipTo(firstLineToLookAt(pristine, cursor.nextStart()));
        if (!cursor.next(line)) break;
        const DefineTable::Row* row = nullptr;
        bool rebuiltLevel = false;
        if (!line.empty() && line[0] == 'd' && line.substr(0, kDefine.size()) == kDefine) {
            if (LevelTable::isLevelLine(line)) {
                rebuiltLevel = hasLevel(levelCounter, levels, maps);
                ++levelCounter;
            } else {
                row = defineRowOf(line);
            }
        }
        const bool unchanged = !rebuiltLevel && !row;
        if (unchanged && cursor.endsInCrLf()) continue;

        out.append(pristine, runStart, cursor.lineStart() - runStart);
        if (rebuiltLevel) {
            appendLevelLine(out, levels.rows()[levelCounter - 1], maps.mapName[levelCounter - 1]);
        } else if (row) {
            out += kDefineBlank;
            out += row->name;
            out += ' ';
            out += valueOf(*row, stats);
        } else {
            out += line;
        }
        out += "\r\n";
        runStart = cursor.nextStart();
    }
    out.append(pristine, runStart, std::string_view::npos);
    return out;
}

const char* const UserConWriter::kRestoreName = "CONRestore.VT";
const char* const UserConWriter::kPlutoniumName = "CONPlutonium.VT";

std::string UserConWriter::pristinePath(const Session& session) {
    return joinPath(session.appFolder,
                    session.gameVersion.isPlutonium() ? kPlutoniumName : kRestoreName);
}

IoResult UserConWriter::readPristine(Session& session, std::string& bytes) {
    const std::string source = pristinePath(session);
    const IoResult read = session.platform.fs.readFile(source, bytes);
    if (!read) return IoResult::failure("Vantrel could not read " + source + "\r" + read.reason);
    return read;
}

IoResult UserConWriter::newUserCon(Session& session, std::string& bytes) {
    std::string pristine;
    const IoResult read = readPristine(session, pristine);
    if (!read) return read;
    bytes = write(pristine, session.levelTable, session.maps, session.stats);
    return IoResult::success();
}

IoResult UserConWriter::writeFailure(const Session& session, const IoResult& written) {
    return IoResult::failure("Vantrel could not write " + UserConChecks::shownPath(session) + "\r" +
                             written.reason);
}

}  // namespace vt
