/*
 * Builds USER.CON from a pristine copy kept in AppFolder. write walks the pristine copy line by
 * line. A "define NAME" line of the define table gets its value from the stats. A level line gets
 * the level table's row and the slot's map when that slot is filled. Every other line passes
 * through as it was. newUserCon reads the pristine copy whole and hands back the new bytes.
 * rewriteUserCon then writes those bytes over USER.CON in one atomic write, so a read failure
 * leaves the old file untouched.
 */
#include "episode_core/UserConWriter.h"

#include <array>
#include <string_view>

#include "episode_core/DefineTable.h"
#include "episode_core/UserConChecks.h"
#include "platform/LineCursor.h"
#include "platform/Text.h"

namespace vt {

namespace {

constexpr std::string_view kDefine = "define";
constexpr std::string_view kDefineBlank = "define ";

// The row of the define table whose "define NAME" begins the line, or nullptr.
const DefineTable::Row* defineRowOf(std::string_view line) {
    // Built once, on the first call. The first row whose name prefixes the rest of the line wins,
    // so the table's order decides between overlapping names.
    static const auto names = [] {
        std::array<std::string_view, DefineTable::kRowCount> out;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = DefineTable::rows()[i].name;
        return out;
    }();
    // Only "define" followed by a blank qualifies; "definelevelname" lines are handled by the
    // level-line branch instead.
    if (line.substr(0, kDefineBlank.size()) != kDefineBlank) return nullptr;
    const std::string_view rest = line.substr(kDefineBlank.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        if (rest.substr(0, names[i].size()) == names[i]) return &DefineTable::rows()[i];
    return nullptr;
}

// The text written after "define NAME ".
std::string_view valueOf(const DefineTable::Row& row, const StatsValues& stats) {
    // The two switch rows write YES or NO; Box rows take the stats' text for their group and
    // index.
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
    // A counter past either table, or an empty slot name, leaves the pristine level line
    // unchanged.
    return i < levels.rows.size() && i < maps.mapName.size() && !maps.mapName[i].empty();
}

// "definelevelname", volume, level, the slot's map, par time, designers' time and title.
void appendLevelLine(std::string& out, const LevelRow& row, const std::string& map) {
    out += "definelevelname";
    for (const std::string* field :
         {&row.volume, &row.level, &map, &row.parTime, &row.designersTime, &row.title}) {
        out += ' ';
        out += *field;
    }
}

}  // namespace

std::string UserConWriter::write(std::string_view pristine, const LevelTable& levels,
                                 const MapSlots& maps, const StatsValues& stats) {
    std::string out;
    // Room for growth: a 32000-byte pristine file reserves 32000 + 2000 + 1024 = 35024 bytes.
    out.reserve(pristine.size() + pristine.size() / 16 + 1024);
    // Lines that pass unchanged and already end in CR LF are copied in one run.
    std::size_t runStart = 0;
    // Counts every level line, filled or not, so the nth level line always pairs with slot n-1.
    std::size_t levelCounter = 0;
    LineCursor cursor(pristine);
    std::string_view line;
    while (cursor.next(line)) {
        const DefineTable::Row* row = nullptr;
        bool rebuiltLevel = false;
        // The prefix test is case-sensitive; lines starting "Define" pass through untouched.
        if (line.substr(0, kDefine.size()) == kDefine) {
            if (LevelTable::isLevelLine(line)) {
                rebuiltLevel = hasLevel(levelCounter, levels, maps);
                ++levelCounter;
            } else {
                row = defineRowOf(line);
            }
        }
        const bool unchanged = !rebuiltLevel && !row;
        // The line joins the pending run that begins at runStart.
        if (unchanged && cursor.endsInCrLf()) continue;

        // Flushes the pending run of unchanged lines that ended in CR LF, up to where this line
        // starts.
        out.append(pristine, runStart, cursor.lineStart() - runStart);
        if (rebuiltLevel) {
            appendLevelLine(out, levels.rows[levelCounter - 1], maps.mapName[levelCounter - 1]);
        } else if (row) {
            out += kDefineBlank;
            out += row->name;
            out += ' ';
            out += valueOf(*row, stats);
        } else {
            // An unchanged line reaches here only when it ended in a bare LF or had no end; it is
            // rewritten with CR LF.
            out += line;
        }
        out += "\r\n";
        // The next run begins after this line's own line end.
        runStart = cursor.nextStart();
    }
    // Copies the unchanged CR LF lines left after the last rewritten line, which may be the whole
    // file.
    out.append(pristine, runStart, std::string_view::npos);
    return out;
}

std::string UserConWriter::pristinePath(const Session& session) {
    // Game version 3 takes CONRestore.VT; every other version takes CONPlutonium.VT.
    return joinPath(session.appFolder,
                    session.gameVersion == 3 ? "CONRestore.VT" : "CONPlutonium.VT");
}

IoResult UserConWriter::newUserCon(Session& session, std::string& bytes) {
    const std::string source = pristinePath(session);
    std::string pristine;
    const IoResult read = session.platform.fs.readFile(source, pristine);
    if (!read) return IoResult::failure("Vantrel could not read " + source + "\r" + read.reason);
    bytes = write(pristine, session.levelTable, session.maps, session.stats);
    return IoResult::success();
}

IoResult UserConWriter::writeFailure(const Session& session, const IoResult& written) {
    return IoResult::failure("Vantrel could not write " + UserConChecks::shownPath(session) + "\r" +
                             written.reason);
}

IoResult UserConWriter::rewriteUserCon(Session& session) {
    // The pristine copy is read whole before USER.CON is touched.
    std::string bytes;
    const IoResult made = newUserCon(session, bytes);
    if (!made) return made;
    const IoResult written =
        session.platform.fs.writeFileAtomic(UserConChecks::path(session), bytes);
    // A failure names USER.CON as the user sees it, followed by the file system's reason.
    return written ? written : writeFailure(session, written);
}

}  // namespace vt
