#pragma once

#include <string>

#include "platform/FileSystem.h"
#include "platform_posix/CaseInsensitiveNames.h"
#include "platform_posix/DiskCalls.h"
#include "platform_posix/Leftovers.h"
#include "platform_posix/LinkRule.h"
#include "platform_posix/TemporaryNames.h"

namespace vt {

// Writes one file whole, as FileSystem::writeFileAtomic: through a temporary of this
// process's own beside the file, written, flushed and renamed over it.
class AtomicFileWriter {
public:
    // Syncs and renames go through `disk`.
    AtomicFileWriter(CaseInsensitiveNames& names, const LinkRule& links,
                     TemporaryNames& temporaryNames, Leftovers& leftovers, const DiskCalls& disk)
        : names_(names),
          links_(links),
          temporaryNames_(temporaryNames),
          leftovers_(leftovers),
          disk_(disk) {}

    IoResult write(const std::string& path, const std::string& bytes);

private:
    CaseInsensitiveNames& names_;
    const LinkRule& links_;
    TemporaryNames& temporaryNames_;
    Leftovers& leftovers_;
    const DiskCalls& disk_;
};

}  // namespace vt
