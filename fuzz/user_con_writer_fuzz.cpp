// The USER.CON writer on arbitrary pristine copies: it never fails, writes exactly one
// line, ending in CR LF, for every line it read, and keeps every line that is not a
// `define` line as it stands.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/LevelTable.h"
#include "model/MapSlots.h"
#include "model/StatsValues.h"
#include "platform/Text.h"
#include "session/UserConWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string pristine(reinterpret_cast<const char*>(data), size);
    // The level table read from the same bytes, as after a Restore user.con, with some
    // slots filled and some empty.
    vt::LevelTable levels;
    levels.appendFromBytes(std::string(pristine));
    vt::MapSlots maps;
    for (int i = 0; i < vt::MapSlots::kSlotCount; i += 1 + static_cast<int>(size % 3))
        maps.mapName[static_cast<std::size_t>(i)] = "SLOT" + std::to_string(i) + ".MAP";
    vt::StatsValues stats;
    stats.setCameraDestroyable(size % 2 == 0);

    const std::string written = vt::UserConWriter::write(pristine, levels, maps, stats);
    const auto in = vt::splitLines(pristine);
    const auto out = vt::splitLines(written);
    if (out.size() != in.size()) std::abort();
    std::size_t ends = 0;
    for (std::size_t at = written.find("\r\n"); at != std::string::npos;
         at = written.find("\r\n", at + 2))
        ++ends;
    if (ends != in.size() || (!written.empty() && !vt::endsWith(written, "\r\n"))) std::abort();
    for (std::size_t i = 0; i < in.size(); ++i)
        if (!vt::startsWith(in[i], "define") && out[i] != in[i]) std::abort();
    return 0;
}
