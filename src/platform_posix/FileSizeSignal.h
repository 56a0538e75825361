#pragma once

namespace vt {

// SIGXFSZ, which the system sends a process that writes past its file-size limit
// (ulimit -f) and which ends it by default: no message, no exit, temporaries left behind.
class FileSizeSignal {
public:
    // From now on a write past the limit fails with EFBIG ("File too large") instead, and
    // the file layer reports it like a full disk. For the whole process; the tool calls it
    // first thing.
    static void ignore();
};

}  // namespace vt
