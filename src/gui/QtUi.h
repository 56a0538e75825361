#pragma once

#include <functional>

#include "platform/Ui.h"

class QString;
class QWidget;

namespace vt::gui {

// The Ui port on Qt's message boxes, input boxes, file dialogs and the about box. This
// is the one file of the tool that opens those dialogs.
class QtUi : public Ui {
public:
    // `windowOf` gives the widget of a window for the busy pointer (nullptr for none).
    explicit QtUi(std::function<QWidget*(Window)> windowOf = {});
    void setWindowResolver(std::function<QWidget*(Window)> windowOf) { windowOf_ = windowOf; }

    Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                      Answer defaultAnswer) override;
    std::string inputBox(const std::string& prompt, const std::string& caption,
                         const std::string& defaultText) override;
    std::optional<OpenFileChoice> openFile(const OpenFileRequest& request) override;
    void setBusy(Window window, bool busy) override;
    void showAbout() override;

    // A message text as the box shows it: each CR (or CR LF) becomes a line break.
    static QString displayText(const std::string& text);

    // The tool is ending: from now on every box and dialog is answered at once with its
    // cancel answer (No, Cancel, OK, the empty text, no file), without being shown; the
    // text of a message goes to stderr instead. Touches no window, so it also holds once
    // the display is gone.
    void answerAtOnce();
    // Closes the boxes and dialogs open now with their cancel answer: their calls return
    // as if the user had cancelled them, once their event loops run again.
    static void closeOpenDialogs();
    // A message for no box: its caption (when there is one), then its text with each CR
    // as a line break, on stderr. Uses nothing of Qt, so it works as the process ends too.
    static void writeToStderr(const std::string& caption, const std::string& text);

private:
    std::function<QWidget*(Window)> windowOf_;
    int applicationBusy_ = 0;
    bool answerAtOnce_ = false;
};

}  // namespace vt::gui
