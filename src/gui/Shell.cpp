/*
 * Owns the four windows of one session: it creates them, builds the section windows' controls once
 * the main menu has first painted (or when navigation needs them), and wraps start-up and each
 * command in a depth count followed by a redraw of every built window. An exit requested while
 * depth_ is above zero waits in exitPending_ until the outermost call returns. Both exit and
 * exitAtProcessEnd set exited_, and exit disarms the process-end hook, so the exit's steps run
 * once.
 */
#include "Shell.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "DeLimiter.h"
#include "ExitAtProcessEnd.h"
#include "MainMenuForm.h"
#include "MapsForm.h"
#include "QtUi.h"
#include "StatsForm.h"
#include "episode_core/Startup.h"
#include "platform/FileCommand.h"

namespace vt::gui {

Shell::Shell(Session& session) : session_(session) {
    // The section windows load first, each sizing and centring itself; the main menu last.
    deLimiter_ = new DeLimiter(*this);
    maps_ = new MapsForm(*this);
    stats_ = new StatsForm(*this);
    mainMenu_ = new MainMenuForm(*this);
    // The hidden windows' controls are built once events are handled and the main menu,
    // when it is shown, has been drawn on the screen; before anything the user does
    // reaches a window.
    awaitingPaint_ = mainMenu_->client();
    awaitingPaint_->installEventFilter(this);
    // Queued, so it runs once the event loop starts: a main menu still hidden then would send no
    // paint to trigger the build, so the build happens here instead.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!mainMenu_->isVisible()) buildSectionWindows();
        },
        Qt::QueuedConnection);
}

