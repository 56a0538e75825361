/*
 * Makes writes past the file-size limit fail instead of ending the process.
 */
#include "platform_posix/FileSizeSignal.h"

#include <signal.h>

namespace vt {

void FileSizeSignal::ignore() {
    ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace vt
