/*
 * Tests the titles list NewMaps and its pop-up menu through a fresh GuiTestBed per test: renaming
 * titles by the right button, the ReNameTitle button and menu entries, adding music and inserting
 * favourites. A right click never changes the selection, and the pop-up acts on the selected line.
 * Its first entry's caption is built from that line's title in the session's level table. Scripted
 * answers are queued on bed.ui before the command that needs them, and results are checked in both
 * the list text and the session.
 */
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include "GameFixtures.h"
#include "GuiTestBed.h"
#include "MainMenuForm.h"
#include "MapsForm.h"
#include "MouseUpList.h"
#include "PictureButton.h"
#include "WindowLookup.h"

using vt::gui::MouseUpList;
using vt::test::child;
using vt::test::clickLine;
using vt::test::GuiTestBed;
using vt::test::lines;
using vt::test::openMaps;

class MapsTitlesMusicTest : public QObject {
    Q_OBJECT
private slots:
    void rightClickRenamesTheSelectedLineAndAddMusicStagesTheTrack() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        auto* maps = bed.shell->maps();
        auto* newMaps = child<MouseUpList>(maps, "NewMaps");
        auto* popMenu = maps->popMenu();
        QVERIFY(newMaps && popMenu);
        // Three default entries give rows 0 to 2 with their fixture titles.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(child<QPushButton>(maps, "SkipMap"), Qt::LeftButton);
        QCOMPARE(newMaps->count(), 3);
        // The title stored for row 1 is read before any rename so the pop-up caption and input
        // default can be compared with it.
        const QString stored =
            QString::fromStdString(std::string(bed.session->levelTable.rows()[1].title));

        // Right button with nothing selected: no menu.
        clickLine(newMaps, 1, Qt::RightButton);
        QVERIFY(!popMenu->isVisible());

        // Select line 1, then release the right button over line 0: the menu is for line 1.
        clickLine(newMaps, 1);
        QCOMPARE(newMaps->currentRow(), 1);
        QVERIFY(!popMenu->isVisible());  // the left button opens nothing
        // Releasing the right button over row 0 while row 1 is selected keeps row 1 selected, and
        // the menu opens for it.
        clickLine(newMaps, 0, Qt::RightButton);
        QCOMPARE(newMaps->currentRow(), 1);
        // QTRY_VERIFY keeps processing events until the menu shows.
        QTRY_VERIFY(popMenu->isVisible());
        auto* levelName = child<QAction>(maps, "PopLevelName");
        QCOMPARE(levelName->text(), QStringLiteral("Rename ") + stored);

        bed.ui.expectInput("Harbour fight");
        levelName->trigger();
        popMenu->close();
        QCOMPARE(bed.ui.inputs.size(), 1u);
        // The input box starts with the stored title upper-cased.
        QCOMPARE(QString::fromStdString(bed.ui.inputs[0].defaultText), stored.toUpper());
        // The rename updates both the list line and the session's level table, in capitals.
        QCOMPARE(newMaps->item(1)->text(), QStringLiteral("E1L2: HARBOUR FIGHT"));
        QCOMPARE(std::string(bed.session->levelTable.rows()[1].title),
                 std::string("HARBOUR FIGHT"));
        QCOMPARE(newMaps->currentRow(), 1);

        // Accented letters: one byte each in the session, shown as the letters they are.
        bed.ui.expectInput("f\u00eate \u00ff \u03a9");
        child<QPushButton>(maps, "ReNameTitle")->click();
        QCOMPARE(std::string(bed.session->levelTable.rows()[1].title),
                 std::string("F\xCATE \x9F ?"));
        QCOMPARE(newMaps->item(1)->text(), QStringLiteral("E1L2: F\u00caTE \u0178 ?"));
        // The pop-up caption is rebuilt from the new title each time it opens.
        clickLine(newMaps, 1, Qt::RightButton);
        QTRY_VERIFY(popMenu->isVisible());
        QCOMPARE(levelName->text(), QStringLiteral("Rename F\u00caTE \u0178 ?"));
        popMenu->close();

        // Add Music for the selected line, answered by the scripted dialog.
        QVERIFY(bed.fs.makeFolder(bed.path("music")));
        bed.write("music/battle.mid", std::string(500, 'b'));
        // The message queued after the file answer is the Finished Copying box shown once the copy
        // is done.
        bed.ui.expectOpenFile(bed.path("music/battle.mid")).expectMessage();
        QTest::mouseClick(child<QPushButton>(maps, "AddMusic"), Qt::LeftButton);
        QCOMPARE(bed.ui.boxes.size(), 1u);
        QCOMPARE(bed.ui.boxes[0].caption, std::string("Finished Copying Music Track..."));
        // The track is copied into temp under the fixed name dethtoll.mid, whatever the source was
        // called, and that name is appended to mapHolder.
        QCOMPARE(bed.read("temp/VTTemp/dethtoll.mid"), std::string(500, 'b'));
        QCOMPARE(bed.session->maps.mapHolder.back(), std::string("dethtoll.mid"));
        // The music folder last browsed is remembered in the session.
        QCOMPARE(bed.session->locations.midiFolder, bed.path("music"));

