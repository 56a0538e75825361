#include "episode_core/LocationsFile.h"

#include <vector>

#include "platform/Text.h"

namespace vt {

namespace {

// The keys in the order in which they are written and tested.
struct Key {
    const char* text;
    std::string ProgramLocations::*location;
};

const Key kKeys[] = {
    {"DMR=", &ProgramLocations::dunmerePath},
    {"QUILLHAVEN=", &ProgramLocations::quillhavenPath},
    {"LASTOPENED=", &ProgramLocations::lastOpenedFolder},
    {"ARTDIR=", &ProgramLocations::artFolder},
    {"MIDDIR=", &ProgramLocations::midiFolder},
};

// Harrowgate offers the places 0 to 3; the counter's 4 means all are taken, 5 that the
// tool's own entry was found.
constexpr int kPlaces = 4;
constexpr int kRegistered = 5;

std::string placeKey(int place) {
    return std::to_string(place) + "_EXE=";
}

}  // namespace

const char* const LocationsFile::kFileName = "Program Locations.VT";

ProgramLocations LocationsFile::parse(const std::string& bytes, ProgramLocations locations) {
    for (const auto& line : splitLines(bytes)) {
        for (const auto& key : kKeys) {
            const std::string text = key.text;
            if (toUpper(line.substr(0, text.size())) == text)
                locations.*key.location = line.substr(text.size());
        }
    }
    return locations;
}

std::string LocationsFile::serialize(const ProgramLocations& locations) {
    std::vector<std::string> lines;
    for (const auto& key : kKeys) {
        const std::string& value = locations.*key.location;
        const bool optional = key.location == &ProgramLocations::dunmerePath ||
                              key.location == &ProgramLocations::quillhavenPath;
        if (optional && value.empty()) continue;
        lines.push_back(key.text + value);
    }
    return joinLinesCrLf(lines);
}

LocationsFile::Registration LocationsFile::registerPlugIn(const std::string& torvaneBytes,
                                                          const std::string& appFolder) {
    const std::vector<std::string> lines = splitLines(torvaneBytes);
    int n = 0;
    for (const auto& line : lines) {
        if (toUpper(line) == std::to_string(n) + "_EXE=VANTREL.EXE") n = kRegistered;
        if (n == kRegistered) continue;
        for (int place = 0; place < kPlaces; ++place)
            if (startsWith(line, placeKey(place))) n = place + 1;
    }

    Registration result;
    std::vector<std::string> entry;
    if (n == kPlaces) {
        result.placesFull = true;
    } else if (n < kPlaces) {
        // Place lines out of order can leave the counter on a place another plug-in
        // holds; that place is never written a second time.
        bool taken = false;
        for (const auto& line : lines) taken = taken || startsWith(line, placeKey(n));
        if (!taken) {
            const std::string place = std::to_string(n);
            entry = {place + "_EXE=Vantrel.exe", place + "_DIR=" + appFolder + "/",
                     place + "_CAP=Vantrel"};
        }
    }
    // The front-end's own lines pass through byte for byte.
    result.bytes = appendLines(torvaneBytes, entry);
    return result;
}

void LocationsFile::load(Session& session) {
    auto& fs = session.platform.fs;
    const std::string path = joinPath(session.appFolder, kFileName);
    if (!fs.fileExists(path)) return;
    std::string bytes;
    if (!fs.readFile(path, bytes)) return;
    session.locations = parse(bytes, session.locations);
}

IoResult LocationsFile::save(Session& session) {
    auto& fs = session.platform.fs;
    const std::string locationsPath = joinPath(session.appFolder, kFileName);
    const IoResult written = fs.writeFileAtomic(locationsPath, serialize(session.locations));
    if (!written)
        return IoResult::failure("Vantrel could not save its program locations in " +
                                 locationsPath + ".\r" + written.reason);

    // Torvane.ini belongs to Harrowgate: it is replaced whole through a temporary of its
    // own, so it holds either its old content or the new one, never nothing, also while
    // another program or another Vantrel writes it.
    const std::string torvanePath = session.torvaneIniPath();
    std::string torvane;
    const IoResult read = fs.readFile(torvanePath, torvane);
    if (!read)
        return IoResult::failure("Vantrel could not read " + torvanePath +
                                 " to register itself as a plug-in of Harrowgate.\r" + read.reason);

    const Registration registration = registerPlugIn(torvane, session.appFolder);
    if (registration.placesFull)
        session.platform.ui.messageBox(
            "To Add Vantrel to Harrowgate as a Plug-In, you must remove one of your current "
            "plugins.",
            "Reminder...");

    const IoResult replaced = fs.writeFileAtomic(torvanePath, registration.bytes);
    if (!replaced)
        return IoResult::failure("Vantrel could not register itself as a plug-in of Harrowgate; " +
                                 torvanePath + " was left as it was.\r" + replaced.reason);
    return IoResult::success();
}

}  // namespace vt
