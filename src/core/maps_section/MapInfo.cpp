/*
 * Reads a BUILD map's raw bytes to count its player starts and find an exit, and shows the result
 * for the map selected in File1. countMapStarts walks the file in order: the sector count, the
 * sectors, the wall count, the walls, the sprite count, then each sprite. It checks every count
 * against the bytes actually read before moving on. showMapInfo reads at most kMaxScanBytes, scans
 * once for DukeMatch and once for Co-Op, and reports a cut-short file instead of partial counts.
 */
#include "maps_section/MapInfo.h"

#include <algorithm>

#include "platform/BusyGuard.h"
#include "platform/Text.h"

namespace vt {

namespace {

constexpr std::size_t kFirstSector = 22;
constexpr std::size_t kSectorBytes = 40;
constexpr std::size_t kWallBytes = 32;
constexpr std::size_t kSpriteBytes = 44;

std::uint8_t byteAt(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]);
}

// Reads a little-endian 16-bit count at `at`, moving past it; false past the end.
bool readCount(const std::string& bytes, std::size_t& at, std::size_t& count) {
    if (bytes.size() < at + 2) return false;
    // Low byte first: the bytes 0x03 0x01 give 3 + 256 × 1 = 259.
    count = byteAt(bytes, at) + 256u * byteAt(bytes, at + 1);
    at += 2;
    return true;
}

// Moves past `count` records of `size` bytes; false when the bytes end before them.
bool skipRecords(const std::string& bytes, std::size_t& at, std::size_t count, std::size_t size) {
    // Dividing the remaining bytes keeps the check from overflowing as count × size could: 100
    // bytes left, size 40, count 3 gives 100 / 40 = 2 < 3, so false.
    if (bytes.size() < at || (bytes.size() - at) / size < count) return false;
    at += count * size;
    return true;
}

// A sector whose low tag is 65535 ends the level when the player walks into it, and so
// does one of 65534.
bool anyExitSector(const std::string& bytes, std::size_t first, std::size_t sectors) {
    for (std::size_t i = 0; i < sectors; ++i) {
        const std::size_t at = first + i * kSectorBytes;
        // Byte 35 holds the low tag's high byte and byte 34 its low byte, so 255 with 254 or 255
        // means 65534 or 65535.
        if (byteAt(bytes, at + 35) == 255 && byteAt(bytes, at + 34) >= 254) return true;
    }
    return false;
}

std::string countText(const MapStarts& starts) {
    // A count stops at 255, so anything beyond it is shown as a phrase.
    return starts.moreThanCounted ? "more than 255" : std::to_string(starts.count);
}

}  // namespace

MapStarts MapInfo::countMapStarts(const std::string& bytes, std::uint8_t code) {
    MapStarts found;
    // The sector count sits in the two bytes just before the first sector, at offsets 20 and 21.
    std::size_t at = kFirstSector - 2;
    std::size_t sectors = 0, walls = 0, sprites = 0;
    if (!readCount(bytes, at, sectors) || !skipRecords(bytes, at, sectors, kSectorBytes) ||
        !readCount(bytes, at, walls) || !skipRecords(bytes, at, walls, kWallBytes) ||
        !readCount(bytes, at, sprites)) {
        found.complete = false;
        return found;
    }
    // skipRecords has already confirmed that every sector record lies within the bytes, so this
    // scan reads no further than the data.
    found.exitable = anyExitSector(bytes, kFirstSector, sectors);
    for (std::size_t i = 0; i < sprites; ++i, at += kSpriteBytes) {
        // Sprites are checked one at a time, so a file cut inside its sprites keeps what was found
        // before the cut but marks the result incomplete.
        if (bytes.size() - at < kSpriteBytes) {
            found.complete = false;
            break;
        }
        const std::uint8_t tileLow = byteAt(bytes, at + 14);
        const std::uint8_t tileHigh = byteAt(bytes, at + 15);
        const std::uint8_t tagLow = byteAt(bytes, at + 38);
        const std::uint8_t tagHigh = byteAt(bytes, at + 39);
        // 125 + 256 × 5 gives tile 1405; only the low byte of the low tag is compared with `code`.
        if (tileLow == 125 && tileHigh == 5 && tagLow == code) {
            if (found.count < 255)
                ++found.count;
            else
                found.moreThanCounted = true;
        }
        // The nuke button ends the level whatever its low tag.
        if (tileLow == 142 && tileHigh == 0) found.exitable = true;
        if (tileLow == 1 && tileHigh == 0 && tagLow == 255 && tagHigh == 255) found.exitable = true;
    }
    return found;
}

std::string MapInfo::exitableText(bool exitable) {
    return exitable ? "Exitable?: YES" : "Exitable?: NO!";
}

void MapInfo::showMapInfo(Session& session, int fileLine) {
    auto& ui = session.platform.ui;
    const MapSlots& maps = session.maps;
    if (maps.mapFiles.empty()) {
        ui.messageBox(
            "You will need to Browser for a folder with maps in it, then highlight the map that "
            "you wish to know more info about.",
            "No Maps Found!");
        return;
    }
    const std::string name = maps.fileAt(fileLine);
    if (name.empty()) {
        ui.messageBox(
            "Choose one of the maps in the map list below, then try again.\r\rTIP: Right Click "
            "over the map that you wish to know more about.",
            "No Map Selected!");
        return;
    }

    BusyGuard busy(ui, Window::Maps);
    const std::string path = joinPath(maps.mapFolder, name);
    std::string bytes;
    // Never more than the largest map the counts can announce.
    const std::int64_t length = session.platform.fs.fileLength(path);
    // A length that cannot be read (-1) asks for zero bytes.
    const std::size_t wanted =
        length < 0 ? 0 : std::min(static_cast<std::size_t>(length), kMaxScanBytes);
    const IoResult read = session.platform.fs.readAt(path, 0, wanted, bytes);
    if (!read) {
        ui.messageBox("Vantrel could not open " + path + "\r" + read.reason +
                          "\r\rNo map information can be shown for it.",
                      session.pickMessageTitle());
        return;
    }
    const MapStarts dukeMatch = countMapStarts(bytes, 0);
    // Both scans walk the same records and find the same exits; only the Co-Op result's
    // completeness and exit are used below.
    const MapStarts coop = countMapStarts(bytes, 1);
    if (!coop.complete) {
        ui.messageBox("The map " + path +
                          " ends before all of the sectors, walls and sprites that it announces; "
                          "it may be damaged, or it may not be a Duke Nukem 3D map.\r\rNo map "
                          "information can be shown for it.",
                      session.pickMessageTitle());
        return;
    }
    ui.messageBox("DukeMatch Starts: " + countText(dukeMatch) +
                      "\r\rCo-Op Starts: " + countText(coop) + "\r\r" + exitableText(coop.exitable),
                  name + " Info...");
}

}  // namespace vt
