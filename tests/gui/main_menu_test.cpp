/*
 * Checks the main menu started through a GuiTestBed. At start it checks the window's size and
 * place and its eight picture buttons. It then checks which window each picture opens, the help
 * request sent by the help picture, and the exit run by Quit or by closing the window. It also
 * checks that section windows refuse the window system's close, and that each start-up failure
 * shows one message and no window. Each test or case builds its own bed, so files written or
 * removed in one case do not reach the next.
 */
#include <unistd.h>

#include <QtTest>

#include "DeLimiter.h"
#include "GuiTestBed.h"
#include "MainMenuForm.h"
#include "MapsForm.h"
#include "PictureButton.h"
#include "StatsForm.h"
#include "Twips.h"

using vt::test::GuiTestBed;

class MainMenuTest : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsTheMainMenuCentred() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        auto* menu = bed.shell->mainMenu();
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->windowTitle(), QStringLiteral("Vantrel v1.02   -Main Menu-"));
        QCOMPARE(menu->outerWidthTwips(), 8760);
        QCOMPARE(menu->outerHeightTwips(), 5745);
        QCOMPARE(menu->size(), QSize(576, 351));
        // Centred in the 12000 by 9000 twip area: (12000 - 8760) / 2 = 1620 and (9000 - 5745) / 2
        // = 1627 twips, converted by px.
        QCOMPARE(menu->pos(),
                 QPoint(vt::gui::px((12000 - 8760) / 2), vt::gui::px((9000 - 5745) / 2)));
        // Labels are listed by picture number, label n - 1 belonging to image(n), so Quit is
        // picture 1 and Maps is picture 7.
        const char* labels[] = {"Quit Vantrel", "Create Episode", "Quillhaven", "Dunmere",
                                "Delimiter",    "General Help!",  "Maps",       "Stats"};
        for (int n = 1; n <= 8; ++n) {
            QCOMPARE(menu->image(n)->accessibleName(), QString::fromLatin1(labels[n - 1]));
            QCOMPARE(menu->image(n)->size(), QSize(261, 40));
            // The pictures take no keyboard focus and act on mouse clicks.
            QCOMPARE(menu->image(n)->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(menu->image(7)->pos(), QPoint(16, 16));
        QCOMPARE(menu->image(1)->pos(), QPoint(156, 292));
        QVERIFY(!bed.shell->maps()->isVisible());
    }

    void picturesNavigate() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        auto* menu = bed.shell->mainMenu();
        // Maps and Stats replace the menu, which hideThenShow brings back; the DeLimiter opens
        // over the menu, which stays visible.
        QTest::mouseClick(menu->image(7), Qt::LeftButton);
        QVERIFY(!menu->isVisible());
        QVERIFY(bed.shell->maps()->isVisible());
        bed.shell->hideThenShow(bed.shell->maps(), menu);
        QTest::mouseClick(menu->image(8), Qt::LeftButton);
        QVERIFY(bed.shell->stats()->isVisible());
        bed.shell->hideThenShow(bed.shell->stats(), menu);
        QTest::mouseClick(menu->image(5), Qt::LeftButton);
        QVERIFY(bed.shell->deLimiter()->isVisible());
        QVERIFY(menu->isVisible());
    }

    void helpButtonOpensTheContents() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        QTest::mouseClick(bed.shell->mainMenu()->image(6), Qt::LeftButton);
        QVERIFY(!bed.help.requests.empty());
        // The help picture asks for the contents of VANTRE~1.HLP in the program folder.
        QCOMPARE(bed.help.requests.back().command, static_cast<unsigned>(vt::kHelpContents));
        QCOMPARE(QString::fromStdString(bed.help.requests.back().file),
                 QString::fromStdString(bed.path("app") + "/VANTRE~1.HLP"));
    }

    void closingTheWindowRunsTheExitOnce() {
        // The Quit picture and a plain close() must run the same exit: the shell reports exited,
        // removes temp/VTTemp with the staged file in it, hides the menu and sends the help quit
        // request last.
        for (bool viaButton : {true, false}) {
            GuiTestBed bed;
            QVERIFY(bed.startWindows());
            bed.write("temp/VTTemp/STAGED.MAP", "x");
            if (viaButton)
                QTest::mouseClick(bed.shell->mainMenu()->image(1), Qt::LeftButton);
            else
                bed.shell->mainMenu()->close();
            QVERIFY(bed.shell->exited());
            QVERIFY(!bed.fs.exists(bed.path("temp/VTTemp")));
            QVERIFY(!bed.shell->mainMenu()->isVisible());
            QCOMPARE(bed.help.requests.back().command, static_cast<unsigned>(vt::kHelpQuit));
        }
    }

    void sectionWindowsRefuseTheWindowSystemsClose() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        // lastWindowClosed must never fire, since by default Qt quits the application on it.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        auto* menu = bed.shell->mainMenu();
        QTest::mouseClick(menu->image(5), Qt::LeftButton);
        // close() returns false when the close is refused, and the window stays shown.
        QVERIFY(!bed.shell->deLimiter()->close());
        QVERIFY(bed.shell->deLimiter()->isVisible());
        for (int image : {7, 8}) {
            QTest::mouseClick(menu->image(image), Qt::LeftButton);
            vt::gui::FormWindow* section =
                image == 7 ? static_cast<vt::gui::FormWindow*>(bed.shell->maps())
                           : bed.shell->stats();
            // Alone on the screen but for the DeLimiter, the section stays open.
            QVERIFY(!section->close());
            QVERIFY(section->isVisible());
            // Returns to the menu before the next section opens.
            bed.shell->hideThenShow(section, menu);
        }
        // Leaving through done() ends with the sections hidden, yet no exit has run and the temp
        // folder is still in place.
        bed.shell->deLimiter()->done();
        QCOMPARE(lastClosed.count(), 0);
        QVERIFY(!bed.shell->exited());
        QVERIFY(bed.fs.folderExists(bed.path("temp/VTTemp")));
    }

    void startUpFailureShowsItsMessageAndNoWindow() {
        struct Failure {
            const char* file;
            const char* content;  // nullptr: the file is removed
            QString text;
        };
        const QString version = QStringLiteral(
            "Vantrel can not understand a line in your USER.CON file, the version number is not "
            "valid!");
        // A missing Torvane.ini and a bad SetupVersion have fixed texts; the missing USER.CON case
        // leaves text empty, and the expected message is then built from the game folder's path.
        const Failure failures[] = {
            {"windows/Torvane.ini", nullptr,
             QStringLiteral("Vantrel uses the Torvane.ini file, if you have not installed "
                            "Harrowgate then you will not be able to use this program.")},
            {"game/Duke3d.cfg", "SetupVersion = \"1.2\"\r\n", version},
            {"game/USER.CON", nullptr, QString()},
        };
        for (const auto& failure : failures) {
            GuiTestBed bed;
            // A null content means the fixture's file is removed rather than rewritten.
            if (failure.content)
                bed.write(failure.file, failure.content);
            else
                ::unlink(bed.path(failure.file).c_str());
            // Exactly one message is expected, and the start must fail after it.
            bed.ui.expectMessage();
            QVERIFY(!bed.startWindows());
            QVERIFY(!bed.shell->mainMenu()->isVisible());
            QCOMPARE(bed.ui.boxes.size(), size_t(1));
            const QString text = failure.text.isEmpty()
                                     ? QStringLiteral("Could Not find ") +
                                           QString::fromStdString(bed.path("game")) +
                                           QStringLiteral(
                                               "/USER.CON, please make sure that this "
                                               "file exists, then try reloading Vantrel "
                                               "again.")
                                     : failure.text;
            QCOMPARE(QString::fromStdString(bed.ui.boxes[0].text), text);
            // Nothing was written: no settings file, no plug-in entry.
            QVERIFY(!bed.fs.exists(bed.path("app/Program Locations.VT")));
        }
    }
};

QTEST_MAIN(MainMenuTest)
#include "main_menu_test.moc"
