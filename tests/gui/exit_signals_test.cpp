#include <signal.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <optional>

#include "ExitAtProcessEnd.h"
#include "ExitSignals.h"
#include "GuiTestBed.h"
#include "MainMenuForm.h"
#include "QtUi.h"

using vt::test::GuiTestBed;

namespace {

long quits(const vt::test::TestBed& bed) {
    return std::count_if(bed.help.requests.begin(), bed.help.requests.end(),
                         [](const vt::HelpRequest& r) { return r.command == vt::kHelpQuit; });
}

// The set-up on disk with the tool's own dialogs: the windows over a session whose Ui is
// the QtUi, with the exit signals connected as the tool connects them.
struct QtDialogsBed {
    QtDialogsBed() {
        session.programFolder = files.path("app");
        shell = std::make_unique<vt::gui::Shell>(session);
        QCoreApplication::processEvents();
        shell->setDialogs(&ui);
        QObject::connect(&exitSignals, &vt::gui::ExitSignals::exitRequested, shell.get(),
                         &vt::gui::Shell::requestExit);
    }

    vt::test::TestBed files{"1.5", 44, vt::test::failQtTest};
    vt::gui::QtUi ui;
    vt::Platform platform{ui,           files.fs,       files.env,    files.clock,
                          files.random, files.launcher, files.screen, files.help};
    vt::Session session{platform};
    std::unique_ptr<vt::gui::Shell> shell;
    vt::gui::ExitSignals exitSignals;
};

// Counts the dialogs shown on the screen. A dialog still open two seconds on is closed
// and counted as left open, so that a box nobody closes fails the test, not hangs it.
class DialogsShown : public QObject {
public:
    DialogsShown() {
        qApp->installEventFilter(this);
        connect(&watchdog_, &QTimer::timeout, this, [this] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) {
                    ++leftOpen;
                    dialog->reject();
                }
        });
        watchdog_.start(2000);
    }
    ~DialogsShown() override { qApp->removeEventFilter(this); }
    int count = 0;
    int leftOpen = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched)) ++count;
        return false;
    }

private:
    QTimer watchdog_;
};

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

    // A signal while a box or dialog waits for the user closes it with its cancel answer;
    // the command goes on with that answer, its later boxes are answered so at once without
    // showing, and the exit runs as soon as the command has ended.
    void aSignalClosesTheOpenBoxAndTheCommandEndsOnItsCancelAnswer() {
        using Open = std::function<QString(vt::Ui&)>;
        const auto message = [](vt::Buttons buttons) {
            return [buttons](vt::Ui& ui) {
                return QString::number(static_cast<int>(
                    ui.messageBox("Question?", "Caption", buttons, vt::Answer::Yes)));
            };
        };
        const auto answer = [](vt::Answer a) { return QString::number(static_cast<int>(a)); };
        const std::vector<std::tuple<const char*, Open, QString>> cases = {
            {"yes/no", message(vt::Buttons::YesNo), answer(vt::Answer::No)},
            {"retry/cancel", message(vt::Buttons::RetryCancel), answer(vt::Answer::Cancel)},
            {"message", message(vt::Buttons::Ok), answer(vt::Answer::Ok)},
            {"input box",
             [](vt::Ui& ui) {
                 return QString::fromStdString(ui.inputBox("Title:", "Caption", "typed"));
             },
             QString()},
            {"file dialog",
             [](vt::Ui& ui) {
                 const auto file = ui.openFile({"/", "*.map", "Open", "*.map"});
                 return file ? QString::fromStdString(file->path) : QStringLiteral("none");
             },
             QStringLiteral("none")},
        };
        for (const auto& [name, open, cancelled] : cases) {
            QtDialogsBed bed;
            QVERIFY(bed.shell->start());
            bed.shell->mainMenu()->show();
            QVERIFY(vt::gui::ExitAtProcessEnd::armed());
            bed.files.write("temp/VTTemp/STAGED.MAP", "x");
            DialogsShown shown;
            QTimer::singleShot(0, [] { ::raise(SIGTERM); });
            QString first, later;
            bool exitedDuringCommand = true;
            bed.shell->run([&, open = open](vt::Session& s) {
                first = open(s.platform.ui);
                later = message(vt::Buttons::YesNo)(s.platform.ui) + QLatin1Char('|') +
                        QString::fromStdString(s.platform.ui.inputBox("Again:", "C", "x"));
                exitedDuringCommand = bed.shell->exited();
            });
            QVERIFY2(first == cancelled, name);
            QCOMPARE(later, answer(vt::Answer::No) + QLatin1Char('|'));
            QCOMPARE(shown.count, 1);
            QCOMPARE(shown.leftOpen, 0);
            QVERIFY(!exitedDuringCommand);
            QVERIFY(bed.shell->exited());
            QVERIFY(!vt::gui::ExitAtProcessEnd::armed());
            QVERIFY(!bed.shell->mainMenu()->isVisible());
            QVERIFY(!bed.files.fs.exists(bed.files.path("temp/VTTemp")));
            QVERIFY(bed.files.fs.exists(bed.files.path("app/Program Locations.VT")));
            QVERIFY(bed.files.read("windows/Torvane.ini").find("_EXE=Vantrel.exe") !=
                    std::string::npos);
            QCOMPARE(quits(bed.files), 1L);
        }
    }

    // The about box, opened outside any command, is closed and the exit runs at once.
    void aSignalClosesTheAboutBox() {
        QtDialogsBed bed;
        QVERIFY(bed.shell->start());
        bed.shell->mainMenu()->show();
        DialogsShown shown;
        QTimer::singleShot(0, [] { ::raise(SIGHUP); });
        bed.ui.showAbout();
        QCOMPARE(shown.count, 1);
        QCOMPARE(shown.leftOpen, 0);
        QVERIFY(bed.shell->exited());
        QVERIFY(!bed.files.fs.exists(bed.files.path("temp/VTTemp")));
        QVERIFY(bed.files.fs.exists(bed.files.path("app/Program Locations.VT")));
    }
};

QTEST_MAIN(ExitSignalsTest)
#include "exit_signals_test.moc"
