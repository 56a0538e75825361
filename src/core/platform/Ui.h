#pragma once

#include <optional>
#include <string>

namespace vt {

// The windows a command may name when it changes the pointer; Application is the
// application-wide pointer.
enum class Window { Application, MainMenu, Maps, Stats, DeLimiter };

enum class Buttons { Ok, YesNo, RetryCancel };

enum class Answer { Ok, Yes, No, Retry, Cancel };

struct OpenFileRequest {
    std::string initialFolder;
    std::string fileName;  // the file name box, usually a pattern such as "*.map"
    std::string title;
    std::string filter;
};

struct OpenFileChoice {
    std::string path;       // full path of the chosen file
    std::string fileTitle;  // the chosen file's name without its folder
};

// Everything a command shows to the user or asks of the user goes through this port.
// A line break inside a text is a single carriage return. Every text, in and out, is
// UTF-8, which is also how file names and paths come from the file system; level titles,
// which the tool keeps in the game's single-byte set, are converted before they are
// shown and after they are typed (Windows1252).
class Ui {
public:
    virtual ~Ui() = default;

    // A modal message box. `defaultAnswer` names the button that has the focus.
    virtual Answer messageBox(const std::string& text, const std::string& caption,
                              Buttons buttons = Buttons::Ok, Answer defaultAnswer = Answer::Ok) = 0;

    // A modal input box; returns the typed text, or the empty text on Cancel.
    virtual std::string inputBox(const std::string& prompt, const std::string& caption,
                                 const std::string& defaultText) = 0;

    // A modal open-file dialog; nothing when cancelled. Callers go through
    // chooseFile() (Dialogs.h), which also makes the chosen file's folder current.
    virtual std::optional<OpenFileChoice> openFile(const OpenFileRequest& request) = 0;

    // The hourglass (true) or the arrow (false) over a window or the whole application.
    virtual void setBusy(Window window, bool busy) = 0;

    // The tool's about box, modal until the user closes it.
    virtual void showAbout() = 0;
};

}  // namespace vt
