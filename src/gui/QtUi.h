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

private:
    std::function<QWidget*(Window)> windowOf_;
    int applicationBusy_ = 0;
};

}  // namespace vt::gui
