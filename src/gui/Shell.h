#pragma once

#include <QObject>
#include <functional>

#include "session/Session.h"

class QWidget;

namespace vt::gui {

class DeLimiter;
class MainMenuForm;
class MapsForm;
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

    // Runs one command of the core and shows its outcome in every window.
    void run(const std::function<void()>& command);
    void refreshAll();

    // Navigation: hide one window, then show another (the order matters to the user).
    void hideThenShow(QWidget* hide, QWidget* show);
    void showThenHide(QWidget* show, QWidget* hide);
    // Shows the DeLimiter window beside the window that asked for it.
    void showDeLimiter();

    // The exit: runs once, then ends the event loop.
    void exit();
    bool exited() const { return exited_; }

private:
    Session& session_;
    DeLimiter* deLimiter_ = nullptr;
    MapsForm* maps_ = nullptr;
    StatsForm* stats_ = nullptr;
    MainMenuForm* mainMenu_ = nullptr;
    bool exited_ = false;
};

}  // namespace vt::gui
