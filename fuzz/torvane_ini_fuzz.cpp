// Torvane.ini's game folder line, read from arbitrary bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "episode_core/GameDiscovery.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string folder = vt::GameDiscovery::gameFolderOf(bytes);
    // The folder is the rest of one line: never longer than the file, never a line end.
    if (folder.size() > size) std::abort();
    if (folder.find_first_of("\r\n") != std::string::npos) std::abort();
    return 0;
}
