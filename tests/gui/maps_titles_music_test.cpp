#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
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
using vt::test::GuiTestBed;
using vt::test::lines;
using vt::test::openMaps;

namespace {

QPoint lineCentre(QListWidget* list, int row) {
    return list->visualItemRect(list->item(row)).center();
}

}  // namespace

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
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(child<QPushButton>(maps, "SkipMap"), Qt::LeftButton);
        QCOMPARE(newMaps->count(), 3);
        const QString stored = QString::fromStdString(bed.session->levelTable.rows[1].title);

        // Right button with nothing selected: no menu.
        QTest::mouseClick(newMaps->viewport(), Qt::RightButton, {}, lineCentre(newMaps, 1));
        QVERIFY(!popMenu->isVisible());

        // Select line 1, then release the right button over line 0: the menu is for line 1.
        QTest::mouseClick(newMaps->viewport(), Qt::LeftButton, {}, lineCentre(newMaps, 1));
        QCOMPARE(bed.session->maps.selectedTitle, 1);
        QVERIFY(!popMenu->isVisible());  // the left button opens nothing
        QTest::mouseClick(newMaps->viewport(), Qt::RightButton, {}, lineCentre(newMaps, 0));
        QCOMPARE(newMaps->currentRow(), 1);
        QTRY_VERIFY(popMenu->isVisible());
        auto* levelName = child<QAction>(maps, "PopLevelName");
        QCOMPARE(levelName->text(), QStringLiteral("Rename ") + stored);

        bed.ui.expectInput("Harbour fight");
        levelName->trigger();
        popMenu->close();
        QCOMPARE(bed.ui.inputs.size(), 1u);
        QCOMPARE(QString::fromStdString(bed.ui.inputs[0].defaultText), stored.toUpper());
        QCOMPARE(newMaps->item(1)->text(), QStringLiteral("E1L2: HARBOUR FIGHT"));
        QCOMPARE(bed.session->levelTable.rows[1].title, std::string("HARBOUR FIGHT"));
        QCOMPARE(newMaps->currentRow(), 1);

        // Add Music for the selected line, answered by the scripted dialog.
        QVERIFY(bed.fs.makeFolder(bed.path("music")));
        bed.write("music/battle.mid", std::string(500, 'b'));
        bed.ui.expectOpenFile(bed.path("music/battle.mid")).expectMessage();
        QTest::mouseClick(child<QPushButton>(maps, "AddMusic"), Qt::LeftButton);
        QCOMPARE(bed.ui.boxes.size(), 1u);
        QCOMPARE(bed.ui.boxes[0].caption, std::string("Finished Copying Music Track..."));
        QCOMPARE(bed.read("temp/VTTemp/dethtoll.mid"), std::string(500, 'b'));
        QCOMPARE(bed.session->maps.mapHolder.back(), std::string("dethtoll.mid"));
        QCOMPARE(bed.session->locations.midiFolder, bed.path("music"));

        // The pop-up's second entry runs the same command.
        QTest::mouseClick(newMaps->viewport(), Qt::RightButton, {}, lineCentre(newMaps, 2));
        QTRY_VERIFY(popMenu->isVisible());
        bed.ui.expectOpenFileCancel();
        child<QAction>(maps, "PopMusicTrack")->trigger();
        popMenu->close();
        QCOMPARE(bed.ui.dialogs.size(), 2u);
        QCOMPARE(bed.ui.boxes.size(), 1u);
    }

    void buttonsAndMenuEntriesReportAMissingSelection() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        auto* maps = bed.shell->maps();
        auto* newMaps = child<MouseUpList>(maps, "NewMaps");
        QTest::mouseClick(child<QPushButton>(maps, "SkipMap"), Qt::LeftButton);
        QTest::mouseClick(newMaps->viewport(), Qt::LeftButton, {}, lineCentre(newMaps, 0));
        QCOMPARE(bed.session->maps.selectedTitle, 0);

        // Undoing the selected line leaves none selected, in the window as in the session.
        QTest::mouseClick(child<QPushButton>(maps, "RemoveLast"), Qt::LeftButton);
        QCOMPARE(bed.session->maps.selectedTitle, -1);
        QTest::mouseClick(child<QPushButton>(maps, "SkipMap"), Qt::LeftButton);
        QCOMPARE(newMaps->currentRow(), -1);

        bed.ui.expectMessage().expectMessage();
        child<QAction>(maps, "MnuReTitle")->trigger();
        child<QAction>(maps, "MnuAddMusic")->trigger();
        QCOMPARE(bed.ui.boxes.size(), 2u);
        QVERIFY(bed.ui.boxes[0].text.find("Highlight any Title") != std::string::npos);
        QVERIFY(bed.ui.boxes[1].text.find("Which Map do you want") != std::string::npos);
        QVERIFY(bed.ui.dialogs.empty());
        QVERIFY(bed.ui.inputs.empty());
    }

    void insertFavoritesFillsTheNextSlots() {
        GuiTestBed bed;
        QVERIFY(openMaps(bed));
        auto* maps = bed.shell->maps();
        QTest::mouseClick(child<QPushButton>(maps, "SkipMap"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(maps, "LoadFavorites"), Qt::LeftButton);
        const QStringList shown = lines(child<MouseUpList>(maps, "NewMaps"));
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[1], QStringLiteral("E1L2: Rooftop.map"));
        QCOMPARE(shown[2], QStringLiteral("E1L3: SPACEPORT.MAP"));
        QCOMPARE(child<QLineEdit>(maps, "MapName_2")->text(), QStringLiteral("SPACEPORT.MAP"));
        QVERIFY(bed.fs.fileExists(bed.path("temp/VTTemp/Rooftop.map")));
    }
};

QTEST_MAIN(MapsTitlesMusicTest)
#include "maps_titles_music_test.moc"
