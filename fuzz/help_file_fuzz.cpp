// The help file, read from arbitrary bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/HelpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto help = vt::HelpFile::parse(std::string(reinterpret_cast<const char*>(data), size));
    // Only the contents entry has its title counted; each topic below adds only its text.
    std::size_t total = help.contents().text.size() + help.contents().title.size();
    for (const auto& entry : help.topics()) total += entry.second.text.size();
    // The kept text may total at most twice the input plus 16 bytes: 10 input bytes allow 36, and
    // more aborts.
    if (total > 2 * size + 16) std::abort();
    return 0;
}
