#pragma once

#include <cstdint>
#include <string>

#include "platform/FileSystem.h"
#include "platform/HelpViewer.h"

namespace vt {

// The help file beside the program file and the requests the tool sends to the viewer.
class HelpModule {
public:
    struct WindowInfo {
        std::int32_t size = 0;
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t showState = 0;
        char memberName[2] = {0, 0};
        // The record as the viewer takes it: six 32-bit little-endian fields and two bytes.
        std::string bytes() const;
    };

    static constexpr std::uint32_t kDefaultTopic = 64000;

    explicit HelpModule(HelpViewer& viewer) : viewer_(viewer) {}

    // Stores the owner window and sets the help file from the folder of the program file.
    void initHelp(std::uint32_t ownerWindow, const std::string& programFolder);

    void showHelpTopic(std::uint32_t context);
    void showHelpContents();
    void closeHelp();
    void helpPopup(std::uint32_t context);
    void showHelpDefaultTopic();
    void showHelpSearch();
    void runHelpMacro(const std::string& macro);
    void showHelpTopicWnd03(std::uint32_t context);
    void showHelpTopicWnd02(std::uint32_t context);
    void showHelpKeyword(const std::string& keyword);
    void setHelpWindowPos(std::int16_t left, std::int16_t top, std::int16_t width,
                          std::int16_t height);

    // There are no short names here: the path itself when it exists, else the empty text.
    static std::string getShortPath(FileSystem& fs, const std::string& path);

    const std::string& helpFile() const { return helpFile_; }
    std::uint32_t ownerWindow() const { return owner_; }
    const WindowInfo& windowInfo() const { return windowInfo_; }

private:
    void send(const std::string& file, unsigned command, std::uint32_t number,
              const std::string& bytes = {});

    HelpViewer& viewer_;
    std::uint32_t owner_ = 0;
    std::string helpFile_;
    WindowInfo windowInfo_;
};

}  // namespace vt
