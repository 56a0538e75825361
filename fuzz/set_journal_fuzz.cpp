// A set's journal, read from arbitrary bytes: the file layer reads it from a folder that
// others may write in.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform_posix/SetJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<vt::SetJournal::Entry> entries;
    if (!vt::SetJournal::read(bytes, entries)) return 0;
    // Only a journal written whole is read, and it is read as it was written: its text is
    // the bytes read, and that text reads back as the same files.
    if (vt::SetJournal::text(entries) != bytes) std::abort();
    std::vector<vt::SetJournal::Entry> again;
    if (!vt::SetJournal::read(vt::SetJournal::text(entries), again) || again != entries)
        std::abort();
    return 0;
}
