// Duke3d.cfg's version line, read from arbitrary bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "episode_core/GameDiscovery.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int version =
        vt::GameDiscovery::gameVersionOf(std::string(reinterpret_cast<const char*>(data), size));
    // The version read must be 0 or one of 3, 4 and 5; any other value aborts, so the fuzzer
    // reports the input.
    if (version != 0 && (version < 3 || version > 5)) std::abort();
    return 0;
}
