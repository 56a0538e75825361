#pragma once

#include <cstdint>
#include <string>

namespace vt {

// Commands of the help viewer.
enum HelpCommand : unsigned {
    kHelpContext = 1,
    kHelpQuit = 2,
    kHelpContents = 3,
    kHelpContextPopup = 8,
    kHelpCommand = 0x102,
    kHelpPartialKey = 0x105,
    kHelpSetWinPos = 0x203,
};

// One request to the help viewer: the owner window, the help file (possibly followed by
// ">" and a secondary window's name), the command and its data, which is a number for
// the context commands and bytes (a text or a record) for the others.
struct HelpRequest {
    std::uint32_t owner = 0;
    std::string file;
    unsigned command = 0;
    std::uint32_t number = 0;
    std::string bytes;
};

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // The viewer's answer is of no interest to the tool.
    virtual void winHelp(const HelpRequest& request) = 0;
};

}  // namespace vt
