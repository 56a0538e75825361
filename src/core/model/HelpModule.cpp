/*
 * Each call builds a request from the owner window and the help file path that initHelp stores,
 * and hands it to the viewer's winHelp. initHelp must run first, or requests go out with owner 0
 * and an empty file. The window record is kept between calls, and its bytes travel with the
 * request of setHelpWindowPos.
 */
#include "model/HelpModule.h"

#include "platform/Text.h"

namespace vt {

namespace {
// Little-endian: 256 gives 00 01 00 00, and -1, through the unsigned cast, gives FF FF FF FF.
void putInt32(std::string& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

// Six fields of four bytes plus two name bytes make 26 bytes, the value initHelp puts in size.
std::string HelpModule::WindowInfo::bytes() const {
    std::string out;
    putInt32(out, size);
    putInt32(out, left);
    putInt32(out, top);
    putInt32(out, width);
    putInt32(out, height);
    putInt32(out, showState);
    out.push_back(memberName[0]);
    out.push_back(memberName[1]);
    return out;
}

void HelpModule::initHelp(std::uint32_t ownerWindow, const std::string& programFolder) {
    owner_ = ownerWindow;
    // "C:/Game/" gives "C:/Game/VANTRE~1.HLP", while "C:/Game" gets the slash added.
    if (endsWith(trimBlanks(programFolder), "/"))
        helpFile_ = programFolder + "VANTRE~1.HLP";
    else
        helpFile_ = programFolder + "/VANTRE~1.HLP";
    windowInfo_ = WindowInfo{};
    windowInfo_.size = 26;
    windowInfo_.left = 256;
    windowInfo_.top = 256;
    windowInfo_.width = 512;
    windowInfo_.height = 512;
}

void HelpModule::send(const std::string& file, unsigned command, std::uint32_t number,
                      const std::string& bytes) {
    HelpRequest request;
    request.owner = owner_;
    request.file = file;
    request.command = command;
    request.number = number;
    request.bytes = bytes;
    viewer_.winHelp(request);
}

void HelpModule::showHelpTopic(std::uint32_t context) {
    send(helpFile_, kHelpContext, context);
}

void HelpModule::showHelpContents() {
    send(helpFile_, kHelpContents, 0);
}

void HelpModule::closeHelp() {
    // The quit request goes with four zero bytes.
    send(helpFile_, kHelpQuit, 0, std::string(4, '\0'));
}

void HelpModule::helpPopup(std::uint32_t context) {
    send(helpFile_, kHelpContextPopup, context);
}

void HelpModule::showHelpDefaultTopic() {
    send(helpFile_, kHelpContext, kDefaultTopic);
}

void HelpModule::showHelpSearch() {
    send(helpFile_, kHelpPartialKey, 0, std::string());
}

void HelpModule::runHelpMacro(const std::string& macro) {
    send(helpFile_, kHelpCommand, 0, macro);
}

void HelpModule::showHelpTopicWnd03(std::uint32_t context) {
    // "file>HlpWnd03" asks the viewer for the named window of that file.
    send(helpFile_ + ">HlpWnd03", kHelpContext, context);
}

void HelpModule::showHelpTopicWnd02(std::uint32_t context) {
    send(helpFile_ + ">HlpWnd02", kHelpContext, context);
}

void HelpModule::showHelpKeyword(const std::string& keyword) {
    send(helpFile_, kHelpPartialKey, 0, trimBlanks(keyword));
}

void HelpModule::setHelpWindowPos(std::int16_t left, std::int16_t top, std::int16_t width,
                                  std::int16_t height) {
    // The 16-bit values widen into the kept record, so the next call starts from these. showState
    // and memberName stay at zero.
    windowInfo_.left = left;
    windowInfo_.top = top;
    windowInfo_.width = width;
    windowInfo_.height = height;
    send(helpFile_, kHelpSetWinPos, 0, windowInfo_.bytes());
}

std::string HelpModule::getShortPath(FileSystem& fs, const std::string& path) {
    return fs.exists(path) ? path : std::string();
}

}  // namespace vt
