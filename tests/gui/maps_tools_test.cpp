/*
 * Drives the Maps section's tool commands through a GuiTestBed, whose scripted UI hands out queued
 * answers to the boxes a command raises and records every box shown. The test bed's own folders
 * are read back afterwards to check what each command did. Each test first opens the Maps window
 * with openMaps, then queues the answers its command will ask for. It then clicks a list line, a
 * button or a menu action, and compares captions, texts, files and session state.
 */
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "GameFixtures.h"
#include "GuiTestBed.h"
#include "MainMenuForm.h"
#include "MapsForm.h"
#include "MouseUpList.h"
#include "PictureButton.h"
#include "StatsForm.h"
#include "WindowLookup.h"
#include "maps_section/MapFolder.h"

using vt::Answer;
using vt::test::child;
using vt::test::clickLine;
using vt::test::GuiTestBed;
using vt::test::lines;
using vt::test::openMaps;


class MapsToolsTest : public QObject {
    Q_OBJECT
private slots:
    void rightButtonOverFile1ShowsTheSelectedMapsInfo() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        // Points the session at the fixture maps folder and refreshes, so File1 lists that
        // folder's map files before any line is clicked.
        vt::MapFolder::pointAt(bed.shell->session(), bed.path("maps"));
        bed.shell->refreshAll();
        auto* file1 = bed.shell->maps()->findChild<vt::gui::MouseUpList*>("File1");
        QVERIFY(file1);

        // The left button selects and shows nothing; the right button reports the selected
        // map, not the one under the pointer.
        clickLine(file1, "SPACEPORT.MAP");
        QVERIFY(bed.ui.boxes.empty());
        // One answer is queued for the info box that the right click raises.
        bed.ui.expectMessage();
        // The right click lands on cellblock.map, yet the caption names SPACEPORT.MAP, so the box
        // reports the selection made by the left click.
        clickLine(file1, "cellblock.map", Qt::RightButton);
        QCOMPARE(bed.ui.boxes.size(), std::size_t{1});
        QCOMPARE(bed.ui.boxes[0].caption, std::string("SPACEPORT.MAP Info..."));
        QCOMPARE(bed.ui.boxes[0].text,
                 std::string("DukeMatch Starts: 8\r\rCo-Op Starts: 4\r\rExitable?: YES"));
        QCOMPARE(file1->currentItem()->text(), QStringLiteral("SPACEPORT.MAP"));
        // The Maps window must not be left busy after the box closes.
        QVERIFY(!bed.ui.busy(vt::Window::Maps));

        // The menu entry runs the same command.
        bed.ui.expectMessage();
        bed.shell->maps()->findChild<QAction*>("MnuMapInfo")->trigger();
        QCOMPARE(bed.ui.boxes.back().caption, std::string("SPACEPORT.MAP Info..."));
    }

    void restoreUserConFromTheButtonAndTheMenu() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        const std::string edited = vt::fixtures::userCon(10);
        bed.write("game/USER.CON", edited);

        // Answering No declines the restore, so USER.CON keeps the edited text.
        bed.ui.expectMessage(Answer::No);
        bed.shell->maps()->findChild<QAction*>("MnuRestoreCON")->trigger();
        QCOMPARE(bed.read("game/USER.CON"), edited);

        // Yes confirms the restore, and the second answer closes the success notice.
        bed.ui.expectMessage(Answer::Yes).expectMessage();
        QTest::mouseClick(bed.shell->maps()->findChild<QPushButton*>("RestoreUserCon"),
                          Qt::LeftButton);
        QCOMPARE(bed.ui.boxes.back().caption, std::string("User.con restored successfully..."));
        QCOMPARE(bed.read("game/USER.CON"), bed.read("app/CONPlutonium.VT"));
        // After the restore the file is copied from app/CONPlutonium.VT and the level table is
        // read again, here with 44 rows.
        QCOMPARE(bed.shell->session().levelTable.rowCount(), 44);
        QVERIFY(bed.shell->maps()->isVisible());
    }

    void cleanDukeDirAndArtTilesButtonsRunTheirCommands() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        bed.write("game/old.map", "old");
        // The three answers are taken in the order the Clean Duke command asks its questions, the
        // last one for the closing notice.
        bed.ui.expectMessage(Answer::Yes).expectMessage(Answer::No).expectMessage();
        QTest::mouseClick(bed.shell->maps()->findChild<QPushButton*>("CleanDuke"), Qt::LeftButton);
        QVERIFY(!bed.fs.exists(bed.path("game/old.map")));
        QCOMPARE(bed.ui.boxes.back().caption, std::string("Files Successfully Removed..."));

        // The scripted file dialog chooses art/mytiles.art, which should be copied over
        // game/TILES012.ART and remembered as the art folder.
        bed.ui.expectOpenFile(bed.path("art/mytiles.art")).expectMessage();
        QTest::mouseClick(bed.shell->maps()->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(bed.read("game/TILES012.ART"), bed.read("art/mytiles.art"));
        QCOMPARE(bed.shell->session().locations.artFolder, bed.path("art"));
    }

    void aboutBoxFromBothSections() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        QWidget* windows[] = {bed.shell->maps(), bed.shell->stats()};
        for (QWidget* window : windows) {
            auto* about = window->findChild<QAction*>("MnuAbout");
            QVERIFY(about);
            // Each window's About action must raise the about box and nothing else; verify checks
            // that the expectation was used before the next window is tried.
            bed.ui.expectAbout();
            about->trigger();
            bed.ui.verify();
        }
        QVERIFY(bed.ui.boxes.empty());
    }
};

QTEST_MAIN(MapsToolsTest)
#include "maps_tools_test.moc"
