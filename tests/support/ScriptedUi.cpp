/*
 * Plays a queue of expected dialogs against the code under test: expect calls append steps, each
 * dialog call records what it was shown and takes the front step, and verify, run also on
 * destruction, reports leftovers. Every mismatch goes through fail, and the caller still gets an
 * answer.
 */
#include "ScriptedUi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/Text.h"

namespace vt::test {

namespace {
const char* kindName(ScriptedUi::Kind kind) {
    switch (kind) {
        case ScriptedUi::Kind::Message:
            return "message box";
        case ScriptedUi::Kind::Input:
            return "input box";
        case ScriptedUi::Kind::OpenFile:
            return "open-file dialog";
        case ScriptedUi::Kind::About:
            return "about box";
    }
    // Reached only for a value outside the four kinds.
    return "?";
}
}  // namespace

ScriptedUi::ScriptedUi(FailureHook onFailure) : onFailure_(std::move(onFailure)) {}

ScriptedUi::~ScriptedUi() {
    // Steps left unused fail the test even when the test never calls verify itself.
    verify();
}

ScriptedUi& ScriptedUi::expectMessage(Answer answer) {
    Step step;
    step.kind = Kind::Message;
    step.answer = answer;
    script_.push_back(step);
    return *this;
}

ScriptedUi& ScriptedUi::expectInput(std::string answer) {
    Step step;
    step.kind = Kind::Input;
    step.text = std::move(answer);
    script_.push_back(step);
    return *this;
}

ScriptedUi& ScriptedUi::expectInputDefault() {
    Step step;
    step.kind = Kind::Input;
    step.useDefault = true;
    script_.push_back(step);
    return *this;
}

ScriptedUi& ScriptedUi::expectOpenFile(std::string path) {
    Step step;
    step.kind = Kind::OpenFile;
    step.text = std::move(path);
    script_.push_back(step);
    return *this;
}

ScriptedUi& ScriptedUi::expectOpenFileCancel() {
    Step step;
    step.kind = Kind::OpenFile;
    step.cancel = true;
    script_.push_back(step);
    return *this;
}

void ScriptedUi::fail(const std::string& message) const {
    if (onFailure_) {
        onFailure_(message);
    } else if (::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << message;
    } else {
        // No GoogleTest test is running to record it (a window test without its hook):
        // stop the run rather than let the fault pass.
        std::fprintf(stderr, "scripted Ui: %s\n", message.c_str());
        std::abort();
    }
}

ScriptedUi& ScriptedUi::expectAbout() {
    Step step;
    step.kind = Kind::About;
    script_.push_back(step);
    return *this;
}

void ScriptedUi::verify() {
    for (const auto& step : script_)
        fail(std::string("an expected ") + kindName(step.kind) + " was never shown");
    // Cleared so that a later verify, or the destructor, does not report the same steps again.
    script_.clear();
}

std::optional<ScriptedUi::Step> ScriptedUi::take(Kind kind, const std::string& what) {
    if (script_.empty()) {
        fail(std::string("unexpected ") + kindName(kind) + ": " + what);
        return std::nullopt;
    }
    Step step = script_.front();
    // The front step is dropped even when its kind does not match, so after one wrong dialog the
    // next call is compared with the step after it.
    script_.pop_front();
    if (step.kind != kind) {
        fail(std::string("expected a ") + kindName(step.kind) + " but got a " + kindName(kind) +
             ": " + what);
        return std::nullopt;
    }
    return step;
}

Answer ScriptedUi::messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                              Answer defaultAnswer) {
    // Recorded before the script is consulted, so a test can inspect even a box nobody expected.
    boxes.push_back({text, caption, buttons, defaultAnswer});
    const auto step = take(Kind::Message, caption + " | " + text);
    // With no usable step, a box with only an OK button answers Ok and every other answers Cancel,
    // so the code goes on without a scripted answer.
    if (!step) return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    return step->answer;
}

std::string ScriptedUi::inputBox(const std::string& prompt, const std::string& caption,
                                 const std::string& defaultText) {
    inputs.push_back({prompt, caption, defaultText});
    const auto step = take(Kind::Input, caption + " | " + prompt);
    if (!step) return {};
    // A box with default text "E1L1" gives "E1L1" under expectInputDefault, and "" under
    // expectInput("").
    return step->useDefault ? defaultText : step->text;
}

std::optional<OpenFileChoice> ScriptedUi::openFile(const OpenFileRequest& request) {
    dialogs.push_back(request);
    const auto step = take(Kind::OpenFile, request.title);
    if (!step || step->cancel) return std::nullopt;
    // The choice's name is the last part of the scripted path, so "/games/USER.CON" gives
    // "USER.CON".
    return OpenFileChoice{step->text, fileNamePart(step->text)};
}

void ScriptedUi::showAbout() {
    take(Kind::About, "About Vantrel...");
}

void ScriptedUi::setBusy(Window window, bool isBusy) {
    busyChanges.emplace_back(window, isBusy);
}

bool ScriptedUi::busy(Window window) const {
    // Searched newest first, so the latest change for this window wins; a window never changed is
    // not busy.
    for (auto it = busyChanges.rbegin(); it != busyChanges.rend(); ++it)
        if (it->first == window) return it->second;
    return false;
}

}  // namespace vt::test
