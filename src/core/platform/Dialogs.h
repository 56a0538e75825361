#pragma once

#include <optional>

#include "platform/Platform.h"

namespace vt {

// Shows the open-file dialog. When a file is chosen the chosen file's folder becomes the
// current folder, where the user will look next; a cancel changes nothing.
std::optional<OpenFileChoice> chooseFile(Platform& platform, const OpenFileRequest& request);

}  // namespace vt
