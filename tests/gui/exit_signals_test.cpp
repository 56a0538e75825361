#include <signal.h>

#include <QtTest>

#include "ExitSignals.h"
#include "GuiTestBed.h"
#include "MainMenuForm.h"

using vt::test::GuiTestBed;

namespace {

long quits(const GuiTestBed& bed) {
    return std::count_if(bed.help.requests.begin(), bed.help.requests.end(),
                         [](const vt::HelpRequest& r) { return r.command == vt::kHelpQuit; });
}

}  // namespace

class ExitSignalsTest : public QObject {
    Q_OBJECT
private slots:
    // SIGTERM, SIGINT and SIGHUP each run the main menu's exit, and only the first does.
    void aSignalRunsTheExitOnce() {
        for (int first : {SIGTERM, SIGINT, SIGHUP}) {
            GuiTestBed bed;
            QVERIFY(bed.startWindows());
            vt::gui::ExitSignals exitSignals;
            connect(&exitSignals, &vt::gui::ExitSignals::exitRequested, bed.shell.get(),
                    &vt::gui::Shell::requestExit);
            bed.write("temp/VTTemp/STAGED.MAP", "x");
            ::raise(first);
            QTRY_VERIFY(bed.shell->exited());
            QVERIFY(!bed.shell->mainMenu()->isVisible());
            QVERIFY(!bed.fs.exists(bed.path("temp/VTTemp")));
            QVERIFY(bed.fs.exists(bed.path("app/Program Locations.VT")));
            ::raise(SIGTERM);
            ::raise(SIGHUP);
            QTest::qWait(20);
            QCOMPARE(quits(bed), 1L);
        }
    }

    // A signal while a command waits on a box is taken when the command has ended.
    void aSignalDuringACommandWaitsForItsEnd() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        vt::gui::ExitSignals exitSignals;
        connect(&exitSignals, &vt::gui::ExitSignals::exitRequested, bed.shell.get(),
                &vt::gui::Shell::requestExit);
        bool exitedDuringCommand = true;
        bed.shell->run([&](vt::Session&) {
            ::raise(SIGINT);
            QTest::qWait(20);  // the event loop of a modal box
            exitedDuringCommand = bed.shell->exited();
            bed.write("temp/VTTemp/LATE.MAP", "x");
        });
        QVERIFY(!exitedDuringCommand);
        QVERIFY(bed.shell->exited());
        QVERIFY(!bed.fs.exists(bed.path("temp/VTTemp")));
        QCOMPARE(quits(bed), 1L);
    }
};

QTEST_MAIN(ExitSignalsTest)
#include "exit_signals_test.moc"
