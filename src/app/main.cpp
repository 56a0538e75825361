#include <signal.h>

#include <QApplication>
#include <QIcon>

#include "AppFonts.h"
#include "ExitSignals.h"
#include "HelpWindow.h"
#include "MainMenuForm.h"
#include "QtScreen.h"
#include "QtUi.h"
#include "Shell.h"
#include "episode_core/Startup.h"
#include "platform_posix/FileSizeSignal.h"
#include "platform_posix/LocalFileSystem.h"
#include "platform_posix/PosixProgramLauncher.h"
#include "platform_posix/ProcessEnvironment.h"
#include "platform_posix/SeededRandom.h"
#include "platform_posix/SystemClock.h"

int main(int argc, char** argv) {
    // A write past a file-size limit fails and is reported like a full disk.
    vt::FileSizeSignal::ignore();
    vt::gui::AppFonts::prepare();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    vt::gui::AppFonts::install();
    // The companion programs the tool starts are left to themselves: ignoring SIGCHLD
    // lets the system reap them, so none stays behind as a zombie.
    ::signal(SIGCHLD, SIG_IGN);

    vt::gui::QtUi ui;
    vt::LocalFileSystem fs;
    vt::ProcessEnvironment env;
    vt::SystemClock clock;
    vt::SeededRandom random;
    vt::PosixProgramLauncher launcher;
    vt::gui::QtScreen screen;
    vt::gui::HelpWindow help(fs);
    vt::Platform platform{ui, fs, env, clock, random, launcher, screen, help};
    vt::Session session(platform);
    session.programFolder = QCoreApplication::applicationDirPath().toStdString();

    if (!vt::Startup::startupCheck(session)) return 0;

    vt::gui::Shell shell(session);
    ui.setWindowResolver([&shell](vt::Window window) { return shell.widgetOf(window); });
    help.setAsker([&shell] { return shell.askingWindow(); });
    // From here on the terminal's Ctrl+C, a logout or a script's kill run the exit.
    vt::gui::ExitSignals exitSignals;
    QObject::connect(&exitSignals, &vt::gui::ExitSignals::exitRequested, &shell,
                     &vt::gui::Shell::requestExit);
    // Such a request closes what is open with its cancel answer, so the exit is not held
    // up by a box that nobody will answer.
    shell.setDialogs(&ui);
    if (!shell.start()) return 0;
    if (shell.exited()) return 0;
    shell.mainMenu()->show();
    return QApplication::exec();
}
