#include "session/UserConWriter.h"

#include <array>
#include <string_view>

#include "model/DefineTable.h"
#include "platform/Text.h"
#include "session/UserConChecks.h"

namespace vt {

namespace {

// The row of the define table whose "define NAME" begins the line, or nullptr.
const DefineTable::Row* defineRowOf(const std::string& line) {
    static const std::string prefix = "define ";
    static const auto names = [] {
        std::array<std::string_view, DefineTable::kRowCount> out;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = DefineTable::rows()[i].name;
        return out;
    }();
    if (!startsWith(line, prefix)) return nullptr;
    const std::string_view rest = std::string_view(line).substr(prefix.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        if (rest.substr(0, names[i].size()) == names[i]) return &DefineTable::rows()[i];
    return nullptr;
}

// The text written after "define NAME ".
const std::string& valueOf(const DefineTable::Row& row, const StatsValues& stats) {
    static const std::string yes = "YES";
    static const std::string no = "NO";
    switch (row.source) {
        case DefineTable::Row::Source::CameraSwitch:
            return stats.cameraDestroyable() ? yes : no;
        case DefineTable::Row::Source::FreezerSwitch:
            return stats.freezeHurtOwner() ? yes : no;
        case DefineTable::Row::Source::Box:
            break;
    }
    return stats.boxText(row.group, row.index);
}

// Level counter i has a row in the level table and a filled slot (slots 0 to 43).
bool hasLevel(std::size_t i, const LevelTable& levels, const MapSlots& maps) {
    return i < static_cast<std::size_t>(levels.rowCount()) && i < maps.mapName.size() &&
           !maps.mapName[i].empty();
}

// "definelevelname", volume, level, the slot's map, par time, designers' time and title.
void appendLevelLine(std::string& out, std::size_t i, const LevelTable& levels,
                     const MapSlots& maps) {
    out += "definelevelname";
    for (const std::string* field :
         {&levels.container1[i], &levels.container2[i], &maps.mapName[i], &levels.container4[i],
          &levels.container5[i], &levels.container6[i]}) {
        out += ' ';
        out += *field;
    }
}

}  // namespace

std::string UserConWriter::write(const std::string& pristine, const LevelTable& levels,
                                 const MapSlots& maps, const StatsValues& stats) {
    const auto lines = splitLines(pristine);
    std::string out;
    out.reserve(pristine.size() + lines.size() * 2 + 1024);
    std::size_t levelCounter = 0;
    for (const auto& line : lines) {
        if (!startsWith(line, "define")) {
            out += line;
        } else if (LevelTable::isLevelLine(line)) {
            if (hasLevel(levelCounter, levels, maps))
                appendLevelLine(out, levelCounter, levels, maps);
            else
                out += line;
            ++levelCounter;
        } else if (const DefineTable::Row* row = defineRowOf(line)) {
            out += "define ";
            out += row->name;
            out += ' ';
            out += valueOf(*row, stats);
        } else {
            out += line;
        }
        out += "\r\n";
    }
    return out;
}

std::string UserConWriter::pristinePath(const Session& session) {
    return joinPath(session.appFolder,
                    session.gameVersion.isPlutonium() ? "CONPlutonium.VT" : "CONRestore.VT");
}

IoResult UserConWriter::rewriteUserCon(Session& session) {
    auto& fs = session.platform.fs;
    // The pristine copy is read whole before USER.CON is touched.
    const std::string source = pristinePath(session);
    std::string pristine;
    const IoResult read = fs.readFile(source, pristine);
    if (!read) return IoResult::failure("Vantrel could not read " + source + "\r" + read.reason);

    const std::string target = UserConChecks::path(session);
    const IoResult written = fs.writeFileAtomic(
        target, write(pristine, session.levelTable, session.maps, session.stats));
    if (!written)
        return IoResult::failure("Vantrel could not write " + UserConChecks::shownPath(session) +
                                 "\r" + written.reason);
    return IoResult::success();
}

}  // namespace vt
