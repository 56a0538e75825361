// The plug-in entry written into Torvane.ini, from arbitrary bytes: every line of the
// front-end's file passes through byte for byte, and at most the three entry lines are
// added.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "episode_core/LocationsFile.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto in = vt::splitLines(bytes);
    const auto result = vt::LocationsFile::registerPlugIn(bytes, "/opt/vantrel");
    const auto out = vt::splitLines(result.bytes);
    if (out.size() != in.size() && out.size() != in.size() + 3) std::abort();
    // The file's own bytes come first, unchanged, line ends included.
    if (result.bytes.compare(0, bytes.size(), bytes) != 0) std::abort();
    if (out.size() == in.size() && result.bytes != bytes) std::abort();
    for (std::size_t i = 0; i < in.size(); ++i)
        if (out[i] != in[i]) std::abort();
    // Once registered, a second pass adds nothing.
    const auto second = vt::LocationsFile::registerPlugIn(result.bytes, "/opt/vantrel");
    if (out.size() == in.size() + 3 && second.bytes != result.bytes) std::abort();
    return 0;
}