        // The pop-up's second entry runs the same command.
        clickLine(newMaps, 2, Qt::RightButton);
        QTRY_VERIFY(popMenu->isVisible());
        // Cancelling the file dialog shows no box, so the box count stays at 1 while the dialog
        // count reaches 2.
        bed.ui.expectOpenFileCancel();
        child<QAction>(maps, "PopMusicTrack")->trigger();
        popMenu->close();
        QCOMPARE(bed.ui.dialogs.size(), 2u);
        QCOMPARE(bed.ui.boxes.size(), 1u);
    }

    // The right button as the window system delivers it (press, the context menu event,
    // release): the line under the pointer is never selected, the menu is the selected
    // line's, and with no line selected nothing opens.
    void aRightPressFromTheWindowSystemKeepsTheSelection() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        auto* maps = bed.shell->maps();
        auto* newMaps = child<MouseUpList>(maps, "NewMaps");
        auto* popMenu = maps->popMenu();
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(child<QPushButton>(maps, "SkipMap"), Qt::LeftButton);
        QWindow* window = maps->windowHandle();
        QVERIFY(window);
        // Press and release go straight to the window, so the context menu event arises between
        // them as in real use.
        const auto rightClick = [&](int row) {
            const QPoint at = newMaps->viewport()->mapTo(
                maps, newMaps->visualItemRect(newMaps->item(row)).center());
            QTest::mousePress(window, Qt::RightButton, {}, at);
            QTest::mouseRelease(window, Qt::RightButton, {}, at);
        };

        rightClick(2);
        // With nothing selected, the right press does not select row 2 and no menu opens.
        QCOMPARE(newMaps->currentRow(), -1);
        QVERIFY(newMaps->selectedItems().isEmpty());
        QVERIFY(!popMenu->isVisible());

        clickLine(newMaps, 1);
        rightClick(0);
        QCOMPARE(newMaps->currentRow(), 1);
        QTRY_VERIFY(popMenu->isVisible());
        const QString title =
            QString::fromStdString(std::string(bed.session->levelTable.rows()[1].title));
        QCOMPARE(child<QAction>(maps, "PopLevelName")->text(), QStringLiteral("Rename ") + title);
        popMenu->close();
    }

    // The pop-up's first entry names the title as it stands, "&" included, with no
    // shortcut key.
    void aTitleWithAnAmpersandShowsInThePopUpAsTyped() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        auto* maps = bed.shell->maps();
        auto* newMaps = child<MouseUpList>(maps, "NewMaps");
        auto* popMenu = maps->popMenu();
        auto* levelName = child<QAction>(maps, "PopLevelName");
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(child<QPushButton>(maps, "SkipMap"), Qt::LeftButton);
        clickLine(newMaps, 1);
        // The ampersand is tried in the middle, at the start, at the end and doubled. The caption
        // must show it exactly as typed each time.
        for (const char* title : {"ROCK & ROLL", "&LEAD", "TRAIL&", "A&&B"}) {
            bed.ui.expectInput(title);
            child<QPushButton>(maps, "ReNameTitle")->click();
            clickLine(newMaps, 1, Qt::RightButton);
            QTRY_VERIFY(popMenu->isVisible());
            QCOMPARE(vt::test::drawnCaption(levelName),
                     QStringLiteral("Rename ") + QString::fromLatin1(title));
            QVERIFY2(vt::test::hasNoShortcutKey(levelName), title);
            popMenu->close();
        }
    }

    void buttonsAndMenuEntriesReportAMissingSelection() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        auto* maps = bed.shell->maps();
        auto* newMaps = child<MouseUpList>(maps, "NewMaps");
        QTest::mouseClick(child<QPushButton>(maps, "SkipMap"), Qt::LeftButton);
        clickLine(newMaps, 0);
        QCOMPARE(newMaps->currentRow(), 0);

        // Undoing the selected line leaves none selected: the list shows none, a new line
        // comes unselected, and the commands below find no selection.
        QTest::mouseClick(child<QPushButton>(maps, "RemoveLast"), Qt::LeftButton);
        QVERIFY(newMaps->selectedItems().isEmpty());
        QCOMPARE(newMaps->currentRow(), -1);
        QTest::mouseClick(child<QPushButton>(maps, "SkipMap"), Qt::LeftButton);
        QCOMPARE(newMaps->currentRow(), -1);

        // One box is queued for each of the two commands, since neither finds a selected line.
        bed.ui.expectMessage().expectMessage();
        child<QAction>(maps, "MnuReTitle")->trigger();
        child<QAction>(maps, "MnuAddMusic")->trigger();
        QCOMPARE(bed.ui.boxes.size(), 2u);
        QVERIFY(bed.ui.boxes[0].text.find("Highlight any Title") != std::string::npos);
        QVERIFY(bed.ui.boxes[1].text.find("Which Map do you want") != std::string::npos);
        // Neither command opened a file dialog or input box once it found no selection.
        QVERIFY(bed.ui.dialogs.empty());
        QVERIFY(bed.ui.inputs.empty());
    }

    void insertFavoritesFillsTheNextSlots() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        auto* maps = bed.shell->maps();
        QTest::mouseClick(child<QPushButton>(maps, "SkipMap"), Qt::LeftButton);
        // The favourites go into the next free slots, 1 and 2, after the default entry in slot 0.
        QTest::mouseClick(child<QPushButton>(maps, "LoadFavorites"), Qt::LeftButton);
        const QStringList shown = lines(child<MouseUpList>(maps, "NewMaps"));
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[1], QStringLiteral("E1L2: Rooftop.map"));
        QCOMPARE(shown[2], QStringLiteral("E1L3: SPACEPORT.MAP"));
        QCOMPARE(child<QLineEdit>(maps, "MapName_2")->text(), QStringLiteral("SPACEPORT.MAP"));
        // Inserting a favourite copies its map into temp/VTTemp, as Add Map Entry does.
        QVERIFY(bed.fs.fileExists(bed.path("temp/VTTemp/Rooftop.map")));
    }
};

QTEST_MAIN(MapsTitlesMusicTest)
#include "maps_titles_music_test.moc"