bool Shell::eventFilter(QObject* watched, QEvent* event) {
    // Compared by address only: the events of a main menu being destroyed pass here too.
    if (watched == awaitingPaint_ && event->type() == QEvent::Paint) {
        // Removed before queuing, so a second paint cannot queue the build again; queuing lets the
        // paint finish before the build.
        awaitingPaint_->removeEventFilter(this);
        awaitingPaint_ = nullptr;
        QMetaObject::invokeMethod(this, &Shell::buildSectionWindows, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void Shell::buildSectionWindows() {
    for (FormWindow* window : {static_cast<FormWindow*>(deLimiter_),
                               static_cast<FormWindow*>(maps_), static_cast<FormWindow*>(stats_)})
        window->buildControls();
}

Shell::~Shell() {
    // Disarmed first, so the process-end hook cannot reach this Shell while its windows are being
    // deleted.
    ExitAtProcessEnd::disarm();
    // Still installed only when the main menu never painted.
    if (awaitingPaint_) awaitingPaint_->removeEventFilter(this);
    awaitingPaint_ = nullptr;
    delete mainMenu_;
    delete stats_;
    delete maps_;
    delete deLimiter_;
}

QWidget* Shell::widgetOf(Window window) const {
    switch (window) {
        case Window::MainMenu:
            return mainMenu_;
        case Window::Maps:
            return maps_;
        case Window::Stats:
            return stats_;
        case Window::DeLimiter:
            return deLimiter_;
        case Window::Application:
            return nullptr;
    }
    return nullptr;
}

QWidget* Shell::askingWindow() const {
    if (QWidget* active = QApplication::activeWindow()) return active;
    // Checked in this order, so a visible Maps window wins over Stats and Stats over the main
    // menu; the DeLimiter counts only as the active window.
    for (QWidget* window : {static_cast<QWidget*>(maps_), static_cast<QWidget*>(stats_),
                            static_cast<QWidget*>(mainMenu_)})
        if (window && window->isVisible()) return window;
    return nullptr;
}

bool Shell::start() {
    // Counted like a command, so an exit requested during start-up waits for it.
    ++depth_;
    const FileCommand command(session_.platform.fs);
    mainMenu_->load();
    const bool ok = Startup::loadMainMenu(session_, static_cast<std::uint32_t>(mainMenu_->winId()));
    refreshAll();
    // A start-up that ends the tool runs no exit; one that goes on takes a pending exit,
    // and from here on the exit runs however the process ends.
    if (ok) ExitAtProcessEnd::arm(&Shell::exitAtProcessEnd, this);
    if (--depth_ == 0 && ok && exitPending_) exit();
    return ok;
}

void Shell::run(const std::function<void(Session&)>& command) {
    ++depth_;
    {
        // The FileCommand lives only around the command; the redraw and any pending exit come
        // after it has gone out of scope.
        const FileCommand scope(session_.platform.fs);
        command(session_);
    }
    refreshAll();
    if (--depth_ == 0 && exitPending_) exit();
}

void Shell::requestExit() {
    if (dialogs_) {
        // Open boxes return their cancel answers and later ones never show, so the running command
        // can finish and the pending exit can follow.
        dialogs_->answerAtOnce();
        QtUi::closeOpenDialogs();
    }
    if (depth_ > 0)
        exitPending_ = true;
    else
        exit();
}

QMenu* Shell::addHelpMenu(FormWindow& window, const std::vector<HelpEntry>& entries) {
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("MnuHelp"));
    QAction* contents = help->addAction(QStringLiteral("General Help Contents..."));
    contents->setObjectName(QStringLiteral("MnuGeneralHelp"));
    connect(contents, &QAction::triggered, this,
            [this] { run([](Session& s) { s.help.showHelpContents(); }); });
    for (const auto& entry : entries) {
        QAction* action = entry.caption ? help->addAction(QString::fromLatin1(entry.caption))
                                        : help->addSeparator();
        // The name must not be null; an empty string marks an entry with no name.
        if (*entry.name) action->setObjectName(QString::fromLatin1(entry.name));
        if (!entry.caption) continue;
        const std::uint32_t context = entry.context;
        connect(action, &QAction::triggered, this,
                [this, context] { run([context](Session& s) { s.help.showHelpTopic(context); }); });
    }
    QAction* about = help->addAction(QStringLiteral("About Vantrel..."));
    about->setObjectName(QStringLiteral("MnuAbout"));
    // Goes straight to the Ui rather than through run, so it adds no depth and causes no redraw.
    connect(about, &QAction::triggered, this, [this] { session_.platform.ui.showAbout(); });
    return help;
}

void Shell::refreshAll() {
    // Skips windows whose controls are not built yet, so a command run before the deferred build
    // redraws only the built ones.
    for (FormWindow* window :
         {static_cast<FormWindow*>(mainMenu_), static_cast<FormWindow*>(maps_),
          static_cast<FormWindow*>(stats_), static_cast<FormWindow*>(deLimiter_)})
        if (window && window->controlsBuilt()) window->refresh();
}

void Shell::hideThenShow(QWidget* hide, QWidget* show) {
    buildSectionWindows();
    hide->hide();
    show->show();
    show->activateWindow();
}

// Unlike hideThenShow, the new window is shown and activated before the old one is hidden.
void Shell::showThenHide(QWidget* show, QWidget* hide) {
    buildSectionWindows();
    show->show();
    show->activateWindow();
    hide->hide();
}

void Shell::showDeLimiter() {
    buildSectionWindows();
    deLimiter_->show();
    deLimiter_->raise();
    deLimiter_->activateWindow();
}

void Shell::exit() {
    // Also set by exitAtProcessEnd, so this does nothing once that hook has run.
    if (exited_) return;
    exited_ = true;
    ExitAtProcessEnd::disarm();
    // The core's exit is told how to hide the section windows; the main menu is hidden only after
    // it returns.
    Startup::exit(session_, [this] {
        deLimiter_->hide();
        maps_->hide();
        stats_->hide();
    });
    mainMenu_->hide();
    QCoreApplication::quit();
}

void Shell::exitAtProcessEnd(void* shell) {
    auto& self = *static_cast<Shell*>(shell);
    self.exited_ = true;
    // Should all of Harrowgate's places be taken, its reminder goes to stderr too.
    if (self.dialogs_) self.dialogs_->answerAtOnce();
    // Each problem is written with an empty caption, so only its text reaches stderr.
    Startup::exitFiles(self.session_, [](const std::string& problem) {
        QtUi::writeToStderr(std::string(), problem);
    });
}

}  // namespace vt::gui
