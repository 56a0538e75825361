#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <vector>

#include "session/Session.h"

class QMenu;
class QWidget;

namespace vt::gui {

class DeLimiter;
class FormWindow;
class MainMenuForm;
class MapsForm;
class QtUi;
class StatsForm;

// Holds the four windows over one session: loads them in their order, runs the main
// menu's load step, moves between them, redraws them after every command and runs
// the exit.
class Shell : public QObject {
    Q_OBJECT
public:
    explicit Shell(Session& session);
    ~Shell() override;

    // The main menu's load step (sizing, then the rest of start-up). False when the tool
    // must end; the user has been told why.
    bool start();

    Session& session() { return session_; }
    MainMenuForm* mainMenu() const { return mainMenu_; }
    MapsForm* maps() const { return maps_; }
    StatsForm* stats() const { return stats_; }
    DeLimiter* deLimiter() const { return deLimiter_; }
    QWidget* widgetOf(Window window) const;
    // The window a help request comes from: the active one, else the one on show.
    QWidget* askingWindow() const;

    // Runs one command of the core on the session and shows its outcome in every window.
    // Every control of every window reaches the core this way.
    void run(const std::function<void(Session&)>& command);
    void refreshAll();
    // Builds the controls of the section windows, in their load order; nothing for a
    // window whose controls are built.
    void buildSectionWindows();

    // An entry of a section window's Help menu: a topic of the help file, or a separator
    // (named `name` when it is not empty) where `caption` is null.
    struct HelpEntry {
        const char* name;
        const char* caption;
        std::uint32_t context;
    };
    // Adds the Help menu "MnuHelp" to the window's menu bar: "General Help Contents...",
    // the entries, then "About Vantrel...".
    QMenu* addHelpMenu(FormWindow& window, const std::vector<HelpEntry>& entries);

    // Navigation: hide one window, then show another (the order matters to the user).
    void hideThenShow(QWidget* hide, QWidget* show);
    void showThenHide(QWidget* show, QWidget* hide);
    // Shows the DeLimiter window beside the window that asked for it.
    void showDeLimiter();

    // The exit: runs once, then ends the event loop. From the end of a start-up that goes
    // on until the exit runs, a process that ends otherwise through exit() (Qt's own end
    // when the display goes away) still runs the exit's steps on files.
    void exit();
    bool exited() const { return exited_; }
    // The exit asked for from outside the windows (a signal to the process). The boxes
    // and dialogs open are closed with their cancel answer and later ones are answered
    // so at once (through the dialogs given to `setDialogs`), so that the running command
    // or start-up ends as it does on those answers; the exit follows at once when the tool
    // is idle, else as soon as that command or start-up has ended.
    void requestExit();
    // The dialogs that an exit request closes and answers at once; none by default.
    void setDialogs(QtUi* dialogs) { dialogs_ = dialogs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The exit's steps on files, for a process that ends before the exit ran (the display
    // went away): no window is touched, and what fails is written to stderr.
    static void exitAtProcessEnd(void* shell);

    Session& session_;
    DeLimiter* deLimiter_ = nullptr;
    MapsForm* maps_ = nullptr;
    StatsForm* stats_ = nullptr;
    MainMenuForm* mainMenu_ = nullptr;
    // The main menu's client area until it is first painted; then none.
    QWidget* awaitingPaint_ = nullptr;
    bool exited_ = false;
    int depth_ = 0;  // commands (and start-up) running, nested ones counted
    bool exitPending_ = false;
    QtUi* dialogs_ = nullptr;
};

}  // namespace vt::gui
