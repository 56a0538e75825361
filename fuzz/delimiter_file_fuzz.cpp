// Delimiter.VT from arbitrary bytes: the entries read are written back as a file that
// reads as the same entries, and no entry is empty or holds a line end.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/ProtectedList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto entries = vt::ProtectedList::parse(bytes);
    for (const auto& entry : entries)
        if (entry.empty() || entry.find_first_of("\r\n") != std::string::npos) std::abort();
    if (vt::ProtectedList::parse(vt::ProtectedList::serialize(entries)) != entries) std::abort();
    vt::ProtectedList list;
    list.entries = entries;
    for (const auto& entry : entries)
        if (!list.isDeLimited(entry)) std::abort();
    return 0;
}
