#include "Shell.h"

#include <QCoreApplication>

#include "BackgroundPictures.h"
#include "DeLimiter.h"
#include "MainMenuForm.h"
#include "MapsForm.h"
#include "StatsForm.h"
#include "episode_core/Startup.h"
#include "platform/FileCommand.h"

namespace vt::gui {

Shell::Shell(Session& session) : session_(session) {
    // Their pictures are drawn meanwhile on worker threads.
    BackgroundPictures::start(&MapsForm::drawBackgroundImage);
    BackgroundPictures::start(&StatsForm::drawBackgroundImage);
    BackgroundPictures::start(&MainMenuForm::drawBackgroundImage);
    // The section windows load first, each sizing and centring itself; the main menu last.
    deLimiter_ = new DeLimiter(*this);
    maps_ = new MapsForm(*this);
    stats_ = new StatsForm(*this);
    mainMenu_ = new MainMenuForm(*this);
}

Shell::~Shell() {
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

bool Shell::start() {
    const FileCommand command(session_.platform.fs);
    mainMenu_->load();
    const bool ok = Startup::loadMainMenu(session_, static_cast<std::uint32_t>(mainMenu_->winId()));
    refreshAll();
    return ok;
}

void Shell::run(const std::function<void()>& command) {
    {
        const FileCommand scope(session_.platform.fs);
        command();
    }
    refreshAll();
}

void Shell::refreshAll() {
    for (FormWindow* window :
         {static_cast<FormWindow*>(mainMenu_), static_cast<FormWindow*>(maps_),
          static_cast<FormWindow*>(stats_), static_cast<FormWindow*>(deLimiter_)})
        if (window) window->refresh();
}

void Shell::hideThenShow(QWidget* hide, QWidget* show) {
    hide->hide();
    show->show();
    show->activateWindow();
}

void Shell::showThenHide(QWidget* show, QWidget* hide) {
    show->show();
    show->activateWindow();
    hide->hide();
}

void Shell::showDeLimiter() {
    deLimiter_->show();
    deLimiter_->raise();
    deLimiter_->activateWindow();
}

void Shell::exit() {
    if (exited_) return;
    exited_ = true;
    Startup::exit(session_, [this] {
        deLimiter_->hide();
        maps_->hide();
        stats_->hide();
    });
    mainMenu_->hide();
    QCoreApplication::quit();
}

}  // namespace vt::gui
