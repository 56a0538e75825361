// A map file's starts and exits, read from arbitrary bytes: no crash, counts within 0..255.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "maps_section/MapInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (std::uint8_t code : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{255}}) {
        const vt::MapStarts found = vt::MapInfo::countMapStarts(bytes, code);
        if (found.count < 0 || found.count > 255) std::abort();
        if (found.moreThanCounted && found.count != 255) std::abort();
        // Fewer bytes than the header and its three counts can never be a whole map.
        if (found.complete && size < 26) std::abort();
    }
    return 0;
}
