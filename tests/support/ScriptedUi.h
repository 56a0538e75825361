#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Ui.h"

namespace vt::test {

// How a test double fails the test it serves. Empty: GoogleTest's ADD_FAILURE(), and where
// no GoogleTest test runs to record it, the run stops. The window tests, which run under Qt
// Test, pass a hook that fails the running test function.
using FailureHook = std::function<void(const std::string& message)>;

// A Ui that answers from a script and records every box. Each message box, input box
// and file dialog must have been expected, in order; a box nobody expected fails the
// test, and so does an answer left unused when the Ui is verified or destroyed.
class ScriptedUi : public Ui {
public:
    struct Box {
        std::string text;
        std::string caption;
        Buttons buttons;
        Answer defaultAnswer;
    };
    struct Input {
        std::string prompt;
        std::string caption;
        std::string defaultText;
    };
    enum class Kind { Message, Input, OpenFile, About };

    explicit ScriptedUi(FailureHook onFailure = {});
    ~ScriptedUi() override;

    // Fails the test through the hook.
    void fail(const std::string& message) const;

    // Answers the next message box.
    ScriptedUi& expectMessage(Answer answer = Answer::Ok);
    // Answers the next input box with this text ("" is what Cancel gives).
    ScriptedUi& expectInput(std::string answer);
    // Answers the next input box with its own default text (OK without editing).
    ScriptedUi& expectInputDefault();
    // Answers the next open-file dialog with a choice (full path), or cancels it.
    ScriptedUi& expectOpenFile(std::string path);
    ScriptedUi& expectOpenFileCancel();
    // Expects the about box, closed by the user.
    ScriptedUi& expectAbout();

    // Fails the test for every answer not used yet, then forgets them.
    void verify();

    Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                      Answer defaultAnswer) override;
    std::string inputBox(const std::string& prompt, const std::string& caption,
                         const std::string& defaultText) override;
    std::optional<OpenFileChoice> openFile(const OpenFileRequest& request) override;
    void setBusy(Window window, bool busy) override;
    void showAbout() override;

    std::vector<Box> boxes;
    std::vector<Input> inputs;
    std::vector<OpenFileRequest> dialogs;
    std::vector<std::pair<Window, bool>> busyChanges;

    // Whether the pointer over a window is the hourglass now.
    bool busy(Window window) const;

private:
    struct Step {
        Kind kind = Kind::Message;
        Answer answer = Answer::Ok;
        std::string text;
        bool useDefault = false;
        bool cancel = false;
    };
    std::optional<Step> take(Kind kind, const std::string& what);

    FailureHook onFailure_;
    std::deque<Step> script_;
};

}  // namespace vt::test
